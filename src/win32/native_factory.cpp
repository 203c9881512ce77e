/*
 * Builds the native view of one model control by double dispatch: makeNative hands a Factory to
 * the control's accept, which calls the visit for the control's own class, and that visit stores
 * the new view in made. Visits for the window and for menu items leave made empty. The menu bar is
 * recorded twice, owned in native and as a typed pointer in menuBar, so the caller can keep it as
 * the window's menu bar. Views that only show their model get the context, views that act on it
 * also get the action gate, and the page and tab page views get the host.
 */
#include "win32/native_factory.h"

#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/menu.h"
#include "toolkit/spin_box.h"
#include "toolkit/tab_control.h"
#include "win32/native_button.h"
#include "win32/native_edit.h"
#include "win32/native_list.h"
#include "win32/native_menu.h"
#include "win32/native_static.h"
#include "win32/native_tabs.h"

namespace morvane::win32 {

namespace {

// The control calls the visit of its own class, which makes the view of that class with the
// parts of the view it uses.
class Factory : public ui::ControlVisitor {
  public:
    Factory(ViewContext& context, ActionGate& actions, ViewHost& host)
        : context_(context), actions_(actions), host_(host) {}

    MadeNative made;

    void visit(ui::Window& /*window*/) override {}
    void visit(ui::MenuItem& /*item*/) override {}
    void visit(ui::MainMenu& menu) override {
        auto bar = std::make_unique<MenuBar>(menu, context_, actions_);
        // The raw pointer is taken while bar still owns the object; after the move made.native
        // owns that same object.
        made.menuBar = bar.get();
        made.native = std::move(bar);
    }
    void visit(ui::PageControl& pages) override {
        made.native = std::make_unique<PageControlView>(pages, context_, actions_, host_);
    }
    void visit(ui::TabControl& tabs) override { acting<TabControlView>(tabs); }
    void visit(ui::TabPage& page) override {
        made.native = std::make_unique<TabPageView>(page, context_, host_);
    }
    void visit(ui::Panel& panel) override { shown<PanelView>(panel); }
    void visit(ui::GroupBox& group) override { shown<GroupBoxView>(group); }
    void visit(ui::Label& label) override { shown<LabelView>(label); }
    void visit(ui::Button& button) override { acting<ButtonView>(button); }
    void visit(ui::CheckBox& box) override { acting<CheckBoxView>(box); }
    void visit(ui::RadioButton& radio) override { acting<RadioButtonView>(radio); }
    void visit(ui::Edit& edit) override { acting<EditView>(edit); }
    void visit(ui::SpinBox& spin) override { acting<SpinBoxView>(spin); }
    void visit(ui::Memo& memo) override { acting<MemoView>(memo); }
    void visit(ui::ComboBox& box) override { acting<ComboBoxView>(box); }

  private:
    // A family that only shows its model.
    template <typename View, typename Model>
    void shown(Model& model) {
        made.native = std::make_unique<View>(model, context_);
    }
    // A family that hands the user's actions to its model.
    template <typename View, typename Model>
    void acting(Model& model) {
        made.native = std::make_unique<View>(model, context_, actions_);
    }

    ViewContext& context_;
    ActionGate& actions_;
    ViewHost& host_;
};

}  // namespace

MadeNative makeNative(ui::Control& control, ViewContext& context, ActionGate& actions,
                      ViewHost& host) {
    Factory factory(context, actions, host);
    control.accept(factory);
    // The result has to be moved out, since it holds a unique_ptr.
    return std::move(factory.made);
}

}  // namespace morvane::win32
