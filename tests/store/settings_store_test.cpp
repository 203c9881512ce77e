#include "store/settings_store.h"

#include <gtest/gtest.h>

#include "../support/golden.h"
#include "../support/store_fixture.h"
#include "files/file_rewrite.h"

namespace morvane::testing {
namespace {

TEST(Values, UnwrapRemovesTheFirstMarkersOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"/*abc*/", "abc"},   {"abc", "abc"}, {"/**/", ""},       {"x/*y", "xy"},
        {"/*a*/b*/", "ab*/"}, {"*/a/*", "a"}, {"/*/*x*/", "/*x"}, {"", ""},
    };
    for (const auto& [stored, value] : cases) EXPECT_EQ(unwrapValue(stored), value) << stored;
}

// The folder is everything before the last backslash, but a drive root keeps its backslash and a
// UNC path keeps its server and share.
TEST(Values, FolderOfTheExecutable) {
    EXPECT_EQ(folderPart("C:\\Launcher\\morvane.exe"), "C:\\Launcher");
    EXPECT_EQ(folderPart("C:\\morvane.exe"), "C:\\");
    EXPECT_EQ(folderPart("\\\\server\\share\\m.exe"), "\\\\server\\share");
}

// The name has a capital M even though the executable is morvane.exe, and later tests match error
// messages against this exact path.
TEST_F(StoreTest, PathIsBesideTheExecutable) {
    EXPECT_EQ(store.path(), "C:\\Launcher\\Morvane.ini");
}

TEST_F(StoreTest, WrappedValuesComeBackAsTyped) {
    struct Case {
        const char* value;
        const char* line;
        const char* readBack;
    };
    const Case cases[] = {
        {" -i 20 ", "v=/* -i 20 */", " -i 20 "},
        {"\"quoted\"", "v=/*\"quoted\"*/", "\"quoted\""},
        {"'single'", "v=/*'single'*/", "'single'"},
        {"a*/b", "v=/*a*/b*/", "ab*/"},
        {"/*x", "v=/*/*x*/", "/*x"},
        {"", "v=/**/", ""},
    };
    for (const Case& c : cases) {
        store.writeWrapped("S", "v", c.value);
        EXPECT_EQ(store.readWrapped("S", "v", "default"), c.readBack) << c.value;
        // Each write of the same key rewrites its one line, so the file stays a single section
        // with CR LF line ends.
        EXPECT_EQ(ini(), std::string("[S]\r\n") + c.line + "\r\n");
    }
}

// Before the first write no file exists. After it, a missing key of an existing section and a
// missing section both still give the caller's default.
TEST_F(StoreTest, AbsentFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(store.readWrapped("Rig1", "Voltage", ".70"), ".70");
    EXPECT_TRUE(store.titles(kConfigurationTitles).empty());
    store.writeWrapped("Rig1", "Bitstream", "b");
    EXPECT_EQ(store.readWrapped("Rig1", "Number BCUs", "0"), "0");
    EXPECT_EQ(store.readWrapped("Rig2", "Has Pool", "xxx"), "xxx");
}

// Raw titles come back trimmed. findTitle compares exactly and returns a 1-based position, so the
// untrimmed text is not found.
TEST_F(StoreTest, RawTitlesLoseTheirBlanks) {
    store.write(kConfigurationTitles, titleEntryKey(1), " Rig A ");
    const auto titles = store.titles(kConfigurationTitles);
    EXPECT_EQ(titles, std::vector<std::string>{"Rig A"});
    EXPECT_EQ(findTitle(titles, " Rig A "), std::nullopt);
    EXPECT_EQ(findTitle(titles, "Rig A"), 1);
}

// A write spelled in another letter case updates the existing entry and keeps the spelling already
// in the file, instead of adding a second one.
TEST_F(StoreTest, SectionsAndKeysIgnoreLetterCase) {
    store.writeWrapped("Rig1PoolA", "Pool URL", "stratum+tcp://host");
    EXPECT_EQ(store.readWrapped("Rig1PoolA", "Pool Url", ""), "stratum+tcp://host");
    store.writeWrapped("rig1poola", "pool url", "other");
    EXPECT_EQ(ini(), "[Rig1PoolA]\r\nPool URL=/*other*/\r\n");
}

