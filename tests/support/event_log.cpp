#include "event_log.h"

#include <utility>

namespace morvane::testing {

EventLog::EventLog(std::set<std::string> watched, Log* into)
    : watched_(std::move(watched)), entries_(into ? into : &own_) {}

EventLog::~EventLog() {
    if (window_) window_->setObserver(nullptr);
    for (auto unhook = unhooks_.rbegin(); unhook != unhooks_.rend(); ++unhook) (*unhook)();
}

void EventLog::logChanges(ui::ComboBox& box) {
    unhooks_.push_back([&box, inner = box.onChange] { box.onChange = inner; });
    box.onChange = [this, &box, inner = box.onChange] {
        note(box, ".change(" + std::to_string(box.itemIndex()) + ")");
        if (inner) inner();
    };
}

void EventLog::logChanges(ui::Edit& edit, std::string_view event) {
    unhooks_.push_back([&edit, inner = edit.onChange] { edit.onChange = inner; });
    edit.onChange = [this, &edit, inner = edit.onChange, event = std::string(event)] {
        note(edit, "." + event + "(" + edit.text() + ")");
        if (inner) inner();
    };
}

void EventLog::logEditChanges(ui::Control& parent, std::string_view event) {
    for (const auto& child : parent.children()) {
        if (child->kind() == ui::Kind::Edit) logChanges(static_cast<ui::Edit&>(*child), event);
        logEditChanges(*child, event);
    }
}

void EventLog::observe(ui::Control& window, std::set<ui::Kind> kinds) {
    kinds_ = std::move(kinds);
    window_ = &window;
    window.setObserver(this);
}

void EventLog::controlChanged(ui::Control& control) {
    if (!kinds_.contains(control.kind())) return;
    const auto checkMark = [](bool checked) { return checked ? "=checked" : "=unchecked"; };
    std::string what;
    switch (control.kind()) {
        case ui::Kind::ComboBox:
            for (const std::string& item : static_cast<ui::ComboBox&>(control).items())
                what += (what.empty() ? "" : ",") + item;
            what = "=[" + what + "]";
            break;
        case ui::Kind::Edit:
        case ui::Kind::SpinBox:
            what = "=" + ui::textField(control)->text();
            break;
        case ui::Kind::CheckBox:
            what = checkMark(static_cast<ui::CheckBox&>(control).checked());
            break;
        case ui::Kind::RadioButton:
            what = checkMark(static_cast<ui::RadioButton&>(control).checked());
            break;
        case ui::Kind::Label:
            what = "=" + control.caption();
            break;
        case ui::Kind::PageControl:
            what = "=page " + std::to_string(static_cast<ui::PagedControl&>(control).tabIndex());
            break;
        case ui::Kind::TabControl:
            what = "=" + std::to_string(static_cast<ui::TabControl&>(control).tabIndex());
            break;
        case ui::Kind::TabPage:
            what = control.enabled() ? "=enabled" : "=disabled";
            break;
        case ui::Kind::Memo: {
            const auto& memo = static_cast<ui::Memo&>(control);
            // A refill clears the memo first; the lines it then gets are the event.
            if (memo.lines().empty()) return;
            what = ": " + memo.text();
            break;
        }
        default:
            return;
    }
    note(control, what);
}

void EventLog::note(const ui::Control& control, const std::string& what) {
    if (watched_.empty() || watched_.contains(control.name()))
        entries_->push_back(control.name() + what);
}

}  // namespace morvane::testing
