/*
 * Runs a scenario against a real Win32 window: `start` builds the form through the starter, wraps
 * it in a `Win32View` and shows it, and the other methods then act on or read from the native
 * controls that view created. Each action sends or posts window messages and then calls `pump`, so
 * the window has handled them before the next command checks anything. Reads compare what the
 * window shows (window text, menu strings, tab captions, combo lists, enabled and check states)
 * against the model, and problems go through `fail`. Files and folders the scenario writes outside
 * the executable's folder are recorded and removed when the backend is destroyed. `start` must
 * come before any method that uses `view_` or `form_`.
 */
#include "tools/uiscript/win32_backend.h"

#include <commctrl.h>

#include <algorithm>

#include "support/scripted_platform.h"
#include "toolkit/family.h"
#include "tools/uiscript/script.h"
#include "win32/wide_text.h"

namespace morvane::uiscript {

namespace {

// Sizes the buffer from the reported length plus one for the terminator, then trims it to the
// count `GetWindowTextW` actually copied, so no trailing nulls remain.
std::string windowText(HWND hwnd) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
}

// The first call, with no buffer, asks only for the length; a negative result clamps to 0. `by`
// says whether `item` is a command id or a position.
std::string menuText(HMENU menu, UINT item, UINT by) {
    const int length = GetMenuStringW(menu, item, nullptr, 0, by);
    std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(
        GetMenuStringW(menu, item, text.data(), static_cast<int>(text.size()), by)));
    return narrow(text);
}

// Gives the control's position among its parent's children, or -1 if it is not among them; the
// control must have a parent.
int indexInParent(const ui::Control& control) {
    const auto& siblings = control.parent()->children();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &control) return static_cast<int>(i);
    }
    return -1;
}

// The scenario's own write, as another program makes a file: created, or emptied, then these
// bytes.
bool putFile(const std::wstring& path, std::string_view bytes) {
    // CREATE_ALWAYS empties an existing file, and share mode 0 keeps others out while it is
    // written.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = true;
    // `WriteFile` takes a DWORD count, so the bytes go out in chunks of at most 1 GiB (a 3 GiB
    // text takes three writes). A write that reports zero bytes ends the loop instead of spinning.
    for (size_t done = 0; written && done < bytes.size();) {
        DWORD put = 0;
        const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        written = WriteFile(file, bytes.data() + done, want, &put, nullptr) && put > 0;
        done += put;
    }
    // `CloseHandle` is evaluated first, so the handle is released even when a write failed.
    return CloseHandle(file) && written;
}

// The path of the folder holding a file, "" for a root.
std::wstring parentOf(const std::wstring& path) {
    // A separator at index 2 or earlier means a root such as "C:\x", whose parent is "", which is
    // where `makeFolders` stops climbing.
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos || slash <= 2) return {};
    return path.substr(0, slash);
}

}  // namespace

