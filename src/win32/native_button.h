#pragma once

#include "toolkit/check_box.h"
#include "win32/accessible.h"
#include "win32/native_control.h"

namespace morvane::win32 {

// A push button: BN_CLICKED runs Button::userClick.
class ButtonView : public NativeControl, public Accessible {
  public:
    ButtonView(ui::Button& button, ViewContext& context, ActionGate& actions)
        : NativeControl(button, context), button_(button), actions_(actions) {}
    Accessible* accessible() override { return this; }
    const Accessible* accessible() const override { return this; }
    void create(HWND parent) override;
    void update() override;
    void command(WORD code) override;

    LONG role(LONG child) const override;
    LONG state(LONG child) const override;
    const wchar_t* defaultAction(LONG child) const override;
    void doDefaultAction(LONG child) override;

  private:
    ui::Button& button_;
    ActionGate& actions_;
};

// What a check box and a radio button share. The native check never changes by itself (no
// auto styles): a click goes to the model, and the check mark follows the model.
class CheckView : public NativeControl, public Accessible {
  public:
    CheckView(ui::Checkable& checkable, ViewContext& context, ActionGate& actions)
        : NativeControl(checkable, context), checkable_(checkable), actions_(actions) {}
    Accessible* accessible() override { return this; }
    const Accessible* accessible() const override { return this; }
    void update() override;
    void command(WORD code) override;

    LONG state(LONG child) const override;
    void doDefaultAction(LONG child) override;

  protected:
    // Whether the native check mark is set.
    bool shownChecked() const;

  private:
    ui::Checkable& checkable_;
    ActionGate& actions_;
};

class CheckBoxView : public CheckView {
  public:
    CheckBoxView(ui::CheckBox& box, ViewContext& context, ActionGate& actions)
        : CheckView(box, context, actions), box_(box) {}
    void create(HWND parent) override;

    LONG role(LONG child) const override;
    const wchar_t* defaultAction(LONG child) const override;

  private:
    ui::CheckBox& box_;
};

// A radio button. Of its group, Tab stops at the checked one, or at the first when none is.
class RadioButtonView : public CheckView {
  public:
    RadioButtonView(ui::RadioButton& radio, ViewContext& context, ActionGate& actions)
        : CheckView(radio, context, actions), radio_(radio) {}
    void create(HWND parent) override;
    void update() override;

    LONG role(LONG child) const override;
    const wchar_t* defaultAction(LONG child) const override;

  private:
    void updateTabStops();

    ui::RadioButton& radio_;
};

}  // namespace morvane::win32
