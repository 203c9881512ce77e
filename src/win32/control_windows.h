#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace morvane::win32 {

class DrawnControl;
class NativeControl;
class ViewHost;

// The window class of the main window and of every container (panels, pages, page controls).
inline constexpr wchar_t kWindowClass[] = L"MorvaneWindow";
inline constexpr wchar_t kContainerClass[] = L"MorvaneContainer";

// The windows of a view's native controls: they are made from the program's own classes where
// the view needs their messages, and each is mapped to the native control it belongs to.
class ControlWindows {
  public:
    // `host` sees the messages to the windows of the program's own control classes;
    // `containerCreation` is the creation parameter of every container, by which the
    // container class's window procedure finds its view.
    ControlWindows(HINSTANCE instance, ViewHost& host, LPVOID containerCreation);
    ControlWindows(const ControlWindows&) = delete;
    ControlWindows& operator=(const ControlWindows&) = delete;

    HINSTANCE instance() const { return instance_; }
    UINT newId() { return nextId_++; }

    HWND createContainer(HWND parent, DWORD style, DWORD exStyle, UINT id, const RECT& rect);
    // A window of a system control class. Edit boxes, buttons, drop-down lists and tab strips
    // are made from the program's own classes built on the system's (superclassing), whose
    // messages pass the view first; other classes are the system's.
    HWND createControl(HWND parent, const wchar_t* systemClass, DWORD style, DWORD exStyle,
                       const std::wstring& text, const RECT& rect, UINT id);

    // Maps a window to its native control, and forgets it again.
    void attach(HWND hwnd, NativeControl& native);
    void detach(HWND hwnd);
    // The native control of one of this view's windows, or nullptr.
    NativeControl* nativeAt(HWND hwnd) const;

    // The controls drawn into a window rather than having windows of their own (DrawnControl),
    // by that window (their host), in the order they were made, which is the order they are
    // painted in.
    void attachDrawn(HWND host, DrawnControl& drawn);
    void detachDrawn(HWND host, const DrawnControl& drawn);
    // The drawn controls in `host`; none for a window that holds none.
    const std::vector<DrawnControl*>& drawnIn(HWND host) const;

  private:
    HINSTANCE instance_;
    ViewHost& host_;
    LPVOID containerCreation_;
    UINT nextId_ = 100;
    std::unordered_map<HWND, std::vector<DrawnControl*>> drawn_;
};

}  // namespace morvane::win32
