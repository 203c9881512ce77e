#pragma once

#include <span>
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

// Gives every control of the table in `window` its name.
void nameControls(ui::Control& window);

}  // namespace morvane
