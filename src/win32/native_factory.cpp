#include "win32/native_factory.h"

#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/menu.h"
#include "toolkit/spin_box.h"
#include "toolkit/tab_control.h"
#include "win32/view_button.h"
#include "win32/view_edit.h"
#include "win32/view_list.h"
#include "win32/view_menu.h"
#include "win32/view_static.h"
#include "win32/view_tabs.h"

namespace morvane::win32 {

namespace {

// The control calls the visit of its own class, which makes the view of that class.
class Factory : public ui::ControlVisitor {
  public:
    explicit Factory(ViewContext& context) : context_(context) {}

    MadeNative made;

    void visit(ui::Window& /*window*/) override {}
    void visit(ui::MenuItem& /*item*/) override {}
    void visit(ui::MainMenu& menu) override {
        auto bar = std::make_unique<MenuBar>(menu, context_);
        made.menuBar = bar.get();
        made.native = std::move(bar);
    }
    void visit(ui::PageControl& pages) override { make<PageControlView>(pages); }
    void visit(ui::TabControl& tabs) override { make<TabControlView>(tabs); }
    void visit(ui::TabPage& page) override { make<TabPageView>(page); }
    void visit(ui::Panel& panel) override { make<PanelView>(panel); }
    void visit(ui::GroupBox& group) override { make<GroupBoxView>(group); }
    void visit(ui::Label& label) override { make<LabelView>(label); }
    void visit(ui::Button& button) override { make<ButtonView>(button); }
    void visit(ui::CheckBox& box) override { make<CheckBoxView>(box); }
    void visit(ui::RadioButton& radio) override { make<RadioButtonView>(radio); }
    void visit(ui::Edit& edit) override { make<EditView>(edit); }
    void visit(ui::SpinBox& spin) override { make<SpinBoxView>(spin); }
    void visit(ui::Memo& memo) override { make<MemoView>(memo); }
    void visit(ui::ComboBox& box) override { make<ComboBoxView>(box); }

  private:
    template <typename View, typename Model>
    void make(Model& model) {
        made.native = std::make_unique<View>(model, context_);
    }

    ViewContext& context_;
};

}  // namespace

MadeNative makeNative(ui::Control& control, ViewContext& context) {
    Factory factory(context);
    control.accept(factory);
    return std::move(factory.made);
}

}  // namespace morvane::win32
