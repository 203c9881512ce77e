/*
 * Records control events as entries of name plus suffix, in its own log or in a shared one given
 * by pointer. The logChanges overloads wrap a control's onChange so the entry is noted before the
 * earlier handler runs, and each keeps a closure that restores that handler. Observing a window
 * logs the state text of controls of the chosen kinds. The destructor detaches the observer and
 * runs the restores.
 */
#include "event_log.h"

#include <optional>
#include <utility>

#include "toolkit/family.h"

namespace morvane::testing {

EventLog::EventLog(std::set<std::string> watched, Log* into)
    : watched_(std::move(watched)), entries_(into ? into : &own_) {}

EventLog::~EventLog() {
    if (window_) window_->setObserver(nullptr);
    // Restoring in reverse hands a control wrapped twice its handlers back in order, ending with
    // the first.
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
        if (ui::Edit* edit = ui::as<ui::Edit>(*child)) logChanges(*edit, event);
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
    if (const std::optional<std::string> state = control.stateText()) note(control, *state);
}

void EventLog::note(const ui::Control& control, const std::string& what) {
    // An empty watched set logs every control.
    if (watched_.empty() || watched_.contains(control.name()))
        entries_->push_back(control.name() + what);
}

}  // namespace morvane::testing
