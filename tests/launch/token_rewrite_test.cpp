// The token file rewrite as plain functions: which lines change and how, and how the file is
// read and written back (encodings, line ends, refusals, an interrupted write).
#include "launch/token_rewrite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../support/golden.h"
#include "../support/store_fixture.h"

namespace morvane::launch {
namespace {

using testing::golden;

using Lines = std::vector<std::string>;

// The ten rules with the token page's default search strings; `values` fill them in order.
std::vector<TokenRule> defaultRules(Lines values = {}) {
    // These are the token page's default search strings, in the order that `values` fills them.
    const char* searches[] = {
        "Host=",     "RPCPort=",         "MinerAcct=",   "TokenContract=", "Acctpk=",
        "GasPrice=", "GasPriceBidding=", "MaxGasPrice=", "BidTop=",        "ChallengeFolder="};
    std::vector<TokenRule> rules;
    // The first values.size() rules take the given values, and the rest take "v" plus their
    // 1-based position. For example, defaultRules({"new-host", "7"}) gives Host= new-host,
    // RPCPort= 7, MinerAcct= v3 and so on up to ChallengeFolder= v10.
    for (size_t i = 0; i < 10; ++i) {
        rules.push_back({searches[i], i < values.size() ? values[i] : "v" + std::to_string(i + 1)});
    }
    return rules;
}

TEST(RewriteTokenLines, WhichLinesChange) {
    std::vector<TokenRule> sameSearch = defaultRules();
    // Rule 1 keeps its value "v2" but now searches "Host=", the same as rule 0 with its value
    // "v1".
    sameSearch[1].search = "Host=";  // a second setting with the first one's search string
    std::vector<TokenRule> firstEmpty = sameSearch;
    firstEmpty[0].value = "";
    std::vector<TokenRule> emptySearch = defaultRules();
    // The MinerAcct search is emptied. The matching case shows that an empty search string matches
    // no line, not even one without "=".
    emptySearch[2].search = "";
    std::vector<TokenRule> bareSearch = defaultRules();
    bareSearch[0].search = "Host";
    std::vector<TokenRule> keyOfUrl = defaultRules();
    // Rule 4 is replaced by a search "Url=" with the value "c", for the case where a value itself
    // contains "=".
    keyOfUrl[4] = {"Url=", "c"};

    // Each case gives the input lines, the rules and the expected lines. The case's description is
    // printed when its comparison fails.
    const struct {
        const char* what;
        std::vector<TokenRule> rules;
        Lines lines;
        Lines rewritten;
    } cases[] = {
        {"the worked example",
         defaultRules({"new-host", "7"}),
         {"; miner settings", "Host=old-host", "RPCPort = 1", "LogLevel=3", ""},
         {"; miner settings", "Host=new-host", "RPCPort = 1", "LogLevel=3", ""}},
        {"letter case, blanks and \";\" keep a line as it is",
         defaultRules({"new"}),
         {"host=old", " Host=old", "Host =old", "Host=old;x", "Host=old"},
         {"host=old", " Host=old", "Host =old", "Host=old;x", "Host=new"}},
        {"the key part ends at the first \"=\"", keyOfUrl, {"Url=a=b"}, {"Url=c"}},
        {"a search string without \"=\" never matches",
         bareSearch,
         {"Host", "Host=x"},
         {"Host", "Host=x"}},
        {"an empty value", defaultRules({""}), {"Host=old"}, {"Host="}},
        {"the bidding flag",
         defaultRules({"h", "p", "w", "c", "k", "5", "1"}),
         {"GasPriceBidding=0", "GasPrice=9"},
         {"GasPriceBidding=1", "GasPrice=5"}},
        {"two settings with one search string: the first one's value",
         sameSearch,
         {"Host=old"},
         {"Host=v1"}},
        {"unless it is empty: the line matches again and takes the later value",
         firstEmpty,
         {"Host=old"},
         {"Host=v2"}},
        {"an empty search string takes no part: a line without \"=\" stays",
         emptySearch,
         {"no equals sign", "x", "MinerAcct=old"},
         {"no equals sign", "x", "MinerAcct=old"}},
        {"one-character lines and the search string \"xxxx\" of a missing key",
         [] {
             // Rule 0's search is replaced by "xxxx", so no rule searches "Host=" any more and
             // "Host=1" must stay as it is.
             auto rules = defaultRules();
             rules[0].search = "xxxx";
             return rules;
         }(),
         {"=", "Host=1", "xxxx"},
         {"=", "Host=1", "xxxx"}},
        {"no lines", defaultRules(), {}, {}},
    };
    for (const auto& c : cases) {
        // Each comparison passes c.what so a failure names its case.
        EXPECT_EQ(rewriteTokenLines(c.lines, c.rules), c.rewritten) << c.what;
    }
    // Rewriting twice gives the same lines as rewriting once. For example, "BidTop=" becomes
    // "BidTop=v9" on the first pass and the second pass writes the same "BidTop=v9" again.
    const Lines once = rewriteTokenLines({"Host=a", "BidTop=", "x=1"}, defaultRules());
    EXPECT_EQ(rewriteTokenLines(once, defaultRules()), once);
}

// The fixture maps Windows-style paths into the sandbox on the host.
class TokenFileTest : public testing::StoreTest {
  protected:
    std::filesystem::path host(const std::string& path) const { return sandbox.hostPath(path); }
    // put creates any missing folders and writes the bytes in binary, so line ends and NUL bytes
    // reach the file exactly as given.
    void put(const std::string& path, const std::string& bytes) const {
        std::filesystem::create_directories(host(path).parent_path());
        std::ofstream(host(path), std::ios::binary) << bytes;
    }
};

TEST_F(TokenFileTest, WorkedExampleByteForByte) {
    put("C:\\Tok\\miner.conf", golden("token/miner.conf"));
    // Reading detects the encoding, which is ANSI for this golden file. tokenFileBytes then
    // encodes the rewritten lines back in that encoding, and the bytes are compared with the
    // golden result.
    const TokenFile file = readTokenFile(files, codePages, "C:\\Tok\\miner.conf");
    EXPECT_EQ(file.encoding, FileEncoding::Ansi);
    EXPECT_GOLDEN(tokenFileBytes(codePages, "C:\\Tok\\miner.conf",
                                 rewriteTokenLines(file.lines, defaultRules({"new-host", "7"})),
                                 file.encoding),
                  "token/miner.conf.rewritten");
}

// Every encoding comes back in itself, mark included; line ends become CR LF with none at the
// end.
TEST_F(TokenFileTest, EachEncodingIsWrittenBackInItself) {
    // The explicit length is needed because the bytes contain NULs, which would end a plain
    // char-pointer string. The count is 2 for the mark, 10 for "Host=", 2 for the last character
    // and 2 for the LF, making 16.
    const std::string utf16le(
        "\xFF\xFE"
        "H\0o\0s\0t\0=\0\x16\x04\n\0",
        16);
    // In each case a file is read, its encoding and lines are checked, and the lines are then
    // encoded back in the same encoding.
    const struct {
        const char* what;
        std::string before;
        FileEncoding encoding;
        Lines lines;
        std::string after;
    } cases[] = {
        {"ANSI", "Host=\xE9\rx\n", FileEncoding::Ansi, {"Host=é", "x"}, "Host=\xE9\r\nx"},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBFHost=\xD0\x96\n",
         FileEncoding::Utf8,
         {"Host=Ж"},
         "\xEF\xBB\xBFHost=\xD0\x96"},
        {"UTF-16LE with its mark",
         utf16le,
         FileEncoding::Utf16Le,
         {"Host=Ж"},
         std::string("\xFF\xFE"
                     "H\0o\0s\0t\0=\0\x16\x04",
                     14)},
        {"UTF-16BE with its mark",
         std::string("\xFE\xFF\0a\0\r\0\n\0b", 10),
         FileEncoding::Utf16Be,
         {"a", "b"},
         std::string("\xFE\xFF\0a\0\r\0\n\0b", 10)},
        {"empty", "", FileEncoding::Ansi, {}, ""},
    };
    // Each case overwrites the same file, so no content is carried over from one case to the next.
    for (const auto& c : cases) {
        put("C:\\Tok\\t.conf", c.before);
        const TokenFile file = readTokenFile(files, codePages, "C:\\Tok\\t.conf");
        EXPECT_EQ(file.encoding, c.encoding) << c.what;
        EXPECT_EQ(file.lines, c.lines) << c.what;
        EXPECT_EQ(tokenFileBytes(codePages, "C:\\Tok\\t.conf", file.lines, file.encoding), c.after)
            << c.what;
    }
}

// Each case must throw a runtime_error whose message names the file and says it was not rewritten.
// A read that returns normally is reported as a failure.
TEST_F(TokenFileTest, FilesThatCannotComeBackWholeAreRefused) {
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"UTF-16 without a mark", std::string("H\0o\0s\0t\0=\0", 10),
         "The token file \"C:\\Tok\\t.conf\" holds a NUL byte and has no byte-order mark, so it "
         "is no ANSI text file (perhaps UTF-16 without a mark); it was not rewritten."},
        {"an odd byte after UTF-16",
         std::string("\xFF\xFE"
                     "a\0b",
                     5),
         "The token file \"C:\\Tok\\t.conf\" is not valid UTF-16 text; it was not rewritten."},
        {"bytes that are no UTF-8 after its mark", "\xEF\xBB\xBFHost=\xFF",
         "The token file \"C:\\Tok\\t.conf\" is not valid UTF-8 text; it was not rewritten."},
    };
    for (const auto& c : cases) {
        put("C:\\Tok\\t.conf", c.bytes);
        // If the read returns instead of throwing, ADD_FAILURE records it, and the catch then
        // checks the message. An exception of another type would propagate and fail the test.
        try {
            readTokenFile(files, codePages, "C:\\Tok\\t.conf");
            ADD_FAILURE() << c.what << ": read";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
    try {
        readTokenFile(files, codePages, "C:\\Tok\\missing.conf");
        ADD_FAILURE() << "a missing file was read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(
            error.what(),
            "Cannot open the token file \"C:\\Tok\\missing.conf\": there is no such file.");
    }
    // An empty path is refused with the same exception type as a missing file.
    EXPECT_THROW(readTokenFile(files, codePages, ""), std::runtime_error);
}

// New text the token file cannot take, or no place to write it, is refused before anything is
// written.
TEST_F(TokenFileTest, TextTheFileCannotTakeIsRefused) {
    try {
        // ANSI cannot hold the new text, so encoding throws. tokenFileBytes only builds bytes, so
        // nothing reaches the file.
        tokenFileBytes(codePages, "C:\\Tok\\t.conf", {"Host=Ж"}, FileEncoding::Ansi);
        ADD_FAILURE() << "encoded";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "The token file \"C:\\Tok\\t.conf\" is in the ANSI code page, which has no "
                     "\"Ж\" for its new text; it was left as it was.");
    }
    // The same line encodes in UTF-8, with the mark put in front.
    EXPECT_EQ(tokenFileBytes(codePages, "C:\\Tok\\t.conf", {"Host=Ж"}, FileEncoding::Utf8),
              "\xEF\xBB\xBFHost=Ж");
    // An empty path throws even when the text can be encoded.
    EXPECT_THROW(tokenFileBytes(codePages, "", {"x"}, FileEncoding::Ansi), std::runtime_error);
}

}  // namespace
}  // namespace morvane::launch
