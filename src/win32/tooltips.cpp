#include "win32/tooltips.h"

// commctrl.h needs windows.h before it.
#include <commctrl.h>

#include "win32/win32_files.h"

namespace morvane::win32 {

namespace {

TTTOOLINFOW toolInfo(HWND tool, wchar_t* text) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = GetParent(tool);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text;
    return info;
}

}  // namespace

Tooltips::~Tooltips() {
    if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);
}

void Tooltips::create(HWND owner, HINSTANCE instance, UINT dpi) {
    tooltip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
    setDpi(dpi);
}

void Tooltips::setDpi(UINT dpi) {
    if (tooltip_) {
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
    if (!tooltip_ || !tool || tips_.erase(tool) == 0) return;
    TTTOOLINFOW info = toolInfo(tool, nullptr);
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

std::wstring Tooltips::textAt(HWND window, POINT point) const {
    if (!tooltip_) return {};
    wchar_t text[INFOTIPSIZE] = {};
    TTHITTESTINFOW hit{};
    hit.hwnd = window;
    hit.pt = point;
    hit.ti.cbSize = sizeof hit.ti;
    hit.ti.lpszText = text;
    if (!SendMessageW(tooltip_, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) return {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = hit.ti.hwnd;
    info.uId = hit.ti.uId;
    info.lpszText = text;
    text[0] = L'\0';
    SendMessageW(tooltip_, TTM_GETTEXTW, INFOTIPSIZE, reinterpret_cast<LPARAM>(&info));
    return text;
}

}  // namespace morvane::win32
