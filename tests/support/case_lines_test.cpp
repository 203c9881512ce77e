// Fixtures of cases one a line: every byte survives the quoting, a line that is no case is
// reported rather than skipped, and comments and empty lines are no cases.
#include "case_lines.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane::testing {
namespace {

TEST(CaseLines, EveryByteComesBackFromItsQuotedField) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
    const std::string line = quotedField(bytes) + " " + quotedField("") + "  " + quotedField("x");
    // No raw line break or tab may appear, so any bytes fit on one fixture line.
    EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos);
    std::string error;
    const auto fields = fieldsOf(line, error);
    ASSERT_TRUE(fields) << error;
    EXPECT_EQ(*fields, (std::vector<std::string>{bytes, "", "x"}));
    // The eleven bytes include 0x7F and two bytes from 0x80, which are escaped, not copied.
    EXPECT_EQ(quotedField(std::string("a\"b\\c\r\n\0\x7F\xC3\xA4", 11)),
              R"("a\"b\\c\r\n\0\x7F\xC3\xA4")");
}

TEST(CaseLines, ALineThatIsNoCaseSaysWhy) {
    // Columns point at the failing byte, counted from 1: in "a" b the b is the fifth byte.
    const std::pair<const char*, const char*> cases[] = {
        {R"("a" b)", "text outside quotes at column 5"},
        {R"("a)", "no closing quote at column 3"},
        {R"("a\)", "a backslash at the end at column 4"},
        {R"("\q")", "an unknown escape at column 3"},
        {R"("\x4")", "\\x without two hex digits at column 3"},
        {R"("\xG0")", "\\x without two hex digits at column 3"},
    };
    for (const auto& [line, why] : cases) {
        std::string error;
        EXPECT_EQ(fieldsOf(line, error), std::nullopt) << line;
        EXPECT_EQ(error, why) << line;
    }
}

TEST(CaseLines, ResultsFollowEachCaseAndSkipCommentsAndEmptyLines) {
    // The escape "\x62" is written back as "b", and the last line has no newline.
    const std::string fixture = "# a comment \"x\"\n\n\"a\"  \"\\x62\"\n\"c\" \"d\"";
    const auto joined = [](const std::vector<std::string>& fields) {
        return quotedField(fields[0] + fields[1]);
    };
    EXPECT_EQ(caseResults(fixture, 2, joined), "\"a\" \"b\" -> \"ab\"\n\"c\" \"d\" -> \"cd\"\n");
}

TEST(CaseLines, ALineThatIsNoCaseFailsTheTestAndStaysInTheResults) {
    const auto first = [](const std::vector<std::string>& fields) { return fields[0]; };
    std::string results;
    // The nonfatal form lets the checked statement assign the local results, so the returned
    // baseline can be checked afterwards.
    EXPECT_NONFATAL_FAILURE(results = caseResults("\"a\"\n\"b\" \"c\"\n", 1, first),
                            "line 2 is no case: 2 fields, not 1");
    EXPECT_EQ(results, "\"a\" -> a\n\"b\" \"c\" -> (not a case)\n");
    EXPECT_NONFATAL_FAILURE(results = caseResults("x\n", 1, first),
                            "line 1 is no case: text outside quotes at column 1");
    EXPECT_EQ(results, "x -> (not a case)\n");
}

}  // namespace
}  // namespace morvane::testing
