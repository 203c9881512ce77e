// Golden file comparisons: what a failure shows, and that files are rewritten only on request.
#include "golden.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace morvane::testing {
namespace {

namespace fs = std::filesystem;

// The changes at f and j are four steps apart, so their context windows join into one hunk from c
// to j, eight lines on each side. The last line differs only in its end; the tab and the 0xA1 byte
// are escaped, and the backslash is not.
TEST(LineDiff, ShowsTheChangedLinesWithTheirEndsAndLineNumbers) {
    const std::string golden = "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\n";
    const std::string made = "a\r\nb\r\nc\r\nd\r\ne\r\nF\xA1\t\\\r\ng\r\nh\r\ni\r\nj\n";
    EXPECT_EQ(lineDiff(golden, made),
              "@@ -3,8 +3,8 @@\n"
              "  c\\r\\n\n"
              "  d\\r\\n\n"
              "  e\\r\\n\n"
              "- f\\r\\n\n"
              "+ F\\xA1\\t\\\\r\\n\n"
              "  g\\r\\n\n"
              "  h\\r\\n\n"
              "  i\\r\\n\n"
              "- j\\r\\n\n"
              "+ j\\n\n");
}

// The added first line and the added last line lie sixteen lines apart, so each gets its own hunk.
// "end" has no line end, so it shows none.
TEST(LineDiff, SeparateChangesAreSeparateStretches) {
    std::string golden;
    for (char line = 'a'; line <= 'p'; ++line) golden += std::string(1, line) + "\n";
    std::string made = golden;
    made.insert(0, "new\n");
    made += "end";  // no line end
    EXPECT_EQ(lineDiff(golden, made),
              "@@ -1,3 +1,4 @@\n"
              "+ new\\n\n"
              "  a\\n\n"
              "  b\\n\n"
              "  c\\n\n"
              "@@ -14,3 +15,4 @@\n"
              "  n\\n\n"
              "  o\\n\n"
              "  p\\n\n"
              "+ end\n");
    EXPECT_EQ(lineDiff("", "x"), "@@ -1,0 +1,1 @@\n+ x\n");
}

class GoldenFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every test of one run gets the same seed, so the folder is emptied before each test as
        // well as after.
        folder_ = fs::path(::testing::TempDir()) /
                  ("golden_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path put(const std::string& name, const std::string& bytes) const {
        // Written in binary, so "\r\n" reaches the file unchanged.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return folder_ / name;
    }
    std::string bytesOf(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

TEST_F(GoldenFile, ADifferenceFailsWithTheDiffAndLeavesTheFile) {
    const fs::path file = put("x.cmd", "echo a\r\necho b\r\n");
    EXPECT_TRUE(matchesFile(file, "echo a\r\necho b\r\n", false));
    const ::testing::AssertionResult result = matchesFile(file, "echo a\r\necho c\r\n", false);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("- echo b\\r\\n\n+ echo c\\r\\n\n"),
              std::string::npos)
        << result.message();
    EXPECT_EQ(bytesOf(file), "echo a\r\necho b\r\n");
    // Without `update`, a missing golden file fails and is not created.
    EXPECT_FALSE(matchesFile(folder_ / "missing.cmd", "", false));
    EXPECT_FALSE(fs::exists(folder_ / "missing.cmd"));
}

TEST_F(GoldenFile, RegeneratingWritesWhatWasMadeOnceInARun) {
    const fs::path file = put("x.cmd", "old\r\n");
    EXPECT_TRUE(matchesFile(file, "new\r\n", true));
    EXPECT_EQ(bytesOf(file), "new\r\n");
    // The same bytes pass again: the process-wide record matches, and the file already holds them.
    EXPECT_TRUE(matchesFile(file, "new\r\n", true));
    // Two tests that make different bytes for one golden file cannot both be right.
    EXPECT_FALSE(matchesFile(file, "other\r\n", true));
    EXPECT_EQ(bytesOf(file), "new\r\n");

    // A missing folder is created before the file is written.
    EXPECT_TRUE(matchesFile(folder_ / "sub" / "made.cmd", "made\r\n", true));
    EXPECT_EQ(bytesOf(folder_ / "sub" / "made.cmd"), "made\r\n");
}

}  // namespace
}  // namespace morvane::testing
