// Where the view's window and controls lie: the window on its monitor and at its DPI, the
// controls laid out for the client area, and scrolled into view as they take the focus.
#include <algorithm>

#include "toolkit/family.h"
#include "win32/native_control.h"
#include "win32/view.h"

namespace morvane::win32 {

namespace {

constexpr int kDefaultWidth = 1125;
constexpr int kDefaultHeight = 675;

template <typename Function>
Function user32(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

void adjustFrame(RECT& rect, bool menu, UINT dpi, DWORD frameStyle) {
    using Adjust = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = user32<Adjust>("AdjustWindowRectExForDpi");
    if (!adjust || !adjust(&rect, frameStyle, menu, 0, dpi)) {
        AdjustWindowRectEx(&rect, frameStyle, menu, 0);
    }
}

}  // namespace

// GetDpiForWindow and AdjustWindowRectExForDpi exist from Windows 10 1607 on.
UINT Win32View::windowDpi() const {
    using GetDpi = UINT(WINAPI*)(HWND);
    static const auto getDpi = user32<GetDpi>("GetDpiForWindow");
    if (getDpi) {
        if (const UINT dpi = getDpi(window_)) return dpi;
    }
    HDC dc = GetDC(window_);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(window_, dc);
    return static_cast<UINT>(dpi);
}

void Win32View::relayout() {
    natives_.forEachIn(form_, [](NativeControl& native) { native.layout(); });
    RECT client{};
    GetClientRect(window_, &client);
    laidOut_ = {client.right, client.bottom};
}

bool Win32View::hasMenuBar() const {
    for (const auto& child : form_.children()) {
        if (!ui::as<ui::MainMenu>(*child)) continue;
        for (const auto& item : child->children()) {
            if (item->visible()) return true;
        }
    }
    return false;
}

// The client area has the form's size at 96 DPI, scaled, and the window is centred on its
// monitor's work area. A window that would not fit takes the work area's size instead; its page
// control then scrolls.
void Win32View::placeWindow(const RECT& around) {
    const ui::Rect& bounds = form_.bounds;
    RECT frame{0, 0, appearance_.scale(bounds.width > 0 ? bounds.width : kDefaultWidth),
               appearance_.scale(bounds.height > 0 ? bounds.height : kDefaultHeight)};
    adjustFrame(frame, hasMenuBar(), appearance_.dpi(), kFrameStyle);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&around, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const int width = std::min<int>(frame.right - frame.left, work.right - work.left);
    const int height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
    const int x = work.left + static_cast<int>(work.right - work.left - width) / 2;
    const int y = work.top + static_cast<int>(work.bottom - work.top - height) / 2;
    SetWindowPos(window_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32View::reveal(NativeControl& native, HWND hwnd, HWND from) {
    ActionGate::Updating guard(actions_);
    for (const ui::Control* at = native.model().parent(); at; at = at->parent()) {
        if (NativeControl* around = natives_.native(*at)) around->reveal(hwnd, from);
    }
}

// The pages follow the client area, unless the view is resizing the window itself. A size the
// controls are already laid out for (the window's first show) moves nothing.
void Win32View::onSize() {
    if (actions_.updating()) return;
    RECT client{};
    GetClientRect(window_, &client);
    if (client.right == laidOut_.cx && client.bottom == laidOut_.cy) return;
    ActionGate::Updating guard(actions_);
    relayout();
}

void Win32View::onDpiChanged(UINT dpi, const RECT& suggested) {
    ActionGate::Updating guard(actions_);
    appearance_.setDpi(dpi);
    tooltips_.setDpi(dpi);
    icons_.show(window_, windows_.instance(), dpi);
    placeWindow(suggested);
    relayout();
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace morvane::win32
