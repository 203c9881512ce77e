/*
 * Reads and edits settings text in the INI form held in memory, while keeping the file's encoding.
 * The constructor reads the byte-order mark. UTF-8 text is viewed as it stands, and ANSI text
 * stays raw bytes that are decoded through the code page only where a name or value is compared or
 * returned. UTF-16 text stays as code units until needed, so a read decodes only the wanted
 * section. read and list locate a section (findSection over bytes, findUnitSection over units) and
 * walk its lines until the next header. write decodes all units, edits text_ in place and switches
 * to UTF-16LE when some name or value has no ANSI form; bytes encodes the result back and
 * re-appends a stray odd byte.
 */
#include "store/profile_text.h"

#include "files/text.h"
#include "store/byte_search.h"

namespace morvane {

namespace {

// Only space and tab count as blanks around names and brackets; other whitespace is part of the
// text.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool startsWithNoCase(std::string_view text, std::string_view asciiPrefix) {
    if (text.size() < asciiPrefix.size()) return false;
    for (size_t i = 0; i < asciiPrefix.size(); ++i) {
        char a = text[i], b = asciiPrefix[i];
        // ASCII-only folding by adding 32; bytes outside A–Z compare exactly, so "POOLS" starts
        // "[pools" but "É" never matches "é" here.
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
        if (a != b) return false;
    }
    return true;
}

// The first code unit at or after unit `from` of UTF-16 bytes that is one of the ASCII
// `Needles`, else the count of units: the byte search, taking the bytes that are a unit's low
// byte beside a zero high byte.
template <char... Needles>
size_t findUnit(std::string_view units, size_t from, bool bigEndian) {
    // In little-endian order an ASCII unit's character is the even byte, as in '[' 00; in
    // big-endian order it is the odd byte, as in 00 '['.
    const size_t low = bigEndian ? 1 : 0;
    for (size_t at = 2 * from; at < units.size();) {
        const size_t hit = findByte<Needles...>(units, at);
        if (hit == units.size()) break;
        // A hit at the wrong parity is a high byte; a hit whose partner byte is nonzero belongs to
        // another character, such as U+015B stored as 5B 01.
        if (hit % 2 == low && units[hit ^ 1] == '\0') return hit / 2;
        at = hit + 1;
    }
    // Counted from the even-trimmed units, so a stray odd byte never forms a unit.
    return units.size() / 2;
}

}  // namespace

ProfileText::ProfileText(std::string_view fileBytes, const CodePages& codePage)
    : codePage_(codePage), multiByte_(!codePage.ansiIsSingleByte()) {
    encoding_ = markedEncoding(fileBytes);
    const std::string_view body = fileBytes.substr(byteOrderMark(encoding_).size());
    if (encoding_ == FileEncoding::Utf8) {
        view_ = body;
    } else if (encoding_ != FileEncoding::Ansi) {
        // A read needs the lines up to its section and the section's own: decoding the whole
        // file for them took many times as long as reading it.
        units_ = body.substr(0, body.size() - body.size() % 2);
        unitsPending_ = true;
        bigEndian_ = encoding_ == FileEncoding::Utf16Be;
        if (body.size() % 2 != 0) tail_ = body.substr(body.size() - 1);
    } else {
        // Kept as bytes in every code page, so that lines nobody writes keep every byte, also
        // where decoding and encoding again would change them.
        ansiBytes_ = true;
        view_ = fileBytes;
    }
}

ProfileText::Line ProfileText::lineAt(std::string_view text, size_t start) {
    const size_t size = text.size();
    // A line's content ends at its first CR, LF or NUL; after a NUL the line still runs to its
    // break. For example, "a\0b\r\nc" from 0 gives begin 0, end 1, next 5.
    size_t stop = findByte<'\r', '\n', '\0'>(text, start);
    const size_t end = stop;
    if (stop < size && text[stop] == '\0') stop = findByte<'\r', '\n'>(text, stop);
    size_t next = stop;
    // One CR, one LF or one CRLF counts as one break; "\n\r" ends the line at the LF and leaves an
    // empty line at the CR.
    if (next < size && text[next] == '\r') ++next;
    if (next < size && text[next] == '\n') ++next;
    return {start, end, next};
}

std::optional<std::string_view> ProfileText::headerName(std::string_view line) {
    size_t open = 0;
    while (open < line.size() && isBlank(line[open])) ++open;
    if (open == line.size() || line[open] != '[') return std::nullopt;
    // The name runs to the last "]" on the line and is trimmed, so "  [ Pool ] ; x" gives "Pool".
    const size_t close = line.rfind(']');
    if (close == std::string_view::npos || close < open) return std::nullopt;
    return text::trimBlanks(line.substr(open + 1, close - open - 1));
}

