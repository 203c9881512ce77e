#pragma once

#include <span>
#include <string>
#include <string_view>

#include "toolkit/control.h"

namespace morvane {

// One row of the name table: a control of the window description and the name a screen reader
// announces it by.
struct AccessibleName {
    std::string_view control;
    std::string_view name;
};

// The name table: every control of the window description that the user acts on, named by the
// label a sighted user reads for it (the caption of a button, check box or radio button, the
// text before a field or list), qualified where that text is not unique on its page.
std::span<const AccessibleName> accessibleNames();

// Whether the user acts on the control: a button, check box, radio button, edit box, spin box,
// drop-down list, tab strip or memo (not the hidden tabs of a page control).
bool actedOn(const ui::Control& control);

// The name a screen reader announces for `control`: its row of the table; for a memo that is
// not in the table (one made at run time on a tab), its tab's caption; for a group box or a tab
// page, its caption as shown, without the blanks around it. "" for anything else (the window,
// menus, panels, labels, which the system names) and for a control the table lacks.
std::string accessibleName(const ui::Control& control);

// A caption as the screen shows it: "&&" is one "&", and a single "&" (which marks the access
// key) is not shown. "Save && Next" gives "Save & Next".
std::string shownCaption(std::string_view caption);

}  // namespace morvane
