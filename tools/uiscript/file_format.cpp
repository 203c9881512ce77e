/*
 * Turns a scenario's block of text lines into the exact bytes of a file in a chosen encoding,
 * line-end style and byte-order mark, and reads such bytes back into lines for failure reports.
 * encodeBlock and decodeLines share the same anonymous helpers for the text encoding, the mark and
 * the line-end string, so the bytes written and the lines read back agree on one format.
 * describeDifference compares two byte strings first by their decoded lines and, when every line
 * matches, by the first byte where they part.
 */
#include "tools/uiscript/file_format.h"

#include <stdexcept>

#include "files/text.h"
#include "files/text_file.h"

namespace morvane::uiscript {

namespace {

using Encoding = FileFormat::Encoding;

// The file's encoding: what its text is written in, and the mark before it (FileEncoding's
// Ansi stands for none).
TextEncoding textEncoding(Encoding encoding) {
    // Utf8 and Utf8Bom share one text encoding; they differ only in the mark that byteOrderMark
    // adds.
    switch (encoding) {
        case Encoding::Ansi:
            return TextEncoding::Ansi;
        case Encoding::Oem:
            return TextEncoding::Oem;
        case Encoding::Utf8:
        case Encoding::Utf8Bom:
            return TextEncoding::Utf8;
        case Encoding::Utf16Le:
            return TextEncoding::Utf16Le;
        case Encoding::Utf16Be:
            return TextEncoding::Utf16Be;
    }
    // Reached only for a value outside the listed enumerators, which falls back to UTF-8.
    return TextEncoding::Utf8;
}

// Only Utf8Bom, Utf16Le and Utf16Be get a mark; every other encoding gets the empty view, which
// encodeBlock prepends as nothing and decodeLines does not try to strip.
std::string_view byteOrderMark(Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8Bom:
            return morvane::byteOrderMark(FileEncoding::Utf8);
        case Encoding::Utf16Le:
            return morvane::byteOrderMark(FileEncoding::Utf16Le);
        case Encoding::Utf16Be:
            return morvane::byteOrderMark(FileEncoding::Utf16Be);
        default:
            return "";
    }
}

std::string encodeText(std::string_view utf8, Encoding encoding, const CodePages& codePages) {
    std::string bytes;
    // The message names the OEM code page for Oem and the ANSI one for every other encoding that
    // fails.
    if (!morvane::encodeText(utf8, textEncoding(encoding), codePages, bytes)) {
        throw std::invalid_argument(showText(utf8) + " has a character the " +
                                    (encoding == Encoding::Oem ? "OEM" : "ANSI") +
                                    " code page lacks");
    }
    return bytes;
}

std::string decodeText(std::string_view bytes, Encoding encoding, const CodePages& codePages) {
    std::string text = morvane::decodeText(bytes, textEncoding(encoding), codePages);
    const bool utf16 = encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
    // With a five-byte UTF-16 input, the fifth byte is appended as it is after the decoded text.
    if (utf16 && bytes.size() % 2) text += bytes.back();  // a stray byte stays visible
    return text;
}

std::string_view lineEnd(FileFormat::LineEnd end) {
    switch (end) {
        case FileFormat::LineEnd::CrLf:
            return "\r\n";
        case FileFormat::LineEnd::Lf:
            return "\n";
        case FileFormat::LineEnd::Cr:
            return "\r";
    }
    return "";
}

}  // namespace

std::string encodeBlock(const std::vector<PieceText>& lines, const FileFormat& format,
                        const CodePages& codePages) {
    std::string bytes(byteOrderMark(format.encoding));
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const Piece& piece : lines[i]) {
            // Raw pieces are copied byte for byte, so they skip the encoding and its code-page
            // check.
            bytes += piece.raw ? piece.bytes : encodeText(piece.bytes, format.encoding, codePages);
        }
        // Every line but the last gets a line end; the last gets one only with finalLineEnd. Two
        // lines "a" and "b" in CrLf without it give "a\r\nb".
        if (i + 1 < lines.size() || format.finalLineEnd) {
            // The line end is encoded as well, so in UTF-16 "\r\n" becomes four bytes.
            bytes += encodeText(lineEnd(format.lineEnd), format.encoding, codePages);
        }
    }
    return bytes;
}

std::vector<std::string> decodeLines(std::string_view bytes, const FileFormat& format,
                                     const CodePages& codePages) {
    const std::string_view mark = byteOrderMark(format.encoding);
    // The mark is removed only when the bytes start with it, so a file lacking it still decodes.
    if (!mark.empty() && bytes.starts_with(mark)) bytes.remove_prefix(mark.size());
    const std::string text = decodeText(bytes, format.encoding, codePages);
    std::vector<std::string> lines;
    size_t start = 0;
    // Empty text gives no lines, and a final line end adds no empty line after it.
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        // A CR directly followed by LF closes one line; a lone CR or LF closes a line by itself.
        // "a\r\rb\n" gives "a\r", "\r" and "b\n".
        end += (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string describeDifference(std::string_view expected, std::string_view actual,
                               const FileFormat& format, const CodePages& codePages) {
    // Lines keep their ends, so a CrLf file read where Lf was expected shows as a differing line.
    const std::vector<std::string> want = decodeLines(expected, format, codePages);
    const std::vector<std::string> got = decodeLines(actual, format, codePages);
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        if (i < want.size() && i < got.size() && want[i] == got[i]) continue;
        const auto show = [](const std::vector<std::string>& lines, size_t index) {
            return index < lines.size() ? showText(lines[index]) : std::string("(no line)");
        };
        // The first differing line is reported 1-based; a side that ran out of lines shows "(no
        // line)".
        return "line " + std::to_string(i + 1) + ": expected " + show(want, i) + ", found " +
               show(got, i) + " (" + std::to_string(got.size()) + " lines in the file)";
    }
    // Reached only when all decoded lines agree, for example when the bytes differ only in a
    // leading mark; at becomes the first differing index, or the shorter length.
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    const auto byte = [](std::string_view bytes, size_t index) {
        if (index >= bytes.size()) return std::string("(end)");
        static const char* digits = "0123456789ABCDEF";
        const auto value = static_cast<unsigned char>(bytes[index]);
        // Each byte is shown as two uppercase hex digits, so 0xEF reads "EF"; past the end it
        // reads "(end)".
        return std::string{digits[value >> 4], digits[value & 15]};
    };
    return "byte " + std::to_string(at) + ": expected " + byte(expected, at) + ", found " +
           byte(actual, at);
}

}  // namespace morvane::uiscript
