#pragma once

#include <windows.h>

#include <optional>

namespace morvane::ui {
class Control;
}

namespace morvane::win32 {

class Appearance;
class ControlWindows;
class NativeControl;
class NativeRegistry;
class Tooltips;

// What the parts of a view ask of the view itself (Win32View).
class ViewHost {
  public:
    // A message to the window of a native control of the program's own classes: before the
    // class's procedure (a result takes the message), and after it (the result to return).
    virtual std::optional<LRESULT> beforeMessage(NativeControl& native, HWND hwnd, UINT message,
                                                 WPARAM wParam, LPARAM lParam) = 0;
    virtual LRESULT afterMessage(NativeControl& native, HWND hwnd, UINT message, WPARAM wParam,
                                 LPARAM lParam, LRESULT result) = 0;
    // Makes the native controls of the control's children (a page's, when first needed).
    virtual void createChildren(ui::Control& control) = 0;
    // The outermost user action is over: the model's changes are to be shown.
    virtual void actionsDone() = 0;
    // A page control shows another page.
    virtual void pageSwitched() = 0;

  protected:
    ~ViewHost() = default;
};

// What every native control reaches of its view, one part per concern, each owned by the view:
// how the controls look, the tooltip, the windows of the program's own classes and the native
// controls by model control. A family that hands user actions to the model also takes the gate
// they pass (ActionGate), and the tab and page controls' the view itself (ViewHost); the factory
// gives each family what it uses.
class ViewContext {
  public:
    ViewContext(Appearance& appearance, Tooltips& tooltips, ControlWindows& windows,
                NativeRegistry& natives)
        : appearance_(appearance), tooltips_(tooltips), windows_(windows), natives_(natives) {}
    ViewContext(const ViewContext&) = delete;
    ViewContext& operator=(const ViewContext&) = delete;

    Appearance& appearance() const { return appearance_; }
    Tooltips& tooltips() const { return tooltips_; }
    ControlWindows& windows() const { return windows_; }
    NativeRegistry& natives() const { return natives_; }

  private:
    Appearance& appearance_;
    Tooltips& tooltips_;
    ControlWindows& windows_;
    NativeRegistry& natives_;
};

}  // namespace morvane::win32
