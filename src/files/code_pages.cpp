/*
 * Converts between UTF-8 and the Western code pages by forwarding each call to the text helpers:
 * ANSI through Windows-1252, OEM through code page 437, with results returned unchanged.
 */
#include "files/code_pages.h"

#include "files/code_page_437.h"
#include "files/text.h"

namespace morvane {

std::string WesternCodePages::ansiToUtf8(std::string_view ansi) const {
    return text::cp1252ToUtf8(ansi);
}

bool WesternCodePages::utf8ToAnsi(std::string_view utf8, std::string& ansi) const {
    return text::utf8ToCp1252(utf8, ansi);
}

std::string WesternCodePages::oemToUtf8(std::string_view oem) const {
    return text::cp437ToUtf8(oem);
}

bool WesternCodePages::utf8ToOem(std::string_view utf8, std::string& oem) const {
    return text::utf8ToCp437(utf8, oem);
}

}  // namespace morvane
