// What a launch asks about before it writes anything: how cmd.exe and the loader read the paths
// the scripts hold, which of them are not there or would be cut at a blank, and token values that
// would never reach the token file.
#include "launch/launch_doubts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/store_fixture.h"
#include "worked_example.h"

namespace morvane::launch {
namespace {

using Lines = std::vector<std::string>;

TEST(LaunchDoubts, HowCmdReadsTheProgramAndTheLoaderItsBitstream) {
    const struct {
        const char* field;
        bool delayedExpansion;
        PathRead program;
        PathKind kind;
    } programs[] = {
        {"C:\\Mining\\miner.exe", false, {"C:\\Mining\\miner.exe"}, PathKind::Full},
        {"  C:\\Mining\\miner.exe  ", false, {"C:\\Mining\\miner.exe"}, PathKind::Full},
        {"\"C:\\My Miners\\miner.exe\"", false, {"C:\\My Miners\\miner.exe"}, PathKind::Full},
        {"C:\\\"My Miners\"\\miner.exe", false, {"C:\\My Miners\\miner.exe"}, PathKind::Full},
        {"C:\\My Miners\\miner.exe", false, {"C:\\My", true}, PathKind::Full},
        {"C:\\Mining\\miner.exe --opencl", false, {"C:\\Mining\\miner.exe", true}, PathKind::Full},
        // cmd.exe's other separators, a switch and an operator end the word as a blank does.
        {"C:\\Rigs,EU\\miner.exe", false, {"C:\\Rigs", true}, PathKind::Full},
        {"C:/Mining/miner.exe", false, {"C:", true}, PathKind::Relative},
        {"C:\\Mining\\miner.exe&x", false, {"C:\\Mining\\miner.exe", true}, PathKind::Full},
        {"C:\\Min^ing\\miner.exe", false, {"C:\\Mining\\miner.exe"}, PathKind::Full},
        // Variables: only cmd.exe knows, as it runs; "!" only under delayed expansion.
        {"%ProgramFiles%\\miner.exe",
         false,
         {"%ProgramFiles%\\miner.exe", false, true},
         PathKind::Relative},
        {"C:\\Go!\\miner.exe", true, {"C:\\Go!\\miner.exe", false, true}, PathKind::Full},
        {"C:\\Go!\\miner.exe", false, {"C:\\Go!\\miner.exe"}, PathKind::Full},
        // Where the path depends on the current folder, or is searched for, or is elsewhere.
        {"C:miner.exe", false, {"C:miner.exe"}, PathKind::Relative},
        {"\\Mining\\miner.exe", false, {"\\Mining\\miner.exe"}, PathKind::Relative},
        {"Mining\\miner.exe", false, {"Mining\\miner.exe"}, PathKind::Relative},
        {"miner.exe", false, {"miner.exe"}, PathKind::Bare},
        {"\\\\rig\\share\\miner.exe", false, {"\\\\rig\\share\\miner.exe"}, PathKind::Network},
    };
    for (const auto& c : programs) {
        const PathRead read = programOf(c.field, c.delayedExpansion);
        EXPECT_EQ(read.path, c.program.path) << c.field;
        EXPECT_EQ(read.cut, c.program.cut) << c.field;
        EXPECT_EQ(read.unknown, c.program.unknown) << c.field;
        EXPECT_EQ(kindOf(read.path), c.kind) << c.field;
    }

    const struct {
        const char* field;
        PathRead argument;
    } arguments[] = {
        {"C:\\Bits\\a.bit", {"C:\\Bits\\a.bit"}},
        {"\"C:\\My Bits\\a.bit\"", {"C:\\My Bits\\a.bit"}},
        {"C:\\My Bits\\a.bit", {"C:\\My", true}},
        {"C:\\\"My Bits\"\\a.bit", {"C:\"My", true}},
        // The C runtime's backslashes before a quote: 2n are n and the quote counts, 2n+1 give a
        // literal quote (so cmd.exe's C:\"My Bits"\ is no quoted part for the loader).
        {"\"C:\\Bits\\\\\" x", {"C:\\Bits\\", true}},
        {"C:\\a\\\"b", {"C:\\a\"b"}},
        {"C:\\Bits,EU\\a.bit", {"C:\\Bits,EU\\a.bit"}},
        {"C:\\100%\\a.bit", {"C:\\100%\\a.bit", false, true}},
    };
    for (const auto& c : arguments) {
        const PathRead read = argumentOf(c.field);
        EXPECT_EQ(read.path, c.argument.path) << c.field;
        EXPECT_EQ(read.cut, c.argument.cut) << c.field;
        EXPECT_EQ(read.unknown, c.argument.unknown) << c.field;
    }
}

// The worked example in a sandbox where C:\Mining holds the loader, the bitstream and the miner,
// and C:\My Miners a second miner.
class StartDoubts : public testing::StoreTest {
  protected:
    StartDoubts() {
        for (const char* file :
             {"C:\\Mining\\NextJTag.exe", "C:\\Mining\\bits.bit", "C:\\Mining\\miner.exe",
              "C:\\My Miners\\miner.exe", "C:\\My Bits\\a.bit"}) {
            const std::filesystem::path host = sandbox.hostPath(file);
            std::filesystem::create_directories(host.parent_path());
            std::ofstream(host) << "x";
        }
        std::filesystem::create_directories(sandbox.hostPath("C:\\Mining\\folder.exe"));
    }

