/*
 * Checks how ScenarioFiles maps Windows paths to host paths, and how file writes behave. Paths
 * under the program folder C:\Morvane, and relative ones, land in the exe folder, where existing
 * names match regardless of case. Any other path lands under drives/<upper-case letter>/. The
 * program's own writes through createFile need their folder to exist, while the scenario's put
 * creates it.
 */
#include "tools/uiscript/scenario_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace morvane::uiscript {
namespace {

namespace fs = std::filesystem;

class ScenarioFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ =
            fs::path(::testing::TempDir()) /
            ("scenario_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(root_);
        // The exe folder must exist because ScenarioFiles is built over it and Morvane.INI is
        // written into it.
        fs::create_directories(root_ / "exe");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(ScenarioFilesTest, WindowsPathsOnThisMachine) {
    ScenarioFiles files("C:\\Morvane", root_ / "exe", root_ / "drives");
    // An existing file spelled Morvane.INI shows that "morvane.ini" resolves to the spelling
    // already on disk.
    std::ofstream(root_ / "exe" / "Morvane.INI") << "x";
    const struct {
        const char* windows;
        fs::path host;
    } cases[] = {
        {"C:\\Morvane\\a.cmd", root_ / "exe" / "a.cmd"},
        {"c:/morvane/sub/../a.cmd", root_ / "exe" / "a.cmd"},
        {"a.cmd", root_ / "exe" / "a.cmd"},
        {"C:\\Morvane\\morvane.ini", root_ / "exe" / "Morvane.INI"},
        {"C:\\MorvaneX\\a", root_ / "drives" / "C" / "MorvaneX" / "a"},
        {"d:\\FPGA\\algo1.bit", root_ / "drives" / "D" / "FPGA" / "algo1.bit"},
    };
    // ".." is collapsed, the drive letter and folder match case-insensitively, and "C:\MorvaneX"
    // lies outside the program folder despite sharing its prefix.
    for (const auto& c : cases) EXPECT_EQ(files.hostPath(c.windows), c.host) << c.windows;
    EXPECT_EQ(files.executablePath(), "C:\\Morvane\\morvane.exe");
}

// The program's writes need their folder, as on Windows; the scenario's own make it.
TEST_F(ScenarioFilesTest, WritesNeedTheirFolderAsOnWindows) {
    ScenarioFiles files("C:\\Morvane", root_ / "exe", root_ / "drives");
    // The drive root counts as an existing folder, so only the missing subfolder gives NoFolder.
    EXPECT_EQ(files.createFile("C:\\x.txt", "a"), FileError::None);
    EXPECT_EQ(files.createFile("C:\\missing\\x.txt", "a"), FileError::NoFolder);
    // put is the scenario's write and creates C:\missing on its way.
    EXPECT_TRUE(files.put("C:\\missing\\x.txt", "b"));
    // The target c:\X.TXT matches the existing x.txt regardless of case, so the move overwrites it
    // and C:\x.txt then reads "b".
    EXPECT_EQ(files.replaceFile("C:\\missing\\x.txt", "c:\\X.TXT"), FileError::None);
    std::string bytes;
    EXPECT_EQ(files.readFile("C:\\x.txt", bytes), FileSystem::ReadResult::Ok);
    EXPECT_EQ(bytes, "b");
    // A folder reads as Unreadable, which differs from Absent, the result for a file that does not
    // exist.
    EXPECT_EQ(files.readFile("C:\\missing", bytes), FileSystem::ReadResult::Unreadable);
    EXPECT_EQ(files.readFile("C:\\missing\\x.txt", bytes), FileSystem::ReadResult::Absent);
    // put fails when the path is an existing folder.
    EXPECT_FALSE(files.put("C:\\missing", "a"));
    EXPECT_EQ(files.removeFile("C:\\X.txt"), FileError::None);
    // The first remove matched x.txt regardless of case, so the same file is then NotFound.
    EXPECT_EQ(files.removeFile("C:\\x.txt"), FileError::NotFound);
}

}  // namespace
}  // namespace morvane::uiscript