std::optional<ProfileText::Entry> ProfileText::entryOf(std::string_view line) {
    size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    // A line whose first non-blank character is ";" is a comment, and a line with no "=" is not an
    // entry.
    if (first == line.size() || line[first] == ';') return std::nullopt;
    const size_t equals = findByte<'='>(line, first);
    if (equals == line.size()) return std::nullopt;
    // The key is trimmed; the value keeps everything after the first "=" untrimmed, and value
    // trims it on reading, so "a = b" gives key "a" and value " b".
    return Entry{text::trimBlanks(line.substr(first, equals - first)), line.substr(equals + 1)};
}

bool ProfileText::isHeader(std::string_view line) const {
    // A header in the bytes is one in the text too unless its "]" is the second byte of a
    // character.
    if (!headerName(line)) return false;
    return !(ansiBytes_ && multiByte_) || headerName(codePage_.ansiToUtf8(line)).has_value();
}

bool ProfileText::headerMatches(std::string_view line, std::string_view wanted) const {
    if (ansiBytes_ && multiByte_) {
        // The bytes are tested first so that lines which cannot be headers are never decoded; the
        // name is then taken from the decoded line.
        if (!headerName(line)) return false;
        const std::string text = codePage_.ansiToUtf8(line);
        const auto name = headerName(text);
        return name && text::equalsNoCase(*name, wanted);
    }
    const auto name = headerName(line);
    return name && nameMatches(*name, wanted);
}

bool ProfileText::nameMatches(std::string_view stored, std::string_view wanted) const {
    // ASCII names and text that is not ANSI compare as they stand; other ANSI names are decoded
    // first, so a name written in the code page matches its UTF-8 spelling.
    if (!ansiBytes_ || text::isAscii(stored)) return text::equalsNoCase(stored, wanted);
    return text::equalsNoCase(codePage_.ansiToUtf8(stored), wanted);
}

std::optional<size_t> ProfileText::findSection(std::string_view name) const {
    const std::string_view wanted = text::trimBlanks(name);
    // An ASCII name can be rejected from the bytes after "[" alone: no other letter folds to an
    // ASCII one, so a header of that name holds its bytes, then blanks or the "]". Headers are
    // rare among entries, so the scan jumps from "[" to "[".
    const bool quickReject = !wanted.empty() && text::isAscii(wanted);
    const size_t size = view_.size();
    size_t pos = 0;
    while (pos < size) {
        const size_t bracket = findByte<'['>(view_, pos);
        if (bracket == size) break;
        size_t start = bracket;
        while (start > 0 && isBlank(view_[start - 1])) --start;
        // A "[" counts only when nothing but blanks stands before it on its line, so a bracket
        // inside a value is skipped.
        if (start > 0 && view_[start - 1] != '\n' && view_[start - 1] != '\r') {
            pos = bracket + 1;
            continue;
        }
        if (quickReject) {
            size_t first = bracket + 1;
            while (first < size && isBlank(view_[first])) ++first;
            const size_t after = first + wanted.size();
            // The byte after the name must be "]" or a blank, so "pool" rejects "[pools]"; the
            // bound check also rejects a name that runs to the end of the text.
            if (after >= size || (view_[after] != ']' && !isBlank(view_[after])) ||
                !startsWithNoCase(view_.substr(first), wanted)) {
                pos = bracket + 1;
                continue;
            }
        }
        const Line line = lineAt(view_, start);
        if (headerMatches(view_.substr(line.begin, line.end - line.begin), wanted)) {
            // The body starts on the line after the header.
            return line.next;
        }
        pos = line.next;
    }
    return std::nullopt;
}

std::string ProfileText::decoded(std::string_view raw) const {
    return ansiBytes_ ? codePage_.ansiToUtf8(raw) : std::string(raw);
}

std::string ProfileText::value(std::string_view raw) const {
    const std::string full = decoded(raw);
    std::string_view v = text::trimSpace(full);
    // One pair of matching quotes is stripped after trimming: `  "a b" ` gives `a b`, while `"a'`
    // is kept as it is.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return std::string(v);
}

std::optional<std::string_view> ProfileText::sectionBody(std::string_view name,
                                                         std::string& decodedBody) const {
    if (unitsPending_) {
        const auto range = findUnitSection(name);
        if (!range) return std::nullopt;
        // Only the section's own units are decoded; the returned view points into the caller's
        // string, which must outlive it.
        decodedBody = decodeUnits(range->first, range->second);
        return decodedBody;
    }
    const auto body = findSection(name);
    if (!body) return std::nullopt;
    return view_.substr(*body);
}

