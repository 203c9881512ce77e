#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/platform.h"
#include "win32/action_gate.h"
#include "win32/appearance.h"
#include "win32/control_windows.h"
#include "win32/double_click_guard.h"
#include "win32/native_registry.h"
#include "win32/tooltips.h"
#include "win32/view_context.h"
#include "win32/window_icons.h"

namespace morvane::win32 {

class MenuBar;
class NativeControl;

// A control that the window it lies in draws: where, and what it shows.
struct DrawnState {
    HWND window;  // the window it lies in
    RECT place;   // in that window's client area
    std::wstring caption;
    // Drawn at all, as the model and the group box around it say (whether the window is shown
    // or not), and enabled.
    bool shown;
    bool enabled;
};

// The native window of a control tree: one Win32 control per model control (but labels and group
// boxes, which the window they lie in draws: DrawnControl), kept equal to the model through the
// observer, and every user action on a native control handed to the model through ui::dispatch.
// The keyboard follows the model's rules: the Tab order (ui keyboard.h), each family's arrow keys
// (ui::Control::arrowKey), the focus on the page shown.
//
// The controls on a page get their native controls when the page is first shown (or one of
// them is asked for, see hwnd): a start creates those of the pages shown only.
//
// The client area has the form's size (scaled to the DPI) and the window is centred on the work
// area of its monitor. Where that does not fit, the window takes the work area and the page
// control scrolls its pages, bringing the focused control into view.
//
// In high contrast the controls leave the visual style and draw in the system's colours alone,
// as they do wherever the system's text would not show on the style's surfaces (Wine keeps its
// light style under any colour scheme and never reports high contrast).
//
// The model holds the state; what the view keeps (here and in its ActionGate) only lets it
// follow the model and tell a user's action from an echo of its own:
//
// - Updating (ActionGate::updating): while the view itself writes to native controls (every
//   ActionGate::Updating: creating, removing, mirroring, laying out and scrolling controls,
//   the SetFocus of showFocus), and for good from the window's close on. A native notification
//   then is an echo: no control hands anything to the model, no field becomes pending or
//   commits on losing the focus, no key is taken by translate, WM_SETFOCUS tells the model
//   nothing.
// - In an action (ActionGate::inAction): while a user action runs through ui::dispatch. Every
//   user action (the focus aside, below) takes one of the gate's paths: userAction (clicks,
//   choices, arrows, menu items, spin steps; Tab and Shift+Tab without a source control) or
//   commitAction (a text field's commit); userAction commits the pending text first, so the
//   action sees what was typed. The model's changes are meanwhile collected (changed_, each control
//   once, in order of its first change; a control removed meanwhile leaves the list) instead of
//   shown, so a list refilled entry by entry reaches its native control as one update. Outside an
//   action a change shows at once.
// - flush shows what was collected: each control's native control is laid out and updated
//   once (for a menu item or tab page, its menu bar or tab strip; for the window, its caption
//   and enabled state), then the focus (showFocus). It runs when the outermost action ends, and
//   earlier when a modal dialog opens over the window (WM_ENABLE off, WM_ENTERIDLE), so that
//   the dialog sees the model as it stands.
// - Pending text (ActionGate::markPending): the one text field whose native text the user
//   changed (EN_CHANGE) and the model has not seen yet. The field commits it when it loses the
//   focus or on Enter (one-line fields), and the gate before any other user action.
// - Focus: the model owns it (ui::Control::focused). A native focus change the model did not
//   make (a click, the dialog manager, the window's activation) reaches it at WM_SETFOCUS; a
//   change the model made (Tab, a page switch, a handler) reaches the native focus in
//   showFocus, after every mirror and flush. focusShown_ is the model's focus as last shown or
//   told: the native focus is moved only when the model's has changed since, so a native focus
//   the model did not order (in a dialog, or on no control at all) is not taken back.
// - The last press of the left button and the page switches since (DoubleClickGuard): a press
//   that the system would count as its double-click's second, after a page switch, is held back
//   with its release, so it presses nothing the switch put under the pointer.
//
// The view's code lies in four files: view.cpp (creating and mirroring the native controls),
// view_dispatch.cpp (the window procedures and the messages they hand on), view_placement.cpp
// (the window on its monitor, DPI, layout and scrolling into view) and view_keyboard.cpp (the
// keys the window takes before the dialog manager, and the message loop).
class Win32View : public ui::ViewObserver, private ViewHost {
  public:
    // Creates the native window and every control, not yet shown, and observes `form` until
    // destroyed. `form` is the root (a ui::Window) and must outlive the view.
    Win32View(ui::Control& form, ui::Platform& platform);
    ~Win32View() override;
    Win32View(const Win32View&) = delete;
    Win32View& operator=(const Win32View&) = delete;

    // ShowWindow + UpdateWindow.
    void show(int showCommand);
    // The top-level window.
    HWND window() const;
    // Native handle of a model control: a spin box's edit box, the child window holding a tab
    // page's controls, a page control's container. nullptr for menus, for the controls the
    // window draws itself (labels, group boxes: see drawn) and unknown controls. A control on a
    // page not shown yet gets its windows now, hidden like the page.
    HWND hwnd(const ui::Control& control) const;
    // What the window shows of a control it draws itself, without a window of its own (a label,
    // a group box): see DrawnState. nullopt for any other control. One on a page not shown yet is
    // made now, hidden like the page.
    std::optional<DrawnState> drawn(const ui::Control& control) const;
    // The up-down control of a spin box; nullptr for anything else.
    HWND spinButton(const ui::Control& spinBox) const;
    // The WM_COMMAND id of a menu item (0 for anything else).
    UINT menuCommand(const ui::Control& menuItem) const;
    // The model control of a native handle (a spin box for its edit and its up-down), or nullptr.
    ui::Control* controlOf(HWND hwnd) const;
    // The control the pointer at `screen` (screen coordinates) rests on: the one whose window hit
    // testing finds there, or the one that window draws at that point. nullptr if none.
    ui::Control* controlAt(POINT screen) const;
    // The hint the tooltip shows when the pointer rests at `screen` (screen coordinates): the
    // window under the pointer is found by hit testing, as for a real pointer. "" if none.
    std::wstring hintAt(POINT screen) const;

