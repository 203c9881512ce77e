/*
 * Keeps one tooltip window for a view and registers two kinds of tools with it: whole child
 * windows, keyed by their handle, and rectangles of a window's client area, keyed by an id. The
 * texts handed to the tooltip are mirrored in tips_ and areas_, so an unchanged hint sends no
 * message and removals touch only tools that were added. A window's areas are kept smallest first
 * and are all added again whenever that order could change. create must run before the rest; until
 * then every call does nothing.
 */
#include "win32/tooltips.h"

// commctrl.h needs windows.h before it.
#include <commctrl.h>

#include <algorithm>

#include "win32/wide_text.h"

namespace morvane::win32 {

namespace {

// With TTF_IDISHWND, uId carries the tool's own window and hwnd its parent, so the whole control
// is the tool and no rectangle is needed.
TTTOOLINFOW toolInfo(HWND tool, wchar_t* text) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = GetParent(tool);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text;
    return info;
}

// Without flags, uId is a plain id and the tool is `rect` within `window`'s client area.
TTTOOLINFOW areaInfo(HWND window, UINT id, const RECT& rect, wchar_t* text) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = window;
    info.uId = id;
    info.rect = rect;
    info.lpszText = text;
    return info;
}

// The area in pixels, used to order areas and to tell whether one keeps its place: a 60 by 20
// label gives 1200.
LONG size(const RECT& rect) { return (rect.right - rect.left) * (rect.bottom - rect.top); }

}  // namespace

Tooltips::~Tooltips() {
    if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);
}

void Tooltips::create(HWND owner, HINSTANCE instance, UINT dpi) {
    // TTS_ALWAYSTIP shows tips while the owner is inactive too, and TTS_NOPREFIX keeps ampersands
    // in hints as written.
    tooltip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
    setDpi(dpi);
}

void Tooltips::setDpi(UINT dpi) {
    if (tooltip_) {
        // 400 pixels at 96 DPI, scaled: at 144 DPI MulDiv(400, 144, 96) gives 600.
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, MulDiv(400, static_cast<int>(dpi), 96));
    }
}

void Tooltips::relay(const MSG& message) const {
    if (tooltip_) SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

void Tooltips::set(HWND tool, const std::string& hint) {
    if (!tooltip_ || !tool) return;
    if (hint.empty()) {
        drop(tool);
        return;
    }
    std::wstring text = widen(hint);
    const auto known = tips_.find(tool);
    // The same text is already there, so no message is sent.
    if (known != tips_.end() && known->second == text) return;
    TTTOOLINFOW info = toolInfo(tool, text.data());
    if (known != tips_.end()) {
        SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
        known->second = std::move(text);
    } else if (SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) {
        tips_.emplace(tool, std::move(text));
    }
}

void Tooltips::drop(HWND tool) {
    // If nothing was erased, the window never had a tip and the tooltip is not asked.
    if (!tooltip_ || !tool || tips_.erase(tool) == 0) return;
    TTTOOLINFOW info = toolInfo(tool, nullptr);
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void Tooltips::setArea(HWND window, UINT id, const RECT& rect, const std::string& hint) {
    if (!tooltip_ || !window) return;
    if (hint.empty()) {
        dropArea(window, id);
        return;
    }
    std::wstring text = widen(hint);
    std::vector<Area>& areas = areas_[window];
    const auto known =
        std::find_if(areas.begin(), areas.end(), [id](const Area& area) { return area.id == id; });
    // An equal size keeps the area's place in the smallest-first order, so the tool is changed in
    // place instead of the whole list being rebuilt.
    if (known != areas.end() && size(known->rect) == size(rect)) {
        // The same place among the others: the tool changes where it is.
        TTTOOLINFOW info = areaInfo(window, id, rect, text.data());
        if (!EqualRect(&known->rect, &rect)) {
            SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
        }
        if (known->text != text) {
            SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
        }
        *known = {id, rect, std::move(text)};
        return;
    }
    // The areas go in again, in their new order.
    for (const Area& area : areas) {
        TTTOOLINFOW info = areaInfo(window, area.id, area.rect, nullptr);
        SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    if (known != areas.end()) areas.erase(known);
    areas.push_back({id, rect, std::move(text)});
    // The stable sort keeps areas of equal size in their existing order, with the newest last
    // among them.
    std::stable_sort(areas.begin(), areas.end(),
                     [](const Area& a, const Area& b) { return size(a.rect) < size(b.rect); });
    for (Area& area : areas) {
        TTTOOLINFOW info = areaInfo(window, area.id, area.rect, area.text.data());
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void Tooltips::dropArea(HWND window, UINT id) {
    const auto found = areas_.find(window);
    // Without an entry for the window there is nothing to delete.
    if (!tooltip_ || found == areas_.end()) return;
    std::vector<Area>& areas = found->second;
    const auto known =
        std::find_if(areas.begin(), areas.end(), [id](const Area& area) { return area.id == id; });
    if (known == areas.end()) return;
    TTTOOLINFOW info = areaInfo(window, id, known->rect, nullptr);
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    areas.erase(known);
    // An emptied list is dropped, so areas_ holds only windows that have areas.
    if (areas.empty()) areas_.erase(found);
}

std::wstring Tooltips::textAt(HWND window, POINT point) const {
    if (!tooltip_) return {};
    wchar_t text[INFOTIPSIZE] = {};
    TTHITTESTINFOW hit{};
    hit.hwnd = window;
    hit.pt = point;
    hit.ti.cbSize = sizeof hit.ti;
    hit.ti.lpszText = text;
    // Zero means no tool holds the point. Otherwise hit.ti names the tool's window and id, which
    // TTM_GETTEXTW needs.
    if (!SendMessageW(tooltip_, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) return {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = hit.ti.hwnd;
    info.uId = hit.ti.uId;
    info.lpszText = text;
    // Cleared, so a failing TTM_GETTEXTW yields an empty string.
    text[0] = L'\0';
    // wParam gives the buffer's size in characters.
    SendMessageW(tooltip_, TTM_GETTEXTW, INFOTIPSIZE, reinterpret_cast<LPARAM>(&info));
    return text;
}

}  // namespace morvane::win32
