#pragma once

#include <vector>

#include "toolkit/control.h"

namespace morvane::ui {

// The Tab order of the window, the same for the model and the native window. What an arrow key
// does, and which controls take a Tab stop, each family says itself (Control::arrowKey,
// Control::takesTabStop).

// The controls Tab stops at within `within`, in Tab order: the order of the window
// description, a tab control's page before its tab strip, a radio group (the radio buttons of
// one group name under one parent) once, at its checked button or else at its first. Only
// reachable controls count.
std::vector<Control*> tabStops(Control& within);
// The first of them; nullptr when there is none.
Control* firstTabStop(Control& within);

// The stop Tab (`forward`) or Shift+Tab goes to from `from`, wrapping around the window; from
// nullptr (or a control that is no stop) the next stop after it in the window description.
// nullptr when the window has no stop.
Control* nextTabStop(Control& window, const Control* from, bool forward);
// Tab or Shift+Tab: the window's focus moves to nextTabStop from the focused control. Returns
// the control that has the focus afterwards.
Control* moveFocus(Control& window, bool forward);

}  // namespace morvane::ui
