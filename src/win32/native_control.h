#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace morvane::win32 {

class Accessible;
class ActionGate;
class DrawnControl;
class ViewContext;
class ViewHost;

// The native side of one model control. Each family (labels and containers, buttons, check
// boxes and radio buttons, text fields, lists, tabs, the menu bar) holds its typed model,
// creates its windows (labels and group boxes have none: the window they lie in draws them,
// DrawnControl), shows the model's state in them, turns their notifications into user actions on
// the model, and answers what the view asks of it; a family with an object for screen readers
// answers them too (Accessible).
class NativeControl {
  public:
    NativeControl(ui::Control& model, ViewContext& context);
    virtual ~NativeControl();
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    ui::Control& model() const { return model_; }
    // The main window of the control; nullptr for menus and for the controls the window they lie
    // in draws (DrawnControl).
    HWND handle() const { return handle_; }
    // Where the windows of the model's children go.
    virtual HWND childParent() const { return handle_; }
    virtual HWND spinButton() const { return nullptr; }
    // The control drawn by the window it lies in, without a window of its own, that this one
    // is (labels, group boxes); nullptr for any other.
    virtual DrawnControl* drawn() { return nullptr; }
    virtual const DrawnControl* drawn() const { return nullptr; }
    // Where the model's children lie in the window they are made in: a drawn group box's
    // children lie in its window at its place.
    virtual POINT childOrigin() const { return {0, 0}; }
    // The drawn group box the control lies in, which holds it for a screen reader: the native
    // control of the model's parent when that is drawn; nullptr otherwise.
    const DrawnControl* drawnAround() const;

    // Creates the windows inside `parent`, showing the model's state.
    virtual void create(HWND parent) = 0;
    // Shows the model's state: enabled, visible and hint here, the family's state on top.
    virtual void update();
    // Position and font for the current DPI.
    virtual void layout();

    // WM_COMMAND and WM_NOTIFY from the control, WM_DRAWITEM for it.
    virtual void command(WORD /*code*/) {}
    virtual std::optional<LRESULT> notify(const NMHDR& /*header*/) { return std::nullopt; }
    virtual void drawItem(const DRAWITEMSTRUCT& /*item*/) {}
    // Messages to the control's own windows, before the native window procedure; a result
    // takes the message.
    virtual std::optional<LRESULT> message(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/,
                                           LPARAM /*lParam*/) {
        return std::nullopt;
    }
    // After the native window procedure of the program's own classes: the result to return.
    virtual LRESULT afterMessage(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/,
                                 LPARAM /*lParam*/, LRESULT result) {
        return result;
    }
    // Text fields: hands the typed text to the model.
    virtual void commit() {}
    // What an arrow key does on the control while its window has the focus: the model's
    // keyboard rule (ui::Control::arrowKey), unless the native control keeps the key (not
    // taken). Any other key is not taken.
    virtual ui::ArrowKey arrowKey(WPARAM key);

    // What the view asks of a family.
    //
    // The model's children are items this control shows (a menu bar's items, the pages of a
    // tab or page control): a change of one is shown by laying out and updating this control.
    virtual bool showsItems() const { return false; }
    // Whether the control makes the windows of its children itself, later (a page, when first
    // shown: TabPageView), rather than the view with its own; whether it has; and making them.
    virtual bool fillsItself() const { return false; }
    virtual bool filled() const { return true; }
    virtual void fill() {}
    // A container that scrolls its pages (a page control) brings `hwnd`, inside it, into view
    // as it takes the focus from `from`.
    virtual void reveal(HWND /*hwnd*/, HWND /*from*/) {}
    // A tab or page control's: where its pages lie, in their parent's client area.
    virtual RECT pageArea() const { return placement(); }

    // What a screen reader reads of the control, for a family with an object of its own;
    // nullptr for the others (panels, pages, menus).
    virtual Accessible* accessible() { return nullptr; }
    virtual const Accessible* accessible() const { return nullptr; }

    // Removes tips and destroys the windows (their children go with them).
    virtual void destroy();
    // The windows take the visual style, or leave it when the context wants plain colours.
    void followColours();

  protected:
    // The rectangle in the parent's client area; known before the windows exist, so they are
    // created in place.
    virtual RECT placement() const;
    // A container (panel, group box, tab or page control): one that covers an earlier sibling
    // lies above it.
    virtual bool container() const { return false; }
    // The window the control's windows lie in.
    HWND parentWindow() const { return handle_ ? GetParent(handle_) : parent_; }
    // Whether the window is shown and enabled; pages follow their tab control, and the controls
    // inside a drawn group box the box, which has no window to carry its state to them.
    virtual bool shown() const;
    virtual bool active() const;

    // WS_CHILD, visibility, enabled state and the start of a Tab navigation group.
    DWORD baseStyle() const;
    // Creates a window of the control, at `rect` (by default its placement), and maps it to
    // the control; the first one is the control's handle.
    HWND createWindow(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle = 0,
                      const std::wstring& text = {}, const RECT* rect = nullptr);
    // Moves and sizes a window, and sets its font, where they differ (layout runs after every
    // change of the model, so it must be cheap when nothing moved).
    void place(HWND hwnd, const RECT& rect);
    void applyFont(HWND hwnd);
    void applyColours(HWND hwnd) const;
    std::wstring caption() const;
    void setText(HWND hwnd, const std::wstring& text);
    void setStyle(HWND hwnd, DWORD bits, bool on);

    ViewContext& context_;
    ui::Control& model_;
    HWND handle_ = nullptr;
    HWND parent_ = nullptr;
    std::vector<HWND> handles_;
};

// The text of a window.
std::wstring windowText(HWND hwnd);

}  // namespace morvane::win32
