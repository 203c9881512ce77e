// The settings file under faults, with the real Win32 file functions: read-only and hidden
// files, links, a replace that another program blocks for a moment, and two writers at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../support/folder_files.h"
#include "../support/put_file.h"
#include "files/file_rewrite.h"
#include "scratch_folders.h"
#include "store/concurrent_writes.h"
#include "store/settings_store.h"
#include "win32/wide_text.h"
#include "win32/win32_code_pages.h"
#include "win32/win32_files.h"

namespace morvane {
namespace {

using testing::entriesOf;
using testing::moduleFolder;
using testing::removeTree;

// Where the file system puts a path after following its links.
std::string finalPath(const std::string& path) {
    HANDLE file =
        CreateFileW(widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<none>";
    wchar_t buffer[MAX_PATH * 2];
    const DWORD length = GetFinalPathNameByHandleW(file, buffer, MAX_PATH * 2, 0);
    CloseHandle(file);
    std::string result = narrow(std::wstring_view(buffer, length));
    // GetFinalPathNameByHandleW with flags 0 gives a path under the "\\?\" prefix; stripping it
    // lets the result compare equal to a plain path, as "\\?\C:\f\Shared\real.ini" becomes
    // "C:\f\Shared\real.ini".
    return result.rfind("\\\\?\\", 0) == 0 ? result.substr(4) : result;
}

// Open as a virus scanner or an editor holds a file: without sharing its deletion.
HANDLE holdWithoutDeleteSharing(const std::string& path) {
    // Shares reading only, so while this handle stays open, deleting, renaming or replacing the
    // file fails; the caller closes the handle.
    return CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The helper that each writer process runs, found beside the test program.
std::string writerProgram() { return moduleFolder() + "\\store_writer.exe"; }

// Each test gets its own scratch folder, a FolderFiles rooted there and a SettingsStore over it.
// The members initialise in declaration order (folder, files, codePages, store, path), so the
// store is built on ready files and code pages and path is read from it last.
class SettingsFileFaults : public ::testing::Test {
  protected:
    // The replace method is a parameter so that EitherReplace can run the same tests with each
    // one.
    explicit SettingsFileFaults(
        Win32Files::ReplaceWith replaceWith = Win32Files::ReplaceWith::SystemDefault)
        : folder(scratch()),
          files(folder, replaceWith),
          store(files, codePages),
          path(store.path()) {}
    // Clears the scratch folder after each test, including any read-only or hidden files the test
    // left.
    ~SettingsFileFaults() override { removeTree(folder); }

    // The folder name joins the temporary path, the process id and the test's name, as
    // "morvane-faults-1234-AHiddenFileStaysHiddenWrittenAgainAndAgain"; leftovers under that name
    // are removed before the folder is made.
    static std::string scratch() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name looks like
        // "AReadOnlyFileRefusesTheWriteAndStaysAsItWas/ReplaceFileW"; without the swap, the '/'
        // would make the name a path into a subfolder.
        std::replace(test.begin(), test.end(), '/', '-');  // a parameterised test's name
        const std::string folder =
            narrow(temp) + "morvane-faults-" + std::to_string(GetCurrentProcessId()) + "-" + test;
        removeTree(folder);
        CreateDirectoryW(widen(folder).c_str(), nullptr);
        return folder;
    }

    void put(std::string_view bytes) {
        ASSERT_EQ(testing::putFile(files, path, bytes), FileError::None);
    }
    // The read's result is not checked; callers compare the bytes alone.
    std::string contents(const std::string& file) const {
        std::string bytes;
        files.readFile(file, bytes);
        return bytes;
    }
    // The write fails with the store's message.
    void expectRefused(const std::string& value) {
        // The write must throw StoreError, with the message naming the settings path; a write that
        // returns normally counts as a failure.
        try {
            store.writeWrapped("S", "k", value);
            ADD_FAILURE() << "the write was reported as made";
        } catch (const StoreError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
        }
    }

    std::string folder;
    testing::FolderFiles files;
    Win32CodePages codePages;
    SettingsStore store;
    std::string path;
};

// The file as it stands before each fault: key k in section S holds the wrapped value "old", as
// readWrapped returns it.
const std::string kBefore = "[S]\r\nk=/*old*/\r\n";

// The same with the replace Windows takes, ReplaceFileW, which the program takes under Wine only
// when told, and with the one it takes there.
class EitherReplace : public SettingsFileFaults,
                      public ::testing::WithParamInterface<Win32Files::ReplaceWith> {
  protected:
    // GetParam gives the replace method of the running instance.
    EitherReplace() : SettingsFileFaults(GetParam()) {}
};

TEST_P(EitherReplace, AReadOnlyFileRefusesTheWriteAndStaysAsItWas) {
    put(kBefore);
    ASSERT_TRUE(SetFileAttributesW(widen(path).c_str(), FILE_ATTRIBUTE_READONLY));
    // Taken before the write, so that the check after it shows the write changed no attribute.
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    expectRefused("new");
    EXPECT_EQ(contents(path), kBefore);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(GetFileAttributesW(widen(path).c_str()), attributes);
    // No temporary file is left beside the refused file.
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"Morvane.ini"});
    // The platform's own answer, asked directly.
    ASSERT_EQ(testing::putFile(files, folder + "\\new.ini", "x"), FileError::None);
    // Asked directly, the platform's replace names the cause as ReadOnly rather than some general
    // failure.
    EXPECT_EQ(files.replaceFile(folder + "\\new.ini", path), FileError::ReadOnly);
    EXPECT_EQ(contents(path), kBefore);
}

TEST_P(EitherReplace, AHiddenFileStaysHiddenWrittenAgainAndAgain) {
    put(kBefore);
    ASSERT_TRUE(SetFileAttributesW(widen(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
    // The replace must carry the hidden attribute over to the new file; the second write, adding
    // n, checks that this holds beyond the first replace.
    store.writeWrapped("S", "k", "new");
    EXPECT_EQ(contents(path), "[S]\r\nk=/*new*/\r\n");
    EXPECT_TRUE(GetFileAttributesW(widen(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"Morvane.ini"});
    store.writeWrapped("S", "n", "2");
    EXPECT_EQ(contents(path), "[S]\r\nk=/*new*/\r\nn=/*2*/\r\n");
    EXPECT_TRUE(GetFileAttributesW(widen(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"Morvane.ini"});
}

INSTANTIATE_TEST_SUITE_P(SettingsFileFaults, EitherReplace,
                         ::testing::Values(Win32Files::ReplaceWith::SystemDefault,
                                           Win32Files::ReplaceWith::ReplaceFileW),
                         [](const auto& info) {
                             // Names each instance by its replace method, so the test's name ends
                             // in "/ReplaceFileW" or "/SystemDefault".
                             return info.param == Win32Files::ReplaceWith::ReplaceFileW
                                        ? "ReplaceFileW"
                                        : "SystemDefault";
                         });

TEST_F(SettingsFileFaults, AFolderInThePlaceOfTheFileIsNeverTakenForNoFile) {
    ASSERT_TRUE(CreateDirectoryW(widen(path).c_str(), nullptr));
    std::string bytes;
    // A folder under the file's name reads as Unreadable; only a name with nothing there, or one
    // under a missing folder, reads as Absent.
    EXPECT_EQ(files.readFile(path, bytes), FileSystem::ReadResult::Unreadable);
    EXPECT_EQ(files.readFile(folder + "\\absent.ini", bytes), FileSystem::ReadResult::Absent);
    EXPECT_EQ(files.readFile(folder + "\\no folder\\x.ini", bytes), FileSystem::ReadResult::Absent);
    expectRefused("new");
    // The folder is left in place, with exactly the directory attribute.
    EXPECT_EQ(GetFileAttributesW(widen(path).c_str()), DWORD{FILE_ATTRIBUTE_DIRECTORY});
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"Morvane.ini"});
}

// The move into a name that was free takes it where it still is, and refuses a file or folder
// that has come there since, leaving both as they were.
TEST_F(SettingsFileFaults, AMoveToANewNameRefusesWhatHasComeThere) {
    const std::string from = folder + "\\~new.tmp";
    const struct {
        const char* there;  // at the target before the move: nothing, a file or a folder
        FileError result;
    } cases[] = {{"", FileError::None}, {"file", FileError::Exists}, {"folder", FileError::Exists}};
    for (const auto& c : cases) {
        // Either removal may fail; between them they clear whatever the previous case left at the
        // target.
        RemoveDirectoryW(widen(path).c_str());
        DeleteFileW(widen(path).c_str());
        if (std::string(c.there) == "file") put(kBefore);
        if (std::string(c.there) == "folder") CreateDirectoryW(widen(path).c_str(), nullptr);
        ASSERT_EQ(testing::putFile(files, from, "new"), FileError::None);
        EXPECT_EQ(files.moveToNew(from, path), c.result) << c.there;
        if (c.result == FileError::None) {
            EXPECT_EQ(contents(path), "new");
            EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"Morvane.ini"});
        } else {
            EXPECT_EQ(contents(from), "new") << c.there;
            const DWORD attributes = GetFileAttributesW(widen(path).c_str());
            ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << c.there;
            EXPECT_EQ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                      std::string(c.there) == "folder");
            if (std::string(c.there) == "file") {
                EXPECT_EQ(contents(path), kBefore);
            }
            // Removes the refused source so the next case starts with nothing but the target.
            DeleteFileW(widen(from).c_str());
        }
    }
}

TEST_F(SettingsFileFaults, AReplaceBlockedForAMomentIsTriedAgain) {
    put(kBefore);
    HANDLE holder = holdWithoutDeleteSharing(path);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // The holder is released after 300 ms, so the write succeeds only by retrying for at least
    // that long.
    std::thread release([holder] {
        Sleep(300);
        CloseHandle(holder);
    });
    EXPECT_NO_THROW(store.writeWrapped("S", "k", "new"));
    release.join();
    EXPECT_EQ(contents(path), "[S]\r\nk=/*new*/\r\n");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"Morvane.ini"});
}

