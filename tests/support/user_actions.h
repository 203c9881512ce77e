#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "toolkit/combo_box.h"
#include "toolkit/control.h"
#include "toolkit/dispatch.h"
#include "toolkit/edit.h"
#include "toolkit/platform.h"

namespace morvane::testing {

// The user's actions on the window's model, each delivered as the window delivers it: one
// dispatched action with every handler it runs, so that an error no handler catches ends it and
// is shown as the program shows it.

// Chooses the entry `entry` of the list; the test fails when the list has no such entry.
inline void choose(ui::Platform& platform, ui::ComboBox* box, const std::string& entry) {
    const auto& items = box->items();
    const auto found = std::find(items.begin(), items.end(), entry);
    ASSERT_NE(found, items.end()) << entry;
    ui::dispatch(platform, [&] { box->userSelect(static_cast<int>(found - items.begin())); });
}

// Chooses the entry at `index` of the list.
inline void choose(ui::Platform& platform, ui::ComboBox* box, int index) {
    ui::dispatch(platform, [&] { box->userSelect(index); });
}

// Types `text` into the field and leaves it: the field commits it.
inline void commit(ui::Platform& platform, ui::Edit* field, const std::string& text) {
    ui::dispatch(platform, [&] { field->setText(text); });
}

// Clicks a button, check box, radio button or menu item.
inline void click(ui::Platform& platform, ui::Control* control) {
    ui::dispatch(platform, [&] { control->userClick(); });
}

}  // namespace morvane::testing
