#pragma once

#include <windows.h>

#include <optional>

namespace morvane::win32 {

// Keeps the second click of a double-click from pressing a control that the first click's page
// switch put under the pointer ("Launch Miner" shows the output page, whose "Launch Master File"
// lies at the same spot): the user aimed both clicks at the control that has gone. The system
// counts a press as a double-click's second when it comes within its double-click time
// (GetDoubleClickTime) of the one before, inside a rectangle of its double-click size
// (SM_CXDOUBLECLK by SM_CYDOUBLECLK) centred there; such a press after a page switch, and the
// release that ends it, are held back. Every other press passes: an ordinary double-click, and
// one that comes later or farther away.
class DoubleClickGuard {
  public:
    // A page control shows another page.
    void pageSwitched() { ++pageSwitches_; }
    // Whether `message`, a message of the pointer to the view's window or a control on it, goes
    // on to the window; false for a press held back and its release.
    bool passes(const MSG& message);

  private:
    struct Press {
        DWORD time;
        POINT at;           // in screen coordinates
        unsigned switches;  // the page switches until then
    };

    std::optional<Press> last_;
    unsigned pageSwitches_ = 0;
    bool holdingRelease_ = false;
};

}  // namespace morvane::win32
