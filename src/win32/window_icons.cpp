#include "win32/window_icons.h"

#include "win32/resource_ids.h"

namespace morvane::win32 {

namespace {

// GetSystemMetricsForDpi exists from Windows 10 1607 on; before, a window's DPI is the system's,
// whose metrics GetSystemMetrics gives.
int metricForDpi(int metric, UINT dpi) {
    using ForDpi = int(WINAPI*)(int, UINT);
    static const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    return forDpi ? forDpi(metric, dpi) : GetSystemMetrics(metric);
}

// The icon drawn at `size` pixels, or else scaled down from a larger image rather than up from
// a smaller one (LoadIconWithScaleDown, which MinGW's comctl32 import library lacks).
HICON load(HINSTANCE instance, int size) {
    using ScaleDown = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    static const auto scaleDown = reinterpret_cast<ScaleDown>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "LoadIconWithScaleDown")));
    HICON icon = nullptr;
    if (scaleDown &&
        SUCCEEDED(scaleDown(instance, MAKEINTRESOURCEW(IDI_MORVANE), size, size, &icon))) {
        return icon;
    }
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_MORVANE), IMAGE_ICON, size, size, 0));
}

}  // namespace

WindowIcons::~WindowIcons() {
    if (large_) DestroyIcon(large_);
    if (small_) DestroyIcon(small_);
}

void WindowIcons::show(HWND window, HINSTANCE instance, UINT dpi) {
    if (dpi == dpi_ && large_) return;
    HICON large = load(instance, metricForDpi(SM_CXICON, dpi));
    HICON small = load(instance, metricForDpi(SM_CXSMICON, dpi));
    if (!large || !small) {
        if (large) DestroyIcon(large);
        if (small) DestroyIcon(small);
        return;
    }
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    // The window no longer uses the icons it had.
    if (large_) DestroyIcon(large_);
    if (small_) DestroyIcon(small_);
    large_ = large;
    small_ = small;
    dpi_ = dpi;
}

HICON classIcon(HINSTANCE instance) {
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_MORVANE));
    return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

}  // namespace morvane::win32
