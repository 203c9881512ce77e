/*
 * Tests the uiscript file format. encodeBlock turns scenario lines into bytes according to the
 * encoding, the line end and the final line end. decodeLines splits bytes back into lines that
 * keep their own ends. describeDifference names where the expected and found bytes part.
 */
#include "tools/uiscript/file_format.h"

#include <gtest/gtest.h>

#include "files/code_pages.h"

namespace morvane::uiscript {
namespace {

// Wraps each line as a single piece flagged false; the cases with pieces flagged true show those
// bytes written out unchanged, even a lone NUL in UTF-16.
std::vector<PieceText> plain(std::vector<std::string> lines) {
    std::vector<PieceText> block;
    for (std::string& line : lines) block.push_back({{false, std::move(line)}});
    return block;
}

// Defaults to CRLF line ends with a final line end, so most cases name only an encoding.
FileFormat format(FileFormat::Encoding encoding,
                  FileFormat::LineEnd end = FileFormat::LineEnd::CrLf, bool final = true) {
    FileFormat f;
    f.encoding = encoding;
    f.lineEnd = end;
    f.finalLineEnd = final;
    return f;
}

using E = FileFormat::Encoding;
using L = FileFormat::LineEnd;

// With the final line end on, every line ends with the line end, an empty one too: {"a", ""} under
// CR gives a\r\r, and no lines under UTF-8 with BOM give only the BOM.
TEST(FileFormat, BlocksAsBytes) {
    const struct {
        std::vector<PieceText> lines;
        FileFormat format;
        std::string bytes;
    } cases[] = {
        {plain({"[S]", "K=é"}), format(E::Ansi), "[S]\r\nK=\xE9\r\n"},
        {plain({"C:\\Minería", "║"}), format(E::Oem),
         "C:\\Miner\xA1"
         "a\r\n\xBA\r\n"},
        {plain({"a", "b"}), format(E::Ansi, L::Lf, false), "a\nb"},
        {plain({"a", ""}), format(E::Ansi, L::Cr), "a\r\r"},
        {plain({}), format(E::Utf8Bom), "\xEF\xBB\xBF"},
        {plain({""}), format(E::Utf8), "\r\n"},
        {plain({"é"}), format(E::Utf8, L::Lf), "\xC3\xA9\n"},
        {plain({"aé"}), format(E::Utf16Le, L::Lf),
         std::string("\xFF\xFE"
                     "a\0\xE9\0\n\0",
                     8)},
        {plain({"\xF0\x9F\x98\x80"}), format(E::Utf16Be, L::Lf, false),
         std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6)},
        {{{{false, "a"}, {true, std::string(1, '\0')}}},
         format(E::Utf16Le, L::Lf, false),
         std::string("\xFF\xFE"
                     "a\0\0",
                     5)},
        {{{{true, "\xE9"}}}, format(E::Utf8, L::Lf, false), "\xE9"},
    };
    const WesternCodePages codePages;
    for (const auto& c : cases) {
        EXPECT_EQ(encodeBlock(c.lines, c.format, codePages), c.bytes) << showText(c.bytes);
    }
    // Characters missing from the Western ANSI or OEM page make encoding throw.
    EXPECT_THROW(encodeBlock(plain({"Риг"}), format(E::Ansi), codePages), std::invalid_argument);
    EXPECT_THROW(encodeBlock(plain({"€"}), format(E::Oem), codePages), std::invalid_argument);
}

TEST(FileFormat, LinesKeepTheirEnds) {
    const WesternCodePages codePages;
    // Each line keeps the exact end it had, and a last line without one stays bare, so a check can
    // compare line ends too.
    EXPECT_EQ(decodeLines("a\r\nb\nc\rd", format(E::Ansi), codePages),
              (std::vector<std::string>{"a\r\n", "b\n", "c\r", "d"}));
    EXPECT_EQ(decodeLines("\x82t\xE9\r\n", format(E::Oem), codePages),
              (std::vector<std::string>{"étΘ\r\n"}));
    // The BOM is dropped only when the format says UTF-8 with BOM; under plain UTF-8 the same
    // bytes stay part of the first line.
    EXPECT_EQ(decodeLines("\xEF\xBB\xBFx\n", format(E::Utf8Bom), codePages),
              (std::vector<std::string>{"x\n"}));
    EXPECT_EQ(decodeLines("\xEF\xBB\xBFx", format(E::Utf8), codePages),
              (std::vector<std::string>{"\xEF\xBB\xBFx"}));
    EXPECT_EQ(decodeLines(std::string("\xFF\xFEx\0\r\0\n\0", 8), format(E::Utf16Le), codePages),
              (std::vector<std::string>{"x\r\n"}));
}

TEST(FileFormat, DifferenceNamesTheFirstLineOrByte) {
    const WesternCodePages codePages;
    const FileFormat f = format(E::Ansi);
    // Lines are compared first: the first differing line is quoted both ways with the found file's
    // line count, and a missing expected line reads (no line).
    EXPECT_EQ(describeDifference("a\r\nb\r\n", "a\r\nb\n", f, codePages),
              R"(line 2: expected "b\r\n", found "b\n" (2 lines in the file))");
    EXPECT_EQ(describeDifference("a\r\n", "a\r\nb", f, codePages),
              R"(line 2: expected (no line), found "b" (2 lines in the file))");
    // Both texts decode to the same line x here, so the report falls back to the first differing
    // byte, index 0, with both bytes in hex.
    EXPECT_EQ(describeDifference("\xEF\xBB\xBFx", "x", format(E::Utf8Bom), codePages),
              "byte 0: expected EF, found 78");
}

}  // namespace
}  // namespace morvane::uiscript