Win32Backend::Win32Backend(const std::filesystem::path& folder, Starter starter)
    : starter_(std::move(starter)) {
    // The window's controls come from the common controls library, as in the program.
    static const bool controlsReady = [] {
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof controls;
        controls.dwICC =
            ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS;
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)controlsReady;
    // Under Wine a Unix path becomes the Windows one ("/tmp/x" on drive Z: is "Z:\tmp\x").
    const std::wstring given = folder.wstring();
    // The first call returns the buffer size with its terminator; the second returns the length
    // without it, so the resize drops the terminator.
    std::wstring full(GetFullPathNameW(given.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(
        GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
    folder_ = narrow(full);
}

// The window goes before the files. Folders are removed in reverse creation order, deepest first,
// because `RemoveDirectoryW` only removes empty ones.
Win32Backend::~Win32Backend() {
    stop();
    for (const std::wstring& file : writtenFiles_) DeleteFileW(file.c_str());
    for (auto it = createdFolders_.rbegin(); it != createdFolders_.rend(); ++it) {
        RemoveDirectoryW(it->c_str());  // only when nothing else was put there
    }
}

bool Win32Backend::makeFolder(const std::string& path) { return makeFolders(widen(path)); }

bool Win32Backend::writeFile(const std::string& path, std::string_view bytes) {
    const std::wstring wide = widen(path);
    if (!makeFolders(parentOf(wide))) return false;
    // The path lies in the folder when it starts with `folder_` and continues with a separator.
    // With folder "C:\app", "C:\app\a.txt" is inside and "C:\apps\a.txt" is not.
    const bool inFolder = samePath(path.substr(0, folder_.size()), folder_) &&
                          path.size() > folder_.size() &&
                          (path[folder_.size()] == '\\' || path[folder_.size()] == '/');
    // Only a file outside the folder that did not exist before is recorded, so the destructor
    // deletes neither pre-existing files nor files in the executable's folder.
    if (!inFolder && GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) {
        writtenFiles_.push_back(wide);
    }
    return putFile(wide, bytes);
}

// Climbs from `folder` until it finds an existing folder or reaches "", then creates the missing
// ones top-down. With only "D:\a" present, "D:\a\b\c" creates "D:\a\b" and then "D:\a\b\c". An
// empty path creates nothing and succeeds.
bool Win32Backend::makeFolders(const std::wstring& folder) {
    std::vector<std::wstring> missing;
    for (std::wstring at = folder; !at.empty(); at = parentOf(at)) {
        if (GetFileAttributesW(at.c_str()) != INVALID_FILE_ATTRIBUTES) break;
        missing.push_back(at);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!CreateDirectoryW(it->c_str(), nullptr)) return false;
        // Folders outside the executable's folder are recorded for removal. Those created before a
        // failed `CreateDirectoryW` stay recorded.
        if (!samePath(narrow(*it).substr(0, folder_.size()), folder_))
            createdFolders_.push_back(*it);
    }
    return true;
}

// The window is brought to the foreground so that focus and posted keys reach it. The pump lets
// creation and layout messages run before the first command.
ui::Control& Win32Backend::start(ui::Platform& platform) {
    form_ = starter_(platform);
    view_ = std::make_unique<win32::Win32View>(*form_, platform);
    view_->show(SW_SHOWNORMAL);
    SetForegroundWindow(view_->window());
    pump();
    return *form_;
}

// The view is destroyed first and its destruction messages are pumped while the form still exists;
// with `view_` empty, `pump` dispatches them directly.
void Win32Backend::stop() {
    view_.reset();
    pump();
    form_.reset();
}

void Win32Backend::pump() const {
    MSG msg;
    // Drains the queue without waiting; the guard caps at 100000 messages when handlers keep
    // posting new ones.
    for (int guard = 0; guard < 100000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
        if (msg.message == WM_QUIT) continue;  // a closed window's; the runner decides when to stop
        if (view_) {
            win32::processMessage(*view_, msg);
        } else {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// The window kind maps to the top-level window; every other control must have a native window in
// the view.
HWND Win32Backend::handle(const ui::Control& control) const {
    if (control.kind() == ui::Kind::Window) return view_->window();
    HWND hwnd = view_->hwnd(control);
    if (!hwnd) fail(control.name() + " has no native control in the window");
    return hwnd;
}

// Compares the class name case-insensitively with the tab control's class. This tells a tab strip
// from a page control, which has none.
bool Win32Backend::isTabStrip(HWND hwnd) const {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return lstrcmpiW(name, WC_TABCONTROLW) == 0;
}

// The field loses the focus (which commits), then the focus rests where the model says. The
// main window is no place to park it: it hands the focus straight back to a control.
void Win32Backend::leave() {
    // The pump between the steps lets the kill-focus handling commit before the model's focused
    // control is read.
    SetFocus(nullptr);
    pump();
    if (ui::Control* focused = form_->focused()) {
        HWND target = view_->hwnd(*focused);
        if (target && GetFocus() != target) SetFocus(target);
        pump();
    }
}

namespace {

// The window a key goes to: the focused one, or the active window when none has the focus.
HWND keyTarget(HWND window) {
    HWND focus = GetFocus();
    return focus ? focus : window;
}

// Posted key messages do not change the keyboard state table, so Shift is set in the table by hand
// for code that asks whether it is down; 0x80 marks a key as down.
void setShift(bool down) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_SHIFT] = down ? 0x80 : 0;
    state[VK_LSHIFT] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

// Builds the key message's lParam: repeat count 1 in the low word, scan code in bits 16–23, bit 24
// for the extended arrow keys, and bits 30 and 31 (0xC0000000) for a release.
LPARAM keyData(WORD virtualKey, bool up) {
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    const bool extended = virtualKey == VK_LEFT || virtualKey == VK_RIGHT || virtualKey == VK_UP ||
                          virtualKey == VK_DOWN;
    return static_cast<LPARAM>(1u | scan << 16 | (extended ? 1u << 24 : 0u) |
                               (up ? 0xC0000000u : 0u));
}

}  // namespace

// Down and up are pumped separately so each is handled in order. The target is looked up again for
// every message because the key itself, such as Tab, may move the focus.
void Win32Backend::key(WORD virtualKey, bool shift) {
    if (shift) {
        setShift(true);
        PostMessageW(keyTarget(view_->window()), WM_KEYDOWN, VK_SHIFT, keyData(VK_SHIFT, false));
    }
    PostMessageW(keyTarget(view_->window()), WM_KEYDOWN, virtualKey, keyData(virtualKey, false));
    pump();
    PostMessageW(keyTarget(view_->window()), WM_KEYUP, virtualKey, keyData(virtualKey, true));
    pump();
    if (shift) {
        PostMessageW(keyTarget(view_->window()), WM_KEYUP, VK_SHIFT, keyData(VK_SHIFT, true));
        pump();
        setShift(false);
    }
}

void Win32Backend::character(wchar_t typed) {
    HWND target = keyTarget(view_->window());
    // VK_PACKET with a WM_CHAR carries the character itself rather than a key, so any Unicode
    // character can be typed. The lParam 1 is a repeat count of one.
    PostMessageW(target, WM_KEYDOWN, VK_PACKET, 1);
    PostMessageW(target, WM_CHAR, typed, 1);
    pump();
    PostMessageW(keyTarget(view_->window()), WM_KEYUP, VK_PACKET, static_cast<LPARAM>(0xC0000001u));
    pump();
}

void Win32Backend::click(ui::Control& control) {
    // BM_CLICK is sent, so the button handles the click before the pump.
    SendMessageW(handle(control), BM_CLICK, 0, 0);
    pump();
}

void Win32Backend::chooseMenu(ui::MenuItem& item) {
    // A zero id means the view gave the item no command in the window's menu.
    const UINT id = view_->menuCommand(item);
    if (!id) fail(item.name() + " has no command in the window's menu");
    SendMessageW(view_->window(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    pump();
}

// Replaces the whole content in one WM_SETTEXT rather than with keystrokes; `leave` then takes the
// focus away so the field commits.
void Win32Backend::typeText(ui::TextField& field, const std::string& text) {
    HWND hwnd = handle(field);
    SetFocus(hwnd);
    pump();
    std::string pasted = text;
    if (field.multiLine()) {
        // A multi-line edit box breaks lines at CR LF only.
        pasted.clear();
        // A lone LF gets a CR before it and a lone CR gets an LF after it, while CR LF stays as it
        // is: "a\nb\rc\r\n" becomes "a\r\nb\r\nc\r\n".
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) pasted += '\r';
            pasted += text[i];
            if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) pasted += '\n';
        }
    }
    // The widened temporary lives until the end of the full expression, so its pointer stays valid
    // for the whole `SendMessageW` call.
    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(widen(pasted).c_str()));
    pump();
    leave();
}

// Each character is a key: a line break (CR, LF or CR LF) Enter, a tab Tab, "\x08" Backspace,
// a blank Space; every other one is typed as itself.
void Win32Backend::typeKeys(ui::TextField& field, const std::string& text) {
    HWND hwnd = handle(field);
    SetFocus(hwnd);
    pump();
    // The field is emptied first, so the keys build its content from nothing.
    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    pump();
    const std::wstring keys = widen(text);
    for (size_t i = 0; i < keys.size(); ++i) {
        const wchar_t typed = keys[i];
        // An LF right after a CR belongs to the same line break, so "a\r\nb" gives a, one Enter,
        // b.
        if (typed == L'\n' && i > 0 && keys[i - 1] == L'\r') continue;
        if (typed == L'\r' || typed == L'\n') {
            key(VK_RETURN);
        } else if (typed == L'\t') {
            key(VK_TAB);
        } else if (typed == 0x08) {
            key(VK_BACK);
        } else if (typed == L' ') {
            key(VK_SPACE);
        } else {
            character(typed);
        }
    }
    leave();
}

// Only ShiftTab holds Shift; each other key goes through `key` without it.
void Win32Backend::press(Key pressed) {
    switch (pressed) {
        case Key::Tab:
            return key(VK_TAB);
        case Key::ShiftTab:
            return key(VK_TAB, true);
        case Key::Enter:
            return key(VK_RETURN);
        case Key::Space:
            return key(VK_SPACE);
        case Key::Up:
            return key(VK_UP);
        case Key::Down:
            return key(VK_DOWN);
        case Key::Left:
            return key(VK_LEFT);
        case Key::Right:
            return key(VK_RIGHT);
        case Key::Backspace:
            return key(VK_BACK);
    }
}

void Win32Backend::select(ui::ComboBox& box, int index) {
    HWND hwnd = handle(box);
    const std::vector<std::string> shown = items(box);
    // The entries are checked first so that an index taken from the model points at the same entry
    // in the window; a mismatch reports both lists quoted.
    if (shown != box.items()) {
        std::string model, window;
        for (const auto& item : box.items()) model += (model.empty() ? "" : " ") + showText(item);
        for (const auto& item : shown) window += (window.empty() ? "" : " ") + showText(item);
        fail("the window lists other entries than the model",
             {{"model", model}, {"window", window}});
    }
    SetFocus(hwnd);
    pump();
    SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE a user's choice would produce
    // is sent by hand.
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(hwnd));
    pump();
}

// A click on the tab: the button goes down and up at the middle of the tab's rectangle, where
// the pointer must find the strip; the strip then asks its parent (TCN_SELCHANGING), which may
// refuse.
bool Win32Backend::selectTab(ui::PagedControl& tabs, int index) {
    HWND hwnd = handle(tabs);
    RECT item{};
    // TCM_GETITEMRECT returns zero for an index that has no item rectangle on the strip.
    if (!SendMessageW(hwnd, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&item))) {
        fail("tab " + std::to_string(index) + " of " + tabs.name() + " has no place on its strip");
    }
    // The mouse messages take the strip's client coordinates; the screen point serves only to test
    // which window the pointer would hit there.
    POINT middle{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    POINT screen = middle;
    ClientToScreen(hwnd, &screen);
    if (WindowFromPoint(screen) != hwnd) {
        fail("the pointer cannot reach tab " + std::to_string(index) + " of " + tabs.name() +
             ": another window covers it there");
    }
    const LPARAM at = MAKELPARAM(middle.x, middle.y);
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, at);
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    pump();
    PostMessageW(hwnd, WM_LBUTTONUP, 0, at);
    pump();
    // True only when the strip's selection moved to `index`, false when the parent refused the
    // change.
    return SendMessageW(hwnd, TCM_GETCURSEL, 0, 0) == index;
}

