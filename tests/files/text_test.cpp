/*
 * Tests of the text helpers: case-insensitive comparison that folds letters beyond ASCII,
 * Windows-1252 and UTF-16 round trips, trimming, and the ASCII check.
 */
#include "files/text.h"

#include <gtest/gtest.h>

namespace morvane::text {
namespace {

TEST(Text, LetterCaseIsIgnoredBeyondAscii) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Folding covers accented Latin and Cyrillic letters, but an accented letter never equals its
    // plain ASCII letter, and any difference in spaces or length makes the texts unequal.
    const Case cases[] = {
        {"Pool URL", "Pool Url", true},
        {"\xC3\x84pfel", "\xC3\xA4PFEL", true},                          // Äpfel / äPFEL
        {"\xD0\xA0\xD0\xB8\xD0\xB3", "\xD1\x80\xD0\x98\xD0\x93", true},  // Риг / рИГ
        {"\xD0\x81", "\xD1\x91", true},                                  // Ё / ё
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x82\xC3\x93"
         "D\xC5\xB9",
         true},  // Łódź / łÓDŹ
        {"Rig1", "Rig 1", false},
        {"a", "", false},
        {"\xC3\x84", "A", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equalsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

TEST(Text, Windows1252RoundTripsEveryByte) {
    std::string all;
    // Bytes 1 to 255 go to UTF-8 and back unchanged.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_NE(utf8.find("\xE2\x82\xAC"), std::string::npos);  // 0x80 is the euro sign
    std::string back;
    ASSERT_TRUE(utf8ToCp1252(utf8, back));
    EXPECT_EQ(back, all);
    EXPECT_FALSE(utf8ToCp1252("\xD0\xA0", back));  // Cyrillic has no place in 1252
}

TEST(Text, Utf16KeepsUnpairedSurrogates) {
    // D83D DE00 form a pair, while D800 and DC00 stand alone; the lone ones must come back as they
    // were.
    const std::u16string units = {u'a', 0xD83D, 0xDE00, 0xD800, u'b', 0xDC00};
    EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(units)), units);
}

TEST(Text, Trimming) {
    // trimBlanks strips spaces and tabs only. trimSpace also strips \v, \f and the no-break space
    // (C2 A0), but keeps other multibyte letters.
    EXPECT_EQ(trimBlanks(" \t a b \t"), "a b");
    EXPECT_EQ(trimBlanks(" \t "), "");
    EXPECT_EQ(trimSpace("\v\f \xC2\xA0x y\xC2\xA0 \t"), "x y");
    EXPECT_EQ(trimSpace("\xC3\xA4"), "\xC3\xA4");
}

// A byte of 0x80 or above anywhere, within the eight-byte words or in the tail after them.
TEST(Text, AsciiIsTextWithoutAHighByteAnywhere) {
    const std::string plain = "start \"Rig-1\" /min miner.exe -o pool";
    EXPECT_TRUE(isAscii(""));
    EXPECT_TRUE(isAscii(plain));
    // The text is 36 bytes: four eight-byte words and a four-byte tail. Setting 0x80 at each
    // position tests every word and the tail. Cutting the text just after an \xFF puts the high
    // byte last, across lengths 1 to 36.
    for (size_t at = 0; at < plain.size(); ++at) {
        std::string high = plain;
        high[at] = '\x80';
        EXPECT_FALSE(isAscii(high)) << at;
        high[at] = '\xFF';
        EXPECT_FALSE(isAscii(high.substr(0, at + 1))) << at;
    }
}

}  // namespace
}  // namespace morvane::text