    // The window's own part of a message before the dialog manager: the tooltip sees the
    // pointer, a press that would finish a double-click on a control a page switch put under
    // the pointer is held back (DoubleClickGuard), and Tab, Shift+Tab and the arrows follow the
    // model's keyboard rules. True when the message is taken.
    bool translate(const MSG& message);

    void controlChanged(ui::Control& control) override;
    void controlAdded(ui::Control& control) override;
    void controlRemoved(ui::Control& control) override;

  private:
    static constexpr DWORD kFrameStyle =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;

    // The window procedures of the main window and of the containers (panels, pages, page
    // controls): each finds its view from WM_NCCREATE on and hands the message to a dispatcher
    // of its own, which forwards it to a named method.
    static LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK containerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT handleMainMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleContainerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // ViewHost: messages to native controls of the program's own classes, before and after
    // their class's procedure.
    std::optional<LRESULT> beforeMessage(NativeControl& native, HWND hwnd, UINT message,
                                         WPARAM wParam, LPARAM lParam) override;
    LRESULT afterMessage(NativeControl& native, HWND hwnd, UINT message, WPARAM wParam,
                         LPARAM lParam, LRESULT result) override;

    // WM_PAINT and WM_PRINTCLIENT of the main window and the containers: their background (the
    // class's, or a container's own), then the controls they draw (DrawnControl).
    LRESULT onPaint(HWND hwnd);
    void onPrintClient(HWND hwnd, HDC dc);
    LRESULT onCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
    LRESULT onNotify(HWND hwnd, WPARAM wParam, LPARAM lParam);
    LRESULT onDrawItem(HWND hwnd, WPARAM wParam, LPARAM lParam);
    LRESULT onControlColor(HDC dc);
    // `from` lost the focus to `hwnd` (nullptr if nothing had it).
    void onControlFocus(NativeControl& native, HWND hwnd, HWND from);
    void onActivate(WPARAM wParam);
    void onNextControl(WPARAM wParam, LPARAM lParam);
    // Tab (`forward`) or Shift+Tab: the model moves the focus; the field reached has its text
    // selected.
    void tab(bool forward);
    bool arrowKey(WPARAM key);
    void onSize();
    void onModalDialog();
    void onDpiChanged(UINT dpi, const RECT& suggested);
    // WM_SYSCOLORCHANGE, WM_THEMECHANGED or WM_SETTINGCHANGE.
    void onColoursChanged(UINT message);
    bool wantsPlainColours() const;
    void onClose();

    void createNatives(ui::Control& control);
    void createChildren(ui::Control& control) override;
    // The native control of a model control, its page filled first where it is not yet
    // (TabPageView::fill).
    NativeControl* nativeOf(const ui::Control& control) const;
    void removeNatives(ui::Control& control);
    void mirror(ui::Control& control);
    // Shows the changes collected during a user action, then the focus (the states above).
    void flush();
    void actionsDone() override { flush(); }
    void pageSwitched() override { clicks_.pageSwitched(); }
    void showFocus();
    // Scrolls the page area so that a control taking the focus (from `from`) is in view.
    void reveal(NativeControl& native, HWND hwnd, HWND from);
    // Lays out every native control for the client area, which it notes.
    void relayout();
    bool hasMenuBar() const;
    // The DPI of the window's monitor.
    UINT windowDpi() const;
    // The window's size and place on its monitor: the designed client area, centred, as far as
    // the work area around `around` holds it.
    void placeWindow(const RECT& around);

    ui::Control& form_;
    // The parts the native controls use (ViewContext, and the gate for the families that hand
    // actions to the model); destroyed in this order's reverse, so the native controls go before
    // the windows' map, tooltip and fonts they use.
    ControlWindows windows_;
    Appearance appearance_;
    Tooltips tooltips_;
    NativeRegistry natives_;
    ActionGate actions_;
    ViewContext context_;
    // Outlives the window, which the destructor destroys.
    WindowIcons icons_;
    DoubleClickGuard clicks_;
    HWND window_ = nullptr;
    // The native menu bar, among the native controls; nullptr while the window has none.
    MenuBar* menuBar_ = nullptr;
    // The states above: the model's focus as last shown or told, and the changes collected
    // during an action (the set finds a control already collected).
    const ui::Control* focusShown_ = nullptr;
    std::vector<ui::Control*> changed_;
    std::unordered_set<const ui::Control*> changedSet_;
    SIZE laidOut_{-1, -1};  // the client area of the last relayout
};

// Saves the window (frame, menu and client area) as a 24-bit BMP. False when it cannot.
bool saveWindowImage(HWND window, const std::wstring& bmpPath);

// One message as the program's message loop handles it: the window's own keys
// (Win32View::translate), the dialog manager (IsDialogMessage), then translation and dispatch.
void processMessage(Win32View& view, MSG& message);

// Runs the message loop (processMessage for every message) until the window is closed.
// Returns the WM_QUIT code if one arrived, else 0.
int runMessageLoop(Win32View& view);

}  // namespace morvane::win32