void Win32Backend::screenshot(const std::filesystem::path& bmp) {
    // Forces a synchronous repaint of the frame and all children, so the saved image shows the
    // current state.
    RedrawWindow(view_->window(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump();
    if (!win32::saveWindowImage(view_->window(), bmp.wstring())) {
        fail("could not save the window as " + showText(narrow(bmp.wstring())));
    }
}

std::string Win32Backend::text(ui::Control& control) const {
    if (control.kind() == ui::Kind::MenuItem) {
        HMENU bar = GetMenu(view_->window());
        const UINT id = view_->menuCommand(control);
        // An item off the bar shows nothing to hold against the model.
        if (GetMenuState(bar, id, MF_BYCOMMAND) == static_cast<UINT>(-1)) return control.caption();
        return menuText(bar, id, MF_BYCOMMAND);
    }
    // A tab page on a strip reads the strip's caption at the page's index among its owner's
    // children; an index of -1 converts to the largest size_t and so gives "(no tab)".
    if (ui::TabPage* page = ui::as<ui::TabPage>(control);
        page && isTabStrip(handle(page->owner()))) {
        const std::vector<std::string> captions = tabs(page->owner());
        const auto index = static_cast<size_t>(indexInParent(control));
        return index < captions.size() ? captions[index] : std::string("(no tab)");
    }
    // A label or group box has no window: the window it lies in draws its caption.
    if (const auto drawn = view_->drawn(control)) return narrow(drawn->caption);
    return windowText(handle(control));
}

std::vector<std::string> Win32Backend::items(ui::ComboBox& box) const {
    HWND hwnd = handle(box);
    std::vector<std::string> result;
    const LRESULT count = SendMessageW(hwnd, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        // CB_GETLBTEXTLEN can return a negative error code, which clamps to 0; the extra character
        // holds the terminator, which the resize drops.
        std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        SendMessageW(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
        result.push_back(narrow(text));
    }
    return result;
}

int Win32Backend::selected(ui::ComboBox& box) const {
    // CB_GETCURSEL returns -1 when no entry is selected.
    return static_cast<int>(SendMessageW(handle(box), CB_GETCURSEL, 0, 0));
}

bool Win32Backend::checked(ui::Control& control) const {
    // Only BST_CHECKED counts, so an indeterminate check box reads as unchecked.
    return SendMessageW(handle(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Win32Backend::enabled(ui::Control& control) const {
    if (control.kind() == ui::Kind::MenuItem) {
        const UINT state =
            GetMenuState(GetMenu(view_->window()), view_->menuCommand(control), MF_BYCOMMAND);
        // An item off the bar shows no state; there is nothing to hold against the model.
        if (state == static_cast<UINT>(-1)) return control.enabled();
        // Either MF_GRAYED or MF_DISABLED makes the item read as disabled.
        return !(state & (MF_GRAYED | MF_DISABLED));
    }
    if (const auto drawn = view_->drawn(control)) return drawn->enabled;
    return IsWindowEnabled(handle(control)) != FALSE;
}

bool Win32Backend::tabEnabled(ui::PagedControl& tabs, int index) const {
    // Reads the page's own window, not the item on the strip.
    return IsWindowEnabled(handle(*tabs.page(index))) != FALSE;
}

int Win32Backend::tabIndex(ui::PagedControl& tabs) const {
    HWND hwnd = handle(tabs);
    // Returns -1 when no page window is visible and -2 when several are.
    if (isTabStrip(hwnd)) return static_cast<int>(SendMessageW(hwnd, TCM_GETCURSEL, 0, 0));
    // A page control has no strip: the page it shows is the one whose window is shown.
    int shown = -1;
    for (int i = 0; i < tabs.count(); ++i) {
        // The page's own WS_VISIBLE bit is tested, so a page counts as shown even while an
        // ancestor is hidden.
        if (GetWindowLongW(handle(*tabs.page(i)), GWL_STYLE) & WS_VISIBLE) {
            if (shown >= 0) return -2;  // more than one: no single page is shown
            shown = i;
        }
    }
    return shown;
}

std::vector<std::string> Win32Backend::tabs(ui::PagedControl& tabs) const {
    HWND hwnd = handle(tabs);
    std::vector<std::string> captions;
    if (!isTabStrip(hwnd)) {
        // Nothing on screen names a page control's pages; the model's names stand.
        for (int i = 0; i < tabs.count(); ++i) captions.push_back(tabs.page(i)->caption());
        return captions;
    }
    const LRESULT count = SendMessageW(hwnd, TCM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // Captions longer than 511 characters come back cut short. The text is read through
        // `item.pszText`, which the control may point elsewhere; a null pointer gives "".
        wchar_t buffer[512] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = 512;
        SendMessageW(hwnd, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        captions.push_back(narrow(item.pszText ? item.pszText : L""));
    }
    return captions;
}

// The pointer rests on a point of the control that hit testing finds it at (its window, or the
// place the window it lies in draws it at): the middle if that is one, else the first of a grid
// over the part its parents do not clip.
std::string Win32Backend::hint(ui::Control& control) const {
    RECT visible{};
    HWND clip = nullptr;  // the first window around it that clips it
    if (const auto drawn = view_->drawn(control)) {
        visible = drawn->place;
        // Mapping two points converts both corners of the RECT to screen coordinates.
        MapWindowPoints(drawn->window, HWND_DESKTOP, reinterpret_cast<POINT*>(&visible), 2);
        clip = drawn->window;
    } else {
        const HWND hwnd = handle(control);
        GetWindowRect(hwnd, &visible);
        clip = GetParent(hwnd);
    }
    // Each enclosing window up to the top level cuts the rectangle to its client area, so an
    // unclipped part is left, or an empty rectangle.
    for (HWND at = clip; at; at = GetParent(at)) {
        RECT client{};
        GetClientRect(at, &client);
        MapWindowPoints(at, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
        IntersectRect(&visible, &visible, &client);
    }
    // The middle is tried first, then a 9 by 9 grid whose last row and column sit one pixel inside
    // the edge; for left 0 and right 100 the columns are 0, 12, 24, 37, 49, 61, 74, 86, 99.
    std::vector<POINT> points{
        {(visible.left + visible.right) / 2, (visible.top + visible.bottom) / 2}};
    constexpr int kSteps = 8;
    for (int row = 0; row <= kSteps; ++row) {
        for (int column = 0; column <= kSteps; ++column) {
            points.push_back({visible.left + (visible.right - visible.left - 1) * column / kSteps,
                              visible.top + (visible.bottom - visible.top - 1) * row / kSteps});
        }
    }
    if (!IsRectEmpty(&visible)) {
        for (const POINT& point : points) {
            // The first point at which the view's hit test finds this very control supplies the
            // hint.
            if (view_->controlAt(point) == &control) return narrow(view_->hintAt(point));
        }
    }
    fail("the pointer cannot rest on " + control.name() + ": no point of it is visible");
}

ui::Control* Win32Backend::focus() const {
    HWND focused = GetFocus();
    // No focus, or focus on the main window itself, means no control has it.
    if (!focused || focused == view_->window()) return nullptr;
    return view_->controlOf(focused);
}

std::vector<std::string> Win32Backend::menu() const {
    std::vector<std::string> captions;
    HMENU bar = GetMenu(view_->window());
    // Reads the bar's top-level captions by position; a window without a bar gives an empty list.
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        captions.push_back(menuText(bar, static_cast<UINT>(i), MF_BYPOSITION));
    }
    return captions;
}

// Returns why a user could not reach the control, or nothing when it is reachable.
std::optional<std::string> Win32Backend::unreachable(ui::Control& control) const {
    if (control.kind() == ui::Kind::MenuItem) {
        const UINT state =
            GetMenuState(GetMenu(view_->window()), view_->menuCommand(control), MF_BYCOMMAND);
        if (state == static_cast<UINT>(-1)) return control.name() + " is not on the menu bar";
        if (state & (MF_GRAYED | MF_DISABLED)) return control.name() + " is greyed in the menu";
        return std::nullopt;
    }
    HWND hwnd = handle(control);
    // `IsWindowVisible` also looks at the ancestors, so a control on a hidden page is not visible.
    if (!IsWindowVisible(hwnd)) return control.name() + " is not visible in the window";
    for (HWND at = hwnd; at; at = GetParent(at)) {
        if (!IsWindowEnabled(at)) {
            return control.name() + (at == hwnd ? " is disabled in the window"
                                                : " lies in a disabled native window");
        }
        // The walk stops at the main window, so windows above it are not checked.
        if (at == view_->window()) break;
    }
    return std::nullopt;
}

}  // namespace morvane::uiscript