// ID numbers are not positions: "C" under ID3 is at position 2 because it is the second entry.
// findTitle is case-sensitive even though section lookup is not.
TEST_F(StoreTest, TitleNumbersFollowTheEntryCount) {
    putIni("[Configuration Titles]\r\nID1=A\r\nID3=C\r\n");
    const auto titles = store.titles(kConfigurationTitles);
    EXPECT_EQ(titles, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(findTitle(titles, "C"), 2);
    EXPECT_EQ(findTitle(titles, "c"), std::nullopt);
    // A new title gets number count + 1 = 3 and so replaces the title held under ID3.
    store.write(kConfigurationTitles, titleEntryKey(static_cast<int>(titles.size()) + 1), "New");
    EXPECT_EQ(store.titles(kConfigurationTitles), (std::vector<std::string>{"A", "New"}));
}

// Titles follow file order, not ID order. Each value is everything after the first "=", and empty
// and repeated titles are kept.
TEST_F(StoreTest, TitlesKeepFileOrderAndEverythingAfterTheFirstEquals) {
    putIni("[Configuration Titles]\r\nID2=Rig2\r\nID1=A=B\r\nID3=\r\nID4=Rig2\r\n");
    EXPECT_EQ(store.titles(kConfigurationTitles),
              (std::vector<std::string>{"Rig2", "A=B", "", "Rig2"}));
}

// The value is longer than 65535 bytes, so a read that stopped at a fixed length would fail here.
TEST_F(StoreTest, ValuesAreReadWholeHoweverLong) {
    const std::string longValue(70000, 'x');
    store.writeWrapped("S", "k", longValue);
    EXPECT_EQ(store.readWrapped("S", "k", ""), longValue);
}

// putIni changes the file behind the store, so reading "2" shows nothing is cached between reads.
TEST_F(StoreTest, EveryReadSeesTheFileAsItIsNow) {
    store.writeWrapped("S", "k", "1");
    EXPECT_EQ(store.readWrapped("S", "k", ""), "1");
    putIni("[S]\r\nk=/*2*/\r\n");
    EXPECT_EQ(store.readWrapped("S", "k", ""), "2");
}

// Builds two rigs, a pool under Rig1 and a token setup under Rig2, then compares the whole file
// with the golden known_file.ini, so any change to these calls or values changes the expected
// bytes.
TEST_F(StoreTest, WritesTheKnownFileByteForByte) {
    const auto config = [&](const std::string& c, int id, const std::vector<std::string>& v) {
        store.write(kConfigurationTitles, titleEntryKey(id), c);
        const char* keys[] = {"Bitstream",
                              "Miner",
                              "Miner Params Location",
                              "Miner Params",
                              "NextJTag Location",
                              "Set Voltage",
                              "Voltage",
                              "Number BCUs",
                              "FPGA Name Prefix",
                              "Miner Launch Delay",
                              "Rigname Offset",
                              "Has Pool",
                              "Has Token"};
        for (size_t i = 0; i < v.size(); ++i) store.writeWrapped(c, keys[i], v[i]);
    };
    config("Rig1", 1,
           {"C:\\FPGA\\algo1.bit", "C:\\FPGA\\miner\\miner.exe", "After Miner", "-i 20",
            "C:\\Tools\\JTag\\loader.exe", "Yes", "0.75", "4", "Rig1-FPGA", "1", "0", "1", "0"});
    store.write(poolListSection("Rig1"), titleEntryKey(1), "PoolA");
    store.write("Rig1PoolA", "Config Title", "PoolA");
    store.writeWrapped("Rig1PoolA", "Pool URL", "stratum+tcp://poolhost");
    store.writeWrapped("Rig1PoolA", "Pool Port", ":8333");
    store.writeWrapped("Rig1PoolA", "Pool Wallet", "mywallet");
    store.writeWrapped("Rig1PoolA", "Pool Rig Name", ".rig");
    config("Rig2", 2,
           {"C:\\FPGA\\algo2.bit", "C:\\FPGA\\tokenminer\\tokenminer.exe", "At End", "",
            "C:\\Tools\\JTag\\loader.exe", "No", "0.75", "2", "Rig2-FPGA", "0", "4", "0", "1"});
    store.write(tokenListSection("Rig2"), titleEntryKey(1), "TokA");
    store.write("Rig2TokA", "Config Title", "TokA");
    const std::pair<const char*, const char*> token[] = {
        {"Token File Location", "C:\\FPGA\\tokenminer\\miner.conf"},
        {"TokenHost", "nodehost"},
        {"TokenHostSearch", "Host="},
        {"TokenRPCPort", "8545"},
        {"TokenRPCPortSearch", "RPCPort="},
        {"TokenWallet", "mywallet"},
        {"TokenWalletSearch", "MinerAcct="},
        {"TokenContract", "mycontract"},
        {"TokenContractSearch", "TokenContract="},
        {"TokenSoloKey", ""},
        {"TokenSoloKeySearch", "Acctpk="},
        {"TokenGasPrice", "5"},
        {"TokenGasPriceSearch", "GasPrice="},
        {"TokenGasPriceBidding", "0"},
        {"TokenGasPriceBiddingSearch", "GasPriceBidding="},
        {"TokenMaxGasPrice", "5"},
        {"TokenMaxGasPriceSearch", "MaxGasPrice="},
        {"TokenBidTop", "0"},
        {"TokenBidTopSearch", "BidTop="},
        {"TokenChallangeFolder", "C:\\FPGA\\challenges"},
        {"TokenChallangeFolderSearch", "ChallengeFolder="},
    };
    for (const auto& [key, value] : token) store.writeWrapped("Rig2TokA", key, value);

    EXPECT_GOLDEN(ini(), "known_file.ini");

    EXPECT_EQ(store.readWrapped("Rig1PoolA", "Pool Url", ""), "stratum+tcp://poolhost");
    EXPECT_EQ(store.readWrapped("Rig2", "Miner Params", "x"), "");
    EXPECT_EQ(store.readWrapped("Rig1", "Voltage", ".70"), "0.75");
    EXPECT_EQ(store.titles(kConfigurationTitles), (std::vector<std::string>{"Rig1", "Rig2"}));
}

// Each case puts a CR, LF or NUL into the section, key or value. The error must show that text
// with those bytes as escapes, and the file must keep its old bytes. Unrefused, the first value
// would add a section of its own.
TEST_F(StoreTest, LineBreaksAndNulsAreRefusedAndNothingIsWritten) {
    putIni("[S]\r\nk=/*old*/\r\n");
    // An explicit length is needed because the NUL would otherwise end the literal.
    const std::string nul("a\0b", 3);
    const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
        {"S", "k", "x\r\n[Inj]\r\nevil=1", "x\\r\\n[Inj]\\r\\nevil=1"},
        {"S", "k", "line\nbreak", "line\\nbreak"},
        {"S\r", "k", "v", "S\\r"},
        {"S", "k\n", "v", "k\\n"},
        {"S", "k", nul, "a\\0b"},
    };
    for (const auto& [section, key, value, shown] : cases) {
        try {
            store.writeWrapped(section, key, value);
            ADD_FAILURE() << "accepted " << shown;
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(shown), std::string::npos) << e.what();
        }
        EXPECT_EQ(ini(), "[S]\r\nk=/*old*/\r\n");
    }
}