TEST_F(SettingsFileFaults, AReplaceBlockedForLongFailsAndLeavesTheFileAsItWas) {
    put(kBefore);
    HANDLE holder = holdWithoutDeleteSharing(path);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // The holder stays open through the whole write, so every retry fails; afterwards the file
    // must be unchanged and no temporary left.
    expectRefused("new");
    CloseHandle(holder);
    EXPECT_EQ(contents(path), kBefore);
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"Morvane.ini"});
}

// Another window looking whether anyone holds the file it replaces opens it sharing nothing,
// for a moment: a read at that moment waits for it rather than find no settings.
TEST_F(SettingsFileFaults, AReadShutOutForAMomentWaitsAndOneShutOutForLongIsBusy) {
    put(kBefore);
    const auto shutOut = [&] {
        // DELETE access with no sharing makes every other open of the file fail while the handle
        // lasts.
        return CreateFileW(widen(path).c_str(), DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    };
    HANDLE holder = shutOut();
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    std::thread release([holder] {
        Sleep(60);
        CloseHandle(holder);
    });
    EXPECT_EQ(store.readWrapped("S", "k", "<none>"), "old");
    release.join();

    holder = shutOut();
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    std::string bytes;
    // Held throughout, both the read and the comparison give up as Busy rather than Absent or a
    // mismatch.
    EXPECT_EQ(files.readFile(path, bytes), FileSystem::ReadResult::Busy);
    EXPECT_EQ(files.compareFile(path, kBefore), FileSystem::Comparison::Busy);
    CloseHandle(holder);
}

TEST_F(SettingsFileFaults, ATemporaryFileLeftByACrashedWriterIsRemoved) {
    // Names close to the program's temporaries; the write must leave all of these in place.
    const std::vector<std::string> kept = {"Morvane.ini.0123abcd.tmp", "Morvane.ini.tmp",
                                           "~Morvane-0123abcd-0123abcd.tmp.bak"};
    for (const std::string& name : kept)
        ASSERT_EQ(testing::putFile(files, folder + "\\" + name, "x"), FileError::None);
    // What a writer that crashed leaves: its temporary file, hidden from nobody.
    std::string stale;
    {
        Replacement crashed(files, path);
        ASSERT_EQ(crashed.compare("[S]\r\nhalf"), FileError::None);
        ASSERT_EQ(crashed.write(), FileError::None);
        for (const std::string& name : entriesOf(folder)) {
            if (isProgramTemporary(name)) stale = folder + "\\" + name;
        }
        ASSERT_FALSE(stale.empty());
        // The copy keeps the temporary's bytes apart from the Replacement while it still exists.
        ASSERT_TRUE(CopyFileW(widen(stale).c_str(), widen(folder + "\\copy").c_str(), TRUE));
    }
    // Moving the copy back after crashed has gone leaves the temporary standing under its name,
    // whatever crashed did to it on leaving scope.
    ASSERT_TRUE(MoveFileW(widen(folder + "\\copy").c_str(), widen(stale).c_str()));
    ASSERT_TRUE(SetFileAttributesW(widen(stale).c_str(), FILE_ATTRIBUTE_HIDDEN));
    // And one of a write of another file: the folder's lock is held by whoever writes there.
    ASSERT_EQ(testing::putFile(files, folder + "\\~Morvane-0123abcd-0123abcd.tmp", "x"),
              FileError::None);
    put(kBefore);
    // This write must remove the stale temporary and the other write's one, leaving only the kept
    // names and the settings file.
    store.writeWrapped("S", "k", "new");
    std::vector<std::string> expected = kept;
    expected.push_back("Morvane.ini");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entriesOf(folder), expected);
}

