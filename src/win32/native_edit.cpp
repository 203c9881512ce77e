/*
 * Turns Win32 edit boxes into views of text-field models. Typed text stays in the window and
 * reaches the model only through commit, which runs on focus loss, on Enter in one-line fields, or
 * through the pending mark that EN_CHANGE sets on the ActionGate. message filters keys before the
 * edit procedure runs, and afterMessage adjusts its results afterwards. Spin boxes add an up-down
 * control whose clicks become model steps, and memos hide the scroll bars their text does not
 * need. Nothing is handed to the model while the gate reports updating, so text the program sets
 * is not taken for typing.
 */
#include "win32/native_edit.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>

#include "win32/action_gate.h"
#include "win32/appearance.h"
#include "win32/view_context.h"
#include "win32/wide_text.h"

namespace morvane::win32 {

namespace {

// WM_GETDLGCODE's lParam points to the message being checked, or is null; only a key-down of Enter
// counts.
bool isEnterKeyDown(LPARAM dialogMessage) {
    const auto* msg = reinterpret_cast<const MSG*>(dialogMessage);
    return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
}

}  // namespace

HWND TextFieldView::createEdit(HWND parent, DWORD style, const std::string& text,
                               const RECT* rect) {
    HWND edit =
        createWindow(parent, WC_EDITW, style | WS_TABSTOP, WS_EX_CLIENTEDGE, widen(text), rect);
    // A limit of 0 lifts the default text limit to the largest the edit control allows.
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    return edit;
}

void TextFieldView::update() {
    NativeControl::update();
    setText(handle_, widen(field_.text()));
}

void TextFieldView::commit() {
    // The pending mark is dropped even when nothing changed; an unchanged text then makes no
    // action at all.
    actions_.forgetPending(*this);
    const std::string typed = narrow(windowText(handle_));
    if (typed == field_.text()) return;
    actions_.commitAction(*this, [this, typed] { field_.setText(typed); });
}

void TextFieldView::command(WORD code) {
    // EN_CHANGE also comes for text the program sets, which the updating check keeps from marking
    // the field pending.
    if (code == EN_CHANGE && !actions_.updating()) actions_.markPending(*this);
}

LRESULT TextFieldView::afterMessage(HWND hwnd, UINT message, WPARAM /*wParam*/, LPARAM lParam,
                                    LRESULT result) {
    if (hwnd != handle_) return result;
    switch (message) {
        case WM_KILLFOCUS:
            if (!actions_.updating()) commit();
            return result;
        case WM_GETDLGCODE:
            // The dialog manager would otherwise turn Enter into a default-button press.
            return commitsOnEnter() && isEnterKeyDown(lParam) ? result | DLGC_WANTALLKEYS : result;
        default:
            return result;
    }
}

std::optional<LRESULT> TextFieldView::message(HWND hwnd, UINT message, WPARAM wParam,
                                              LPARAM /*lParam*/) {
    if (hwnd != handle_) return std::nullopt;
    switch (message) {
        case WM_KEYDOWN:
            if (commitsOnEnter() && wParam == VK_RETURN) {
                // The commit happens on the key-down, and returning 0 keeps Enter from the edit
                // procedure.
                if (!actions_.updating()) commit();
                return 0;
            }
            return std::nullopt;
        case WM_CHAR:
            if (commitsOnEnter() && (wParam == L'\r' || wParam == L'\n')) return 0;  // no beep
            // Only printable characters pass the filter: control characters below 0x20, such as
            // Backspace and Ctrl shortcuts, and DEL (0x7F) go to the edit box unchecked.
            if (wParam >= 0x20 && wParam != 0x7F && !acceptsKey(static_cast<wchar_t>(wParam))) {
                return 0;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

LONG TextFieldView::role(LONG /*child*/) const { return ROLE_SYSTEM_TEXT; }

LONG TextFieldView::state(LONG /*child*/) const {
    // Read from the window style, so it follows EM_SETREADONLY.
    return (GetWindowLongW(handle_, GWL_STYLE) & ES_READONLY) ? STATE_SYSTEM_READONLY : 0;
}

// Typed but uncommitted text is included.
std::optional<std::wstring> TextFieldView::value() const { return windowText(handle_); }

void EditView::create(HWND parent) {
    createEdit(parent, baseStyle() | ES_AUTOHSCROLL, field_.text());
}

std::pair<RECT, RECT> SpinBoxView::parts() const {
    const RECT rect = placement();
    // The arrows take at most half the width: with scale(17) = 17, a 30-pixel control gets
    // 15-pixel arrows and a 15-pixel field.
    const int arrows = std::min<int>(context_.appearance().scale(17), (rect.right - rect.left) / 2);
    return {{rect.left, rect.top, rect.right - arrows, rect.bottom},
            {rect.right - arrows, rect.top, rect.right, rect.bottom}};
}

void SpinBoxView::create(HWND parent) {
    // handle_ is still null here, so parentWindow answers with parent_.
    parent_ = parent;
    const auto [field, buttons] = parts();
    // Created first so that the edit box, not the arrows, becomes handle_.
    createEdit(parent, baseStyle() | ES_AUTOHSCROLL, spin_.text(), &field);
    // The arrows only report clicks; the position is never the number (no UDS_SETBUDDYINT).
    arrows_ = createWindow(parent, UPDOWN_CLASSW, (baseStyle() & ~WS_GROUP) | UDS_HOTTRACK, 0, {},
                           &buttons);
    // A position in the middle of the range leaves both arrows able to step; as notify refuses
    // every change, it stays there.
    SendMessageW(arrows_, UDM_SETRANGE32, 0, 100);
    SendMessageW(arrows_, UDM_SETPOS32, 0, 50);
}

void SpinBoxView::layout() {
    const auto [field, buttons] = parts();
    place(handle_, field);
    place(arrows_, buttons);
    applyFont(handle_);
}

void SpinBoxView::step(int count) {
    if (actions_.updating()) return;
    actions_.userAction(*this, [this, count] { spin_.userStep(count); });
}

std::optional<LRESULT> SpinBoxView::notify(const NMHDR& header) {
    if (header.hwndFrom != arrows_ || header.code != UDN_DELTAPOS) return std::nullopt;
    // iDelta is signed, so the direction reaches the model with the count.
    step(reinterpret_cast<const NMUPDOWN&>(header).iDelta);
    return TRUE;  // the arrows keep their position
}

// Up and Down sent to the edit box itself step as they do through the message loop.
std::optional<LRESULT> SpinBoxView::message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A key the gate takes never reaches the edit box; any other key goes on to the text field's
    // handling, Enter commits included.
    if (hwnd == handle_ && message == WM_KEYDOWN && actions_.arrowKey(*this, wParam)) {
        return 0;
    }
    return TextFieldView::message(hwnd, message, wParam, lParam);
}

bool SpinBoxView::acceptsKey(wchar_t key) const {
    // A surrogate is never a digit, sign or separator.
    if (key >= 0xD800 && key <= 0xDFFF) return false;
    return spin_.acceptsKey(static_cast<char32_t>(key));
}

void MemoView::create(HWND parent) {
    // Centred text wraps (the About page); script text scrolls sideways instead.
    const DWORD shape = memo_.centred ? ES_CENTER : (WS_HSCROLL | ES_AUTOHSCROLL);
    createEdit(parent,
               baseStyle() | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | shape |
                   (memo_.readOnly() ? ES_READONLY : 0),
               memo_.text());
}

void MemoView::update() {
    TextFieldView::update();
    // The style bit that EM_SETREADONLY sets is compared first, so the message is sent only when
    // the model's state differs.
    if (!!(GetWindowLongW(handle_, GWL_STYLE) & ES_READONLY) != memo_.readOnly()) {
        SendMessageW(handle_, EM_SETREADONLY, memo_.readOnly(), 0);
    }
    fitScrollBars();  // text set by the program sends no EN_CHANGE
}

void MemoView::layout() {
    TextFieldView::layout();
    fitScrollBars();
}

void MemoView::command(WORD code) {
    TextFieldView::command(code);
    if (code == EN_CHANGE) fitScrollBars();
}

// The box is made with both bars and hides what is not needed: more lines than it shows, or
// (text that does not wrap) a line wider than it. A bar that comes or goes changes the room for
// the text, hence a second round.
void MemoView::fitScrollBars() {
    HDC dc = GetDC(handle_);
    // The edit box's own font is selected so that widths and line height match what it draws.
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(handle_, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    LONG widest = 0;
    if (!memo_.centred) {
        const std::wstring text = windowText(handle_);
        // Lines are split at CRLF, and start may equal the size so the last line is measured too:
        // "ab\r\n" measures "ab", then an empty line at 4.
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find(L"\r\n", start), text.size());
            // DrawText's extent is not cut to 16 bits, as GetTabbedTextExtent's is.
            RECT extent{0, 0, 0, 0};
            DrawTextW(dc, text.data() + start, static_cast<int>(end - start), &extent,
                      DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
            widest = std::max(widest, extent.right);
            // After the last line this passes the end of the text and ends the loop.
            start = end + 2;
        }
    }
    SelectObject(dc, previous);
    ReleaseDC(handle_, dc);
    // ShowScrollBar is called only when the style bit differs from what is wanted.
    const auto show = [this](int bar, LONG style, bool wanted) {
        if (!!(GetWindowLongW(handle_, GWL_STYLE) & style) != wanted) {
            ShowScrollBar(handle_, bar, wanted);
        }
    };
    for (int round = 0; round < 2; ++round) {
        RECT format{};
        SendMessageW(handle_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        const LRESULT lines = SendMessageW(handle_, EM_GETLINECOUNT, 0, 0);
        // Visible lines are the formatting height over the line height: 100 pixels at 16 gives 6,
        // so a seventh line brings the vertical bar; the max keeps a zero height from dividing.
        const LONG shown = (format.bottom - format.top) / std::max<LONG>(metrics.tmHeight, 1);
        show(SB_VERT, WS_VSCROLL, lines > shown);
        if (!memo_.centred) show(SB_HORZ, WS_HSCROLL, widest > format.right - format.left);
    }
}

void MemoView::commit() {
    // A read-only memo never commits; it only drops the pending mark.
    if (memo_.readOnly()) {
        actions_.forgetPending(*this);
        return;
    }
    TextFieldView::commit();
}

RECT MemoView::placement() const {
    // The parent's client area is read on each call, so the memo follows the parent's size.
    if (!memo_.fillParent) return NativeControl::placement();
    RECT client{};
    GetClientRect(parentWindow(), &client);
    return client;
}

}  // namespace morvane::win32
