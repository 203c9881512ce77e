#pragma once

#include <windows.h>

namespace morvane::win32 {

// The program's icon (IDI_MORVANE) on a window, as its large icon (Alt+Tab, the taskbar) and
// its small one (the caption), each at the size the system gives icons at the window's DPI.
// The icons are the window's for as long as this object lives: destroy it after the window.
class WindowIcons {
  public:
    WindowIcons() = default;
    ~WindowIcons();
    WindowIcons(const WindowIcons&) = delete;
    WindowIcons& operator=(const WindowIcons&) = delete;

    // Gives `window` the icons of `instance` for `dpi`, loaded anew only when the DPI changed.
    // A module without the icon leaves the window with its class's icon.
    void show(HWND window, HINSTANCE instance, UINT dpi);

  private:
    HICON large_ = nullptr;
    HICON small_ = nullptr;
    UINT dpi_ = 0;
};

// The program's icon at the system's size (for a window class), or the system's program icon
// where the module has none.
HICON classIcon(HINSTANCE instance);

}  // namespace morvane::win32
