/*
 * Converts and compares text between UTF-8, UTF-16 and Windows-1252, with decodeUtf8 as the one
 * reader of UTF-8 that the UTF-16 conversion, the Windows-1252 encoder, case-blind comparison and
 * white-space trimming all step through. A bad byte is never fatal: it becomes U+FFFD and the
 * position moves on by one byte, so every loop that calls decodeUtf8 ends. No function keeps state
 * between calls, and the conversion table is constant.
 */
#include "files/text.h"

#include <cstdint>
#include <cstring>

namespace morvane::text {

namespace {

// What decodeUtf8 returns for a byte it cannot take; no Windows-1252 byte matches it, so
// utf8ToCp1252 fails on it.
constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 0x80..0x9F; zero marks the bytes the code page leaves undefined.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

bool isSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x1A || c == 0x85 || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// Start of the code point that ends just before `end`.
size_t previousStart(std::string_view s, size_t end) {
    // Requires end > 0. Steps back over at most three continuation bytes, the most a sequence has,
    // then decodes forward to check that the sequence ends exactly at end: for "a" C3 A9 with end
    // 3, start moves 2 to 1 and decoding from 1 stops at 3. For "a" A9 with end 2, decoding from 0
    // stops at 1, so the stray byte 1 is its own code point.
    size_t start = end - 1;
    for (int i = 0; i < 3 && start > 0 && isContinuation(static_cast<unsigned char>(s[start]));
         ++i) {
        --start;
    }
    size_t probe = start;
    decodeUtf8(s, probe);
    return probe == end ? start : end - 1;
}

}  // namespace

char32_t decodeUtf8(std::string_view s, size_t& pos) {
    // Requires pos < s.size(), since s[pos] is read unchecked. ASCII returns as it is, one byte.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    // The lead byte gives the length and its payload bits; 0xC0, 0xC1 and 0xF5..0xFF are never
    // leads, and minimum rejects the overlong forms left, e.g. E0 80 80 folds to 0, below 0x800.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, c = b0 & 0x1F, minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, c = b0 & 0x0F, minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, c = b0 & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // A sequence cut off by the end costs one byte, so the next call starts after the lead.
    if (pos + length > s.size()) {
        ++pos;
        return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC, which
    // passes the minimum 0x800 and moves pos by 3.
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if (!isContinuation(b)) {
            ++pos;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Values above 0x10FFFF, such as F4 90 80 80 giving 0x110000, are refused; surrogates
    // D800..DFFF are not checked and come out as themselves.
    if (c < minimum || c > 0x10FFFF) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 4);
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A high surrogate followed by a low one joins into one code point: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner is encoded
        // alone, as three bytes.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        const char32_t c = decodeUtf8(s, pos);
        // The reverse split: 0x1F600 - 0x10000 = 0xF600 gives 0xD800 + 0x3D and 0xDC00 + 0x200.
        // Lone surrogates and U+FFFD stay one unit.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::u16string utf16Units(std::string_view bytes, bool bigEndian) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        // bigEndian swaps which byte of each pair is the low one: bytes 12 34 give 0x3412
        // little-endian, 0x1234 big-endian.
        const auto lo = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        units[i] = static_cast<char16_t>(lo | (hi << 8));
    }
    return units;
}

std::string utf16Bytes(std::u16string_view units, bool bigEndian) {
    std::string out(units.size() * 2, '\0');
    for (size_t i = 0; i < units.size(); ++i) {
        out[2 * i + (bigEndian ? 1 : 0)] = static_cast<char>(units[i] & 0xFF);
        out[2 * i + (bigEndian ? 0 : 1)] = static_cast<char>(units[i] >> 8);
    }
    return out;
}

std::string cp1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        // Plain ASCII runs are copied eight bytes at a time.
        size_t run = i;
        // The word has a high bit set when any of its eight bytes is 0x80 or above; memcpy reads
        // it without an alignment requirement.
        while (run + 8 <= s.size()) {
            uint64_t word;
            std::memcpy(&word, s.data() + run, 8);
            if (word & 0x8080808080808080ULL) break;
            run += 8;
        }
        while (run < s.size() && static_cast<unsigned char>(s[run]) < 0x80) ++run;
        out.append(s.data() + i, run - i);
        i = run;
        if (i == s.size()) break;
        const auto b = static_cast<unsigned char>(s[i++]);
        char32_t c = b;
        // Only defined bytes of 0x80..0x9F take a table value, so 0x80 becomes U+20AC (E2 82 AC);
        // every other byte keeps its value as its code point, so 0xE9 gives U+00E9 (C3 A9).
        if (b < 0xA0 && kCp1252High[b - 0x80] != 0) c = kCp1252High[b - 0x80];
        appendUtf8(out, c);
    }
    return out;
}

