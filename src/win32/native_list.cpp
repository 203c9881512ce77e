#include "win32/native_list.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>

#include "win32/action_gate.h"
#include "win32/appearance.h"
#include "win32/view_context.h"
#include "win32/wide_text.h"

namespace morvane::win32 {

namespace {

// Fewer new entries than this are added as they are; more go in with redrawing off.
constexpr size_t kQuietFill = 8;

}  // namespace

void ComboBoxView::create(HWND parent) {
    createWindow(parent, WC_COMBOBOXW, baseStyle() | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST);
}

void ComboBoxView::update() {
    NativeControl::update();
    const auto& items = box_.items();
    if (items != shown_) {
        const bool appended =
            items.size() > shown_.size() && std::equal(shown_.begin(), shown_.end(), items.begin());
        const size_t from = appended ? shown_.size() : 0;
        const bool quiet = items.size() - from >= kQuietFill;
        if (quiet) SendMessageW(handle_, WM_SETREDRAW, FALSE, 0);
        if (!appended) {
            SendMessageW(handle_, CB_RESETCONTENT, 0, 0);
            size_t bytes = 0;
            for (const std::string& item : items) bytes += (item.size() + 1) * sizeof(wchar_t);
            SendMessageW(handle_, CB_INITSTORAGE, items.size(), static_cast<LPARAM>(bytes));
        }
        for (size_t i = from; i < items.size(); ++i) {
            SendMessageW(handle_, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(widen(items[i]).c_str()));
        }
        if (quiet) {
            SendMessageW(handle_, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(handle_, nullptr, TRUE);
        }
        shown_ = items;
    }
    if (SendMessageW(handle_, CB_GETCURSEL, 0, 0) != box_.itemIndex()) {
        SendMessageW(handle_, CB_SETCURSEL, static_cast<WPARAM>(box_.itemIndex()), 0);
    }
}

void ComboBoxView::command(WORD code) {
    if (code == CBN_CLOSEUP) {
        ActionGate::Updating guard(actions_);
        layout();  // what was left while the list was open
        return;
    }
    if (code != CBN_SELCHANGE || actions_.updating()) return;
    const int index = static_cast<int>(SendMessageW(handle_, CB_GETCURSEL, 0, 0));
    actions_.userAction(*this, [&box = box_, index] { box.userSelect(index); });
}

bool ComboBoxView::dropped() const { return SendMessageW(handle_, CB_GETDROPPEDSTATE, 0, 0) != 0; }

ui::ArrowKey ComboBoxView::arrowKey(WPARAM key) {
    return dropped() ? ui::ArrowKey{} : NativeControl::arrowKey(key);
}

LONG ComboBoxView::role(LONG /*child*/) const { return ROLE_SYSTEM_COMBOBOX; }

LONG ComboBoxView::state(LONG /*child*/) const {
    return dropped() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
}

std::optional<std::wstring> ComboBoxView::value() const {
    const LRESULT index = SendMessageW(handle_, CB_GETCURSEL, 0, 0);
    if (index < 0) return std::wstring();
    const LRESULT length = SendMessageW(handle_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0) return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(handle_, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

const wchar_t* ComboBoxView::defaultAction(LONG /*child*/) const {
    return dropped() ? L"Close" : L"Open";
}

void ComboBoxView::doDefaultAction(LONG /*child*/) {
    if (dropped()) {
        SendMessageW(handle_, CB_SHOWDROPDOWN, FALSE, 0);
    } else {
        SetFocus(handle_);
        SendMessageW(handle_, CB_SHOWDROPDOWN, TRUE, 0);
    }
}

// A closed list reports only its field's height, so only the position and width tell whether
// it has to move.
void ComboBoxView::layout() {
    // Moving or resizing an open list closes it behind the user's back; it is laid out again
    // when it closes.
    if (dropped()) return;
    const RECT rect = placement();
    RECT now{};
    GetWindowRect(handle_, &now);
    MapWindowPoints(HWND_DESKTOP, GetParent(handle_), reinterpret_cast<POINT*>(&now), 2);
    if (now.left != rect.left || now.top != rect.top || now.right != rect.right) {
        SetWindowPos(handle_, nullptr, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    applyFont(handle_);
    // The field as high as the edit boxes beside it, whatever the font makes of it. Some lists
    // (Wine's) keep a height of their font's own whatever they are asked, and each request
    // resizes them: a height is asked for once, and again only when the field has changed
    // since.
    GetWindowRect(handle_, &now);
    const LRESULT item = SendMessageW(handle_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    const LRESULT wanted =
        context_.appearance().scale(model_.bounds.height) - (now.bottom - now.top - item);
    const HeightRequest field{wanted, item, now.bottom - now.top};
    if (item != CB_ERR && wanted > 0 && wanted != item && field != asked_) {
        SendMessageW(handle_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), wanted);
        GetWindowRect(handle_, &now);
        asked_ = {wanted, SendMessageW(handle_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0),
                  now.bottom - now.top};
    }
}

// The window's height includes the dropped-down list.
RECT ComboBoxView::placement() const {
    RECT rect = NativeControl::placement();
    rect.bottom += context_.appearance().scale(200);
    return rect;
}

}  // namespace morvane::win32
