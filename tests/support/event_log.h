#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/control.h"
#include "toolkit/edit.h"
#include "toolkit/spin_box.h"
#include "toolkit/tab_control.h"

namespace morvane::testing {

using Log = std::vector<std::string>;

// Writes down what happens to controls, in order, each entry the control's name and what
// happened, so a test compares the whole list:
// - a change handler, wrapped so the control's own still runs after the entry:
//   "cbList.change(2)" (the selection), "edMiner.change(text)";
// - what the view is told about a control of an observed kind, in its family's words
//   (ui::Control::stateText): "cbList=[A,B]" (the entries), "edMiner=text", "sbDelay=5",
//   "chkb=checked", "rb=unchecked", "Label1=caption", "TabControl1=page 2" (the page shown),
//   "tc=1" (the selected tab), "TabItem7=disabled", "Memo3: text" (a memo given lines; the
//   clearing before a refill is not an entry).
// Only controls named in `watched` are written down, or every one when it is empty. The log
// unhooks itself when it goes, so the window must outlive it.
class EventLog : public ui::ViewObserver {
  public:
    // With `into`, entries go there (beside whatever else the test writes into it).
    explicit EventLog(std::set<std::string> watched = {}, Log* into = nullptr);
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void logChanges(ui::ComboBox& box);
    // `event` names the entry: "change", or "commit" where the test reads it as one.
    void logChanges(ui::Edit& edit, std::string_view event = "change");
    // Every edit inside `parent`.
    void logEditChanges(ui::Control& parent, std::string_view event);
    // Becomes the observer of `window` and writes down changes of controls of these kinds.
    void observe(ui::Control& window, std::set<ui::Kind> kinds);

    const Log& entries() const { return *entries_; }
    // The entries so far, leaving the log empty.
    Log take() { return std::exchange(*entries_, {}); }

    void controlChanged(ui::Control& control) override;
    void controlRemoved(ui::Control&) override {}
    void controlAdded(ui::Control&) override {}

  private:
    void note(const ui::Control& control, const std::string& what);

    std::set<std::string> watched_;
    Log own_;
    Log* entries_;
    std::set<ui::Kind> kinds_;
    ui::Control* window_ = nullptr;
    std::vector<std::function<void()>> unhooks_;
};

}  // namespace morvane::testing
