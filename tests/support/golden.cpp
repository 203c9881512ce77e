/*
 * Compares test output with golden files and shows any difference as a line diff. lineDiff splits
 * both texts into lines that keep their ends and fills a table of longest common runs from the
 * ends. It walks that table into same, removed and added steps, then prints the changes with up to
 * three steps of context as numbered hunks. matchesFile either compares the file's bytes or, when
 * updating, writes them, remembering for the whole process what each file was given.
 */
#include "golden.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <vector>

namespace morvane::testing {
namespace {

// Steps kept before and after each change.
constexpr size_t kContext = 3;

// Each line with its line end; a last line without one ends the text.
std::vector<std::string_view> linesOf(std::string_view text) {
    // The lines are views into `text`, so they live only as long as the caller's string; "a\nb"
    // gives "a\n" and "b", and an empty text gives no lines.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

std::string shown(std::string_view line) {
    std::string out;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // Backslashes stay as they are: the scripts are full of Windows paths.
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Five bytes hold "\x", two hex digits and the terminating null; 0xA1 becomes "\xA1".
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

enum class Op { Same, Removed, Added };

std::string readAll(const std::filesystem::path& file, bool& found) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives found false and an empty string.
    found = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string lineDiff(std::string_view golden, std::string_view actual) {
    const auto a = linesOf(golden);
    const auto b = linesOf(actual);
    // common[i][j]: the longest common run of lines of a[i...] and b[j...].
    std::vector<std::vector<size_t>> common(a.size() + 1, std::vector<size_t>(b.size() + 1));
    // Filled from the ends, so common[i + 1][..] and common[..][j + 1] are set before
    // common[i][j]; the extra last row and column stay 0. Time and memory grow as the product of
    // the two line counts.
    for (size_t i = a.size(); i-- > 0;) {
        for (size_t j = b.size(); j-- > 0;) {
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    struct Step {
        Op op;
        size_t aLine;  // the line number in each text where this step stands
        size_t bLine;
        std::string_view text;
    };
    std::vector<Step> steps;
    for (size_t i = 0, j = 0; i < a.size() || j < b.size();) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            steps.push_back({Op::Same, i, j, a[i]});
            ++i, ++j;
        } else if (j == b.size() || (i < a.size() && common[i + 1][j] >= common[i][j + 1])) {
            steps.push_back({Op::Removed, i, j, a[i]});
            ++i;
        } else {
            steps.push_back({Op::Added, i, j, b[j]});
            ++j;
        }
    }

    // Keep the changes and their context; each stretch of kept steps is a hunk.
    std::vector<bool> keep(steps.size());
    // Windows that overlap or touch join, so two changes whose steps are at most seven apart fall
    // into one hunk.
    for (size_t k = 0; k < steps.size(); ++k) {
        if (steps[k].op == Op::Same) continue;
        const size_t from = k >= kContext ? k - kContext : 0;
        const size_t to = std::min(steps.size(), k + kContext + 1);
        for (size_t n = from; n < to; ++n) keep[n] = true;
    }
    std::string out;
    for (size_t k = 0; k < steps.size();) {
        if (!keep[k]) {
            ++k;
            continue;
        }
        size_t end = k;
        size_t aCount = 0;
        size_t bCount = 0;
        for (; end < steps.size() && keep[end]; ++end) {
            aCount += steps[end].op != Op::Added;
            bCount += steps[end].op != Op::Removed;
        }
        // Line numbers count from 1; an added step stands at the golden line after it, so
        // lineDiff("", "x") gives "@@ -1,0 +1,1 @@".
        out += "@@ -" + std::to_string(steps[k].aLine + 1) + "," + std::to_string(aCount) + " +" +
               std::to_string(steps[k].bLine + 1) + "," + std::to_string(bCount) + " @@\n";
        for (; k < end; ++k) {
            const char* mark = steps[k].op == Op::Same      ? "  "
                               : steps[k].op == Op::Removed ? "- "
                                                            : "+ ";
            out += mark + shown(steps[k].text) + "\n";
        }
    }
    return out;
}

::testing::AssertionResult matchesFile(const std::filesystem::path& file, const std::string& actual,
                                       bool update) {
    bool found = false;
    const std::string expected = readAll(file, found);
    if (update) {
        // Lives for the whole process and is keyed by the path as passed. A later comparison with
        // other bytes fails, showing the earlier bytes as "-", and leaves the file as first
        // written.
        static std::map<std::filesystem::path, std::string> made;
        const auto [earlier, first] = made.emplace(file, actual);
        if (!first && earlier->second != actual) {
            return ::testing::AssertionFailure()
                   << "two comparisons with " << file.string()
                   << " made different bytes (- the earlier, + this one):\n"
                   << lineDiff(earlier->second, actual);
        }
        // Bytes already on disk are not rewritten, and a second call with the same bytes ends here
        // too.
        if (found && expected == actual) return ::testing::AssertionSuccess();
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << actual;
        std::cout << "rewrote golden file " << file.string() << "\n";
        return ::testing::AssertionSuccess();
    }
    if (!found) {
        return ::testing::AssertionFailure()
               << "no golden file " << file.string() << "; `make golden` writes it";
    }
    if (expected == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "what was made differs from the golden file " << file.string()
           << " (- golden, + made):\n"
           << lineDiff(expected, actual)
           << "If the change is meant, `make golden` rewrites the golden files.";
}

bool updatingGoldenFiles() {
    const char* value = std::getenv("MORVANE_UPDATE_GOLDEN");
    // Only exactly "1" turns updating on.
    return value && std::string_view(value) == "1";
}

}  // namespace morvane::testing
