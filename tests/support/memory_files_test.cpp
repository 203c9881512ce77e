// The files in memory against the sandbox's files on a disk: the same operations, the same
// answers, so that what a fuzzer finds with one holds for the other.
#include "memory_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "faulty_files.h"
#include "sandbox_files.h"

namespace morvane::testing {
namespace {

// Every answer of the operations below, as one line each.
std::vector<std::string> play(FileSystem& files) {
    // Errors are recorded as the enum's integer value. A read says its bytes, "absent", or
    // "unreadable" for anything else, Busy included.
    std::vector<std::string> answers;
    const auto error = [&](FileError e) { answers.push_back(std::to_string(static_cast<int>(e))); };
    const auto read = [&](const std::string& path) {
        std::string bytes;
        const auto result = files.readFile(path, bytes);
        answers.push_back(result == FileSystem::ReadResult::Ok       ? "ok " + bytes
                          : result == FileSystem::ReadResult::Absent ? "absent"
                                                                     : "unreadable");
    };
    const auto entries = [&] {
        std::vector<std::string> names = files.folderEntries("C:\\Rig").value();
        std::sort(names.begin(), names.end());
        std::string line = "entries";
        for (const std::string& name : names) line += " " + name;
        answers.push_back(line);
    };
    // answers[5] is the listing after these creates. Byte-wise sorting puts "a.cmd" before
    // "~New.tmp" and, later, "B.cmd" before "a.cmd".
    error(files.createFile("C:\\Rig\\a.cmd", "one"));
    error(files.createFile("C:\\Rig\\a.cmd", "two"));  // taken
    read("C:\\Rig\\a.cmd");
    read("C:\\Rig\\missing.cmd");
    error(files.createFile("C:\\Rig\\~New.tmp", "new"));
    entries();
    // After the replace, the listing still says a.cmd, because the target keeps the name it was
    // made with, and the source reads as absent.
    error(files.replaceFile("C:\\Rig\\~New.tmp", "C:\\Rig\\a.cmd"));
    read("C:\\Rig\\a.cmd");
    read("C:\\Rig\\~New.tmp");
    // The source is gone, so both must answer with the same error.
    error(files.replaceFile("C:\\Rig\\gone.tmp", "C:\\Rig\\a.cmd"));
    error(files.createFile("C:\\Rig\\~B.tmp", "b"));
    error(files.replaceFile("C:\\Rig\\~B.tmp", "C:\\Rig\\B.cmd"));  // to a new name
    entries();
    error(files.removeFile("C:\\Rig\\a.cmd"));
    error(files.removeFile("C:\\Rig\\a.cmd"));
    entries();
    answers.push_back(files.lockFolder("C:\\Rig", std::chrono::milliseconds(0)) ? "locked"
                                                                                : "not locked");
    answers.push_back(files.isReadOnly("C:\\Rig\\B.cmd") ? "read-only" : "writable");
    answers.push_back(files.resolveLinks("C:\\Rig\\B.cmd"));
    for (const char* path : {"C:\\Rig", "C:\\Rig\\", "C:\\", "C:\\Rig\\B.cmd", "C:\\Gone"}) {
        const FileSystem::Entry::Kind kind = files.entry(path).kind;
        answers.push_back(std::string(path) + (kind == FileSystem::Entry::Kind::Folder ? " folder"
                                               : kind == FileSystem::Entry::Kind::File ? " file"
                                                                                       : " none"));
    }
    return answers;
}

TEST(MemoryFiles, AnswerAsTheSandboxsFilesOnADisk) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("morvane-memory-files-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Both start from an empty C:\Rig: on disk the folder is made under a fresh temporary root,
    // and in memory it needs nothing.
    SandboxFiles disk(root, "C:\\Rig\\morvane.exe");
    std::filesystem::create_directories(disk.hostPath("C:\\Rig"));
    MemoryFiles memory;
    const std::vector<std::string> onDisk = play(disk);
    EXPECT_EQ(play(memory), onDisk);
    // Pins one answer as well, so both agreeing on an empty or unsorted listing would not pass.
    EXPECT_EQ(onDisk[5], "entries a.cmd ~New.tmp");
    std::filesystem::remove_all(root);
}

// Windows' names: letter case aside, and a doubled "\" is one.
TEST(MemoryFiles, NamesAsWindowsHasThem) {
    MemoryFiles memory;
    ASSERT_EQ(memory.createFile("C:\\Rig\\Miner.CMD", "x"), FileError::None);
    // Lower case and a doubled "\" give the same key, so this names the file made above.
    EXPECT_EQ(memory.createFile("c:\\rig\\\\miner.cmd", "y"), FileError::Exists);
    // The listing gives the name as it was made, not the upper-cased key.
    EXPECT_EQ(memory.folderEntries("c:\\RIG"), std::vector<std::string>{"Miner.CMD"});
    // A folder is there while it holds a file; an empty path names nothing.
    EXPECT_TRUE(memory.isFolder("c:\\RIG\\"));
    EXPECT_EQ(memory.entry("").kind, FileSystem::Entry::Kind::None);
    EXPECT_FALSE(memory.folderEntries("").has_value());
    FaultyFiles faulty(memory);
    faulty.failAt = 1;
    faulty.error = FileError::Busy;
    // failAt 1 fails only the first call and leaves the file. The second call, operation 2,
    // reaches the files and removes it.
    EXPECT_EQ(faulty.removeFile("C:\\Rig\\Miner.CMD"), FileError::Busy);
    EXPECT_EQ(faulty.removeFile("C:\\Rig\\Miner.CMD"), FileError::None);
}

}  // namespace
}  // namespace morvane::testing
