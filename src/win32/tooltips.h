#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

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
    // The same for an area of `window`'s client area (a control drawn there, without a window
    // of its own), known by `id`: its hint shows while the pointer rests in `rect`. Where areas
    // overlap, the smaller one's shows (a label inside a group box).
    void setArea(HWND window, UINT id, const RECT& rect, const std::string& hint);
    void dropArea(HWND window, UINT id);
    // The text the tooltip shows for a pointer at `point` in `window`'s client area; "" if none.
    std::wstring textAt(HWND window, POINT point) const;

  private:
    HWND tooltip_ = nullptr;
    struct Area {
        UINT id;
        RECT rect;
        std::wstring text;
    };
    // The windows that have a tip, with its text as given to the tooltip: most controls have
    // none, and a window without one costs the tooltip no message.
    std::unordered_map<HWND, std::wstring> tips_;
    // The areas with a tip, by window, smallest first as the tooltip has them: it shows the
    // first tool that holds the pointer.
    std::unordered_map<HWND, std::vector<Area>> areas_;
};

}  // namespace morvane::win32
