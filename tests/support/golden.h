#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace morvane::testing {

// The lines that differ between `golden` and `actual`, "- " for the golden file's and "+ " for
// the actual ones, with up to three unchanged lines around each change and the line numbers of
// each stretch. Every line is shown with its line end ("\r\n", "\n", none at the end) and its
// control characters and non-ASCII bytes escaped ("\t", "\xA1"), so a difference in those
// shows too; backslashes are shown as they are.
std::string lineDiff(std::string_view golden, std::string_view actual);

// Passes when `file` holds exactly `actual`; otherwise fails with the line diff. With `update`,
// a file that differs or is missing is written with `actual` instead and the comparison passes,
// unless an earlier comparison in this process wrote other bytes into the same file.
::testing::AssertionResult matchesFile(const std::filesystem::path& file, const std::string& actual,
                                       bool update);

// Whether golden files are being regenerated: MORVANE_UPDATE_GOLDEN=1 in the environment, which
// only `make golden` sets (ctest clears it).
bool updatingGoldenFiles();

#ifdef MORVANE_GOLDEN_DIR
// The bytes of a golden file (under MORVANE_GOLDEN_DIR), as a test's input.
inline std::string golden(const std::string& name) {
    std::ifstream in(std::filesystem::path(MORVANE_GOLDEN_DIR) / name, std::ios::binary);
    EXPECT_TRUE(in) << "no golden file " << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline ::testing::AssertionResult sameAsGolden(const char*, const char*, const std::string& actual,
                                               const std::string& name) {
    return matchesFile(std::filesystem::path(MORVANE_GOLDEN_DIR) / name, actual,
                       updatingGoldenFiles());
}

// Expects `actual` to be the bytes of golden file `name`.
#define EXPECT_GOLDEN(actual, name) \
    EXPECT_PRED_FORMAT2(::morvane::testing::sameAsGolden, actual, name)
#endif

}  // namespace morvane::testing
