/*
 * Holds check state for check boxes and radio buttons. Checkable stores the mark and handles
 * Space. CheckBox toggles and runs onChange. RadioButton checking one button unchecks every button
 * of its group name in the whole window, while arrow and tab navigation use only the group under
 * the same parent. Each setChecked starts with store(), so an unchanged state notifies nothing.
 */
#include "toolkit/check_box.h"

#include <algorithm>

namespace morvane::ui {

namespace {

// Walks the whole tree from the root. The nested setChecked(false) calls notify the view but never
// recurse, because only checking a button calls this function.
void uncheckGroup(Control& control, const RadioButton& except) {
    if (RadioButton* radio = control.radioInGroup(except.groupName()); radio && radio != &except) {
        radio->setChecked(false);
    }
    for (const auto& child : control.children()) uncheckGroup(*child, except);
}

}  // namespace

bool Checkable::store(bool checked) {
    if (checked_ == checked) return false;
    checked_ = checked;
    return true;
}

std::function<void()> Checkable::keyAction(ActionKey key) {
    if (key != ActionKey::Space) return {};
    // The action captures this, so the control must still exist when the action runs.
    return [this] { userClick(); };
}

std::string Checkable::defaultName() const { return shownCaption(caption()); }

std::optional<std::string> Checkable::stateText() const {
    return checked() ? "=checked" : "=unchecked";
}

bool CheckBox::setChecked(bool checked) {
    if (!store(checked)) return false;
    changed();
    if (onChange) onChange();
    return true;
}

void CheckBox::userClick() {
    setFocus();
    setChecked(!checked());
}

void RadioButton::userClick() {
    setFocus();
    setChecked(true);
}

bool RadioButton::setChecked(bool checked) {
    if (!store(checked)) return false;
    // Unchecking a button never checks another one, and no onChange exists for radio buttons.
    if (checked) uncheckGroup(root(), *this);
    changed();
    return true;
}

std::vector<RadioButton*> radioGroup(const RadioButton& radio) {
    std::vector<RadioButton*> group;
    // Only direct siblings count, and the button must have a parent, which is dereferenced here.
    for (const auto& sibling : radio.parent()->children()) {
        if (RadioButton* other = sibling->radioInGroup(radio.groupName())) group.push_back(other);
    }
    return group;
}

RadioButton& RadioButton::neighbour(bool forward) {
    const std::vector<RadioButton*> group = radioGroup(*this);
    const auto size = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t start = std::find(group.begin(), group.end(), this) - group.begin();
    for (std::ptrdiff_t step = 1; step < size; ++step) {
        // Adding size before the second modulo keeps backward steps in range: size 3, start 0,
        // backward step 1 gives (-1 % 3 + 3) % 3 = 2.
        const std::ptrdiff_t index = ((start + (forward ? step : -step)) % size + size) % size;
        RadioButton* other = group[static_cast<size_t>(index)];
        // Unreachable buttons are skipped. When none is reachable, the loop ends and the button
        // returns itself.
        if (reachable(*other)) return *other;
    }
    return *this;
}

bool RadioButton::takesTabStop() const {
    const RadioButton* stop = nullptr;
    for (const RadioButton* radio : radioGroup(*this)) {
        if (!reachable(*radio)) continue;
        // The first reachable checked button decides. An unreachable checked button is ignored:
        // with A unreachable and checked, and B and C unchecked, B takes the stop.
        if (radio->checked()) return radio == this;
        if (!stop) stop = radio;
    }
    return stop == this;
}

bool RadioButton::startsGroup() const {
    if (!parent()) return true;
    const Control* previous = nullptr;
    for (const auto& sibling : parent()->children()) {
        if (sibling.get() == this) break;
        previous = sibling.get();
    }
    // True for a first child, or when the previous sibling is not a radio button of the same group
    // name.
    return !previous || !previous->radioInGroup(groupName_);
}

ArrowKey RadioButton::arrowKey(Arrow arrow) {
    RadioButton& next = neighbour(arrow == Arrow::Down || arrow == Arrow::Right);
    // next is captured by reference to a control, so that control must outlive the action.
    return {true, [&next] { next.userClick(); }};
}

}  // namespace morvane::ui
