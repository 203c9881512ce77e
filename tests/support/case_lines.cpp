/*
 * Converts between raw bytes and double-quoted, escaped fields, and turns a fixture of such lines
 * into a baseline text. quotedField writes a field; fieldsOf parses one line back into fields.
 * caseResults walks the fixture line by line and re-quotes each parsed field with quotedField, so
 * the baseline always shows the canonical spelling. It appends what the caller's function makes of
 * the fields. Lines that fail to parse are reported through ADD_FAILURE and kept in the output
 * rather than dropped.
 */
#include "case_lines.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace morvane::testing {
namespace {

// Returns -1 for anything but 0-9, A-F and a-f, which callers treat as a malformed escape.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string quotedField(std::string_view bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\0') {
            out += "\\0";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::optional<std::vector<std::string>> fieldsOf(std::string_view line, std::string& error) {
    std::vector<std::string> fields;
    size_t at = 0;
    const auto fail = [&](const char* why) {
        error = std::string(why) + " at column " + std::to_string(at + 1);
        return std::nullopt;
    };
    // Only spaces may separate fields, in any number, before the first or after the last. Error
    // columns are 1-based at the failing byte.
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        if (line[at] != '"') return fail("text outside quotes");
        std::string& field = fields.emplace_back();
        for (++at; at < line.size() && line[at] != '"'; ++at) {
            if (line[at] != '\\') {
                field += line[at];
                continue;
            }
            if (++at == line.size()) return fail("a backslash at the end");
            switch (line[at]) {
                case 'r':
                    field += '\r';
                    break;
                case 'n':
                    field += '\n';
                    break;
                case 't':
                    field += '\t';
                    break;
                // \0 takes no digits after it, so the field bytes NUL then '1' are written "\01"
                // and read back as NUL then '1' without ambiguity.
                case '0':
                    field += '\0';
                    break;
                case '"':
                case '\\':
                    field += line[at];
                    break;
                case 'x': {
                    const int high = at + 1 < line.size() ? hexDigit(line[at + 1]) : -1;
                    const int low = at + 2 < line.size() ? hexDigit(line[at + 2]) : -1;
                    if (high < 0 || low < 0) return fail("\\x without two hex digits");
                    field += static_cast<char>(high * 16 + low);
                    // Skips the first hex digit here; the loop's ++at skips the second.
                    at += 2;
                    break;
                }
                default:
                    return fail("an unknown escape");
            }
        }
        if (at == line.size()) return fail("no closing quote");
        ++at;
    }
    return fields;
}

std::string caseResults(std::string_view fixture, size_t fields,
                        const std::function<std::string(const std::vector<std::string>&)>& result) {
    std::string out;
    size_t number = 0;
    while (!fixture.empty()) {
        const size_t end = fixture.find('\n');
        const std::string_view line = fixture.substr(0, end);
        // A last line without '\n' gives npos and consumes the rest. Numbering counts skipped
        // lines too, so reported numbers match the fixture. A line ending in CR fails as text
        // outside quotes.
        fixture.remove_prefix(end == std::string_view::npos ? fixture.size() : end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;
        std::string error;
        const auto read = fieldsOf(line, error);
        if (read && read->size() != fields) {
            error = std::to_string(read->size()) + " fields, not " + std::to_string(fields);
        }
        if (!error.empty()) {
            ADD_FAILURE() << "line " << number << " is no case: " << error << ": " << line;
            out += std::string(line) + " -> (not a case)\n";
            continue;
        }
        std::string written;
        for (const std::string& field : *read)
            written += (written.empty() ? "" : " ") + quotedField(field);
        out += written + " -> " + result(*read) + "\n";
    }
    return out;
}

}  // namespace morvane::testing
