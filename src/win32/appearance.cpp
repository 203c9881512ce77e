#include "win32/appearance.h"

#include "win32/wide_text.h"

namespace morvane::win32 {

namespace {

// SystemParametersInfoForDpi exists from Windows 10 1607 on; before, the system metrics are at
// the system DPI and get scaled.
LOGFONTW messageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        return metrics.lfMessageFont;
    }
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HDC screen = GetDC(nullptr);
    const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    metrics.lfMessageFont.lfHeight =
        MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), systemDpi);
    return metrics.lfMessageFont;
}

}  // namespace

Appearance::~Appearance() {
    if (measuring_) DeleteDC(measuring_);
    for (const auto& [key, font] : fonts_) DeleteObject(font);
}

RECT Appearance::scale(const ui::Rect& rect) const {
    return {scale(rect.x), scale(rect.y), scale(rect.x + rect.width), scale(rect.y + rect.height)};
}

HFONT Appearance::font(const ui::Font& font) {
    const auto key = std::make_tuple(font.name, font.size, font.fixedPitch, dpi_);
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    LOGFONTW logFont = messageFont(dpi_);
    if (!font.name.empty()) {
        const std::wstring face = widen(font.name);
        lstrcpynW(logFont.lfFaceName, face.c_str(), LF_FACESIZE);
        logFont.lfCharSet = DEFAULT_CHARSET;
        // Script text lines up only in a fixed-pitch face; the modern family is where the
        // font mapper looks for one when the named face is missing.
        logFont.lfPitchAndFamily = font.fixedPitch ? FIXED_PITCH | FF_MODERN : 0;
    }
    if (font.size > 0) logFont.lfHeight = -MulDiv(font.size, static_cast<int>(dpi_), 72);
    logFont.lfWidth = 0;
    HFONT created = CreateFontIndirectW(&logFont);
    fonts_.emplace(key, created);
    return created;
}

int Appearance::textWidth(const ui::Font& textFont, const std::wstring& text) {
    HFONT used = font(textFont);
    const auto key = std::make_tuple(used, text);
    if (const auto found = widths_.find(key); found != widths_.end()) return found->second;
    // A memory DC of its own: the screen's would be fetched and released for every label.
    if (!measuring_) measuring_ = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(measuring_, used);
    RECT extent{0, 0, 0, 0};
    DrawTextW(measuring_, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_SINGLELINE);
    SelectObject(measuring_, previous);
    widths_.emplace(key, extent.right);
    return extent.right;
}

bool Appearance::setPlainColours(bool plain) {
    if (plain == plainColours_) return false;
    plainColours_ = plain;
    return true;
}

}  // namespace morvane::win32