TEST_F(StoreTest, ARefusedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string before = "[S]\r\nk=/*old*/\r\n";
    // The file cannot be read, no file can be made, no file can be renamed onto another.
    const std::pair<const char*, FileError> faults[] = {{"read", FileError::AccessDenied},
                                                        {"create", FileError::DiskFull},
                                                        {"replace", FileError::AccessDenied}};
    // For each fault the write must throw with the message naming the file and keep the old bytes.
    // Only Morvane.ini may remain, so any temporary the write made is gone.
    for (const auto& [operation, error] : faults) {
        putIni(before);
        files.error = error;
        files.failWhen = every(operation);
        try {
            store.writeWrapped("S", "k", "new");
            ADD_FAILURE() << "the write was reported as made";
        } catch (const StoreError& e) {
            EXPECT_STREQ(e.what(), "Unable to write to C:\\Launcher\\Morvane.ini");
        }
        files.failWhen = nullptr;
        EXPECT_EQ(ini(), before);
        EXPECT_EQ(folderEntries(), std::set<std::string>{"Morvane.ini"});
    }
}

// A read failure is not an error to the caller: the value reads as the default and the section
// lists as empty, as for a missing file.
TEST_F(StoreTest, AnUnreadableFileReadsAsAbsent) {
    putIni("[S]\r\nk=/*v*/\r\n");
    files.error = FileError::AccessDenied;
    files.failWhen = every("read");
    EXPECT_EQ(store.readWrapped("S", "k", "default"), "default");
    EXPECT_TRUE(store.list("S").empty());
}

