#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/control.h"

namespace morvane::ui {

// A check box or a radio button: a caption beside a check mark that the user's click sets.
class Checkable : public Control {
  public:
    bool checked() const { return checked_; }
    // True when the check mark changed; only then is the view told.
    virtual bool setChecked(bool checked) = 0;

    bool interactive() const override { return true; }
    // Space clicks it.
    std::function<void()> keyAction(ActionKey key) override;
    // Its caption as shown.
    std::string defaultName() const override;
    std::optional<std::string> stateText() const override;

  protected:
    using Control::Control;
    // Stores the check mark and says whether it changed; telling the view is the family's.
    bool store(bool checked);

  private:
    bool checked_ = false;
};

class CheckBox : public Checkable {
  public:
    explicit CheckBox(std::string name) : Checkable(Kind::CheckBox, std::move(name)) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }

    // A change also runs onChange.
    bool setChecked(bool checked) override;
    // The box takes the focus and toggles.
    void userClick() override;
    // Arrows do nothing on a check box.
    ArrowKey arrowKey(Arrow /*arrow*/) override { return {true, {}}; }

    bool wordWrap = false;
    std::function<void()> onChange;
};

// Checking a radio button unchecks every other radio button of the same group name in the
// window.
class RadioButton : public Checkable {
  public:
    RadioButton(std::string name, std::string groupName)
        : Checkable(Kind::RadioButton, std::move(name)), groupName_(std::move(groupName)) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }

    const std::string& groupName() const { return groupName_; }
    bool setChecked(bool checked) override;
    // The button takes the focus and is checked; also when the user reaches it with an arrow
    // key.
    void userClick() override;

    // The radio button an arrow key goes to from this one: the next reachable one of its
    // group (the previous one when !forward), wrapping; this one itself when it is alone.
    RadioButton& neighbour(bool forward);

    // Tab enters a radio group at its checked button, or at its first when none is checked;
    // only reachable buttons count.
    bool takesTabStop() const override;
    bool startsGroup() const override;
    // Every arrow goes to the neighbour (Down and Right forward) and checks it.
    ArrowKey arrowKey(Arrow arrow) override;
    RadioButton* radioInGroup(std::string_view group) override {
        return group == groupName_ ? this : nullptr;
    }
    const RadioButton* radioInGroup(std::string_view group) const override {
        return group == groupName_ ? this : nullptr;
    }

  private:
    std::string groupName_;
};

// The radio buttons of `radio`'s group: those of its group name under its parent, in order.
std::vector<RadioButton*> radioGroup(const RadioButton& radio);

}  // namespace morvane::ui
