// Writing a launch's files: every new content beside its file first, then each file into its
// place, so that a failure on the way leaves the last launch's files working and no temporary
// file behind.
#include "launch/launch_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "../store/store_fixture.h"

namespace morvane::launch {
namespace {

class LaunchFilesTest : public testing::StoreTest {
  protected:
    LaunchFilesTest() {
        scripts.master = {"Rig - P.cmd", "C:\\Launcher\\Rig - P.cmd", {"@echo off", "new master"}};
        scripts.loops = {{"P-1.cmd", "C:\\Launcher\\P-1.cmd", {"loop 1"}},
                         {"P-2.cmd", "C:\\Launcher\\P-2.cmd", {"loop 2"}}};
        token = TokenFileText{"C:\\Launcher\\miner.conf", {"Host=new"}, "Host=new"};
        for (const auto& [path, bytes] : before()) put(path, bytes);
    }

    // The last launch's files.
    static std::map<std::string, std::string> before() {
        return {{"C:\\Launcher\\Rig - P.cmd", "old master\r\n"},
                {"C:\\Launcher\\P-1.cmd", "old loop 1\r\n"},
                {"C:\\Launcher\\P-2.cmd", "old loop 2\r\n"},
                {"C:\\Launcher\\miner.conf", "Host=old\r\n"}};
    }
    // This launch's files, in the order they are put in place.
    static std::vector<std::pair<std::string, std::string>> after() {
        return {{"C:\\Launcher\\P-1.cmd", "loop 1\r\n"},
                {"C:\\Launcher\\P-2.cmd", "loop 2\r\n"},
                {"C:\\Launcher\\Rig - P.cmd", "@echo off\r\nnew master\r\n"},
                {"C:\\Launcher\\miner.conf", "Host=new"}};
    }

    void put(const std::string& path, const std::string& bytes) const {
        std::ofstream(files.hostPath(path), std::ios::binary) << bytes;
    }
    std::string bytesOf(const std::string& path) const {
        std::ifstream in(files.hostPath(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The files now: the first `placed` of after(), the rest as before().
    void expectContents(size_t placed, const std::string& what) const {
        const auto files = after();
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string& path = files[i].first;
            EXPECT_EQ(bytesOf(path), i < placed ? files[i].second : before().at(path))
                << what << ": " << path;
        }
    }
    // And no temporary file beside them.
    void expectPlaced(size_t placed, const std::string& what) const {
        expectContents(placed, what);
        const auto files = after();
        std::set<std::string> expected;
        for (const auto& [path, bytes] : files) expected.insert(path.substr(path.rfind('\\') + 1));
        expected.insert("Morvane.ini");
        EXPECT_EQ(folderEntries(), expected) << what << ": a temporary file was left";
    }

    LaunchScripts scripts;
    std::optional<TokenFileText> token;
};

TEST_F(LaunchFilesTest, EveryFileGoesInPlaceLoopFilesFirstTokenFileLast) {
    putIni("");
    LaunchFiles launch(files, scripts, token);
    expectContents(0, "written beside");
    size_t waiting = 0;
    for (const std::string& name : folderEntries()) waiting += name.rfind("~Morvane-", 0) == 0;
    EXPECT_EQ(waiting, 4u);
    launch.placeScripts();
    expectContents(3, "scripts placed");
    launch.placeTokenFile();
    expectPlaced(4, "all placed");
}

// A full disk while writing beside: nothing changes, whichever file it meets.
TEST_F(LaunchFilesTest, AWriteThatFailsChangesNothing) {
    putIni("");
    const char* const messages[] = {
        "Cannot write the script \"C:\\Launcher\\P-1.cmd\": the disk is full. The launch changed "
        "nothing.",
        "Cannot write the script \"C:\\Launcher\\P-2.cmd\": the disk is full. The launch changed "
        "nothing.",
        "Cannot write the script \"C:\\Launcher\\Rig - P.cmd\": the disk is full. The launch "
        "changed nothing.",
        "Cannot write the token file \"C:\\Launcher\\miner.conf\": the disk is full. The launch "
        "changed nothing.",
    };
    for (int fileCount = 0; fileCount < 4; ++fileCount) {
        files.createsLeft = fileCount;
        try {
            LaunchFiles launch(files, scripts, token);
            ADD_FAILURE() << "written with room for " << fileCount << " files";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), messages[fileCount]);
        }
        expectPlaced(0, "room for " + std::to_string(fileCount) + " files");
    }
}

// A replace that fails: the files before it are in place, it and the master file as they were.
TEST_F(LaunchFilesTest, AReplaceThatFailsLeavesTheMasterFileAsItWas) {
    putIni("");
    const char* const messages[] = {
        "Cannot replace the script \"C:\\Launcher\\P-1.cmd\": access is denied. It and the master "
        "file were left as they were.",
        "Cannot replace the script \"C:\\Launcher\\P-2.cmd\": access is denied. It and the master "
        "file were left as they were.",
        "Cannot replace the master file \"C:\\Launcher\\Rig - P.cmd\": access is denied. It was "
        "left as it was.",
        "Cannot replace the token file \"C:\\Launcher\\miner.conf\": access is denied. It was "
        "left as it was.",
    };
    for (int replaces = 0; replaces < 4; ++replaces) {
        for (const auto& [path, bytes] : before()) put(path, bytes);
        files.replacesLeft = replaces;
        try {
            LaunchFiles launch(files, scripts, token);
            launch.placeScripts();
            launch.placeTokenFile();
            ADD_FAILURE() << "placed with " << replaces << " replaces";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), messages[replaces]);
        }
        files.replacesLeft = -1;
        expectPlaced(static_cast<size_t>(replaces), std::to_string(replaces) + " replaces");
    }
}

