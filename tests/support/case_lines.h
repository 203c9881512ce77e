#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::testing {

// Fixtures of cases, one a line, each field in double quotes: `"[S]\r\nk=1\r\n" "S" "k"`. In a
// field, `"` and `\` and every byte that is not printable ASCII are escapes (`\r`, `\n`, `\t`,
// `\0`, `\"`, `\\`, `\xHH`), so a line shows each byte of a file, line ends included. Empty lines
// and lines starting with `#` are not cases.

// `bytes` as such a field, quotes included.
std::string quotedField(std::string_view bytes);

// The fields of one case line; nothing, and `error` says why, for a line that is not one.
std::optional<std::vector<std::string>> fieldsOf(std::string_view line, std::string& error);

// Each case of `fixture` as a line of its `fields` fields, written anew from what was read, then
// " -> " and what `result` makes of them: the baseline a fixture is compared by. A line that is
// no case of `fields` fields fails the test and is written as it is with " -> (not a case)".
std::string caseResults(std::string_view fixture, size_t fields,
                        const std::function<std::string(const std::vector<std::string>&)>& result);

}  // namespace morvane::testing
