#include "tools/uiscript/headless_keyboard.h"

#include <algorithm>
#include <optional>

#include "files/text.h"
#include "toolkit/dispatch.h"
#include "toolkit/keyboard.h"
#include "toolkit/text_field.h"
#include "tools/uiscript/backend.h"

namespace morvane::uiscript {

namespace {

std::u32string decoded(const std::string& text) {
    std::u32string result;
    for (size_t at = 0; at < text.size();) result += text::decodeUtf8(text, at);
    return result;
}

std::string encoded(const std::u32string& text) {
    std::string result;
    for (char32_t c : text) text::appendUtf8(result, c);
    return result;
}

std::optional<ui::Arrow> arrowOf(Key key) {
    switch (key) {
        case Key::Left:
            return ui::Arrow::Left;
        case Key::Up:
            return ui::Arrow::Up;
        case Key::Right:
            return ui::Arrow::Right;
        case Key::Down:
            return ui::Arrow::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

void HeadlessKeyboard::act(const std::function<void()>& action) { ui::dispatch(platform_, action); }

HeadlessKeyboard::Field& HeadlessKeyboard::field(ui::Control& control) {
    const std::string model = ui::textField(control)->text();
    auto [entry, fresh] = fields_.try_emplace(&control);
    Field& state = entry->second;
    if (fresh || state.shown != model) {
        // The view shows a changed model text (SetWindowText puts the caret at the start),
        // unless the field already shows it.
        if (fresh || encoded(state.text) != model) {
            state.text = decoded(model);
            state.anchor = state.caret = 0;
        }
        state.shown = model;
    }
    return state;
}

void HeadlessKeyboard::commit() {
    ui::Control* focused = window_.focused();
    ui::TextField* typedInto = focused ? ui::textField(*focused) : nullptr;
    if (!typedInto || typedInto->readOnly()) return;
    const std::string typed = encoded(field(*focused).text);
    if (typed == typedInto->text()) return;
    act([&] { typedInto->setText(typed); });
    // The field then shows the model's text (a spin box its text form), where that differs.
    if (ui::reachable(*focused)) field(*focused);
}

void HeadlessKeyboard::enterCleared(ui::Control& control) {
    commit();
    control.setFocus();
    Field& state = field(control);
    state.text.clear();
    state.anchor = state.caret = 0;
}

// Typing replaces the selection; Backspace removes it, or the character before the caret (a
// memo's line break as one).
void HeadlessKeyboard::edit(ui::Control& control, const std::u32string& insert, bool backspace) {
    Field& state = field(control);
    if (ui::textField(control)->readOnly()) return;
    size_t from = std::min(state.anchor, state.caret);
    size_t to = std::max(state.anchor, state.caret);
    if (backspace && from == to) {
        moveCaret(control, false);
        from = state.caret;
    }
    state.text.replace(from, to - from, insert);
    state.anchor = state.caret = from + insert.size();
}

// The caret moves from where it stands and the selection collapses there; in a memo it steps
// over a line break as one.
void HeadlessKeyboard::moveCaret(ui::Control& control, bool forward) {
    Field& state = field(control);
    const std::u32string& text = state.text;
    const bool memo = ui::textField(control)->multiLine();
    size_t at = state.caret;
    if (forward && at < text.size()) {
        ++at;
        if (memo && text[at - 1] == U'\r' && at < text.size() && text[at] == U'\n') ++at;
    } else if (!forward && at > 0) {
        --at;
        if (memo && text[at] == U'\n' && at > 0 && text[at - 1] == U'\r') --at;
    }
    state.anchor = state.caret = at;
}

void HeadlessKeyboard::press(Key key) {
    ui::Control* focused = window_.focused();
    if (key == Key::Tab || key == Key::ShiftTab) {
        commit();
        act([&] { ui::moveFocus(window_, key == Key::Tab); });
        // The dialog keys select the whole text of a field they reach.
        if (ui::Control* reached = window_.focused(); reached && ui::textField(*reached)) {
            Field& state = field(*reached);
            state.anchor = 0;
            state.caret = state.text.size();
        }
        return;
    }
    if (!focused) return;  // the window alone takes no other key
    if (const std::optional<ui::Arrow> arrow = arrowOf(key)) {
        // The window's keyboard rule, as the view follows it; what it leaves is the field's own.
        const ui::ArrowKey rule = focused->arrowKey(*arrow);
        if (rule.taken) {
            const bool typedInto = ui::textField(*focused) != nullptr;
            commit();
            if (rule.action) act(rule.action);
            if (typedInto) field(*focused);
            return;
        }
    }
    if (const ui::TextField* field = ui::textField(*focused)) {
        if (key == Key::Space) return type(U' ');
        if (key == Key::Backspace) return edit(*focused, {}, true);
        if (key == Key::Enter) {
            if (field->multiLine()) return edit(*focused, U"\r\n", false);
            return commit();
        }
        if (field->multiLine() && (key == Key::Up || key == Key::Down)) {
            fail("the headless keyboard does not move between the lines of a memo");
        }
        // A one-line field takes Up and Down as Left and Right.
        if (arrowOf(key)) return moveCaret(*focused, key == Key::Down || key == Key::Right);
        return;
    }
    // Any other control acts on Space and Enter as its family says.
    if (key != Key::Space && key != Key::Enter) return;
    if (auto action =
            focused->keyAction(key == Key::Space ? ui::ActionKey::Space : ui::ActionKey::Enter)) {
        act(action);
    }
}

void HeadlessKeyboard::type(char32_t character) {
    ui::Control* focused = window_.focused();
    if (!focused) return;
    if (const ui::TextField* field = ui::textField(*focused)) {
        if (field->acceptsKey(character)) edit(*focused, std::u32string(1, character), false);
        return;
    }
    if (auto action = focused->typedAction(character)) act(action);
}

}  // namespace morvane::uiscript
