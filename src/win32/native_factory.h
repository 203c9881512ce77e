#pragma once

#include <memory>

#include "toolkit/control.h"
#include "win32/native_control.h"

namespace morvane::win32 {

class MenuBar;

// What the factory made for a control.
struct MadeNative {
    std::unique_ptr<NativeControl> native;
    // The same view where it is the window's menu bar, which the view keeps as such: menu
    // choices and item ids go to it.
    MenuBar* menuBar = nullptr;
};

// The native view of a model control, of the control's family; nullptr for the window, which
// the view shows itself, and for menu items, which their menu bar shows. A visitor with one visit
// per family, so a family it does not make a view for does not compile.
// Each family gets the parts of the view it uses: every one `context`, those that hand user
// actions to the model `actions`, the tab and page controls `host`.
MadeNative makeNative(ui::Control& control, ViewContext& context, ActionGate& actions,
                      ViewHost& host);

}  // namespace morvane::win32
