#pragma once

#include <string>
#include <string_view>

#include "files/text.h"

namespace morvane {

// UTF-8 <-> UTF-16 at the Win32 edge, where the system's functions take and give wide text: the
// view's captions and texts, the platform's dialogs, file paths.
inline std::wstring widen(std::string_view utf8) {
    const std::u16string units = text::utf8ToUtf16(utf8);
    return std::wstring(units.begin(), units.end());
}

inline std::string narrow(std::wstring_view wide) {
    return text::utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace morvane
