/*
 * Creates the windows of a view's native controls and keeps one process-wide map from each window
 * handle to its native control, its ControlWindows and its view host. Edit, button, combo box and
 * tab windows come from superclasses registered on the first createControl. Their shared procedure
 * looks the window up in that map and lets the host see each message before and after the system's
 * procedure, so attach must follow creation for the host to see anything. Drawn controls are kept
 * per host window in a separate map held by each instance.
 */
#include "win32/control_windows.h"

// commctrl.h needs windows.h before it.
#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "win32/view_context.h"

namespace morvane::win32 {

namespace {

// Every native control of every view, by window handle, with the windows and the view it
// belongs to: the program's own classes find the control of a message here.
struct Attached {
    NativeControl* native;
    const ControlWindows* windows;
    ViewHost* host;
};
// A function-local static: it is built on the first call and shared by every ControlWindows in the
// process.
std::unordered_map<HWND, Attached>& nativeWindows() {
    static std::unordered_map<HWND, Attached> windows;
    return windows;
}

// A system class behind one of the program's own: its messages pass the view (before the
// system's procedure, and after it). No per-window subclass is needed, so a message costs no
// property lookup.
struct Superclass {
    const wchar_t* system;
    const wchar_t* own;
    WNDPROC base;
};
// The base field is filled in by registerSuperclasses. An entry whose system class was not found
// keeps nullptr, and ownClass then hands back the system class.
Superclass superclasses[] = {
    {WC_EDITW, L"MorvaneEdit", nullptr},
    {WC_BUTTONW, L"MorvaneButton", nullptr},
    {WC_COMBOBOXW, L"MorvaneComboBox", nullptr},
    {WC_TABCONTROLW, L"MorvaneTabs", nullptr},
};

// A non-empty result from beforeMessage answers the message without the system's procedure. The
// map is searched again after that procedure rather than reusing the first entry, because it may
// have changed meanwhile. afterMessage may then replace the system's result.
LRESULT routeMessage(WNDPROC base, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto find = [hwnd]() -> const Attached* {
        const auto found = nativeWindows().find(hwnd);
        return found == nativeWindows().end() ? nullptr : &found->second;
    };
    if (const Attached* attached = find()) {
        if (const auto result =
                attached->host->beforeMessage(*attached->native, hwnd, message, wParam, lParam)) {
            return *result;
        }
    }
    LRESULT result = CallWindowProcW(base, hwnd, message, wParam, lParam);
    if (const Attached* attached = find()) {
        result =
            attached->host->afterMessage(*attached->native, hwnd, message, wParam, lParam, result);
    }
    return result;
}

// One procedure per superclass, since a window procedure carries no context of its own. Index
// picks the entry whose base procedure gets the message.
template <size_t Index>
LRESULT CALLBACK superclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return routeMessage(superclasses[Index].base, hwnd, message, wParam, lParam);
}

template <size_t... Index>
void registerSuperclasses(HINSTANCE instance, std::index_sequence<Index...>) {
    const WNDPROC procedures[] = {&superclassProc<Index>...};
    for (size_t i = 0; i < sizeof...(Index); ++i) {
        WNDCLASSEXW info{};
        info.cbSize = sizeof info;
        // The common controls of the manifest's version, as the program would get them.
        if (!GetClassInfoExW(nullptr, superclasses[i].system, &info)) continue;
        // The system's procedure is kept as the base to forward to. The copied class is then
        // re-registered under the program's own name with the forwarding procedure.
        superclasses[i].base = info.lpfnWndProc;
        info.lpfnWndProc = procedures[i];
        info.hInstance = instance;
        info.lpszClassName = superclasses[i].own;
        // CS_GLOBALCLASS is cleared, so the copy is registered for this instance only.
        info.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
        RegisterClassExW(&info);
    }
}

const wchar_t* ownClass(HINSTANCE instance, const wchar_t* system) {
    // Registration runs once, with the instance of the first call.
    static const bool registered = [instance] {
        registerSuperclasses(instance, std::make_index_sequence<std::size(superclasses)>());
        return true;
    }();
    (void)registered;
    // Case is ignored, as in Win32 class names. For example, WC_BUTTONW with a registered base
    // gives L"MorvaneButton", while any other class comes back unchanged.
    for (const Superclass& superclass : superclasses) {
        if (lstrcmpiW(superclass.system, system) == 0 && superclass.base) return superclass.own;
    }
    return system;
}

}  // namespace

ControlWindows::ControlWindows(HINSTANCE instance, ViewHost& host, LPVOID containerCreation)
    : instance_(instance), host_(host), containerCreation_(containerCreation) {}

HWND ControlWindows::createContainer(HWND parent, DWORD style, DWORD exStyle, UINT id,
                                     const RECT& rect) {
    // WS_EX_CONTROLPARENT lets dialog-style Tab navigation enter the container's children. The id
    // travels in the menu parameter, as a child window's id does.
    return CreateWindowExW(exStyle | WS_EX_CONTROLPARENT, kContainerClass, L"",
                           WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | style, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance_,
                           containerCreation_);
}

HWND ControlWindows::createControl(HWND parent, const wchar_t* systemClass, DWORD style,
                                   DWORD exStyle, const std::wstring& text, const RECT& rect,
                                   UINT id) {
    return CreateWindowExW(exStyle, ownClass(instance_, systemClass), text.c_str(), style,
                           rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance_,
                           nullptr);
}

void ControlWindows::attach(HWND hwnd, NativeControl& native) {
    // A second attach of the same handle overwrites its entry.
    nativeWindows()[hwnd] = {&native, this, &host_};
}

void ControlWindows::detach(HWND hwnd) {
    const auto found = nativeWindows().find(hwnd);
    // An entry that another ControlWindows made for this handle is left alone.
    if (found != nativeWindows().end() && found->second.windows == this) {
        nativeWindows().erase(found);
    }
}

NativeControl* ControlWindows::nativeAt(HWND hwnd) const {
    const auto found = nativeWindows().find(hwnd);
    if (found == nativeWindows().end() || found->second.windows != this) return nullptr;
    return found->second.native;
}

// Appending keeps the order of attachment. Attaching the same control twice lists it twice.
void ControlWindows::attachDrawn(HWND host, DrawnControl& drawn) { drawn_[host].push_back(&drawn); }

void ControlWindows::detachDrawn(HWND host, const DrawnControl& drawn) {
    const auto found = drawn_.find(host);
    if (found == drawn_.end()) return;
    // Every occurrence of the pointer goes, and an emptied host entry is dropped.
    std::erase(found->second, &drawn);
    if (found->second.empty()) drawn_.erase(found);
}

const std::vector<DrawnControl*>& ControlWindows::drawnIn(HWND host) const {
    // A shared empty vector, so the returned reference stays valid for a host without an entry.
    static const std::vector<DrawnControl*> none;
    const auto found = drawn_.find(host);
    return found == drawn_.end() ? none : found->second;
}

}  // namespace morvane::win32
