#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace morvane::ui {

class PagedControl;

// One page of a tab or page control; its caption is the tab's text and `enabled` whether the
// tab can be chosen. Made by PagedControl::addTab only.
class TabPage : public Control {
  public:
    TabPage(PagedControl& owner, std::string name)
        : Control(Kind::TabPage, std::move(name)), owner_(owner) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }

    // The tab or page control the page belongs to.
    PagedControl& owner() const { return owner_; }
    bool pageShown() const override;
    // Its caption as shown, without the blanks around it.
    std::string defaultName() const override { return trimmedCaption(caption()); }
    // A memo filling the page is named by the tab's caption as shown.
    std::string nameForContent() const override { return shownCaption(caption()); }
    std::optional<std::string> stateText() const override {
        return enabled() ? "=enabled" : "=disabled";
    }

  private:
    PagedControl& owner_;
};

// Pages shown one at a time: a page control (PageControl) or a tab control (TabControl).
class PagedControl : public Control {
  public:
    // Whether the pages have tabs the user chooses them by (a tab control, not a page control).
    virtual bool showsTabs() const = 0;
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

    std::function<void()> onChange;

  protected:
    using Control::Control;

  private:
    std::vector<TabPage*> pages_;  // the children, in order
    int tabIndex_ = -1;
};

// Pages without tabs: only the program changes pages.
class PageControl : public PagedControl {
  public:
    explicit PageControl(std::string name) : PagedControl(Kind::PageControl, std::move(name)) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }

    bool showsTabs() const override { return false; }
    std::optional<std::string> stateText() const override {
        return "=page " + std::to_string(tabIndex());
    }
};

// Pages with a strip of tabs, by which the user chooses an enabled one.
class TabControl : public PagedControl {
  public:
    explicit TabControl(std::string name) : PagedControl(Kind::TabControl, std::move(name)) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }

    bool showsTabs() const override { return true; }
    // The user acts on the strip, which Tab reaches after the pages.
    bool interactive() const override { return true; }
    bool stopsAfterChildren() const override { return true; }
    // On the strip, Right (forward) and Left choose the next or previous tab, none at either
    // end; Up and Down do nothing.
    ArrowKey arrowKey(Arrow arrow) override;
    std::optional<std::string> stateText() const override {
        return "=" + std::to_string(tabIndex());
    }
};

}  // namespace morvane::ui