bool utf8ToCp1252(std::string_view s, std::string& out) {
    // On false, out keeps the bytes converted before the character that had none.
    out.clear();
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        const auto b = static_cast<unsigned char>(s[pos]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++pos;
            continue;
        }
        const char32_t c = decodeUtf8(s, pos);
        if (c >= 0xA0 && c <= 0xFF) {
            out += static_cast<char>(c);
            continue;
        }
        // An undefined byte's code point comes back as that byte, so cp1252ToUtf8's output
        // round-trips; a code point 0x80..0x9F whose byte is defined, such as U+0080, finds no
        // match below.
        if (c >= 0x80 && c < 0xA0 && kCp1252High[c - 0x80] == 0) {
            out += static_cast<char>(c);
            continue;
        }
        bool found = false;
        // A linear search whose index is the byte's offset from 0x80: U+20AC at index 0 gives
        // 0x80. A character found nowhere fails the whole conversion.
        for (int i = 0; i < 32; ++i) {
            if (kCp1252High[i] != 0 && kCp1252High[i] == c) {
                out += static_cast<char>(0x80 + i);
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

char32_t foldCase(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177) ||
        (c >= 0x1DE && c <= 0x1EF) || (c >= 0x1F8 && c <= 0x21F) || (c >= 0x222 && c <= 0x233) ||
        (c >= 0x3D8 && c <= 0x3EF) || (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) ||
        (c >= 0x4D0 && c <= 0x52F) || (c >= 0x1E00 && c <= 0x1E95) ||
        (c >= 0x1EA0 && c <= 0x1EFF)) {
        // Here capitals sit on even code points with the lower form next: 0x100 gives 0x101, and
        // 0x101 stays.
        return (c % 2 == 0) ? c + 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E) || (c >= 0x1CD && c <= 0x1DC) ||
        (c >= 0x4C1 && c <= 0x4CE)) {
        // Here the pairs start on odd code points: 0x139 gives 0x13A, and 0x13A stays.
        return (c % 2 == 1) ? c + 1 : c;
    }
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c == 0x4C0) return 0x4CF;
    if (c >= 0x531 && c <= 0x556) return c + 48;
    if (c >= 0x2160 && c <= 0x216F) return c + 16;
    if (c >= 0x24B6 && c <= 0x24CF) return c + 26;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
    return c;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    // Separate positions, since equal letters can take different byte counts on each side. Two
    // ASCII bytes are compared without decoding; otherwise each side decodes one code point, e.g.
    // C3 89 and C3 A9 give 0xC9 and 0xE9, which fold equal.
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        if (ca < 0x80 && cb < 0x80) {
            if (foldCase(ca) != foldCase(cb)) return false;
            ++i, ++j;
            continue;
        }
        if (foldCase(decodeUtf8(a, i)) != foldCase(decodeUtf8(b, j))) return false;
    }
    // Both texts must be used up: "ab" against "abc" leaves j short, so the result is false.
    return i == a.size() && j == b.size();
}

std::string_view trimBlanks(std::string_view s) {
    // Plain loops: find_first_not_of asks memchr about each character, which the settings
    // file's reads do for every name they pass, and msvcrt's memchr is slow under Wine.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t first = 0;
    while (first < s.size() && blank(s[first])) ++first;
    size_t last = s.size();
    while (last > first && blank(s[last - 1])) --last;
    return s.substr(first, last - first);
}

std::string_view trimSpace(std::string_view s) {
    size_t begin = 0;
    while (begin < s.size()) {
        size_t next = begin;
        if (!isSpace(decodeUtf8(s, next))) break;
        begin = next;
    }
    // Each step back finds where the last code point starts with previousStart and decodes it
    // again, so a three-byte space like U+3000 goes whole; end > begin keeps the scans from
    // crossing, so all-space text gives an empty view.
    size_t end = s.size();
    while (end > begin) {
        const size_t start = previousStart(s, end);
        size_t probe = start;
        if (!isSpace(decodeUtf8(s, probe))) break;
        end = start;
    }
    return s.substr(begin, end - begin);
}

bool isAscii(std::string_view s) {
    // Eight bytes at a time: a script's or a settings file's text is mostly ASCII, and long.
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < s.size(); ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    }
    return true;
}

}  // namespace morvane::text
