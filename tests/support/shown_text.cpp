/*
 * Turns a UTF-8 text into a printable double-quoted form by decoding it one code point at a time
 * and copying each one or writing its escape.
 */
#include "shown_text.h"

#include <charconv>
#include <cstdint>

#include "files/text.h"

namespace morvane::uiscript {

std::string showText(std::string_view text) {
    std::string out = "\"";
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        const char32_t c = text::decodeUtf8(text, at);
        // A decoded U+FFFD is genuine only when the bytes consumed are its own encoding; otherwise
        // the decoder met a bad sequence.
        const bool invalid = c == 0xFFFD && text.substr(start, at - start) != "\xEF\xBF\xBD";
        if (invalid) {
            static const char* digits = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(text[start]);
            out += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
            // Resumes right after the first bad byte, so each byte of a broken sequence gets its
            // own \xHH.
            at = start + 1;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xFEFF ||
                   (c >= 0xD800 && c <= 0xDFFF)) {
            char buffer[16];
            const auto [end, error] =
                std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint32_t>(c), 16);
            out += "\\u{" + std::string(buffer, end) + "}";
        } else {
            out += text.substr(start, at - start);
        }
    }
    return out + "\"";
}

}  // namespace morvane::uiscript
