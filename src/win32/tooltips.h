#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>

namespace morvane::win32 {

// The tooltip of a view's window, which shows the controls' hints.
class Tooltips {
  public:
    Tooltips() = default;
    ~Tooltips();
    Tooltips(const Tooltips&) = delete;
    Tooltips& operator=(const Tooltips&) = delete;

    // Creates the tooltip window, owned by the view's window.
    void create(HWND owner, HINSTANCE instance, UINT dpi);
    // Long hints wrap at a width that follows the DPI.
    void setDpi(UINT dpi);
    // A message of the pointer, which the tooltip gets through the message loop
    // (Win32View::translate).
    void relay(const MSG& message) const;
    // Shows `hint` when the pointer rests on `tool`; an empty hint removes the tip.
    void set(HWND tool, const std::string& hint);
    void drop(HWND tool);
    // The text the tooltip shows for a pointer at `point` in `window`'s client area; "" if none.
    std::wstring textAt(HWND window, POINT point) const;

  private:
    HWND tooltip_ = nullptr;
    // The windows that have a tip, with its text as given to the tooltip: most controls have
    // none, and a window without one costs the tooltip no message.
    std::unordered_map<HWND, std::wstring> tips_;
};

}  // namespace morvane::win32