// The test's set-up made Launcher\Morvane.ini a symbolic link to Shared\real.ini in this folder
// (Windows programs cannot make links under Wine).
TEST(SettingsFileLinks, ALinkIsFollowedAndItsTargetReplaced) {
    // The folder where the set-up made the link; it is set only when the tests run through ctest.
    const char* fixture = std::getenv("MORVANE_LINK_FIXTURE");
    ASSERT_NE(fixture, nullptr) << "run through ctest, whose set-up makes the link";
    const std::string launcher = std::string(fixture) + "\\Launcher";
    const std::string real = std::string(fixture) + "\\Shared\\real.ini";
    for (const auto replaceWith :
         {Win32Files::ReplaceWith::SystemDefault, Win32Files::ReplaceWith::ReplaceFileW}) {
        testing::FolderFiles files(launcher, replaceWith);
        const Win32CodePages codePages;
        SettingsStore store(files, codePages);
        // A value distinct for each method shows that the second write, not the first, reached the
        // target.
        const std::string value = replaceWith == Win32Files::ReplaceWith::ReplaceFileW
                                      ? "linked, with ReplaceFileW"
                                      : "linked";
        store.writeWrapped("S", "k", value);
        std::string bytes;
        ASSERT_EQ(files.readFile(real, bytes), FileSystem::ReadResult::Ok);
        EXPECT_EQ(bytes, "[S]\r\nk=/*" + value + "*/\r\n");
        // The settings path still leads to Shared\real.ini, so the link was kept rather than
        // replaced by a plain file.
        EXPECT_EQ(finalPath(store.path()), real);
        // Launcher holds the link alone, and Shared the target alone: no temporaries on either
        // side.
        EXPECT_EQ(entriesOf(launcher), std::vector<std::string>{"Morvane.ini"});
        EXPECT_EQ(entriesOf(std::string(fixture) + "\\Shared"),
                  std::vector<std::string>{"real.ini"});
    }
}

