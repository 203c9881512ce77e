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

// The kind names the class the control was made as, so each cast below is to the control's
// own class.
std::unique_ptr<NativeControl> makeNative(ui::Control& control, ViewContext& context) {
    switch (control.kind()) {
        case ui::Kind::Window:
        case ui::Kind::MenuItem:
            return nullptr;
        case ui::Kind::MainMenu:
            return std::make_unique<MenuBar>(static_cast<ui::MainMenu&>(control), context);
        case ui::Kind::PageControl:
            return std::make_unique<PageControlView>(static_cast<ui::TabControl&>(control),
                                                     context);
        case ui::Kind::TabControl:
            return std::make_unique<TabControlView>(static_cast<ui::TabControl&>(control), context);
        case ui::Kind::TabPage:
            return std::make_unique<TabPageView>(static_cast<ui::TabPage&>(control), context);
        case ui::Kind::Panel:
            return std::make_unique<PanelView>(static_cast<ui::Panel&>(control), context);
        case ui::Kind::GroupBox:
            return std::make_unique<GroupBoxView>(static_cast<ui::GroupBox&>(control), context);
        case ui::Kind::Label:
            return std::make_unique<LabelView>(static_cast<ui::Label&>(control), context);
        case ui::Kind::Button:
            return std::make_unique<ButtonView>(static_cast<ui::Button&>(control), context);
        case ui::Kind::CheckBox:
            return std::make_unique<CheckBoxView>(static_cast<ui::CheckBox&>(control), context);
        case ui::Kind::RadioButton:
            return std::make_unique<RadioButtonView>(static_cast<ui::RadioButton&>(control),
                                                     context);
        case ui::Kind::Edit:
            return std::make_unique<EditView>(static_cast<ui::Edit&>(control), context);
        case ui::Kind::SpinBox:
            return std::make_unique<SpinBoxView>(static_cast<ui::SpinBox&>(control), context);
        case ui::Kind::Memo:
            return std::make_unique<MemoView>(static_cast<ui::Memo&>(control), context);
        case ui::Kind::ComboBox:
            return std::make_unique<ComboBoxView>(static_cast<ui::ComboBox&>(control), context);
    }
    return nullptr;
}

}  // namespace morvane::win32
