#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "toolkit/control.h"

namespace morvane::win32 {

// How a view's controls look: lengths and fonts for the current DPI, and whether the controls
// go without the visual style.
class Appearance {
  public:
    Appearance() = default;
    ~Appearance();
    Appearance(const Appearance&) = delete;
    Appearance& operator=(const Appearance&) = delete;

    UINT dpi() const { return dpi_; }
    void setDpi(UINT dpi) { dpi_ = dpi; }
    // A length at 96 DPI scaled to the current DPI.
    int scale(int length) const { return MulDiv(length, static_cast<int>(dpi_), 96); }
    RECT scale(const ui::Rect& rect) const;
    // The font for the current DPI: the system's message font unless the control names one.
    HFONT font(const ui::Font& font);
    // The width of a one-line text in that font, measured once per text, font and DPI.
    int textWidth(const ui::Font& font, const std::wstring& text);

    // Whether the controls go without the visual style, drawn in the system's colours alone
    // (high contrast); true when a setting changed it, and the controls are then to follow.
    bool plainColours() const { return plainColours_; }
    bool setPlainColours(bool plain);

  private:
    UINT dpi_ = 96;
    bool plainColours_ = false;
    std::map<std::tuple<std::string, int, bool, UINT>, HFONT> fonts_;
    HDC measuring_ = nullptr;
    std::map<std::tuple<HFONT, std::wstring>, int> widths_;
};

}  // namespace morvane::win32
