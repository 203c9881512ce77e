#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace morvane::ui {
class Control;
}

namespace morvane::win32 {

// What a screen reader reads of a control with an object of its own (accessibility.cpp), each
// family answering for itself: buttons, check boxes and radio buttons, text fields, lists, the
// tab strip, labels and group boxes. Panels, pages and menus have none. `child` is CHILDID_SELF
// for the control, or one of its items counted from 1 (a tab strip's tabs, simple elements
// without objects of their own).
class Accessible {
  public:
    // The role.
    virtual LONG role(LONG child) const = 0;
    // The family's states, beyond shown, available and the focus.
    virtual LONG state(LONG /*child*/) const { return 0; }
    // The control's value: what a text field shows, the entry a list shows.
    virtual std::optional<std::wstring> value() const { return std::nullopt; }
    // The default action's name, nullptr where there is none, and the action, which runs as the
    // mouse's or the keyboard's would.
    virtual const wchar_t* defaultAction(LONG /*child*/) const { return nullptr; }
    virtual void doDefaultAction(LONG /*child*/) {}
    // The items: how many, each one's model (a tab's page), its place on the screen, the one at
    // a point of the client area (CHILDID_SELF for none), the one with the focus while the
    // control has it, and the one selected (0 for none; nullopt where the control has no
    // selection).
    virtual LONG itemCount() const { return 0; }
    virtual ui::Control* item(LONG /*child*/) const { return nullptr; }
    virtual RECT itemRect(LONG /*child*/) const { return {}; }
    virtual LONG itemAt(POINT /*client*/) const { return CHILDID_SELF; }
    virtual LONG focusedItem() const { return CHILDID_SELF; }
    virtual std::optional<LONG> selectedItem() const { return std::nullopt; }
    // A group box's: the controls inside it are its children, with objects of their own.
    virtual bool holdsControls() const { return false; }

  protected:
    ~Accessible() = default;
};

}  // namespace morvane::win32
