#pragma once

#include <windows.h>
// commctrl.h needs windows.h before it.
#include <commctrl.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "toolkit/control.h"
#include "toolkit/platform.h"

namespace morvane::win32 {

class NativeControl;
class Win32View;

// The window class of the main window and of every container (panels, pages, page controls).
inline constexpr wchar_t kWindowClass[] = L"MorvaneWindow";
inline constexpr wchar_t kContainerClass[] = L"MorvaneContainer";

// What the native controls share: the DPI and fonts, the registry that maps model controls and
// window handles to native controls, the tooltip, the guard that keeps the view's own updates
// from coming back as user actions, and the way into the model for user actions. The states it
// keeps (updating, in an action, pending text) are described with Win32View, in view.h.
class ViewContext {
  public:
    ViewContext(ui::Control& form, ui::Platform& platform, Win32View& view);
    ~ViewContext();
    ViewContext(const ViewContext&) = delete;
    ViewContext& operator=(const ViewContext&) = delete;

    ui::Control& form;
    ui::Platform& platform;
    // The creation parameter of every container: its window procedure is the view's.
    Win32View& view;
    HINSTANCE instance;

    // Set by the view: what it does with a message to a native control before its class's own
    // procedure (a result takes it), what it does once a user action is over, to show the
    // model's changes, and how it creates the native controls of a control's children (a
    // page's, when they are first needed).
    std::function<std::optional<LRESULT>(NativeControl&, HWND, UINT, WPARAM, LPARAM)>
        controlMessage;
    std::function<void()> actionsDone;
    std::function<void(ui::Control&)> createChildren;

    UINT dpi() const { return dpi_; }
    void setDpi(UINT dpi);
    // A length at 96 DPI scaled to the current DPI.
    int scale(int length) const { return MulDiv(length, static_cast<int>(dpi_), 96); }
    RECT scale(const ui::Rect& rect) const;
    // The font for the current DPI: the system's message font unless the control names one.
    HFONT font(const ui::Font& font);
    // The width of a one-line text in that font, measured once per text, font and DPI.
    int textWidth(const ui::Font& font, const std::wstring& text);

    // Whether the controls go without the visual style, drawn in the system's colours alone
    // (high contrast). Setting it has every native control follow; true when it changed.
    bool plainColours() const { return plainColours_; }
    bool setPlainColours(bool plain);

    // The registry.
    NativeControl* native(const ui::Control& control) const;
    NativeControl* nativeAt(HWND hwnd) const;
    NativeControl& add(std::unique_ptr<NativeControl> native);
    void remove(const ui::Control& control);
    // Maps a handle to its native control.
    void attach(HWND hwnd, NativeControl& native);
    void detach(HWND hwnd);
    UINT newId() { return nextId_++; }

    HWND createContainer(HWND parent, DWORD style, DWORD exStyle, UINT id, const RECT& rect);
    // A window of a system control class. Edit boxes, buttons, drop-down lists and tab strips
    // are made from the program's own classes built on the system's (superclassing), whose
    // messages pass the view first; other classes are the system's.
    HWND createControl(HWND parent, const wchar_t* systemClass, DWORD style, DWORD exStyle,
                       const std::wstring& text, const RECT& rect, UINT id);

    void createTooltip(HWND owner);
    HWND tooltip() const { return tooltip_; }
    // Shows `hint` when the pointer rests on `tool`; an empty hint removes the tip. The pointer's
    // messages reach the tooltip through the message loop (Win32View::translate).
    void setTip(HWND tool, const std::string& hint);
    void dropTip(HWND tool);
    std::wstring tipText(HWND tool) const;
    // The text the tooltip shows for a pointer at `point` in `window`'s client area; "" if none.
    std::wstring tipTextAt(HWND window, POINT point) const;

    // True while native notifications are echoes: the view changes native controls, or the
    // window has closed.
    bool updating() const { return updating_ > 0; }
    // The close is an update that never ends.
    void close() { ++updating_; }
    class Updating {
      public:
        explicit Updating(ViewContext& context) : context_(context) { ++context_.updating_; }
        ~Updating() { --context_.updating_; }
        Updating(const Updating&) = delete;
        Updating& operator=(const Updating&) = delete;

      private:
        ViewContext& context_;
    };

    // True while a user action runs; actionsDone follows the outermost one.
    bool inAction() const { return actionDepth_ > 0; }

    // A text field whose native text the user changed and the model has not seen yet.
    void markPending(NativeControl& field) { pending_ = &field; }
    void forgetPending(const NativeControl& field) {
        if (pending_ == &field) pending_ = nullptr;
    }
    // A user action on `source`: pending text first, then the action through ui::dispatch, then
    // `source` shows the model's state again (also when the model refused the action).
    void userAction(NativeControl& source, const std::function<void()>& action);
    // A user action on the window rather than on one control (Tab, Shift+Tab): pending text
    // first, then the action through ui::dispatch.
    void userAction(const std::function<void()>& action);
    // A text field's commit through ui::dispatch.
    void commitAction(NativeControl& field, const std::function<void()>& action);

  private:
    // Hands the pending text to the model, so a click, menu choice or Tab sees what was typed.
    void commitPending();

    // Runs the action through ui::dispatch; its changes show once the outermost action is over.
    void act(const std::function<void()>& action);
    // `native` shows the model's state again, unless a handler removed it or its model.
    void showAgain(const ui::Control* model, NativeControl& native);
    // Whether `native` still stands for `model`: a handler may have removed either.
    bool holds(const ui::Control* model, const NativeControl* native) const;

    UINT dpi_ = 96;
    bool plainColours_ = false;
    UINT nextId_ = 100;
    HWND tooltip_ = nullptr;
    int updating_ = 0;  // the updates running; a close adds one that never ends
    int actionDepth_ = 0;
    NativeControl* pending_ = nullptr;
    std::unordered_map<const ui::Control*, std::unique_ptr<NativeControl>> natives_;
    // The windows that have a tip, with its text as given to the tooltip: most controls have
    // none, and a window without one costs the tooltip no message.
    std::unordered_map<HWND, std::wstring> tips_;
    std::map<std::tuple<std::string, int, bool, UINT>, HFONT> fonts_;
    HDC measuring_ = nullptr;
    std::map<std::tuple<HFONT, std::wstring>, int> widths_;
};

}  // namespace morvane::win32
