// A launch's files under faults, with the real Win32 file functions and other processes: two
// launches rewriting one token file, a launch killed midway, a token file its miner holds open,
// a folder whose scripts just fit, a name the disk underneath cannot hold.
#include <gtest/gtest.h>
#include <windows.h>
// sddl.h needs windows.h before it.
#include <sddl.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../support/put_file.h"
#include "files/file_rewrite.h"
#include "launch/launch_files.h"
#include "scratch_folders.h"
#include "store/settings_store.h"
#include "win32/wide_text.h"
#include "win32/win32_code_pages.h"
#include "win32/win32_files.h"
#include "win32_launch.h"

namespace morvane {
namespace {

using Snapshot = std::map<std::string, std::string>;

// Every file of a folder with its bytes; folders inside as "(folder)".
Snapshot snapshotOf(const std::string& folder) {
    Snapshot files;
    const Win32Files system;
    for (const std::string& name : testing::entriesOf(folder)) {
        const std::string path = folder + "\\" + name;
        std::string bytes = "(folder)";
        if (!system.isFolder(path)) system.readFile(path, bytes);
        files[name] = bytes;
    }
    return files;
}

size_t temporariesIn(const std::string& folder) {
    size_t count = 0;
    for (const auto& [name, bytes] : snapshotOf(folder)) count += isProgramTemporary(name);
    return count;
}

// Runs the other process of these tests, launch_writer.exe beside this one.
HANDLE startWriter(const std::string& arguments) {
    return testing::startProgram(testing::moduleFolder() + "\\launch_writer.exe", arguments);
}

DWORD waitForExit(HANDLE process) {
    DWORD status = 1000;
    if (WaitForSingleObject(process, 240000) == WAIT_TIMEOUT) TerminateProcess(process, 101);
    GetExitCodeProcess(process, &status);
    CloseHandle(process);
    return status;
}

// The launch's bytes of each script, by file name.
Snapshot scriptsOf(const launch::LaunchScripts& scripts) {
    Snapshot files;
    files[scripts.master.name] = launch::scriptBytes(scripts.master, Win32CodePages());
    for (const auto& loop : scripts.loops)
        files[loop.name] = launch::scriptBytes(loop, Win32CodePages());
    return files;
}

// The launch as "Launch Miner" makes it; its error's text, or nothing.
std::optional<std::string> launch(FileSystem& files, const launch::LaunchScripts& scripts,
                                  const std::optional<launch::TokenFileText>& token = {}) {
    try {
        const Win32CodePages codePages;
        launch::LaunchFiles launch(files, codePages, scripts, token ? token->path : "");
        launch.compare(token);
        launch.write();
        launch.commit();
        return std::nullopt;
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

class LaunchFaults : public ::testing::Test {
  protected:
    LaunchFaults() : folder(testing::moduleFolder() + "\\launch-faults") {
        testing::removeTree(folder);
        CreateDirectoryW(widen(folder).c_str(), nullptr);
    }
    ~LaunchFaults() override { testing::removeTree(folder); }

    void put(const std::string& name, const std::string& bytes) {
        ASSERT_EQ(testing::putFile(files, folder + "\\" + name, bytes), FileError::None);
    }

    std::string folder;
    Win32Files files;
};

// Each launch reads the token file and replaces it under the lock of its folder: two processes
// launching at once both keep every value they wrote.
TEST_F(LaunchFaults, TwoProcessesLaunchingOnOneTokenFileLoseNothing) {
    constexpr int kLaunchesEach = 60;
    put("miner.conf", "; the miner's settings\r\na=0\r\nb=0");
    const std::string arguments = "\"" + folder + "\" ";
    HANDLE writers[] = {startWriter("count " + arguments + "a " + std::to_string(kLaunchesEach)),
                        startWriter("count " + arguments + "b " + std::to_string(kLaunchesEach))};
    ASSERT_NE(writers[0], nullptr);
    ASSERT_NE(writers[1], nullptr);
    for (HANDLE writer : writers) EXPECT_EQ(waitForExit(writer), 0u) << "launches failed";
    const Snapshot now = snapshotOf(folder);
    EXPECT_EQ(now.at("miner.conf"), "; the miner's settings\r\na=" + std::to_string(kLaunchesEach) +
                                        "\r\nb=" + std::to_string(kLaunchesEach));
    EXPECT_EQ(temporariesIn(folder), 0u);
}

// A launch killed at any stage (writing the new contents, replacing) leaves temporary files
// behind; the next launch that writes into that folder removes every one and puts all its
// scripts in place. One that changes nothing leaves them for the next that writes.
TEST_F(LaunchFaults, TheNextLaunchRemovesWhatAKilledOneLeft) {
    constexpr int kInstances = 100;
    const launch::LaunchScripts scripts = testing::launchInto(folder, "Killed", kInstances);
    const launch::LaunchScripts next =
        testing::launchInto(folder, "Killed", kInstances, "Next FPGA");
    // 101 new contents written beside, then for each file its old one kept and the new one put
    // in its place, then the kept ones removed.
    for (const int killAt : {50, 101, 150, 200, 300}) {
        ASSERT_EQ(launch(files, scripts), std::nullopt);  // the files of an earlier launch
        const Snapshot before = snapshotOf(folder);
        HANDLE writer = startWriter("die \"" + folder + "\" " + std::to_string(kInstances) + " " +
                                    std::to_string(killAt));
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(waitForExit(writer), 3u) << "not killed at " << killAt;
        const size_t left = temporariesIn(folder);
        EXPECT_GT(left, 0u) << "killed at " << killAt;
        if (killAt <= 101) {  // nothing replaced yet: the same launch again changes nothing
            EXPECT_EQ(launch(files, scripts), std::nullopt) << "killed at " << killAt;
            EXPECT_EQ(temporariesIn(folder), left) << "killed at " << killAt;
        }
        EXPECT_EQ(launch(files, next), std::nullopt) << "killed at " << killAt;
        EXPECT_EQ(snapshotOf(folder), scriptsOf(next)) << "killed at " << killAt;
    }
}

// A miner keeps its token file open while it runs, sharing only reading, or sharing nothing: the
// token file cannot be replaced (or not even read), which is another program's doing, reported
// as that after the usual wait, and the scripts already replaced are put back. Once the miner has
// ended, the launch goes through.
TEST_F(LaunchFaults, ATokenFileItsMinerHoldsOpenChangesNothing) {
    const struct {
        const char* holding;
        const char* failing;
    } cases[] = {{"", "Cannot replace"}, {" alone", "Cannot write"}};
    for (const auto& c : cases) {
        const launch::LaunchScripts scripts = testing::launchInto(folder, "Rig", 2);
        for (const auto& [name, bytes] : scriptsOf(scripts)) put(name, "old " + name);
        put("miner.conf", "Host=old");
        const Snapshot before = snapshotOf(folder);
        const launch::TokenFileText token{folder + "\\miner.conf", {"Host=new"}, "Host=new"};

        HANDLE held = CreateEventW(nullptr, TRUE, FALSE, L"Local\\MorvaneTestHeld");
        HANDLE miner = startWriter("hold \"" + token.path + "\"" + c.holding);
        ASSERT_NE(miner, nullptr);
        ASSERT_EQ(WaitForSingleObject(held, 60000), WAIT_OBJECT_0);
        const DWORD start = GetTickCount();
        EXPECT_EQ(launch(files, scripts, token).value_or("(launched)"),
                  std::string(c.failing) + " the token file \"" + token.path +
                      "\": another program is using it. The launch changed nothing.")
            << c.holding;
        EXPECT_GE(GetTickCount() - start, 900u) << "not waited for" << c.holding;
        TerminateProcess(miner, 0);
        waitForExit(miner);
        CloseHandle(held);
        EXPECT_EQ(snapshotOf(folder), before) << c.holding;

        EXPECT_EQ(launch(files, scripts, token), std::nullopt) << c.holding;
        Snapshot after = scriptsOf(scripts);
        after["miner.conf"] = "Host=new";
        EXPECT_EQ(snapshotOf(folder), after) << c.holding;
    }
}

// Who may read a file, as Windows has it: its access list in the security descriptor language.
std::wstring accessListOf(const std::string& path) {
    BYTE descriptor[4096];
    DWORD needed = 0;
    if (!GetFileSecurityW(widen(path).c_str(), DACL_SECURITY_INFORMATION, descriptor,
                          sizeof descriptor, &needed)) {
        return L"(none)";
    }
    LPWSTR text = nullptr;
    ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                         DACL_SECURITY_INFORMATION, &text, nullptr);
    std::wstring list = text ? text : L"(none)";
    LocalFree(text);
    return list;
}

struct Times {
    FILETIME created, written;
};

Times timesOf(const std::string& path) {
    Times times{};
    const HANDLE file = CreateFileW(widen(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    GetFileTime(file, &times.created, nullptr, &times.written);
    CloseHandle(file);
    return times;
}

// A replaced token file keeps who may read it (here its owner and the system alone: it holds a
// private key), and a script put back by a rollback is the file it was: its times and who may
// read it as before.
TEST_F(LaunchFaults, AReplacedFileKeepsWhoMayReadItAndOnePutBackItsTimes) {
    const launch::LaunchScripts scripts = testing::launchInto(folder, "Rig", 2);
    for (const auto& [name, bytes] : scriptsOf(scripts)) put(name, "old " + name);
    put("miner.conf", "Host=old");
    const launch::TokenFileText token{folder + "\\miner.conf", {"Host=new"}, "Host=new"};
    BYTE owner[1024];
    DWORD needed = 0;
    ASSERT_TRUE(GetFileSecurityW(widen(token.path).c_str(), OWNER_SECURITY_INFORMATION, owner,
                                 sizeof owner, &needed));
    PSID ownerSid = nullptr;
    BOOL defaulted = FALSE;
    ASSERT_TRUE(GetSecurityDescriptorOwner(owner, &ownerSid, &defaulted));
    LPWSTR ownerText = nullptr;
    ASSERT_TRUE(ConvertSidToStringSidW(ownerSid, &ownerText));
    const std::wstring list = L"D:P(A;;FA;;;SY)(A;;FA;;;" + std::wstring(ownerText) + L")";
    LocalFree(ownerText);
    PSECURITY_DESCRIPTOR ownerOnly = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(list.c_str(), SDDL_REVISION_1,
                                                                     &ownerOnly, nullptr));
    for (const std::string& path : {token.path, scripts.loops[0].path}) {
        ASSERT_TRUE(SetFileSecurityW(widen(path).c_str(), DACL_SECURITY_INFORMATION, ownerOnly));
    }
    LocalFree(ownerOnly);
    const std::wstring privateList = accessListOf(token.path);
    ASSERT_EQ(privateList.find(L"WD"), std::wstring::npos) << privateList;  // not everyone's
    // The loop file was written long ago.
    const std::wstring loop = widen(scripts.loops[0].path);
    SYSTEMTIME longAgo{2001, 1, 0, 1, 12, 0, 0, 0};
    FILETIME past{};
    SystemTimeToFileTime(&longAgo, &past);
    const HANDLE file =
        CreateFileW(loop.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_TRUE(SetFileTime(file, &past, nullptr, &past));
    CloseHandle(file);

    // The token file held: the loop files are replaced, then put back.
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, L"Local\\MorvaneTestHeld");
    HANDLE miner = startWriter("hold \"" + token.path + "\"");
    ASSERT_NE(miner, nullptr);
    ASSERT_EQ(WaitForSingleObject(held, 60000), WAIT_OBJECT_0);
    EXPECT_TRUE(launch(files, scripts, token));
    TerminateProcess(miner, 0);
    waitForExit(miner);
    CloseHandle(held);
    const Times back = timesOf(scripts.loops[0].path);
    EXPECT_EQ(CompareFileTime(&back.written, &past), 0) << "modified anew";
    EXPECT_EQ(CompareFileTime(&back.created, &past), 0) << "created anew";
    EXPECT_EQ(accessListOf(scripts.loops[0].path), privateList);

    // Now it goes through: the token file is new, and as private as it was.
    EXPECT_EQ(launch(files, scripts, token), std::nullopt);
    EXPECT_EQ(snapshotOf(folder).at("miner.conf"), "Host=new");
    EXPECT_EQ(accessListOf(token.path), privateList);
}

// A token file that no program may change (under Wine: one the Linux system keeps immutable,
// tests/win32/make_immutable_fixture.sh) refuses the replace for good: access is denied, at once,
// and the scripts already replaced are put back.
TEST(LaunchImmutable, ATokenFileNobodyMayChangeIsAccessDeniedForGood) {
    char fixture[MAX_PATH] = {};
    GetEnvironmentVariableA("MORVANE_IMMUTABLE_FIXTURE", fixture, MAX_PATH);
    const std::string folder = fixture;
    ASSERT_FALSE(folder.empty()) << "MORVANE_IMMUTABLE_FIXTURE is not set";
    Win32Files files;
    const launch::LaunchScripts scripts = testing::launchInto(folder, "Rig", 2);
    for (const auto& [name, bytes] : scriptsOf(scripts)) {
        ASSERT_EQ(testing::putFile(files, folder + "\\" + name, "old " + name), FileError::None);
    }
    const Snapshot before = snapshotOf(folder);
    const launch::TokenFileText token{folder + "\\miner.conf", {"Host=new"}, "Host=new"};
    const DWORD start = GetTickCount();
    EXPECT_EQ(launch(files, scripts, token).value_or("(launched)"),
              "Cannot replace the token file \"" + token.path +
                  "\": access is denied. The launch changed nothing.");
    EXPECT_LT(GetTickCount() - start, 900u) << "waited for what never passes";
    EXPECT_EQ(snapshotOf(folder), before);
}

// Windows' own replace, ReplaceFileW, keeps and puts back as the default one does: a token file
// held open (here by a handle of the test's) sends the replaced scripts back, hidden attribute
// included. (Wine's ReplaceFileW leaves an empty "rf*.tmp" behind at each failed try, which is
// why the program does not use it under Wine; those are not the launch's.)
TEST_F(LaunchFaults, EitherReplacePutsBackTheScriptsAlreadyReplaced) {
    for (const auto replaceWith :
         {Win32Files::ReplaceWith::SystemDefault, Win32Files::ReplaceWith::ReplaceFileW}) {
        Win32Files files(replaceWith);
        const launch::LaunchScripts scripts = testing::launchInto(folder, "Rig", 2);
        for (const auto& [name, bytes] : scriptsOf(scripts)) put(name, "old " + name);
        put("miner.conf", "Host=old");
        const std::wstring loop = widen(scripts.loops[0].path);
        ASSERT_TRUE(SetFileAttributesW(loop.c_str(), FILE_ATTRIBUTE_HIDDEN));
        const Snapshot before = snapshotOf(folder);
        const launch::TokenFileText token{folder + "\\miner.conf", {"Host=new"}, "Host=new"};
        const HANDLE miner = CreateFileW(widen(token.path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(miner, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(launch(files, scripts, token)) << "launched though the token file is held";
        CloseHandle(miner);
        for (const auto& [name, bytes] : snapshotOf(folder)) {
            if (name.starts_with("rf") && name.ends_with(".tmp") && bytes.empty()) {
                DeleteFileW(widen(folder + "\\" + name).c_str());
            }
        }
        EXPECT_EQ(snapshotOf(folder), before);
        EXPECT_EQ(GetFileAttributesW(loop.c_str()) & FILE_ATTRIBUTE_HIDDEN,
                  static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
        EXPECT_EQ(launch(files, scripts, token), std::nullopt);
        EXPECT_EQ(GetFileAttributesW(loop.c_str()) & FILE_ATTRIBUTE_HIDDEN,
                  static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
        Snapshot after = scriptsOf(scripts);
        after["miner.conf"] = "Host=new";
        EXPECT_EQ(snapshotOf(folder), after);
        SetFileAttributesW(loop.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// Scripts whose paths stay below 260 characters are written however long the names of the
// temporary files beside them make the paths those need (past MAX_PATH, which Windows refuses
// without "\\?\" before the path; Wine takes such paths either way).
TEST_F(LaunchFaults, AFolderWhoseScriptsJustFitTakesTheLaunch) {
    const std::string deep = "C:\\" + std::string(226, 'f');
    testing::removeTree(deep);
    ASSERT_TRUE(CreateDirectoryW(widen(deep).c_str(), nullptr));
    const launch::LaunchScripts scripts = testing::launchInto(deep, "R", 2);
    ASSERT_LT(scripts.master.path.size(), 260u);
    ASSERT_GE(deep.size() + 1 + kTemporaryNameLength, 260u);
    ASSERT_EQ(testing::putFile(files, deep + "\\R-1.cmd", "old"), FileError::None);
    EXPECT_EQ(launch(files, scripts), std::nullopt);
    EXPECT_EQ(snapshotOf(deep), scriptsOf(scripts));
    testing::removeTree(deep);
}

// A name Windows takes but the disk underneath cannot hold (more than 255 bytes in the Linux
// file system under Wine) fails at its replace, with the system's own reason, not as a file
// another program holds; the files already replaced are put back.
TEST_F(LaunchFaults, ANameTheDiskCannotHoldIsReportedWithItsOwnReason) {
    std::string title;
    for (int i = 0; i < 130; ++i) title += "é";
    launch::LaunchScripts scripts = testing::launchInto(folder, "Rig", 2);
    launch::LaunchScripts tooLong = testing::launchInto(folder, title, 1);
    scripts.loops.push_back(tooLong.loops.front());
    for (const auto& [name, bytes] : scriptsOf(testing::launchInto(folder, "Rig", 2))) {
        put(name, "old " + name);
    }
    const Snapshot before = snapshotOf(folder);
    const auto message = launch(files, scripts);
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, "Cannot replace the script \"" + tooLong.loops[0].path +
                            "\": the system cannot find it (its name may be too long for the "
                            "disk). The launch changed nothing.");
    EXPECT_EQ(snapshotOf(folder), before);
}

// Names that Windows takes but the disk underneath holds only cut (more than 255 bytes of UTF-8
// in the Linux file system under Wine, where two loop files' names can become one file's): the
// launch does not report success for files that are not there under their names; it puts back
// what it replaced and says so.
TEST_F(LaunchFaults, ANameTheDiskKeepsCutIsPutBackAndSaidSo) {
    std::string title;
    for (int i = 0; i < 86; ++i) title += "\u2500";  // box drawing, in the OEM code page
    const launch::LaunchScripts scripts = testing::launchInto(folder, title, 2);
    put("miner.conf", "Host=old");
    const Snapshot before = snapshotOf(folder);
    const auto message = launch(files, scripts);
    ASSERT_TRUE(message) << "reported success";
    EXPECT_TRUE(message->ends_with("The launch changed nothing.")) << *message;
    EXPECT_EQ(snapshotOf(folder), before);
}

// The launch's folder, its link and its drive letter (tests/win32/make_spellings_fixture.sh).
class LaunchSpellings : public ::testing::Test {
  protected:
    LaunchSpellings() {
        char fixture[MAX_PATH] = {};
        GetEnvironmentVariableA("MORVANE_SPELLINGS_FIXTURE", fixture, MAX_PATH);
        folder = fixture;
        launcher = folder + "\\Launcher";
        for (const std::string& name : testing::entriesOf(launcher)) {
            DeleteFileW(widen(launcher + "\\" + name).c_str());
        }
    }

    std::string folder;
    std::string launcher;
    Win32Files files;
};

// On a first launch no script is there yet; a token file location that names one by another
// spelling (the linked folder, a second drive letter, "\\?\", "\\.\", other letter case) is
// that script all the same: refused, nothing written.
TEST_F(LaunchSpellings, ATokenFileThatIsAScriptByAnotherSpellingIsRefusedOnAFirstLaunch) {
    ASSERT_FALSE(folder.empty()) << "MORVANE_SPELLINGS_FIXTURE is not set";
    const launch::LaunchScripts scripts = testing::launchInto(launcher, "Rig", 2);
    for (const std::string& token :
         {folder + "\\Linked\\Rig-1.cmd", std::string("M:\\Launcher\\Rig-2.cmd"),
          std::string("M:\\Linked\\Rig - No Pool or Token File.cmd"),
          "\\\\?\\" + launcher + "\\rig-1.CMD",
          "\\\\.\\" + folder + "\\Linked\\..\\Launcher\\Rig-2.cmd"}) {
        const auto message =
            launch(files, scripts, launch::TokenFileText{token, {"Host=new"}, "Host=new"});
        ASSERT_TRUE(message) << token << " was taken for another file";
        EXPECT_NE(message->find("Cannot write the token file \"" + token + "\": it is the script"),
                  std::string::npos)
            << *message;
        EXPECT_EQ(testing::entriesOf(launcher), std::vector<std::string>{}) << token;
    }
}

// One folder has one lock however it is spelled: a launch whose token file goes into another
// window's folder through "\\?\" or the folder's drive letter waits for that window's launch,
// and removes none of its live temporary files. Both windows' launches all go through.
TEST_F(LaunchSpellings, AnotherSpellingOfAWindowsFolderTakesThatWindowsLock) {
    ASSERT_FALSE(folder.empty()) << "MORVANE_SPELLINGS_FIXTURE is not set";
    constexpr int kTimes = 30;
    HANDLE launching = CreateEventW(nullptr, TRUE, FALSE, L"Local\\MorvaneTestLaunching");
    HANDLE other = startWriter("loops \"" + launcher + "\" 100 " + std::to_string(kTimes));
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(WaitForSingleObject(launching, 120000), WAIT_OBJECT_0);
    const launch::LaunchScripts mine = testing::launchInto(folder + "\\Other", "Mine", 1);
    int failures = 0;
    for (int i = 0; i < kTimes && WaitForSingleObject(other, 0) == WAIT_TIMEOUT; ++i) {
        // A file not there yet each time, whose folder's lock is taken by its spelling alone.
        const std::string name = "\\new-" + std::to_string(i) + ".conf";
        const std::string token =
            i % 2 ? "\\\\?\\" + launcher + name : std::string("M:\\Launcher") + name;
        const auto message = launch(
            files, mine,
            launch::TokenFileText{token, {"n=" + std::to_string(i)}, "n=" + std::to_string(i)});
        if (message) {
            ADD_FAILURE() << *message;
            ++failures;
        }
    }
    EXPECT_EQ(waitForExit(other), 0u) << "the other window's launches failed";
    CloseHandle(launching);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(temporariesIn(launcher), 0u);
}

}  // namespace
}  // namespace morvane
