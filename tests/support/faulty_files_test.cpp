// Failing files over the sandbox's files on a disk and over files in memory: each operation that
// can fail fails when told to, with the reason chosen, and leaves the files as they were.
#include "faulty_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "memory_files.h"
#include "sandbox_files.h"

namespace morvane::testing {
namespace {

// Turns an answer into words for failure messages: "done" for None, else "error " and the enum's
// integer value, so two errors compare apart.
std::string said(FileError error) {
    return error == FileError::None ? "done" : "error " + std::to_string(static_cast<int>(error));
}
// Unreadable and any value not named above read as "unreadable", which is how FaultyFiles answers
// a failed read with any error but Busy.
std::string said(FileSystem::ReadResult result) {
    return result == FileSystem::ReadResult::Ok       ? "read"
           : result == FileSystem::ReadResult::Busy   ? "busy"
           : result == FileSystem::ReadResult::Absent ? "absent"
                                                      : "unreadable";
}
std::string said(FileSystem::Comparison comparison) {
    return comparison == FileSystem::Comparison::Same      ? "same"
           : comparison == FileSystem::Comparison::Busy    ? "busy"
           : comparison == FileSystem::Comparison::Differs ? "differs"
                                                           : "unreadable";
}

// Every file of C:\Rig with its content.
std::vector<std::string> contents(FileSystem& files) {
    // value() throws std::bad_optional_access when the folder cannot be listed. A file that cannot
    // be read shows nothing after its "=". Sorting keeps the result independent of the listing's
    // order.
    std::vector<std::string> names = files.folderEntries("C:\\Rig").value();
    std::sort(names.begin(), names.end());
    for (std::string& name : names) {
        std::string bytes;
        files.readFile("C:\\Rig\\" + name, bytes);
        name += "=" + bytes;
    }
    return names;
}

// One failing operation: `operation` is the name FaultyFiles counts it under, and `act` runs it on
// the files given and says the answer.
struct Case {
    const char* operation;
    FileError error;
    std::function<std::string(FileSystem&)> act;
    std::string failing;  // its answer when it fails
};

// Any read error but Busy gives "unreadable", so AccessDenied and NotFound say the same. The
// replace is picked by its target a.cmd, and a failed lock is a null pointer.
const Case kCases[] = {
    {"read", FileError::AccessDenied,
     [](FileSystem& files) {
         std::string bytes;
         return said(files.readFile("C:\\Rig\\a.cmd", bytes));
     },
     "unreadable"},
    {"read", FileError::Busy,
     [](FileSystem& files) {
         std::string bytes;
         return said(files.readFile("C:\\Rig\\a.cmd", bytes));
     },
     "busy"},
    {"read", FileError::NotFound,
     [](FileSystem& files) { return said(files.compareFile("C:\\Rig\\a.cmd", "a")); },
     "unreadable"},
    {"read", FileError::Busy,
     [](FileSystem& files) { return said(files.compareFile("C:\\Rig\\a.cmd", "a")); }, "busy"},
    {"create", FileError::DiskFull,
     [](FileSystem& files) { return said(files.createFile("C:\\Rig\\new.cmd", "new")); },
     said(FileError::DiskFull)},
    {"replace", FileError::Busy,
     [](FileSystem& files) { return said(files.replaceFile("C:\\Rig\\~b.tmp", "C:\\Rig\\a.cmd")); },
     said(FileError::Busy)},
    {"remove", FileError::AccessDenied,
     [](FileSystem& files) { return said(files.removeFile("C:\\Rig\\a.cmd")); },
     said(FileError::AccessDenied)},
    {"link", FileError::PathTooLong,
     [](FileSystem& files) { return said(files.linkFile("C:\\Rig\\a.cmd", "C:\\Rig\\a2.cmd")); },
     said(FileError::PathTooLong)},
    {"lock", FileError::Other,
     [](FileSystem& files) {
         return std::string(
             files.lockFolder("C:\\Rig", std::chrono::milliseconds(0)) ? "locked" : "not locked");
     },
     "not locked"},
};

// Each case on fresh files, once failing by count, once picked by failWhen, then once more
// without a failure, when it answers as the files below do.
void failEachOperation(const std::function<void(const std::function<void(FileSystem&)>&)>& each) {
    for (const Case& c : kCases) {
        const std::string what = std::string(c.operation) + " failing with " + said(c.error);
        each([&](FileSystem& files) {
            // Both files are made on the files below, not through `faulty`, so counting starts at
            // the act: with failAt 1 the act is operation 1.
            ASSERT_EQ(files.createFile("C:\\Rig\\a.cmd", "a"), FileError::None);
            ASSERT_EQ(files.createFile("C:\\Rig\\~b.tmp", "b"), FileError::None);
            const std::vector<std::string> before = contents(files);
            FaultyFiles faulty(files);
            faulty.error = c.error;
            faulty.failAt = 1;
            EXPECT_EQ(c.act(faulty), c.failing) << what << ", by count";
            EXPECT_EQ(faulty.failed, c.operation) << what;
            EXPECT_EQ(contents(files), before) << what << ", by count";

            faulty.failed.clear();
            // A lock's path is "C:\Rig" with no trailing "\", so it is not picked; the lock is
            // taken and let go at once, as the returned pointer is a temporary. This is operation
            // 2, which failAt 1 no longer matches.
            faulty.failWhen = [&](const char* operation, const std::string& path) {
                return std::string(operation) == c.operation && path.starts_with("C:\\Rig\\");
            };
            EXPECT_EQ(c.act(faulty), c.operation == std::string("lock") ? "locked" : c.failing)
                << what << ", picked by path";  // a lock's path is its folder
            faulty.failWhen = every(c.operation);
            EXPECT_EQ(c.act(faulty), c.failing) << what << ", picked";
            EXPECT_EQ(faulty.failed, c.operation) << what;
            EXPECT_EQ(contents(files), before) << what << ", picked";
            // Three calls went through `faulty`: by count, by path and by every. The reads in
            // contents() go straight to `files` and are not counted.
            EXPECT_EQ(faulty.operations, 3) << what;
            EXPECT_EQ(faulty.asked[c.operation], 3) << what;

            // failAt is still 1, but this is operation 4, so it gets through. Only inequality is
            // checked, since a link in memory answers NotSupported rather than succeeding.
            faulty.failWhen = nullptr;
            const std::string done = c.act(faulty);
            EXPECT_NE(done, c.failing) << what << ", not failing";
        });
    }
}

TEST(FaultyFiles, FailEveryOperationOfTheSandboxsFiles) {
    // Each case gets a fresh folder named by the steady clock. A failing ASSERT returns only from
    // the test function, so the folder is still removed.
    failEachOperation([](const std::function<void(FileSystem&)>& test) {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() /
            ("morvane-faulty-files-" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        SandboxFiles disk(root, "C:\\Rig\\morvane.exe");
        std::filesystem::create_directories(disk.hostPath("C:\\Rig"));
        test(disk);
        std::filesystem::remove_all(root);
    });
}

TEST(FaultyFiles, FailEveryOperationOfFilesInMemory) {
    failEachOperation([](const std::function<void(FileSystem&)>& test) {
        MemoryFiles memory;
        test(memory);
    });
}

// The usual picks: a file held for a while, a disk that fills up.
TEST(FaultyFiles, PickTheFirstOrAllButTheFirst) {
    MemoryFiles memory;
    FaultyFiles files(memory);
    // Each path is named by the count so far, which grows by two per round (a create and a read),
    // so every create gets a new name: 0.cmd, 2.cmd, 4.cmd and so on.
    const auto creates = [&](int count) {
        std::string answers;
        for (int i = 0; i < count; ++i) {
            const std::string path = "C:\\Rig\\" + std::to_string(files.operations) + ".cmd";
            answers += files.createFile(path, "x") == FileError::None ? '+' : '-';
            std::string bytes;
            files.readFile(path, bytes);  // not a create: counts for neither pick
        }
        return answers;
    };
    // failAt stays 0 while counting starts at 1, so only the picks fail. firstOf(2) fails 0.cmd
    // and 2.cmd; allButFirst(2) lets 8.cmd and 10.cmd through and fails 12.cmd and 14.cmd, leaving
    // four files.
    files.failWhen = firstOf(2, "create");
    EXPECT_EQ(creates(4), "--++");
    files.failWhen = allButFirst(2, "create");
    EXPECT_EQ(creates(4), "++--");
    EXPECT_EQ(files.asked["create"], 8);
    EXPECT_EQ(files.asked["read"], 8);
    EXPECT_EQ(memory.files.size(), 4u);
}

}  // namespace
}  // namespace morvane::testing
