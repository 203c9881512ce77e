#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace morvane::ui {

class TabControl;

// One page of a tab or page control; its caption is the tab's text and `enabled` whether the
// tab can be chosen. Made by TabControl::addTab only.
class TabPage : public Control {
  public:
    TabPage(TabControl& owner, std::string name)
        : Control(Kind::TabPage, std::move(name)), owner_(owner) {}

    // The tab or page control the page belongs to.
    TabControl& owner() const { return owner_; }
    bool pageShown() const override;

  private:
    TabControl& owner_;
};

// Pages shown one at a time. A page control (Kind::PageControl) hides its tabs, so only the
// program changes pages; a tab control shows them and lets the user choose an enabled one.
class TabControl : public Control {
  public:
    TabControl(std::string name, Kind kind = Kind::TabControl) : Control(kind, std::move(name)) {}

    // Whether the pages have tabs the user chooses them by (a tab control, not a page control).
    bool showsTabs() const { return kind() == Kind::TabControl; }
    int count() const { return static_cast<int>(pages_.size()); }
    TabPage* page(int index) const;
    // -1 when there are no pages.
    int tabIndex() const { return tabIndex_; }
    // Shows page `index`; an index that does not exist, or the page shown, changes nothing
    // (false). When the focused control is not reachable afterwards (it was on the page now
    // hidden), or nothing has the focus, the focus moves to the first Tab stop of the page shown
    // (for a tab control with none: its strip); then onChange runs, whose handler may name
    // another control.
    bool setTabIndex(int index);

    // Appends a page; the first page becomes the shown one.
    TabPage* addTab(std::string name, std::string caption);
    // Removes the page at `index` with everything on it; an index that does not exist does
    // nothing.
    void removeTab(int index);

    // The user clicks a tab: the strip takes the focus, and the tab is chosen unless it is
    // disabled or missing (then false, and no page changes).
    bool userSelect(int index);

    // The user acts on a tab control's strip, which Tab reaches after the pages.
    bool interactive() const override { return showsTabs(); }
    bool stopsAfterChildren() const override { return showsTabs(); }
    // On a tab control's strip, Right (forward) and Left choose the next or previous tab, none
    // at either end; Up and Down do nothing.
    ArrowKey arrowKey(Arrow arrow) override;

    std::function<void()> onChange;

  private:
    std::vector<TabPage*> pages_;  // the children, in order
    int tabIndex_ = -1;
};

}  // namespace morvane::ui
