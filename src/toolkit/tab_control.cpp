/*
 * Keeps a page control's pages in order with the index of the shown one. addTab, removeTab and
 * setTabIndex keep that index within range, and setTabIndex moves the focus off a page it hides.
 * userSelect is the user's path: a click, or Left and Right on a tab control's strip through
 * arrowKey.
 */
#include "toolkit/tab_control.h"

#include "toolkit/keyboard.h"

namespace morvane::ui {

// With no pages the index is -1, page() gives nullptr, and no page counts as shown.
bool TabPage::pageShown() const { return owner_.page(owner_.tabIndex()) == this; }

TabPage* PagedControl::page(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return pages_[static_cast<size_t>(index)];
}

bool PagedControl::setTabIndex(int index) {
    if (index < 0 || index >= count() || index == tabIndex_) return false;
    tabIndex_ = index;
    changed();
    const Control* focus = focused();
    // The focus moves only when it is lost; a control still reachable keeps it.
    if (!focus || !reachable(*focus)) {
        if (Control* first = firstTabStop(*page(index))) {
            first->setFocus();
        } else if (showsTabs() && reachable(*this)) {
            setFocus();
        }
    }
    if (onChange) onChange();
    return true;
}

TabPage* PagedControl::addTab(std::string name, std::string caption) {
    TabPage* tab = add<TabPage>(*this, std::move(name));
    pages_.push_back(tab);
    tab->setCaption(caption);
    if (tabIndex_ < 0) tabIndex_ = 0;
    changed();
    return tab;
}

void PagedControl::removeTab(int index) {
    TabPage* tab = page(index);
    if (!tab) return;
    destroyChild(tab);
    pages_.erase(pages_.begin() + index);
    // Example with three pages showing index 2: removing page 2 shows page 1. Removing an earlier
    // page lowers the index, so the same page stays shown; removing the last page leaves -1.
    if (tabIndex_ >= count())
        tabIndex_ = count() - 1;
    else if (index < tabIndex_)
        --tabIndex_;
    changed();
}

bool PagedControl::userSelect(int index) {
    // The strip takes the focus even when the click then chooses nothing.
    setFocus();
    const TabPage* tab = page(index);
    if (!tab || !tab->enabled() || !enabled()) return false;
    setTabIndex(index);
    return true;
}

ArrowKey TabControl::arrowKey(Arrow arrow) {
    if (arrow != Arrow::Left && arrow != Arrow::Right) return {true, {}};
    const int index = tabIndex() + (arrow == Arrow::Right ? 1 : -1);
    if (index < 0 || index >= count()) return {true, {}};
    // Every arrow counts as handled; the choice runs later as a deferred action.
    return {true, [this, index] { userSelect(index); }};
}

}  // namespace morvane::ui
