/*
 * Native push buttons, check boxes and radio buttons. Each makes a button window, mirrors the
 * model's caption and check mark into it on update, and passes BN_CLICKED to the model through
 * ActionGate, except while the gate reports updating. The Accessible overrides read role, state
 * and default action from the window. The default action sends BM_CLICK, so it takes the same path
 * as a mouse click.
 */
#include "win32/native_button.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <vector>

#include "win32/action_gate.h"
#include "win32/native_registry.h"
#include "win32/view_context.h"

namespace morvane::win32 {

void ButtonView::create(HWND parent) {
    createWindow(parent, WC_BUTTONW, baseStyle() | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 0,
                 caption());
}

void ButtonView::update() {
    NativeControl::update();
    setText(handle_, caption());
}

void ButtonView::command(WORD code) {
    // A BN_CLICKED that arrives while the gate is updating is dropped and never reaches the model.
    if (code != BN_CLICKED || actions_.updating()) return;
    actions_.userAction(*this, [&button = button_] { button.userClick(); });
}

LONG ButtonView::role(LONG /*child*/) const { return ROLE_SYSTEM_PUSHBUTTON; }

LONG ButtonView::state(LONG /*child*/) const {
    return (SendMessageW(handle_, BM_GETSTATE, 0, 0) & BST_PUSHED) ? STATE_SYSTEM_PRESSED : 0;
}

const wchar_t* ButtonView::defaultAction(LONG /*child*/) const { return L"Press"; }

// The mouse's click: the view hands BN_CLICKED to the model.
void ButtonView::doDefaultAction(LONG /*child*/) { SendMessageW(handle_, BM_CLICK, 0, 0); }

namespace {

// Tab enters a radio group at its checked button, or at the first one when none is checked.
bool isGroupStop(const ui::RadioButton& radio, const std::vector<ui::RadioButton*>& group) {
    const bool anyChecked = std::any_of(
        group.begin(), group.end(), [](const ui::RadioButton* other) { return other->checked(); });
    // For example, in a group of three with none checked, only the first is a stop; once the
    // second is checked, only the second is.
    return radio.checked() || (!anyChecked && &radio == group.front());
}

}  // namespace

void CheckView::update() {
    NativeControl::update();
    setText(handle_, caption());
    const WPARAM check = checkable_.checked() ? BST_CHECKED : BST_UNCHECKED;
    // BM_SETCHECK is sent only on a difference, so an update that changes nothing leaves the
    // window alone.
    if (static_cast<WPARAM>(SendMessageW(handle_, BM_GETCHECK, 0, 0)) != check) {
        SendMessageW(handle_, BM_SETCHECK, check, 0);
    }
}

void CheckView::command(WORD code) {
    if (code != BN_CLICKED || actions_.updating()) return;
    actions_.userAction(*this, [&checkable = checkable_] { checkable.userClick(); });
}

bool CheckView::shownChecked() const {
    return SendMessageW(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

LONG CheckView::state(LONG /*child*/) const { return shownChecked() ? STATE_SYSTEM_CHECKED : 0; }

// The mouse's click: the view hands BN_CLICKED to the model.
void CheckView::doDefaultAction(LONG /*child*/) { SendMessageW(handle_, BM_CLICK, 0, 0); }

void CheckBoxView::create(HWND parent) {
    createWindow(parent, WC_BUTTONW,
                 baseStyle() | BS_CHECKBOX | WS_TABSTOP | (box_.wordWrap ? BS_MULTILINE : 0), 0,
                 caption());
}

LONG CheckBoxView::role(LONG /*child*/) const { return ROLE_SYSTEM_CHECKBUTTON; }

const wchar_t* CheckBoxView::defaultAction(LONG /*child*/) const {
    return shownChecked() ? L"Uncheck" : L"Check";
}

void RadioButtonView::create(HWND parent) {
    createWindow(parent, WC_BUTTONW,
                 baseStyle() | BS_RADIOBUTTON |
                     (isGroupStop(radio_, ui::radioGroup(radio_)) ? WS_TABSTOP : 0),
                 0, caption());
}

void RadioButtonView::update() {
    CheckView::update();
    // Checking one radio button moves the group's tab stop, so every sibling's WS_TABSTOP is
    // worked out again, not just this one's.
    updateTabStops();
}

void RadioButtonView::updateTabStops() {
    if (!radio_.parent()) return;
    const std::vector<ui::RadioButton*> group = ui::radioGroup(radio_);
    for (const ui::RadioButton* radio : group) {
        const NativeControl* native = context_.natives().native(*radio);
        // Siblings whose window does not exist yet are skipped; their create applies the same
        // rule.
        if (!native || !native->handle()) continue;
        setStyle(native->handle(), WS_TABSTOP, isGroupStop(*radio, group));
    }
}

LONG RadioButtonView::role(LONG /*child*/) const { return ROLE_SYSTEM_RADIOBUTTON; }

const wchar_t* RadioButtonView::defaultAction(LONG /*child*/) const { return L"Check"; }

}  // namespace morvane::win32
