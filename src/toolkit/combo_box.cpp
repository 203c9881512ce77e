/*
 * Implements a drop-down list whose selection index follows its entries. insert shifts the index
 * and clear resets it. Only userSelect changes the selection and runs onChange; arrows, typed
 * characters and Space reach it through deferred actions. Every change to entries or selection
 * calls changed() to notify the view.
 */
#include "toolkit/combo_box.h"

#include <algorithm>

#include "files/text.h"

namespace morvane::ui {

std::string ComboBox::selectedText() const {
    return itemIndex_ >= 0 ? items_[static_cast<size_t>(itemIndex_)] : std::string();
}

void ComboBox::clear() {
    const bool hadSelection = itemIndex_ != -1;
    if (items_.empty() && !hadSelection) return;
    items_.clear();
    itemIndex_ = -1;
    changed();
    if (hadSelection && onChange) onChange();
}

void ComboBox::add(std::string item) {
    items_.push_back(std::move(item));
    changed();
}

void ComboBox::insert(size_t position, std::string item) {
    position = std::min(position, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
    // An insert at or before the selection shifts it: with entry 2 selected, inserting at 1
    // selects 3, while inserting at 3 leaves 2. A position past the end appends.
    if (itemIndex_ >= static_cast<int>(position)) ++itemIndex_;
    changed();
}

void ComboBox::userSelect(int index) {
    setFocus();
    // The focus is taken even when the index is ignored. -1 is accepted and clears the selection.
    if (index < -1 || index >= static_cast<int>(items_.size()) || index == itemIndex_) return;
    itemIndex_ = index;
    changed();
    if (onChange) onChange();
}

ArrowKey ComboBox::arrowKey(Arrow arrow) {
    const int count = static_cast<int>(items_.size());
    if (count == 0) return {true, {}};
    const bool forward = arrow == Arrow::Down || arrow == Arrow::Right;
    const int index =
        itemIndex_ < 0 ? 0 : std::clamp(itemIndex_ + (forward ? 1 : -1), 0, count - 1);
    return {true, [this, index] { userSelect(index); }};
}

namespace {

char32_t lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

}  // namespace

std::function<void()> ComboBox::typedAction(char32_t character) {
    const int count = static_cast<int>(items_.size());
    for (int step = 1; step <= count; ++step) {
        // The search starts after the selection and reaches the selected entry last. With 3
        // entries and entry 1 selected, it tries 2, 0, then 1. With nothing selected, step 1 gives
        // 0.
        const int index = (itemIndex_ + step + count) % count;
        const std::string& item = items_[static_cast<size_t>(index)];
        size_t at = 0;
        // Only each entry's first code point is compared, and only ASCII letters fold case.
        if (!item.empty() && lower(text::decodeUtf8(item, at)) == lower(character)) {
            return [this, index] { userSelect(index); };
        }
    }
    return {};
}

std::function<void()> ComboBox::keyAction(ActionKey key) {
    if (key != ActionKey::Space) return {};
    return typedAction(U' ');
}

std::optional<std::string> ComboBox::stateText() const {
    std::string entries;
    // Entries are joined with commas and nothing is escaped, so an entry holding "," cannot be
    // told apart.
    for (const std::string& item : items_) entries += (entries.empty() ? "" : ",") + item;
    return "=[" + entries + "]";
}

}  // namespace morvane::ui
