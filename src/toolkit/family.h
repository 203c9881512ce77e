#pragma once

#include <type_traits>

#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/control.h"
#include "toolkit/edit.h"
#include "toolkit/menu.h"
#include "toolkit/spin_box.h"
#include "toolkit/tab_control.h"

namespace morvane::ui {

namespace detail {

// Keeps the control the visit is for when its class is T or derives from T.
template <typename T>
class FamilyOf : public ControlVisitor {
  public:
    T* found = nullptr;

    void visit(Window& window) override { take(window); }
    void visit(MainMenu& menu) override { take(menu); }
    void visit(MenuItem& item) override { take(item); }
    void visit(PageControl& pages) override { take(pages); }
    void visit(TabControl& tabs) override { take(tabs); }
    void visit(TabPage& page) override { take(page); }
    void visit(Panel& panel) override { take(panel); }
    void visit(GroupBox& group) override { take(group); }
    void visit(Label& label) override { take(label); }
    void visit(Button& button) override { take(button); }
    void visit(Edit& edit) override { take(edit); }
    void visit(SpinBox& spin) override { take(spin); }
    void visit(ComboBox& box) override { take(box); }
    void visit(CheckBox& box) override { take(box); }
    void visit(RadioButton& radio) override { take(radio); }
    void visit(Memo& memo) override { take(memo); }

  private:
    template <typename Family>
    void take(Family& control) {
        if constexpr (std::is_base_of_v<T, Family>) found = &control;
    }
};

}  // namespace detail

// The control as a T: its own class, or one its class derives from (TextField, Checkable,
// PagedControl); nullptr when it is neither. The control names its class itself (accept), so
// code that needs a family's own members (a script's "select" on a drop-down list) gets them
// without a cast.
template <typename T>
T* as(Control& control) {
    detail::FamilyOf<T> family;
    control.accept(family);
    return family.found;
}

}  // namespace morvane::ui
