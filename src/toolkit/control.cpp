/*
 * Builds the control tree. Each control owns its children, and the root holds the focused control
 * and the view observer. State setters call changed() only on a real change, which tells the
 * root's observer. Focus is dropped when a change of enabling or visibility makes the focused
 * control unreachable, or when its subtree is destroyed. Free functions derive widths from
 * designed bounds, reachability from the parent chain, and accessible names from captions.
 */
#include "toolkit/control.h"

#include <algorithm>

namespace morvane::ui {

void Control::adopt(std::unique_ptr<Control> child) {
    // The parent link is set before the observer hears of the child, so the observer sees a
    // control already in the tree.
    child->parent_ = this;
    Control* raw = child.get();
    children_.push_back(std::move(child));
    if (ViewObserver* view = observer()) view->controlAdded(*raw);
}

void Control::setFocus() {
    Control& window = root();
    // Focus lives only on the root. changed() reports the newly focused control, not the one that
    // lost focus.
    if (window.focused_ == this) return;
    window.focused_ = this;
    changed();
}

void Control::destroyChild(Control* child) {
    // Focus must be cleared before erase destroys the child, or the root would keep a pointer to a
    // freed control.
    if (child->contains(root().focused_)) root().focused_ = nullptr;
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const auto& owned) { return owned.get() == child; });
    if (it == children_.end()) return;
    // The observer is told before erase, while the child still exists.
    if (ViewObserver* view = observer()) view->controlRemoved(*child);
    children_.erase(it);
}

void Control::setCaption(std::string_view caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    changed();
}

void Control::setHint(std::string_view hint) {
    if (hint_ == hint) return;
    hint_ = hint;
    changed();
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Also covers a focused descendant, since reachable() checks every ancestor of it.
    dropUnreachableFocus();
    changed();
}

void Control::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    dropUnreachableFocus();
    changed();
}

void Control::dropUnreachableFocus() {
    Control& window = root();
    if (window.focused_ && !reachable(*window.focused_)) window.focused_ = nullptr;
}

Control& Control::root() {
    Control* control = this;
    while (control->parent_) control = control->parent_;
    return *control;
}

Control* Control::find(std::string_view name) {
    if (name_ == name) return this;
    for (const auto& child : children_) {
        if (Control* found = child->find(name)) return found;
    }
    return nullptr;
}

bool Control::contains(const Control* control) const {
    if (control == this) return true;
    for (const auto& child : children_) {
        if (child->contains(control)) return true;
    }
    return false;
}

ViewObserver* Control::observer() { return root().observer_; }

void Control::changed() {
    if (ViewObserver* view = observer()) view->controlChanged(*this);
}

int designedWidth(const Control& control) {
    for (const Control* at = &control; at; at = at->parent()) {
        // The first positive width up the parent chain; 0 when no control has one.
        if (at->bounds.width > 0) return at->bounds.width;
    }
    return 0;
}

int narrowestWidth(const Control& control) {
    const int designed = designedWidth(control);
    int narrowest = 0;
    for (const auto& child : control.children()) {
        const Rect& box = child->bounds;
        // A child that narrows with its parent needs its own narrowest width plus its fixed
        // margin: designed 300, child width 280 and child narrowest 100 give 120. Any other child
        // needs its right edge: x 10 and width 50 give 60.
        const int needed = child->narrowsWithParent ? designed - box.width + narrowestWidth(*child)
                                                    : box.x + box.width;
        narrowest = std::max(narrowest, needed);
    }
    return narrowest;
}

void Button::userClick() {
    setFocus();
    if (onClick) onClick();
}

std::function<void()> Button::keyAction(ActionKey /*key*/) {
    // Every action key clicks a button.
    return [this] { userClick(); };
}

std::string Button::defaultName() const { return shownCaption(caption()); }

std::string GroupBox::defaultName() const { return trimmedCaption(caption()); }

bool reachable(const Control& control) {
    // The loop stops before the root, so the root's own flags never count.
    for (const Control* at = &control; at->parent(); at = at->parent()) {
        if (!at->visible() || !at->enabled() || !at->pageShown()) return false;
    }
    return true;
}

std::string accessibleName(const Control& control) {
    if (!control.givenName().empty()) return control.givenName();
    return control.defaultName();
}

std::string shownCaption(std::string_view caption) {
    std::string shown;
    shown.reserve(caption.size());
    // "&&" becomes "&" and a single "&" is dropped, including a trailing one: "Save && &Exit"
    // gives "Save & Exit".
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            shown += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            shown += '&';
            ++i;
        }
    }
    return shown;
}

std::string trimmedCaption(std::string_view caption) {
    std::string text = shownCaption(caption);
    // Only spaces are trimmed, not tabs.
    const auto blank = [](char c) { return c == ' '; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

}  // namespace morvane::ui
