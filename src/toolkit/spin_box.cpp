/*
 * Keeps a spin box's number rounded to its decimals and clamped to its range, and shows and reads
 * it as text in the user's locale. Typed text, arrows and stepBy all end in setValue, which tells
 * the view only on a real change.
 */
#include "toolkit/spin_box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "files/text.h"

namespace morvane::ui {

namespace {

// Dropped from typed text: space, C0 and C1 controls, no-break, figure and narrow no-break spaces.
bool isRemovedSpace(char32_t c) {
    return c == ' ' || c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xA0 || c == 0x2007 ||
           c == 0x202F;
}

// Half to even, also where binary fractions land a hair off the half.
double roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    // Within 1e-9 of a half, the even neighbour is taken: 2.5 gives 2, 3.5 gives 4.
    if (std::fabs(fraction - 0.5) < 1e-9) return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1;
    return std::round(value);
}

// A plain decimal number: sign, digits with at most one ".", an optional exponent.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    for (char c : text) {
        // Only these characters pass, so strtod sees no hex, inf, nan or blanks.
        if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E')) {
            return false;
        }
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must parse: "1.2.3" stops at its second point and fails.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

}  // namespace

Locale& locale() {
    static Locale current;
    return current;
}

SpinBox::SpinBox(std::string name, double minimum, double maximum, double step, int decimals,
                 double value)
    : TextField(Kind::SpinBox, std::move(name)),
      minimum_(minimum),
      maximum_(maximum),
      step_(step),
      decimals_(decimals),
      value_(value) {}

std::string SpinBox::text() const {
    char buffer[64];
    if (decimals_ == 0) {
        // Negative zero, which rounding -0.4 can give, prints as 0 rather than -0.
        std::snprintf(buffer, sizeof buffer, "%.0f", value_ == 0 ? 0.0 : value_);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals_, value_);
    std::string shown = buffer;
    const size_t point = shown.find('.');
    // The point becomes the user's separator: with "," and two decimals, 1.5 shows as "1,50".
    if (point != std::string::npos) shown.replace(point, 1, locale().decimal);
    return shown;
}

double SpinBox::rounded(double value) const {
    const double scale = std::pow(10.0, decimals_);
    return roundHalfEven(value * scale) / scale;
}

bool SpinBox::setValue(double value) {
    const double clamped = std::clamp(rounded(value), minimum_, maximum_);
    if (clamped == value_) return false;
    value_ = clamped;
    changed();
    return true;
}

bool SpinBox::setText(std::string_view text) {
    const Locale& format = locale();
    std::string cleaned(text);
    // Skipped where both separators are the same, since erasing would remove the decimal separator
    // too.
    if (!format.thousands.empty() && format.thousands != format.decimal) {
        for (size_t at; (at = cleaned.find(format.thousands)) != std::string::npos;) {
            cleaned.erase(at, format.thousands.size());
        }
    }
    std::string number;
    for (size_t pos = 0; pos < cleaned.size();) {
        const size_t start = pos;
        const char32_t c = text::decodeUtf8(cleaned, pos);
        if (isRemovedSpace(c)) continue;
        const std::string_view piece = std::string_view(cleaned).substr(start, pos - start);
        // A comma always stands for the decimal point, whatever the locale's separator.
        number += (c == ',' || piece == format.decimal) ? std::string(".") : std::string(piece);
    }
    // Empty or blank text sets the minimum.
    if (number.empty()) return setValue(minimum_);
    double parsed = 0;
    // Unparsable text leaves the value as it is and returns false.
    return parseNumber(number, parsed) && setValue(parsed);
}

void SpinBox::stepBy(int count) { setValue(value_ + count * step_); }

ArrowKey SpinBox::arrowKey(Arrow arrow) {
    if (arrow != Arrow::Up && arrow != Arrow::Down) return {};
    const int count = arrow == Arrow::Up ? 1 : -1;
    return {true, [this, count] { userStep(count); }};
}

bool SpinBox::acceptsKey(char32_t key) const {
    if ((key >= '0' && key <= '9') || key == '-' || key == '+') return true;
    if (decimals_ == 0) return false;
    if (key == '.' || key == ',') return true;
    std::string asText;
    text::appendUtf8(asText, key);
    return asText == locale().decimal;
}

}  // namespace morvane::ui