TEST_F(SettingsFileFaults, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kWritesEach = 500;
    // Each writer gets the scratch folder, a tag (a or b) and its count of writes.
    const std::string arguments = "\"" + folder + "\" ";
    HANDLE writers[] = {
        testing::startProgram(writerProgram(), arguments + "a " + std::to_string(kWritesEach)),
        testing::startProgram(writerProgram(), arguments + "b " + std::to_string(kWritesEach))};
    ASSERT_NE(writers[0], nullptr);
    ASSERT_NE(writers[1], nullptr);
    const Win32CodePages codePages;
    testing::WatchedReads reads(files, codePages);
    // The writers have 240000 ms (four minutes) to finish.
    const ULONGLONG deadline = GetTickCount64() + 240000;
    // With TRUE and a zero timeout, this gives WAIT_TIMEOUT until both writers have exited;
    // meanwhile each pass reads the file once, as a third process would.
    while (WaitForMultipleObjects(2, writers, TRUE, 0) == WAIT_TIMEOUT &&
           GetTickCount64() < deadline) {
        reads.readOnce(path);
        Sleep(1);  // the writers need the processor more than this reader
    }
    for (HANDLE writer : writers) {
        // Starts at 1, so an exit code that cannot be read counts as a failure.
        DWORD status = 1;
        // A writer still running at the deadline is ended with code 101, which fails the check
        // below.
        if (WaitForSingleObject(writer, 0) == WAIT_TIMEOUT) TerminateProcess(writer, 101);
        GetExitCodeProcess(writer, &status);
        EXPECT_EQ(status, 0u) << "writes failed";
        CloseHandle(writer);
    }
    reads.expectAllWell();
    // The store must hold every write of both writers: none lost to the other's replace.
    testing::expectEveryWrite(store, kWritesEach);
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"Morvane.ini"});
}

}  // namespace
}  // namespace morvane
