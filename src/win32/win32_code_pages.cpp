/*
 * Converts text between UTF-8 and the system's ANSI or OEM code page, always going through UTF-16
 * with the Win32 conversion functions. Decoding returns a string, while encoding clears its output
 * first and returns false when the text cannot be written exactly in the code page.
 */
#include "win32/win32_code_pages.h"

#include <windows.h>

#include "win32/wide_text.h"

namespace morvane {

namespace {

// Two passes: the first call, given no buffer, returns the UTF-16 length, and the second fills a
// string of exactly that size. Empty input returns at once, because the API takes a zero length as
// failure.
std::string decodeCodePage(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int length =
        MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                        length);
    return narrow(wide);
}

bool encodeCodePage(UINT codePage, std::string_view utf8, std::string& bytes) {
    bytes.clear();
    if (utf8.empty()) return true;
    const std::wstring wide = widen(utf8);
    // The UTF-8 code page (which either can be) takes neither WC_NO_BEST_FIT_CHARS nor a
    // used-default flag; it fails on unpaired surrogates instead.
    const bool utf8Page = (codePage == CP_OEMCP ? GetOEMCP() : GetACP()) == CP_UTF8;
    const DWORD flags = utf8Page ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL lossy = FALSE;
    BOOL* lossyFlag = utf8Page ? nullptr : &lossy;
    const int length =
        WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                            nullptr, lossyFlag);
    // A set flag means some character has no form in the page, so the whole encoding is refused
    // rather than written with a substitute.
    if (lossy || length <= 0) return false;
    bytes.resize(static_cast<size_t>(length));
    WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                        length, nullptr, lossyFlag);
    return !lossy;
}

}  // namespace

std::string Win32CodePages::ansiToUtf8(std::string_view ansi) const {
    return decodeCodePage(CP_ACP, ansi);
}

bool Win32CodePages::utf8ToAnsi(std::string_view utf8, std::string& ansi) const {
    return encodeCodePage(CP_ACP, utf8, ansi);
}

std::string Win32CodePages::oemToUtf8(std::string_view oem) const {
    return decodeCodePage(CP_OEMCP, oem);
}

bool Win32CodePages::utf8ToOem(std::string_view utf8, std::string& oem) const {
    return encodeCodePage(CP_OEMCP, utf8, oem);
}

// False also when GetCPInfo fails; a MaxCharSize above one means a multi-byte page.
bool Win32CodePages::ansiIsSingleByte() const {
    CPINFO info;
    return GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
}

}  // namespace morvane