TEST_F(StoreTest, ACyrillicTitleComesBackAsTyped) {
    const std::string title = "\xD0\xA0\xD0\xB8\xD0\xB3 1";  // Риг 1
    store.write(kConfigurationTitles, titleEntryKey(1), "Rig0");
    store.write(kConfigurationTitles, titleEntryKey(2), title);
    store.writeWrapped(title, "Miner", "C:\\m.exe");
    EXPECT_EQ(store.titles(kConfigurationTitles), (std::vector<std::string>{"Rig0", title}));
    // The section is given in bytes that differ from the title's, with a lower-case key, and must
    // still find the value written under the title.
    EXPECT_EQ(store.readWrapped("\xD1\x80\xD0\xB8\xD0\xB3 1", "miner", ""), "C:\\m.exe");
    // This file begins with FF FE, the UTF-16 little-endian byte order mark, while the ASCII-only
    // files of the other tests are written as plain bytes.
    EXPECT_EQ(ini().substr(0, 2), "\xFF\xFE");
}

TEST_F(StoreTest, KeysThatCannotBeReadBackAreRefusedAndNothingIsWritten) {
    const std::string before = "[S]\r\nk=/*old*/\r\n";
    putIni(before);
    // A key is refused if it contains "=" or if, after leading blanks, it starts with ";" or "[";
    // the message must quote the key.
    for (const char* key : {"a=b", "=", ";c", "  ;c", "[k]", "[k", " [k"}) {
        try {
            store.writeWrapped("S", key, "v");
            ADD_FAILURE() << "accepted the key " << key;
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + key + "\""), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(ini(), before) << key;
    }
    // Such characters elsewhere in a key are read back as they are.
    for (const char* key : {"k;", "k[", "k]", "a ;b"}) {
        store.writeWrapped("S", key, key);
        EXPECT_EQ(store.readWrapped("S", key, ""), key);
    }
}

TEST_F(StoreTest, AReadOnlyFileRefusesEveryWriteAndStaysAsItWas) {
    namespace fs = std::filesystem;
    const std::string before = "[S]\r\nk=/*old*/\r\n";
    putIni(before);
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(iniPath(), readOnly);
    // The three writes cover an existing key, a new key and a new section. Each must fail and
    // leave the bytes, the permissions and the folder as they were.
    const std::tuple<const char*, const char*> writes[] = {{"S", "k"}, {"S", "n"}, {"T", "k"}};
    for (const auto& [section, key] : writes) {
        try {
            store.writeWrapped(section, key, "new");
            ADD_FAILURE() << "a write to a read-only file was reported as made";
        } catch (const StoreError& e) {
            EXPECT_STREQ(e.what(), "Unable to write to C:\\Launcher\\Morvane.ini");
        }
        EXPECT_EQ(ini(), before);
        EXPECT_EQ(fs::status(iniPath()).permissions(), readOnly);
        EXPECT_EQ(folderEntries(), std::set<std::string>{"Morvane.ini"});
    }
    fs::permissions(iniPath(), fs::perms::owner_write, fs::perm_options::add);  // to clean up
}

