#pragma once

#include <windows.h>

#include <optional>

namespace morvane::win32 {

class ControlWindows;
class NativeControl;

// WM_GETOBJECT to the window of a native control of the program's own classes. The system's
// accessibility proxies know only the system's classes, so for OBJID_CLIENT each button, check
// box, radio button, text field, list and tab strip answers with an IAccessible of its own: its
// role, its name (ui::accessibleName), its value, state and place, and its default action, which
// runs through the same user action as the mouse's or the keyboard's. What differs by family each
// native view answers itself (NativeControl::role and the rest). A new object is made for each
// request; oleacc and oleaut32 are loaded on the first. nullopt for other windows and other
// objects, which the class's own procedure then answers.
std::optional<LRESULT> answerGetObject(NativeControl& native, HWND hwnd, WPARAM wParam,
                                       LPARAM lParam);

// WM_GETOBJECT to a window that the view draws controls in (the main window, a container):
// for OBJID_CLIENT, the system's client object with the drawn controls (DrawnControl) among its
// children, each with an object of its own: a label as static text named by its caption, a group
// box as a grouping that holds the controls inside it, whose objects have it as their parent.
// nullopt for a window that draws none, and for other objects.
std::optional<LRESULT> answerHostObject(const ControlWindows& windows, HWND host, WPARAM wParam,
                                        LPARAM lParam);

}  // namespace morvane::win32