TEST_F(LaunchFilesTest, AReadOnlyFileIsRefusedBeforeAnythingIsWritten) {
    putIni("");
    namespace fs = std::filesystem;
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(files.hostPath("C:\\Launcher\\miner.conf"), readOnly);
    try {
        LaunchFiles launch(files, scripts, token);
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Cannot write the token file \"C:\\Launcher\\miner.conf\": it is read-only. "
                     "The launch changed nothing.");
    }
    fs::permissions(files.hostPath("C:\\Launcher\\miner.conf"), fs::perms::owner_write,
                    fs::perm_options::add);
    expectPlaced(0, "read-only token file");
}

// Temporary-looking files of other programs, and of other files, are never removed; a leftover
// of this file's own replacement is.
TEST_F(LaunchFilesTest, OnlyTheProgramsOwnTemporaryFilesAreRemoved) {
    putIni("");
    const std::vector<std::string> kept = {"miner.conf.0123abcd.tmp", "miner.conf.tmp",
                                           "~Morvane-0123abcd-0123abcd.tmp"};
    for (const std::string& name : kept) put("C:\\Launcher\\" + name, "user's");
    // A writer that crashed leaves its temporary file behind: here a copy of one, put back
    // under its name once the replacement has removed it.
    const auto launcher = files.hostPath("C:\\Launcher");
    std::string leftover;
    {
        Replacement crashed(files, "C:\\Launcher\\miner.conf");
        ASSERT_EQ(crashed.write("half"), FileError::None);
        for (const auto& entry : std::filesystem::directory_iterator(launcher)) {
            const std::string name = entry.path().filename().string();
            if (isReplacementTemporary(name, "MINER.CONF")) leftover = name;
        }
        ASSERT_FALSE(leftover.empty());
        std::filesystem::copy_file(launcher / leftover, launcher / "copy");
    }
    std::filesystem::rename(launcher / "copy", launcher / leftover);

    LaunchFiles launch(files, scripts, token);
    launch.placeScripts();
    launch.placeTokenFile();
    for (const std::string& name : kept) EXPECT_EQ(bytesOf("C:\\Launcher\\" + name), "user's");
    EXPECT_FALSE(std::filesystem::exists(launcher / leftover));
}

}  // namespace
}  // namespace morvane::launch