TEST_F(StoreTest, ATemporaryFileLeftByACrashedWriterIsRemovedByTheNextWrite) {
    // Writers hold the folder's lock while their temporary files exist: one found by a writer
    // that has the lock was left by a writer that crashed, whichever file it was writing. Files
    // of other programs are left alone.
    const std::set<std::string> kept = {"Morvane.ini.tmp",
                                        "Morvane.ini.bak",
                                        "Morvane.ini.0123abcd.tmp",
                                        "MORVANE.INI.ffff0000.TMP",
                                        "~Morvane-0123abcd-0123abcd.tmp.bak",
                                        "~Morvane.ini.tmp"};
    // None of these is a name this program gives its temporaries, so all must outlive the write.
    for (const std::string& name : kept) std::ofstream(iniPath().parent_path() / name) << "x";
    putIni("[S]\r\nk=1\r\n");
    // A crashed writer's temporary file: a copy of one, put back under its name once its
    // replacement has removed it.
    std::string leftover;
    {
        // The scope ends before any rename, so the temporary is removed. The copy renamed back
        // afterwards stands for the file a crashed writer would leave.
        Replacement crashed(files, "C:\\Launcher\\Morvane.ini");
        ASSERT_EQ(crashed.compare("[S]\r\nhalf"), FileError::None);
        ASSERT_EQ(crashed.write(), FileError::None);
        for (const std::string& name : folderEntries()) {
            if (isProgramTemporary(name)) leftover = name;
        }
        ASSERT_FALSE(leftover.empty());
        std::filesystem::copy_file(iniPath().parent_path() / leftover,
                                   iniPath().parent_path() / "copy");
    }
    std::filesystem::rename(iniPath().parent_path() / "copy", iniPath().parent_path() / leftover);
    // And one of a write of another file.
    std::ofstream(iniPath().parent_path() / "~Morvane-0123abcd-0123abcd.tmp") << "x";

    // The write takes the lock and deletes both leftovers. The expected set is the kept names plus
    // the settings file, so a leftover still present or a kept name gone fails the check.
    store.write("S", "k", "2");
    std::set<std::string> expected = kept;
    expected.insert("Morvane.ini");
    EXPECT_EQ(folderEntries(), expected);
    EXPECT_EQ(ini(), "[S]\r\nk=2\r\n");
}

TEST_F(StoreTest, AReplaceBlockedForAMomentIsTriedAgain) {
    putIni("[S]\r\nk=1\r\n");
    files.error = FileError::Busy;
    // The first three replacements report Busy, so the fourth succeeds and the count is exactly 4.
    files.failWhen = firstOf(3, "replace");
    store.write("S", "k", "2");
    EXPECT_EQ(files.asked["replace"], 4);
    EXPECT_EQ(ini(), "[S]\r\nk=2\r\n");
    // Blocked for good: after about a second the write fails, and leaves nothing behind.
    files.failWhen = every("replace");
    EXPECT_THROW(store.write("S", "k", "3"), StoreError);
    // The counter still holds the earlier 4, so more than 9 means this write tried at least six
    // times.
    EXPECT_GT(files.asked["replace"], 4 + 5);
    EXPECT_EQ(ini(), "[S]\r\nk=2\r\n");
    EXPECT_EQ(folderEntries(), std::set<std::string>{"Morvane.ini"});
}

// A store with a 200 ms wait gives up while another holder keeps the folder lock. It writes
// normally once the lock is released at the end of the block, and no lock entry stays in the
// folder.
TEST_F(StoreTest, AWriteWaitsForAnotherWriterAndGivesUpInTime) {
    putIni("[S]\r\nk=1\r\n");
    SettingsStore impatient(files, codePages, std::chrono::milliseconds(200));
    {
        const auto other = files.lockFolder("C:\\Launcher", std::chrono::milliseconds(0));
        ASSERT_NE(other, nullptr);
        try {
            impatient.write("S", "k", "2");
            ADD_FAILURE() << "wrote while another writer held the file";
        } catch (const StoreError& e) {
            EXPECT_STREQ(e.what(), "Unable to write to C:\\Launcher\\Morvane.ini");
        }
        EXPECT_EQ(ini(), "[S]\r\nk=1\r\n");
    }
    impatient.write("S", "k", "2");
    EXPECT_EQ(ini(), "[S]\r\nk=2\r\n");
    EXPECT_EQ(folderEntries(), std::set<std::string>{"Morvane.ini"});
}

}  // namespace
}  // namespace morvane::testing
