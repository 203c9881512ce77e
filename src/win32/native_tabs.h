#pragma once

#include <string>
#include <utility>
#include <vector>

#include "toolkit/tab_control.h"
#include "win32/accessible.h"
#include "win32/native_control.h"

namespace morvane::win32 {

// A page control: a container that shows its selected page only, without tabs. It lies in its
// parent's client area; where that is smaller than the page control (a window shrunk to fit its
// screen), the pages keep their size and the container scrolls them, bringing a control that
// takes the focus into view; a page that narrows with the page control (its controls spanning
// it do too) takes the width there is instead, as far as its other controls allow. A page opens
// at its top-left.
class PageControlView : public NativeControl {
  public:
    PageControlView(ui::PageControl& pages, ViewContext& context, ActionGate& actions,
                    ViewHost& host)
        : NativeControl(pages, context), pages_(pages), actions_(actions), host_(host) {}
    void create(HWND parent) override;
    void update() override;
    void layout() override;
    std::optional<LRESULT> message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool showsItems() const override { return true; }

    // Where the pages lie in the container's client area: their full size, moved by the
    // scroll position.
    RECT pageArea() const override;
    // Scrolls so that the window (a control on a page), which took the focus from `from`, is
    // in view: all of it where it fits, else from its start. A control wider (or taller) than
    // the view that shows in part already stays where it is in that direction, and so does one
    // that shows in part as the focus arrives from outside the page shown (the page just
    // opened, or the window activated).
    void reveal(HWND hwnd, HWND from) override;

  protected:
    RECT placement() const override;
    bool container() const override { return true; }

  private:
    // The pages' size for the container's client area: as designed, but a page shown that
    // narrows with the page control (ui::Control::narrowsWithParent) takes the client area's
    // width where that is less, down to what its controls need (ui::narrowestWidth). Without a
    // design, the client area's size.
    SIZE contentFor(const RECT& client) const;
    // The pages' size and the scroll bars for the container's size; keeps the position within
    // the range. Where the pages' size changed, the controls on the page shown are laid out
    // anew.
    void updateScrollBars();
    void scrollTo(int x, int y);
    void onScroll(int bar, WORD request);

    ui::PageControl& pages_;
    ActionGate& actions_;
    ViewHost& host_;
    SIZE content_{0, 0};
    POINT position_{0, 0};
    const ui::Control* shownPage_ = nullptr;  // the page the position belongs to (compared only)
};

// A tab control: the native tab strip. Its pages are windows of their own lying over the strip's
// display area (siblings of the strip, so Tab reaches the strip as well as the page). A
// disabled tab shows grey text and cannot be chosen.
class TabControlView : public NativeControl, public Accessible {
  public:
    TabControlView(ui::TabControl& tabs, ViewContext& context, ActionGate& actions)
        : NativeControl(tabs, context), tabs_(tabs), actions_(actions) {}
    Accessible* accessible() override { return this; }
    const Accessible* accessible() const override { return this; }
    HWND childParent() const override { return GetParent(handle_); }
    void create(HWND parent) override;
    void update() override;
    std::optional<LRESULT> notify(const NMHDR& header) override;
    std::optional<LRESULT> message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT afterMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT result) override;
    void drawItem(const DRAWITEMSTRUCT& item) override;
    bool showsItems() const override { return true; }
    // The strip's display area, in the parent's client area.
    RECT pageArea() const override;

    // To a screen reader the strip is a page tab list whose items are its tabs; choosing one
    // (the default action, or focusing or selecting it) goes the keyboard's way, and the model
    // refuses a disabled one.
    LONG role(LONG child) const override;
    LONG state(LONG child) const override;
    const wchar_t* defaultAction(LONG child) const override;
    void doDefaultAction(LONG child) override;
    LONG itemCount() const override { return tabs_.count(); }
    ui::Control* item(LONG child) const override;
    RECT itemRect(LONG child) const override;
    LONG itemAt(POINT client) const override;
    LONG focusedItem() const override;
    std::optional<LONG> selectedItem() const override { return tabs_.tabIndex() + 1; }

  protected:
    bool container() const override { return true; }

  private:
    // The rows, at 96 DPI, of the inside of its frame the strip paints at a time.
    static constexpr int kPaintBand = 48;

    int targetTab() const;
    void paintInParts(HWND hwnd);

    ui::TabControl& tabs_;
    ActionGate& actions_;
    int clickedTab_ = -1;              // the tab under a button press while the strip handles it
    std::vector<std::wstring> items_;  // the strip's texts, as this view put them there
    // Each tab's page and whether it was enabled, as last shown: the grey of a disabled tab is
    // the view's own drawing, so the view announces its changes.
    std::vector<std::pair<const ui::Control*, bool>> enabled_;
};

// One page of a page control or tab control: the window holding the page's controls. On a
// themed tab control the page and the controls on it have the strip's body as background.
//
// The controls on a page get their windows when the page is first shown, just before it shows,
// or when one of them is asked for (Win32View::hwnd) while the page is hidden: a start creates
// the windows of the page shown only.
class TabPageView : public NativeControl {
  public:
    TabPageView(ui::TabPage& page, ViewContext& context, ViewHost& host)
        : NativeControl(page, context), page_(page), host_(host) {}
    ~TabPageView() override;
    void create(HWND parent) override;
    void update() override;
    std::optional<LRESULT> message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    bool fillsItself() const override { return true; }
    // Whether the controls on the page have their windows.
    bool filled() const override { return filled_; }
    // Creates the windows of the controls on the page, once (hidden while the page is).
    void fill() override;

  protected:
    RECT placement() const override;
    bool shown() const override;
    bool active() const override;

  private:
    // The body as a brush, made when first painted.
    HBRUSH body();
    void dropBody();

    ui::TabPage& page_;
    ViewHost& host_;
    HBRUSH body_ = nullptr;
    bool bodyMade_ = false;
    bool filled_ = false;
};

// Whether the system's text colours show on a tab page's body as the visual style paints it:
// under a high-contrast scheme that leaves the style on (as Wine does) they are light on the
// style's light body. True where there is no style.
bool textShowsOnTabBody(HWND window);

}  // namespace morvane::win32
