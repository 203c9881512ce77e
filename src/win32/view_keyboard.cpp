// The keys the view's window takes before the dialog manager, as the model's keyboard rules
// say, and the message loop that gives it them first.
#include "toolkit/keyboard.h"
#include "win32/native_control.h"
#include "win32/view.h"

namespace morvane::win32 {

// A plain window gives the focus to itself when activated; a dialog gives it back to the
// control that had it (the model keeps which), or to the first one.
void Win32View::onActivate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam)) return;  // left, or minimised
    for (const ui::Control* candidate : {form_.focused(), ui::firstTabStop(form_)}) {
        const HWND target = candidate ? hwnd(*candidate) : nullptr;
        if (target && IsWindowVisible(target) && IsWindowEnabled(target)) {
            SetFocus(target);
            return;
        }
    }
}

// The dialog manager's request for the next control: a named one, or the next along the Tab
// order.
void Win32View::onNextControl(WPARAM wParam, LPARAM lParam) {
    if (lParam) {
        if (windows_.nativeAt(reinterpret_cast<HWND>(wParam)))
            SetFocus(reinterpret_cast<HWND>(wParam));
        return;
    }
    tab(wParam == 0);
}

void Win32View::tab(bool forward) {
    actions_.userAction([this, forward] { ui::moveFocus(form_, forward); });
    const HWND focus = GetFocus();
    if (focus && windows_.nativeAt(focus) &&
        (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) {
        SendMessageW(focus, EM_SETSEL, 0, -1);
    }
}

bool Win32View::translate(const MSG& message) {
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
    if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) {
        tooltips_.relay(message);
        return !clicks_.passes(message);
    }
    if (message.message != WM_KEYDOWN || actions_.updating()) return false;
    if (message.wParam == VK_TAB) {
        if (GetKeyState(VK_CONTROL) < 0) return false;  // Ctrl+Tab is the control's own
        tab(GetKeyState(VK_SHIFT) >= 0);
        return true;
    }
    return arrowKey(message.wParam);
}

// The arrows follow the model's keyboard rule for the focused control, through the same action
// as a click; where the rule leaves a key (text fields), it is the control's own.
bool Win32View::arrowKey(WPARAM key) {
    ui::Control* focused = form_.focused();
    NativeControl* native = focused ? natives_.native(*focused) : nullptr;
    if (!native || native->handle() != GetFocus()) return false;
    return actions_.arrowKey(*native, key);
}

void processMessage(Win32View& view, MSG& message) {
    if (view.translate(message)) return;
    if (IsDialogMessageW(view.window(), &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int runMessageLoop(Win32View& view) {
    MSG message{};
    while (IsWindow(view.window())) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got < 0) return -1;
        processMessage(view, message);
    }
    return 0;
}

}  // namespace morvane::win32
