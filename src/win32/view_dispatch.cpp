// The window procedures of the view's windows, and the messages they hand on to named methods.
#include "win32/accessibility.h"
#include "win32/drawn_control.h"
#include "win32/native_control.h"
#include "win32/native_menu.h"
#include "win32/view.h"

namespace morvane::win32 {

namespace {

// The view a window of the main or container class belongs to: its creation parameter, kept in
// the window's user data from WM_NCCREATE on. nullptr for the messages before WM_NCCREATE.
Win32View* viewOf(HWND hwnd, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* view =
            static_cast<Win32View*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
        return view;
    }
    return reinterpret_cast<Win32View*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace

LRESULT CALLBACK Win32View::mainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32View* view = viewOf(hwnd, message, lParam);
    if (!view) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCCREATE) view->window_ = hwnd;
    return view->handleMainMessage(message, wParam, lParam);
}

LRESULT CALLBACK Win32View::containerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32View* view = viewOf(hwnd, message, lParam);
    return view ? view->handleContainerMessage(hwnd, message, wParam, lParam)
                : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Win32View::handleMainMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            return onPaint(window_);
        case WM_PRINTCLIENT: {
            const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
            onPrintClient(window_, reinterpret_cast<HDC>(wParam));
            return result;
        }
        case WM_GETOBJECT:
            if (const auto answer = answerHostObject(windows_, window_, wParam, lParam)) {
                return *answer;
            }
            break;
        case WM_COMMAND:
            return onCommand(window_, wParam, lParam);
        case WM_NOTIFY:
            return onNotify(window_, wParam, lParam);
        case WM_DRAWITEM:
            return onDrawItem(window_, wParam, lParam);
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return onControlColor(reinterpret_cast<HDC>(wParam));
        case WM_ACTIVATE:
            onActivate(wParam);
            return 0;
        case WM_SETFOCUS:
            onActivate(WA_ACTIVE);
            return 0;
        case WM_NEXTDLGCTL:
            onNextControl(wParam, lParam);
            return 0;
        case WM_SIZE:
            onSize();
            break;
        case WM_ENABLE:
            if (!wParam) onModalDialog();
            break;
        case WM_ENTERIDLE:
            onModalDialog();
            break;
        case WM_DPICHANGED:
            onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SYSCOLORCHANGE:
        case WM_THEMECHANGED:
        case WM_SETTINGCHANGE:
            onColoursChanged(message);
            break;
        case WM_CLOSE:
        case WM_DESTROY:
            onClose();
            break;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// A container's own control first (a page control scrolls, a page paints its body), then the
// messages it gets as the parent of controls.
LRESULT Win32View::handleContainerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) return onPaint(hwnd);
    NativeControl* container = windows_.nativeAt(hwnd);
    const std::optional<LRESULT> own =
        container ? container->message(hwnd, message, wParam, lParam) : std::nullopt;
    if (message == WM_PRINTCLIENT) {
        const LRESULT result = own ? *own : DefWindowProcW(hwnd, message, wParam, lParam);
        onPrintClient(hwnd, reinterpret_cast<HDC>(wParam));
        return result;
    }
    if (own) return *own;
    switch (message) {
        case WM_GETOBJECT:
            if (const auto answer = answerHostObject(windows_, hwnd, wParam, lParam)) {
                return *answer;
            }
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_COMMAND:
            return onCommand(hwnd, wParam, lParam);
        case WM_NOTIFY:
            return onNotify(hwnd, wParam, lParam);
        case WM_DRAWITEM:
            return onDrawItem(hwnd, wParam, lParam);
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return onControlColor(reinterpret_cast<HDC>(wParam));
        case WM_CLOSE:
            // A multi-line edit sends its parent WM_CLOSE on Escape; only the window closes.
            return 0;
        case WM_NEXTDLGCTL:
            // A multi-line edit asks its parent for the next control, whatever container that is.
            onNextControl(wParam, lParam);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Messages to native controls of the program's own classes, before their class's procedure.
std::optional<LRESULT> Win32View::beforeMessage(NativeControl& native, HWND hwnd, UINT message,
                                                WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS:
            onControlFocus(native, hwnd, reinterpret_cast<HWND>(wParam));
            break;
        case WM_GETOBJECT:
            if (const auto answer = answerGetObject(native, hwnd, wParam, lParam)) return answer;
            break;
        default:
            break;
    }
    return native.message(hwnd, message, wParam, lParam);
}

LRESULT Win32View::afterMessage(NativeControl& native, HWND hwnd, UINT message, WPARAM wParam,
                                LPARAM lParam, LRESULT result) {
    return native.afterMessage(hwnd, message, wParam, lParam, result);
}

// The model learns which control has the focus, unless the view moved it there itself; either
// way the control comes into view.
void Win32View::onControlFocus(NativeControl& native, HWND hwnd, HWND from) {
    if (!actions_.updating()) {
        focusShown_ = &native.model();
        native.model().setFocus();
    }
    reveal(native, hwnd, from);
}

LRESULT Win32View::onPaint(HWND hwnd) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(hwnd, &paint);
    paintDrawn(windows_.drawnIn(hwnd), hwnd, dc, paint.rcPaint);
    EndPaint(hwnd, &paint);
    return 0;
}

// A themed control asks for its background so (DrawThemeParentBackground), the DC clipped to
// the control: only what is drawn there is painted.
void Win32View::onPrintClient(HWND hwnd, HDC dc) {
    RECT dirty{};
    if (GetClipBox(dc, &dirty) == ERROR) GetClientRect(hwnd, &dirty);
    paintDrawn(windows_.drawnIn(hwnd), hwnd, dc, dirty);
}

LRESULT Win32View::onCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    const auto source = reinterpret_cast<HWND>(lParam);
    const WORD id = LOWORD(wParam);
    if (id == IDOK || id == IDCANCEL) {
        // IsDialogMessage turns Enter and Escape into these (no control has their ids): Enter
        // presses a focused push button, as in a dialog; Escape closes nothing.
        const HWND focus = GetFocus();
        if (id == IDOK && windows_.nativeAt(focus) &&
            (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
            SendMessageW(focus, BM_CLICK, 0, 0);
        }
        return 0;
    }
    if (!source) {
        if (HIWORD(wParam) == 0 && menuBar_ && menuBar_->choose(id)) return 0;
        return DefWindowProcW(hwnd, WM_COMMAND, wParam, lParam);
    }
    NativeControl* native = windows_.nativeAt(source);
    if (native && GetDlgCtrlID(source) == id) native->command(HIWORD(wParam));
    return 0;
}

LRESULT Win32View::onNotify(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (NativeControl* native = windows_.nativeAt(header.hwndFrom)) {
        if (const auto result = native->notify(header)) return *result;
    }
    return DefWindowProcW(hwnd, WM_NOTIFY, wParam, lParam);
}

LRESULT Win32View::onDrawItem(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (NativeControl* native = windows_.nativeAt(item.hwndItem)) {
        native->drawItem(item);
        return TRUE;
    }
    return DefWindowProcW(hwnd, WM_DRAWITEM, wParam, lParam);
}

// Labels, check boxes and read-only text on the dialog background.
LRESULT Win32View::onControlColor(HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// A modal dialog opens over the window: it shows the model as it stands.
void Win32View::onModalDialog() { flush(); }

// From the close on, nothing reaches the model: a field losing the focus as the window goes
// commits nothing.
void Win32View::onClose() { actions_.close(); }

}  // namespace morvane::win32
