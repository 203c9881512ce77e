#pragma once

#include <string>
#include <string_view>

#include "toolkit/control.h"

namespace morvane::ui {

// A control whose content is a text that the program and the user set: an edit box, a spin box
// or a memo. Each takes a text in its own way (a spin box reads it as a number, a memo splits it
// into lines). setText reports a change to the view only when what the control shows changed,
// and says whether it did.
class TextField : public Control {
  public:
    using Control::Control;

    // What the control shows: an edit box's text, a spin box's value in its text form, a memo's
    // lines joined by CR LF.
    virtual std::string text() const = 0;
    virtual bool setText(std::string_view text) = 0;

    // Whether the user may change the text (a memo can be read-only).
    virtual bool readOnly() const { return false; }
    // Whether the text holds lines (a memo): Enter breaks a line rather than committing, and the
    // caret steps over a line break as one character.
    virtual bool multiLine() const { return false; }
    // Whether the field takes a typed character (a spin box filters them).
    virtual bool acceptsKey(char32_t /*key*/) const { return true; }
    bool interactive() const override { return true; }
    // What the control shows: "=text".
    std::optional<std::string> stateText() const override { return "=" + text(); }
    TextField* asTextField() override { return this; }
    const TextField* asTextField() const override { return this; }
};

// The text field a control is, or nullptr.
inline TextField* textField(Control& control) { return control.asTextField(); }
inline const TextField* textField(const Control& control) { return control.asTextField(); }

}  // namespace morvane::ui
