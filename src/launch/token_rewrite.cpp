/*
 * Reads a token file, rewrites its lines by the token configuration's rules and turns the result
 * back into bytes for the same file. readTokenFile decodes the file and refuses one whose bytes
 * would not survive being re-encoded. rewriteTokenLines then changes only candidate lines whose
 * key part equals a rule's search string. tokenFileBytes encodes the lines in the encoding that
 * was read. anyLineMatches runs the same key comparison without building the new lines.
 */
#include "launch/token_rewrite.h"

#include <optional>
#include <stdexcept>

#include "files/text.h"
#include "files/text_file.h"

namespace morvane::launch {

namespace {

// Only wraps the path for error messages; quotes inside the path are not escaped.
std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// Both UTF-16 byte orders get the same name in messages; the empty string is returned only for a
// value outside the enumeration.
const char* encodingName(FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::Ansi:
            return "ANSI";
        case FileEncoding::Utf8:
            return "UTF-8";
        case FileEncoding::Utf16Le:
        case FileEncoding::Utf16Be:
            return "UTF-16";
    }
    return "";
}

// A candidate line's key part: up to and including its first "=", empty without one; nothing for
// a line that is no candidate (shorter than two characters, or holding ";").
std::optional<std::string> keyPart(const std::string& line) {
    if (line.size() < 2 || line.find(';') != std::string::npos) return std::nullopt;
    const size_t equals = line.find('=');
    // For example, "Wallet=abc" gives the key "Wallet=", and "Wallet" gives "", which no rule can
    // match.
    return equals == std::string::npos ? "" : line.substr(0, equals + 1);
}

}  // namespace

bool anyLineMatches(const std::vector<std::string>& lines, const std::vector<TokenRule>& rules) {
    for (const std::string& line : lines) {
        const auto key = keyPart(line);
        if (!key) continue;
        for (const TokenRule& rule : rules) {
            // Stops at the first match. Skipping empty search strings keeps an empty key, a line
            // without "=", from ever counting.
            if (!rule.search.empty() && rule.search == *key) return true;
        }
    }
    return false;
}

std::vector<std::string> rewriteTokenLines(const std::vector<std::string>& lines,
                                           const std::vector<TokenRule>& rules) {
    std::vector<std::string> result;
    result.reserve(lines.size());
    for (const std::string& line : lines) {
        std::optional<std::string> key = keyPart(line);
        if (!key) {
            result.push_back(line);
            continue;
        }
        std::string working = std::move(*key);
        bool matched = false;
        for (const TokenRule& rule : rules) {
            if (rule.search.empty() || rule.search != working) continue;
            // Later rules compare against this new text. With rules ("A=", "1") and ("A=", "2"),
            // the line "A=0" becomes "A=1", which no longer equals "A=", so the second rule is
            // skipped. A later rule matches again only if the earlier value was empty.
            working = rule.search + rule.value;
            matched = true;
        }
        // An unmatched candidate keeps its full original text, not just its key part.
        result.push_back(matched ? std::move(working) : line);
    }
    return result;
}

TokenFile readTokenFile(const FileSystem& files, const CodePages& codePages,
                        const std::string& path) {
    if (path.empty()) {
        throw std::runtime_error(
            "Cannot open the token file: the run page's \"Token File Location\" is empty.");
    }
    std::string bytes;
    switch (files.readFile(path, bytes)) {
        case FileSystem::ReadResult::Ok:
            break;
        case FileSystem::ReadResult::Absent:
            throw std::runtime_error("Cannot open the token file " + quoted(path) +
                                     ": there is no such file.");
        case FileSystem::ReadResult::Busy:
            throw std::runtime_error("Cannot open the token file " + quoted(path) +
                                     ": another program is using it.");
        case FileSystem::ReadResult::Unreadable:
            throw std::runtime_error("Cannot open the token file " + quoted(path) +
                                     ": it cannot be read.");
    }
    DecodedText decoded = decodeTextFile(bytes, codePages);
    // A NUL byte in text that decoded as ANSI means the file has no mark but is not ANSI text, so
    // writing it back would corrupt it.
    if (decoded.encoding == FileEncoding::Ansi && bytes.find('\0') != std::string::npos) {
        throw std::runtime_error(
            "The token file " + quoted(path) +
            " holds a NUL byte and has no byte-order mark, so it is no ANSI text file (perhaps "
            "UTF-16 without a mark); it was not rewritten.");
    }
    std::string again;
    // The re-encoded text must equal the original bytes exactly. Otherwise writing the file back
    // would also change lines that no rule touched.
    if (!encodeTextFile(decoded.text, decoded.encoding, codePages, again) || again != bytes) {
        throw std::runtime_error("The token file " + quoted(path) + " is not valid " +
                                 encodingName(decoded.encoding) + " text; it was not rewritten.");
    }
    return {decoded.encoding, splitLines(decoded.text)};
}

std::string tokenFileBytes(const CodePages& codePages, const std::string& path,
                           const std::vector<std::string>& lines, FileEncoding encoding) {
    if (path.empty()) {
        throw std::runtime_error(
            "Cannot write the token file: its token configuration stores no \"Token File "
            "Location\".");
    }
    const std::string text = joinLines(lines, false);
    std::string bytes;
    if (!encodeTextFile(text, encoding, codePages, bytes)) {
        std::string lacking;
        // Finds the first code point the ANSI code page lacks by converting one UTF-8 character at
        // a time. bytes only serves as scratch output here because the function throws afterwards.
        for (size_t pos = 0; pos < text.size() && lacking.empty();) {
            const size_t start = pos;
            text::decodeUtf8(text, pos);
            const std::string one = text.substr(start, pos - start);
            if (!codePages.utf8ToAnsi(one, bytes)) lacking = one;
        }
        throw std::runtime_error("The token file " + quoted(path) +
                                 " is in the ANSI code page, which has no \"" + lacking +
                                 "\" for its new text; it was left as it was.");
    }
    return bytes;
}

}  // namespace morvane::launch