std::optional<std::string> ProfileText::read(std::string_view section, std::string_view key) const {
    std::string decodedBody;
    const auto body = sectionBody(section, decodedBody);
    if (!body) return std::nullopt;
    const std::string_view wanted = text::trimBlanks(key);
    // Stops at the next header, so the first matching key in this section wins; an entry with
    // nothing after "=" reads as an empty string, not nullopt.
    for (size_t pos = 0; pos < body->size();) {
        const Line line = lineAt(*body, pos);
        const std::string_view content = body->substr(line.begin, line.end - line.begin);
        if (isHeader(content)) break;
        if (const auto entry = entryOf(content); entry && nameMatches(entry->key, wanted)) {
            return value(entry->value);
        }
        pos = line.next;
    }
    return std::nullopt;
}

std::vector<std::string> ProfileText::list(std::string_view section) const {
    std::vector<std::string> lines;
    std::string decodedBody;
    const auto body = sectionBody(section, decodedBody);
    if (!body) return lines;
    for (size_t pos = 0; pos < body->size();) {
        const Line line = lineAt(*body, pos);
        const std::string_view content = body->substr(line.begin, line.end - line.begin);
        if (isHeader(content)) break;
        if (const auto entry = entryOf(content)) {
            // Every entry comes back as "key=value", with the key decoded and the value unquoted;
            // comments and lines without "=" are left out.
            lines.push_back(decoded(entry->key) + "=" + value(entry->value));
        }
        pos = line.next;
    }
    return lines;
}

char16_t ProfileText::unitAt(size_t index) const {
    const auto first = static_cast<unsigned char>(units_[2 * index]);
    const auto second = static_cast<unsigned char>(units_[2 * index + 1]);
    // Two bytes make one unit, with their order set by the file's mark.
    return static_cast<char16_t>(bigEndian_ ? first << 8 | second : second << 8 | first);
}

ProfileText::UnitLine ProfileText::unitLineAt(size_t start) const {
    const size_t count = units_.size() / 2;
    const size_t stop = findUnit<'\r', '\n'>(units_, start, bigEndian_);
    size_t end = start;
    while (end < stop && unitAt(end) != 0) ++end;
    size_t next = stop;
    if (next < count && unitAt(next) == '\r') ++next;
    if (next < count && unitAt(next) == '\n') ++next;
    return {start, end, next};
}

std::string ProfileText::decodeUnits(size_t begin, size_t end) const {
    return text::utf16ToUtf8(
        text::utf16Units(units_.substr(2 * begin, 2 * (end - begin)), bigEndian_));
}

// findSection in the code units, header lines decoded one at a time; then on to the next header,
// where the body ends. Code units and UTF-8 bytes below 0x80 are the same characters, and no
// other unit or byte is one of them, so lines, blanks and brackets are where they are in the
// decoded text.
std::optional<std::pair<size_t, size_t>> ProfileText::findUnitSection(std::string_view name) const {
    const std::string_view wanted = text::trimBlanks(name);
    const bool quickReject = !wanted.empty() && text::isAscii(wanted);
    const auto blank = [this](size_t index) {
        const char16_t unit = unitAt(index);
        return unit == ' ' || unit == '\t';
    };
    const auto namedAt = [&](size_t first) {
        for (size_t i = 0; i < wanted.size(); ++i) {
            char16_t a = unitAt(first + i);
            char b = wanted[i];
            if (a >= 'A' && a <= 'Z') a = static_cast<char16_t>(a + 32);
            if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
            if (a != static_cast<unsigned char>(b)) return false;
        }
        return true;
    };
    const size_t count = units_.size() / 2;
    std::optional<size_t> body;
    size_t pos = 0;
    while (pos < count) {
        const size_t bracket = findUnit<'['>(units_, pos, bigEndian_);
        if (bracket == count) break;
        size_t start = bracket;
        while (start > 0 && blank(start - 1)) --start;
        if (start > 0 && unitAt(start - 1) != '\n' && unitAt(start - 1) != '\r') {
            pos = bracket + 1;
            continue;
        }
        // The quick reject applies only while searching; once the section is found, any header,
        // whatever its name, ends the body.
        if (!body && quickReject) {
            size_t first = bracket + 1;
            while (first < count && blank(first)) ++first;
            const size_t after = first + wanted.size();
            if (after >= count || (unitAt(after) != ']' && !blank(after)) || !namedAt(first)) {
                pos = bracket + 1;
                continue;
            }
        }
        const UnitLine line = unitLineAt(start);
        // Only the candidate header line is decoded, never the entries that the scan skips over.
        const std::string content = decodeUnits(line.begin, line.end);
        if (!body) {
            if (headerMatches(content, wanted)) body = line.next;
        } else if (isHeader(content)) {
            // Unit range of the body: from the line after the header up to the start of the next
            // header's line.
            return std::pair{*body, line.begin};
        }
        pos = line.next;
    }
    if (!body) return std::nullopt;
    // With no later header the section runs to the last unit.
    return std::pair{*body, count};
}

