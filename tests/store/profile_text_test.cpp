#include "store/profile_text.h"

#include <gtest/gtest.h>

#include "../support/case_lines.h"
#include "../support/golden.h"
#include "files/code_pages.h"
#include "files/text.h"

namespace morvane {
namespace {

const CodePages& cp1252() {
    static const WesternCodePages codePages;
    return codePages;
}

std::string utf16(std::string_view utf8, bool bigEndian) {
    return (bigEndian ? "\xFE\xFF" : "\xFF\xFE") +
           text::utf16Bytes(text::utf8ToUtf16(utf8), bigEndian);
}

std::optional<std::string> readIn(std::string_view file, std::string_view section,
                                  std::string_view key) {
    return ProfileText(file, cp1252()).read(section, key);
}

// The cases are dialect/reads.cases, one a line; dialect/reads.expected holds what each reads.
TEST(ProfileText, ReadsByTheDialectRules) {
    const std::string results =
        testing::caseResults(testing::golden("reads.cases"), 3, [](const auto& field) {
            const auto value = readIn(field[0], field[1], field[2]);
            return value ? testing::quotedField(*value) : "absent";
        });
    EXPECT_GOLDEN(results, "reads.expected");
}

// Lines longer than the sixteen bytes the store scans at a time, with every kind of line break
// and a NUL, shifted a byte at a time so that each falls at every place of a step; in ANSI and
// in UTF-16, whose code units a read looks at before it decodes a line.
TEST(ProfileText, FindsLinesWhereverTheyFallInTheFile) {
    using namespace std::string_literals;
    const std::string longValue(40, 'x');
    for (size_t shift = 0; shift < 16; ++shift) {
        SCOPED_TRACE(shift);
        const std::string ansi = ";" + std::string(shift, '-') +
                                 "\r\n[First section, a long name]\n"
                                 "first key, a long one=first value, a long one\r"
                                 "cut=before the NUL\0after it\r\n"s
                                 "  [ Second section ]  \r"
                                 "key=" +
                                 longValue + "\n[Third]\r\nlast=1";
        for (const std::string& file : {ansi, utf16(ansi, false), utf16(ansi, true)}) {
            const ProfileText text(file, cp1252());
            EXPECT_EQ(text.read("first section, a long name", "FIRST KEY, A LONG ONE"),
                      "first value, a long one");
            EXPECT_EQ(text.read("First section, a long name", "cut"), "before the NUL");
            EXPECT_EQ(text.read("Second section", "key"), longValue);
            EXPECT_EQ(text.read("Second section", "last"), std::nullopt);
            EXPECT_EQ(text.read("Third", "last"), "1");
            EXPECT_EQ(text.list("First section, a long name"),
                      (std::vector<std::string>{"first key, a long one=first value, a long one",
                                                "cut=before the NUL"}));
        }
    }
}

// A UTF-16 file reads as the same text does in UTF-8, which is read as it is: the dialect's read
// cases in both byte orders.
TEST(ProfileText, Utf16FilesReadAsTheSameTextInUtf8) {
    testing::caseResults(testing::golden("reads.cases"), 3, [](const auto& field) {
        const std::string utf8 = text::cp1252ToUtf8(field[0]);
        const std::string utf8File = "\xEF\xBB\xBF" + utf8;
        const ProfileText inUtf8(utf8File, cp1252());
        for (const bool bigEndian : {false, true}) {
            const std::string file = utf16(utf8, bigEndian);
            const ProfileText inUtf16(file, cp1252());
            EXPECT_EQ(inUtf16.read(field[1], field[2]), inUtf8.read(field[1], field[2]))
                << testing::quotedField(field[0]) << (bigEndian ? " big-endian" : "");
            EXPECT_EQ(inUtf16.list(field[1]), inUtf8.list(field[1]))
                << testing::quotedField(field[0]) << (bigEndian ? " big-endian" : "");
        }
        return std::string();
    });
}

// Code units one of whose bytes is a line break or a bracket are neither: U+5B0A, U+0A5B, U+0D0A
// and U+5B0D, also at the start of a line and of a value.
TEST(ProfileText, Utf16UnitsAreNotTheirBytes) {
    const std::string u5B0A = "\xE5\xAC\x8A", u0A5B = "\xE0\xA9\x9B", u0D0A = "\xE0\xB4\x8A",
                      u5B0D = "\xE5\xAC\x8D";
    const std::string text = "[A]\r\n" + u5B0A + "=1\r\nk" + u0A5B + "=" + u0D0A + "2\r\n" + u5B0D +
                             "[B]\r\nj=3\r\n[B" + u5B0A + "]\r\nj=4\r\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::string file = utf16(text, bigEndian);
        const ProfileText profile(file, cp1252());
        EXPECT_EQ(profile.read("A", u5B0A), "1");
        EXPECT_EQ(profile.read("A", "k" + u0A5B), u0D0A + "2");
        EXPECT_EQ(profile.read("A", "j"), "3");
        EXPECT_EQ(profile.read("B" + u5B0A, "j"), "4");
        EXPECT_EQ(profile.read("B", "j"), std::nullopt);
        EXPECT_EQ(profile.list("a"),
                  (std::vector<std::string>{u5B0A + "=1", "k" + u0A5B + "=" + u0D0A + "2", "j=3"}));
    }
}

TEST(ProfileText, ListsEntriesInFileOrder) {
    const std::string file =
        "[T]\r\nx=1\r\n[S]\r\nk = \"q\" \r\n; note\r\nbare\r\nID3=A=B\r\nj=2\r\n[U]\r\ny=3\r\n";
    EXPECT_EQ(ProfileText(file, cp1252()).list("s"),
              (std::vector<std::string>{"k=q", "ID3=A=B", "j=2"}));
    EXPECT_TRUE(ProfileText(file, cp1252()).list("V").empty());
}

// The cases are dialect/writes.cases, one a line; dialect/writes.expected holds the file after
// each.
TEST(ProfileText, WritesChangeOnlyTheirEntry) {
    const std::string results =
        testing::caseResults(testing::golden("writes.cases"), 4, [](const auto& field) {
            ProfileText text(field[0], cp1252());
            text.write(field[1], field[2], field[3]);
            return testing::quotedField(text.bytes());
        });
    EXPECT_GOLDEN(results, "writes.expected");
}

TEST(ProfileText, SectionNamesWithBracketsRoundTrip) {
    for (const char* name : {"a]b", "x] y", "ab]", "[ab", "Rig [2]"}) {
        ProfileText text("", cp1252());
        text.write(name, "k", "v");
        text.write("other", "k", "w");
        EXPECT_EQ(ProfileText(text.bytes(), cp1252()).read(name, "k"), "v") << name;
    }
}

TEST(ProfileText, KeepsTheFileEncoding) {
    // "ä" and "€" in every encoding, edited with another value holding "é".
    const std::string before = "[S\xC3\xA4]\r\nk=\xE2\x82\xAC\r\n";
    const std::string after = "[S\xC3\xA4]\r\nk=\xE2\x82\xAC\r\nn=\xC3\xA9\r\n";
    struct Case {
        FileEncoding encoding;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {FileEncoding::Ansi, "[S\xE4]\r\nk=\x80\r\n", "[S\xE4]\r\nk=\x80\r\nn=\xE9\r\n"},
        {FileEncoding::Utf8, "\xEF\xBB\xBF" + before, "\xEF\xBB\xBF" + after},
        {FileEncoding::Utf16Le, utf16(before, false), utf16(after, false)},
        {FileEncoding::Utf16Be, utf16(before, true), utf16(after, true)},
    };
    for (const Case& c : cases) {
        ProfileText text(c.before, cp1252());
        EXPECT_EQ(text.encoding(), c.encoding);
        EXPECT_EQ(text.read("S\xC3\x84", "K"), "\xE2\x82\xAC");
        text.write("S\xC3\xA4", "n", "\xC3\xA9");
        EXPECT_EQ(text.bytes(), c.after);
    }
}

TEST(ProfileText, AnAnsiFileBecomesUtf16ForCharactersOutsideTheCodePage) {
    const std::string cyrillic = "\xD0\xA0\xD0\xB8\xD0\xB3";  // Риг
    ProfileText text("; caf\xE9\r\n[S]\r\na=1\r\n", cp1252());
    text.write("S", "title", cyrillic);
    const std::string bytes = text.bytes();
    EXPECT_EQ(bytes, utf16("; caf\xC3\xA9\r\n[S]\r\na=1\r\ntitle=" + cyrillic + "\r\n", false));
    EXPECT_EQ(ProfileText(bytes, cp1252()).read("s", "TITLE"), cyrillic);
}

TEST(ProfileText, KeepsAnOddLastByteOfAUtf16File) {
    const std::string before = utf16("[S]\r\na=1\r\n", false) + "\x41";
    ProfileText text(before, cp1252());
    text.write("S", "a", "2");
    EXPECT_EQ(text.bytes(), utf16("[S]\r\na=2\r\n", false) + "\x41");
}

}  // namespace
}  // namespace morvane