    LaunchInput example() const {
        LaunchInput in;
        in.folder = "C:\\Launcher";
        in.configuration = "Rig A";
        in.poolConfiguration = "MyPool";
        in.parts = testing::workedExampleParts(true);
        in.loadBitstream.value = true;
        in.nextJTag = {"C:\\Mining\\NextJTag.exe", "NextJTag (optional)"};
        in.bitstream = {"C:\\Mining\\bits.bit", "Bitstream"};
        in.count.value = 2;
        return in;
    }

    Lines doubts(const LaunchInput& input) {
        return startDoubts(input, composeLaunch(input), files);
    }
};

TEST_F(StartDoubts, WhatIsThereAndWhatCannotBeLookedUpPassesUnasked) {
    const auto with = [&](auto change) {
        LaunchInput input = example();
        change(input);
        return input;
    };
    const LaunchInput passing[] = {
        example(),
        // A program found with one of cmd.exe's extensions; quotes around a path with a blank.
        with([](LaunchInput& in) { in.nextJTag.value = "C:\\Mining\\NextJTag"; }),
        with([](LaunchInput& in) { in.parts.miner.value = "\"C:\\My Miners\\miner.exe\""; }),
        with([](LaunchInput& in) { in.bitstream.value = "\"C:\\My Bits\\a.bit\""; }),
        // A drive or folder not there at all (a stick plugged in later), a bare name, a path
        // relative to the current folder, another computer, a variable.
        with([](LaunchInput& in) { in.parts.miner.value = "E:\\Mining\\miner.exe"; }),
        with([](LaunchInput& in) { in.parts.miner.value = "C:\\Later\\miner.exe"; }),
        with([](LaunchInput& in) { in.nextJTag.value = "NextJTag.exe"; }),
        with([](LaunchInput& in) { in.parts.miner.value = "Mining\\minr.exe"; }),
        with([](LaunchInput& in) { in.parts.miner.value = "C:minr.exe"; }),
        with([](LaunchInput& in) { in.parts.miner.value = "\\\\rig\\share\\minr.exe"; }),
        with([](LaunchInput& in) { in.parts.miner.value = "%MINERS%\\miner.exe"; }),
        // Words after the program are its own: the field's whole is no file.
        with([](LaunchInput& in) { in.parts.miner.value = "C:\\Mining\\miner.exe --opencl"; }),
        // Not written, so not started: no loader line, no loop file.
        with([](LaunchInput& in) {
            in.loadBitstream.value = false;
            in.nextJTag.value = "C:\\Mining\\NxtJTag.exe";
            in.bitstream.value = "C:\\Mining\\bts.bit";
        }),
        with([](LaunchInput& in) {
            in.count.value = 0;
            in.parts.miner.value = "C:\\Mining\\minr.exe";
        }),
        // CMD /C "C:\My Miners\miner.exe  " keeps the quotes: the whole command is the file.
        with([](LaunchInput& in) {
            in.parts.usePool = false;
            in.parts.params.value = "";
            in.parts.miner.value = "C:\\My Miners\\miner.exe";
        }),
    };
    for (const LaunchInput& input : passing) {
        EXPECT_EQ(doubts(input), Lines{}) << input.parts.miner.value << " / "
                                          << input.nextJTag.value << " / " << input.bitstream.value;
    }
}

TEST_F(StartDoubts, ATypoAndAPathCmdWouldCutAreNamedWithWhatToChange) {
    LaunchInput input = example();
    input.nextJTag.value = "C:\\Mining\\NxtJTag.exe";
    input.bitstream.value = "C:\\My Bits\\a.bit";
    input.parts.miner.value = "C:\\Mining\\minr.exe";
    EXPECT_EQ(doubts(input),
              (Lines{"\"NextJTag (optional)\": there is no file \"C:\\Mining\\NxtJTag.exe\", "
                     "though its folder is there, so the bitstream would not be loaded. Correct "
                     "the path.",
                     "\"Bitstream\": \"C:\\My Bits\\a.bit\" has a blank and no double quotes, so "
                     "the loader would be given \"C:\\My\" instead. Type double quotes around the "
                     "path.",
                     "\"Miner\": there is no file \"C:\\Mining\\minr.exe\", though its folder is "
                     "there, so the miners would not start. Correct the path."}));

    // In one window the master file starts the miner itself.
    input = example();
    input.separateInstances = false;
    input.parts.miner.value = "C:\\My Miners\\miner.exe";
    EXPECT_EQ(doubts(input), (Lines{"\"Miner\": \"C:\\My Miners\\miner.exe\" has a blank and no "
                                    "double quotes, so cmd.exe would run \"C:\\My\" instead. Type "
                                    "double quotes around the path."}));

    // A folder where the program should be, and a cut path whose first word is not there.
    input = example();
    input.parts.miner.value = "C:\\Mining\\folder.exe";
    input.nextJTag.value = "C:\\Mining\\Next JTag.exe";
    EXPECT_EQ(doubts(input),
              (Lines{"\"NextJTag (optional)\": cmd.exe would run \"C:\\Mining\\Next\" (the field "
                     "has a blank outside double quotes), and there is no such file. Type double "
                     "quotes around the path, or correct it.",
                     "\"Miner\": there is no file \"C:\\Mining\\folder.exe\", though its folder is "
                     "there, so the miners would not start. Correct the path."}));
}

TEST(LaunchDoubts, TokenValuesThatWouldNotBeWritten) {
    const auto setting = [](const char* label, const char* search, const char* value) {
        return TokenSetting{label, {search, value}};
    };
    const std::vector<TokenSetting> settings = {
        setting("Host/Pool URL", "Host=", "node"), setting("RPCPort", "", ""),
        setting("Gas Price", "", "5"), setting("Gas Price Bidding", "", "1"),
        setting("Bid Top", "xxxx", "0")};
    const Lines matching = {"; settings", "Host=old", "Other=1"};
    EXPECT_EQ(tokenDoubts("TokA", "C:\\Tok\\miner.conf", settings, &matching),
              Lines{"The token configuration \"TokA\" has no search string for \"Gas Price\" and "
                    "\"Gas Price Bidding\", so their values would not be written to the token "
                    "file. Type them on the token configuration page and save the token "
                    "configuration again."});

    // Not one line matches: the wrong file. A file that lacks only some keys is fine, and a file
    // that could not be read is the launch's to report.
    const std::vector<TokenSetting> searched = {setting("Host/Pool URL", "Host=", "node"),
                                                setting("Gas Price", "GasPrice=", "5")};
    const Lines other = {"Host=old;x", "host=old", "GasPrice =1", "x"};
    EXPECT_EQ(tokenDoubts("TokA", "C:\\Tok\\other.conf", searched, &other),
              Lines{"Not one search string of the token configuration \"TokA\" matches a line of "
                    "the token file \"C:\\Tok\\other.conf\", so none of its values would be "
                    "written: is it the right token file?"});
    const Lines some = {"GasPrice=1"};
    EXPECT_EQ(tokenDoubts("TokA", "C:\\Tok\\miner.conf", searched, &some), Lines{});
    EXPECT_EQ(tokenDoubts("TokA", "C:\\Tok\\miner.conf", searched, nullptr), Lines{});
    EXPECT_EQ(
        tokenDoubts("TokA", "C:\\Tok\\miner.conf", {setting("Host/Pool URL", "", "n")}, &some),
        (Lines{"The token configuration \"TokA\" has no search string for \"Host/Pool "
               "URL\", so its value would not be written to the token file. Type it on the "
               "token configuration page and save the token configuration again.",
               "Not one search string of the token configuration \"TokA\" matches a line "
               "of the token file \"C:\\Tok\\miner.conf\", so none of its values would be "
               "written: is it the right token file?"}));
}

}  // namespace
}  // namespace morvane::launch