void ProfileText::decodeAllUnits() {
    if (!unitsPending_) return;
    // Decoded once for the whole file; after this, view_ points into text_, and later reads use
    // the byte search.
    text_ = text::utf16ToUtf8(text::utf16Units(units_, bigEndian_));
    view_ = text_;
    unitsPending_ = false;
}

bool ProfileText::encode(std::string_view utf8, std::string& out) const {
    if (!ansiBytes_) {
        // UTF-8 and decoded UTF-16 are both held as UTF-8, so nothing needs converting.
        out = utf8;
        return true;
    }
    // False when the code page cannot represent the text, which makes write switch the whole file
    // to UTF-16.
    return codePage_.utf8ToAnsi(utf8, out);
}

void ProfileText::switchToUnicode() {
    if (ansiBytes_) {
        // Line by line: a cut double-byte character must not take the line break with it.
        std::string decoded;
        for (size_t pos = 0; pos < view_.size();) {
            const size_t stop = findByte<'\r', '\n'>(view_, pos);
            decoded += codePage_.ansiToUtf8(view_.substr(pos, stop - pos));
            size_t next = stop;
            while (next < view_.size() && (view_[next] == '\r' || view_[next] == '\n')) ++next;
            // Line breaks are copied as they are, so the line structure is unchanged.
            decoded += view_.substr(stop, next - stop);
            pos = next;
        }
        text_ = std::move(decoded);
    }
    // For text that is not ANSI, text_ already holds the content, since write copies it there
    // before calling this; only the encoding changes.
    view_ = text_;
    ansiBytes_ = false;
    encoding_ = FileEncoding::Utf16Le;
}

void ProfileText::write(std::string_view section, std::string_view key, std::string_view value) {
    decodeAllUnits();
    // Copies the content into text_ unless view_ already points there, so edits no longer touch
    // the caller's bytes.
    if (view_.data() != text_.data()) text_ = view_;
    view_ = text_;
    // Names are stored trimmed, as they are matched, so writing twice changes nothing more.
    section = text::trimBlanks(section);
    key = text::trimBlanks(key);
    std::string rawSection, rawKey, rawValue;
    // If any one of the three pieces cannot be encoded, the whole file becomes UTF-16, and all
    // three are written as the UTF-8 they arrived as.
    if (!encode(section, rawSection) || !encode(key, rawKey) || !encode(value, rawValue)) {
        switchToUnicode();
        rawSection = section, rawKey = key, rawValue = value;
    }
    const auto endLastLine = [this] {
        if (!text_.empty() && text_.back() != '\n' && text_.back() != '\r') text_ += "\r\n";
    };

    const auto body = findSection(section);
    if (!body) {
        endLastLine();
        // A missing section is appended at the end, with its one entry and CRLF breaks.
        text_ += "[" + rawSection + "]\r\n" + rawKey + "=" + rawValue + "\r\n";
        view_ = text_;
        return;
    }
    size_t insertAt = *body;
    for (size_t pos = insertAt; pos < view_.size();) {
        const Line line = lineAt(view_, pos);
        const std::string_view content = view_.substr(line.begin, line.end - line.begin);
        if (isHeader(content)) break;
        if (const auto entry = entryOf(content)) {
            if (nameMatches(entry->key, key)) {
                // The stored spelling of the key is kept and only the value is replaced: "Rig =
                // old" written with key "rig" becomes "Rig=new".
                const std::string replacement = std::string(entry->key) + "=" + rawValue;
                // The line's text ends at a NUL; what follows it on the line goes with it.
                size_t stop = line.next;
                // Steps back over the line break only, so the break stays and any text after a NUL
                // on the line is replaced as well.
                while (stop > line.begin && (text_[stop - 1] == '\n' || text_[stop - 1] == '\r')) {
                    --stop;
                }
                text_.replace(line.begin, stop - line.begin, replacement);
                view_ = text_;
                return;
            }
            // Moves past each entry, so a new key lands after the section's last entry, before any
            // trailing comments or blank lines.
            insertAt = line.next;
        }
        pos = line.next;
    }
    if (insertAt == text_.size()) {
        // The body ends the text, and its last line may lack a break: "[a]\r\nx=1" gets "\r\n"
        // before "y=2\r\n" goes in.
        endLastLine();
        insertAt = text_.size();
    }
    text_.insert(insertAt, rawKey + "=" + rawValue + "\r\n");
    view_ = text_;
}

std::string ProfileText::bytes() {
    decodeAllUnits();
    // ANSI text is saved as the bytes it holds, so lines that were not written keep every original
    // byte.
    if (encoding_ == FileEncoding::Ansi) return std::string(view_);
    std::string bytes;
    encodeTextFile(view_, encoding_, codePage_, bytes);  // cannot fail with a byte-order mark
    // The odd trailing byte of a UTF-16 file goes back after the encoded text.
    return bytes + tail_;
}

}  // namespace morvane
