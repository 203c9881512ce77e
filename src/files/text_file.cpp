/*
 * Holds the program's text files as UTF-8 in memory: decodeTextFile picks the encoding from the
 * byte-order mark and strips it, and encodeTextFile puts the mark back before the encoded body.
 * Both go through decodeText and encodeText, which hand code-page work to CodePages and do UTF-8
 * and UTF-16 with the text functions. splitLines and joinLines turn text into lines and back,
 * writing every break as CR LF.
 */
#include "files/text_file.h"

#include "files/text.h"

namespace morvane {

FileEncoding markedEncoding(std::string_view bytes) {
    for (const FileEncoding encoding :
         {FileEncoding::Utf8, FileEncoding::Utf16Le, FileEncoding::Utf16Be}) {
        if (bytes.starts_with(byteOrderMark(encoding))) return encoding;
    }
    return FileEncoding::Ansi;
}

std::string_view byteOrderMark(FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::Ansi:
            return {};
        case FileEncoding::Utf8:
            // String literals, so the returned views stay valid for the whole run.
            return "\xEF\xBB\xBF";
        case FileEncoding::Utf16Le:
            return "\xFF\xFE";
        case FileEncoding::Utf16Be:
            return "\xFE\xFF";
    }
    // Reached only for a value outside the enumeration.
    return {};
}

namespace {

TextEncoding textEncoding(FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::Ansi:
            return TextEncoding::Ansi;
        case FileEncoding::Utf8:
            return TextEncoding::Utf8;
        case FileEncoding::Utf16Le:
            return TextEncoding::Utf16Le;
        case FileEncoding::Utf16Be:
            return TextEncoding::Utf16Be;
    }
    return TextEncoding::Ansi;
}

}  // namespace

bool encodeText(std::string_view text, TextEncoding encoding, const CodePages& codePages,
                std::string& bytes) {
    switch (encoding) {
        case TextEncoding::Ansi:
            return codePages.utf8ToAnsi(text, bytes);
        case TextEncoding::Oem:
            return codePages.utf8ToOem(text, bytes);
        case TextEncoding::Utf8:
            bytes = std::string(text);
            return true;
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be:
            bytes = text::utf16Bytes(text::utf8ToUtf16(text), encoding == TextEncoding::Utf16Be);
            return true;
    }
    return false;
}

std::string decodeText(std::string_view bytes, TextEncoding encoding, const CodePages& codePages) {
    switch (encoding) {
        case TextEncoding::Ansi:
            return codePages.ansiToUtf8(bytes);
        case TextEncoding::Oem:
            return codePages.oemToUtf8(bytes);
        case TextEncoding::Utf8:
            return std::string(bytes);
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be:
            return text::utf16ToUtf8(text::utf16Units(bytes, encoding == TextEncoding::Utf16Be));
    }
    return {};
}

DecodedText decodeTextFile(std::string_view bytes, const CodePages& codePage) {
    const FileEncoding encoding = markedEncoding(bytes);
    // For Ansi the mark is empty and nothing is cut.
    const std::string_view body = bytes.substr(byteOrderMark(encoding).size());
    if (encoding != FileEncoding::Utf8) {
        return {encoding, decodeText(body, textEncoding(encoding), codePage)};
    }
    // Bytes that are not UTF-8 become U+FFFD, so that the text is UTF-8 throughout.
    std::string text;
    text.reserve(body.size());
    // Decoding and re-encoding each code point leaves valid UTF-8 as it was and turns each bad
    // byte into EF BF BD.
    for (size_t pos = 0; pos < body.size();) text::appendUtf8(text, text::decodeUtf8(body, pos));
    return {encoding, std::move(text)};
}

bool encodeTextFile(std::string_view text, FileEncoding encoding, const CodePages& codePage,
                    std::string& bytes) {
    std::string body;
    if (!encodeText(text, textEncoding(encoding), codePage, body)) return false;
    // bytes is assigned only on success, so on false the caller's buffer is unchanged.
    bytes = std::string(byteOrderMark(encoding)) + body;
    return true;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        // A CR directly followed by LF is one break, any other CR or LF one each: "a\r\r\nb" gives
        // "a", "" and "b", and "a\n" gives only "a".
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines, bool finalBreak) {
    size_t size = 0;
    // Two extra bytes per line cover every CR LF, so the text needs no second allocation.
    for (const std::string& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (finalBreak || i + 1 < lines.size()) text += "\r\n";
    }
    return text;
}

}  // namespace morvane
