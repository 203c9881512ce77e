// Writing a launch's files all or nothing: every new content beside its file first, then each
// file into its place, and a replace that fails puts back those already made, so that a failure
// anywhere leaves the last launch's files byte for byte and no temporary file behind.
#include "launch/launch_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "../support/faulty_files.h"
#include "../support/sandbox_files.h"
#include "files/code_pages.h"

namespace morvane::launch {
namespace {

namespace fs = std::filesystem;

using Snapshot = std::map<std::string, std::string>;

class LaunchFilesTest : public ::testing::Test {
  protected:
    LaunchFilesTest()
        : root_(fs::temp_directory_path() /
                ("morvane-launch-files-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
          sandbox(root_, "C:\\Launcher\\morvane.exe"),
          files(sandbox) {
        fs::create_directories(sandbox.hostPath("C:\\Launcher"));
        fs::create_directories(sandbox.hostPath("C:\\Miner"));
        scripts.master = {"Rig - P.cmd", "C:\\Launcher\\Rig - P.cmd", {"@echo off", "new master"}};
        scripts.loops = {{"P-1.cmd", "C:\\Launcher\\P-1.cmd", {"loop 1"}},
                         {"P-2.cmd", "C:\\Launcher\\P-2.cmd", {"loop 2"}}};
        token = TokenFileText{"C:\\Miner\\miner.conf", {"Host=new"}, "Host=new"};
        putAll(before());
    }
    ~LaunchFilesTest() override {
        std::error_code error;
        fs::remove_all(root_, error);
    }

    // The last launch's files, beside files of the user's that look like temporary ones.
    static Snapshot before() {
        return {{"C:\\Launcher\\Morvane.ini", "[S]\r\n"},
                {"C:\\Launcher\\Rig - P.cmd", "old master\r\n"},
                {"C:\\Launcher\\P-1.cmd", "old loop 1\r\n"},
                {"C:\\Launcher\\P-2.cmd", "old loop 2\r\n"},
                {"C:\\Launcher\\P-1.cmd.0123abcd.tmp", "the user's"},
                {"C:\\Miner\\miner.conf", "Host=old\r\n"},
                {"C:\\Miner\\~Morvane.tmp", "the user's"}};
    }
    // After this launch.
    static Snapshot after() {
        Snapshot files = before();
        files["C:\\Launcher\\Rig - P.cmd"] = "@echo off\r\nnew master\r\n";
        files["C:\\Launcher\\P-1.cmd"] = "loop 1\r\n";
        files["C:\\Launcher\\P-2.cmd"] = "loop 2\r\n";
        files["C:\\Miner\\miner.conf"] = "Host=new";
        return files;
    }

    void put(const std::string& path, const std::string& bytes) const {
        std::ofstream(sandbox.hostPath(path), std::ios::binary) << bytes;
    }
    void putAll(const Snapshot& snapshot) const {
        for (const auto& [path, bytes] : snapshot) put(path, bytes);
    }
    // Every file below the two folders, by Windows path.
    Snapshot snapshot() const {
        Snapshot files;
        for (const char* folder : {"C:\\Launcher", "C:\\Miner"}) {
            for (const auto& entry : fs::directory_iterator(sandbox.hostPath(folder))) {
                std::ifstream in(entry.path(), std::ios::binary);
                files[std::string(folder) + "\\" + entry.path().filename().string()] =
                    entry.is_directory() ? "(folder)"
                                         : std::string(std::istreambuf_iterator<char>(in),
                                                       std::istreambuf_iterator<char>());
            }
        }
        return files;
    }

    // The launch as "Launch Miner" makes it; its error's text, or nothing.
    std::optional<std::string> launch() {
        try {
            LaunchFiles launch(files, codePages, scripts, token ? token->path : "");
            launch.compare(token);
            launch.write();
            launch.commit();
            return std::nullopt;
        } catch (const std::runtime_error& error) {
            return error.what();
        }
    }

    fs::path root_;
    SandboxFiles sandbox;
    testing::FaultyFiles files;
    WesternCodePages codePages;
    LaunchScripts scripts;
    std::optional<TokenFileText> token;
};

TEST_F(LaunchFilesTest, EveryFileGoesInPlaceAndNothingIsLeftBeside) {
    EXPECT_EQ(launch(), std::nullopt);
    EXPECT_EQ(snapshot(), after());
}

TEST_F(LaunchFilesTest, EveryNewContentIsWrittenBesideItsFileBeforeAnyIsPutInPlace) {
    LaunchFiles launch(files, codePages, scripts, token->path);
    launch.compare(token);
    launch.write();
    size_t beside = 0;
    for (const auto& [path, bytes] : snapshot())
        beside += path.find("~Morvane-") != std::string::npos;
    EXPECT_EQ(beside, 4u);  // the new contents
    launch.commit();
    EXPECT_EQ(snapshot(), after());
}

// Every operation of the launch that can fail fails in turn, with each reason a disk gives:
// the launch either goes through (a replace or a removal blocked for a moment is tried again;
// a copy that cannot be removed at the end is removed by the next launch), or it reports the
// file and the reason and the folders are byte for byte as before.
TEST_F(LaunchFilesTest, AFailureAnywhereChangesNothing) {
    ASSERT_EQ(launch(), std::nullopt);
    const int operations = files.operations;
    ASSERT_GT(operations, 10);
    // A read that fails (of a file about to be replaced) is refused as access denied.
    const std::map<FileError, std::string> reasons = {
        {FileError::DiskFull, "the disk is full"},
        {FileError::AccessDenied, "access is denied"},
        {FileError::Busy, "another program is using it"},
        {FileError::NotFound, "the system cannot find it"}};
    for (const auto& [error, reason] : reasons) {
        for (int k = 1; k <= operations; ++k) {
            const std::string what = "operation " + std::to_string(k) + " failing: " + reason;
            putAll(before());
            files.failAt = k;
            files.error = error;
            files.operations = 0;
            files.failed.clear();
            const auto message = launch();
            files.failAt = 0;
            if (!message) {
                Snapshot now = snapshot();
                bool leftover = false;
                for (auto it = now.begin(); it != now.end();) {
                    const bool temporary =
                        isProgramTemporary(it->first.substr(it->first.rfind('\\') + 1));
                    leftover = leftover || temporary;
                    it = temporary ? now.erase(it) : std::next(it);
                }
                EXPECT_EQ(now, after()) << what;
                if (leftover) {
                    EXPECT_NE(error, FileError::Busy) << what;
                    putAll(before());
                    EXPECT_EQ(launch(), std::nullopt) << what;
                    EXPECT_EQ(snapshot(), after()) << what << ", then once more";
                }
                continue;
            }
            EXPECT_EQ(snapshot(), before()) << what << ": " << *message;
            EXPECT_TRUE(message->ends_with("The launch changed nothing."))
                << what << ": " << *message;
            const bool namesFile = message->find("\"C:\\Launcher") != std::string::npos ||
                                   message->find("\"C:\\Miner") != std::string::npos;
            EXPECT_TRUE(namesFile) << what << ": " << *message;
            const std::string expected = files.failed == "lock"   ? "another window"
                                         : files.failed == "read" ? "access is denied"
                                                                  : reason;
            EXPECT_NE(message->find(expected), std::string::npos) << what << ": " << *message;
        }
    }
}

TEST_F(LaunchFilesTest, AReplaceThatFailsPutsBackTheFilesAlreadyReplaced) {
    const struct {
        std::string failing;
        std::string message;
    } cases[] = {
        {"C:\\Launcher\\P-2.cmd",
         "Cannot replace the script \"C:\\Launcher\\P-2.cmd\": access is denied. The launch "
         "changed nothing."},
        {"C:\\Launcher\\Rig - P.cmd",
         "Cannot replace the master file \"C:\\Launcher\\Rig - P.cmd\": access is denied. The "
         "launch changed nothing."},
        {"C:\\Miner\\miner.conf",
         "Cannot replace the token file \"C:\\Miner\\miner.conf\": access is denied. The launch "
         "changed nothing."},
    };
    files.error = FileError::AccessDenied;
    for (const auto& c : cases) {
        putAll(before());
        files.failWhen = [&](const char* operation, const std::string& path) {
            return std::string(operation) == "replace" && path == c.failing;
        };
        EXPECT_EQ(launch().value_or("(launched)"), c.message);
        EXPECT_EQ(snapshot(), before()) << c.failing;
    }
}

// When a file cannot be put back either, the message tells which files are new.
TEST_F(LaunchFilesTest, WhatCannotBePutBackIsNamed) {
    scripts.loops.push_back({"P-3.cmd", "C:\\Launcher\\P-3.cmd", {"loop 3"}});
    files.error = FileError::AccessDenied;
    bool puttingBack = false;
    files.failWhen = [&](const char* operation, const std::string& path) {
        const std::string done = operation;
        if (done == "replace" && path == "C:\\Miner\\miner.conf") return puttingBack = true;
        return puttingBack && ((done == "replace" && path == "C:\\Launcher\\P-2.cmd") ||
                               (done == "remove" && path == "C:\\Launcher\\P-3.cmd"));
    };
    EXPECT_EQ(launch().value_or("(launched)"),
              "Cannot replace the token file \"C:\\Miner\\miner.conf\": access is denied. "
              "Putting back what the launch had replaced failed: \"C:\\Launcher\\P-2.cmd\", "
              "\"C:\\Launcher\\P-3.cmd\" are new, \"C:\\Launcher\\P-1.cmd\", \"C:\\Launcher\\Rig - "
              "P.cmd\", \"C:\\Miner\\miner.conf\" as before.");
    Snapshot expected = before();
    expected["C:\\Launcher\\P-2.cmd"] = "loop 2\r\n";
    expected["C:\\Launcher\\P-3.cmd"] = "loop 3\r\n";
    EXPECT_EQ(snapshot(), expected);
}

// What can be seen before the first replace stops the launch there.
TEST_F(LaunchFilesTest, AFolderInTheWayOrATokenFileThatIsAScriptIsRefusedBeforeAnyReplace) {
    const struct {
        std::string folder;  // made where a file goes
        std::string tokenPath;
        std::string message;
    } cases[] = {
        {"C:\\Launcher\\P-2.cmd", "C:\\Miner\\miner.conf",
         "Cannot write the script \"C:\\Launcher\\P-2.cmd\": a folder of that name is in the way. "
         "The launch changed nothing."},
        {"C:\\Miner\\miner.conf", "C:\\Miner\\miner.conf",
         "Cannot write the token file \"C:\\Miner\\miner.conf\": a folder of that name is in the "
         "way. The launch changed nothing."},
        {"", "c:/launcher/./p-1.cmd",
         "Cannot write the token file \"c:/launcher/./p-1.cmd\": it is the script "
         "\"C:\\Launcher\\P-1.cmd\" of this launch. Change the token configuration's \"Token "
         "File Location\" and launch again. The launch changed nothing."},
        {"", "C:\\Launcher\\Rig - P.cmd. ",
         "Cannot write the token file \"C:\\Launcher\\Rig - P.cmd. \": it is the script "
         "\"C:\\Launcher\\Rig - P.cmd\" of this launch. Change the token configuration's \"Token "
         "File Location\" and launch again. The launch changed nothing."},
    };
    for (const auto& c : cases) {
        Snapshot expected = before();
        if (!c.folder.empty()) {
            fs::remove(sandbox.hostPath(c.folder));
            fs::create_directory(sandbox.hostPath(c.folder));
            expected[c.folder] = "(folder)";
        }
        token->path = c.tokenPath;
        EXPECT_EQ(launch().value_or("(launched)"), c.message);
        EXPECT_EQ(snapshot(), expected) << c.message;
        if (!c.folder.empty()) fs::remove(sandbox.hostPath(c.folder));
        putAll(before());
    }
}

// On a first launch the scripts are not there yet; a token file location that names one of them
// through "\\?\", "\\.\" or a linked folder is still that script, and another window's lock on
// the folder is the same lock.
// (The Windows build's sandbox cannot make links: tests/win32 has them under Wine.)
TEST_F(LaunchFilesTest, ATokenFileThatIsAScriptNotThereYetIsRefusedHoweverItIsSpelled) {
#ifdef _WIN32
    const std::string linked = "C:\\Launcher";
#else
    const std::string linked = "C:\\Linked";
    fs::create_directory_symlink(sandbox.hostPath("C:\\Launcher"), sandbox.hostPath(linked));
#endif
    const struct {
        std::string tokenPath;
        std::string script;
    } cases[] = {
        {"\\\\?\\C:\\Launcher\\P-1.cmd", "C:\\Launcher\\P-1.cmd"},
        {"\\\\.\\c:\\launcher\\Rig - P.cmd", "C:\\Launcher\\Rig - P.cmd"},
        {linked + "\\P-2.cmd", "C:\\Launcher\\P-2.cmd"},
        {"\\\\?\\" + linked + "\\.\\P-2.cmd", "C:\\Launcher\\P-2.cmd"},
    };
    for (const auto& c : cases) {
        for (const char* script :
             {"C:\\Launcher\\Rig - P.cmd", "C:\\Launcher\\P-1.cmd", "C:\\Launcher\\P-2.cmd"}) {
            fs::remove(sandbox.hostPath(script));
        }
        const Snapshot firstLaunch = snapshot();
        token->path = c.tokenPath;
        EXPECT_EQ(launch().value_or("(launched)"),
                  "Cannot write the token file \"" + c.tokenPath + "\": it is the script \"" +
                      c.script +
                      "\" of this launch. Change the token configuration's \"Token File "
                      "Location\" and launch again. The launch changed nothing.");
        EXPECT_EQ(snapshot(), firstLaunch) << c.tokenPath;
    }
    // A token file not there yet, in the launch's folder spelled through "\\?\": one folder, one
    // lock, and the file is written.
    putAll(before());
    token->path = "\\\\?\\" + linked + "\\new.conf";
    EXPECT_EQ(launch(), std::nullopt);
    Snapshot expected = after();
    expected["C:\\Launcher\\new.conf"] = "Host=new";
    expected["C:\\Miner\\miner.conf"] = before()["C:\\Miner\\miner.conf"];
    EXPECT_EQ(snapshot(), expected);
}

// The same launch again (the recipe launched after a reboot) finds every file as it would write
// it: nothing is made, replaced or removed, the files keep their times, and a read-only token file
// that would not change is no reason to refuse.
TEST_F(LaunchFilesTest, ALaunchThatChangesNothingWritesNothing) {
    ASSERT_EQ(launch(), std::nullopt);
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(48);
    std::map<std::string, fs::file_time_type> times;
    for (const auto& [path, bytes] : after()) {
        fs::last_write_time(sandbox.hostPath(path), past);
        times[path] = fs::last_write_time(sandbox.hostPath(path));  // as the disk keeps it
    }
    fs::permissions(sandbox.hostPath("C:\\Miner\\miner.conf"), fs::perms::owner_write,
                    fs::perm_options::remove);
    std::vector<std::string> done;
    files.failWhen = [&](const char* operation, const std::string& path) {
        if (std::string(operation) != "lock" && std::string(operation) != "read") {
            done.push_back(std::string(operation) + " " + path);
        }
        return false;
    };
    EXPECT_EQ(launch(), std::nullopt);
    EXPECT_EQ(done, std::vector<std::string>{});
    EXPECT_EQ(snapshot(), after());
    for (const auto& [path, time] : times) {
        EXPECT_EQ(fs::last_write_time(sandbox.hostPath(path)), time) << path;
    }
    fs::permissions(sandbox.hostPath("C:\\Miner\\miner.conf"), fs::perms::owner_write,
                    fs::perm_options::add);
}

// A launch that changes one loop file replaces that one alone; where it cannot, it still puts
// back every file it had replaced.
TEST_F(LaunchFilesTest, ARelaunchReplacesOnlyWhatChanges) {
    ASSERT_EQ(launch(), std::nullopt);
    scripts.loops[1].lines = {"loop 2, changed"};
    std::vector<std::string> replaced;
    files.failWhen = [&](const char* operation, const std::string& path) {
        if (std::string(operation) == "replace") replaced.push_back(path);
        return false;
    };
    EXPECT_EQ(launch(), std::nullopt);
    EXPECT_EQ(replaced, std::vector<std::string>{"C:\\Launcher\\P-2.cmd"});
    Snapshot expected = after();
    expected["C:\\Launcher\\P-2.cmd"] = "loop 2, changed\r\n";
    EXPECT_EQ(snapshot(), expected);

    scripts.loops[0].lines = {"loop 1, changed"};
    token->bytes = "Host=newer";
    files.error = FileError::AccessDenied;
    files.failWhen = [&](const char* operation, const std::string& path) {
        return std::string(operation) == "replace" && path == "C:\\Miner\\miner.conf";
    };
    EXPECT_EQ(launch().value_or("(launched)"),
              "Cannot replace the token file \"C:\\Miner\\miner.conf\": access is denied. The "
              "launch changed nothing.");
    EXPECT_EQ(snapshot(), expected);
}

// A script not there at the comparison that another program makes before the launch puts its own
// there is replaced as any other, and kept: a launch that fails after it puts that file back.
TEST_F(LaunchFilesTest, AScriptMadeSinceTheComparisonIsReplacedAndPutBackAsAnyOther) {
    const struct {
        bool tokenFails;
        std::optional<std::string> error;
        std::string p2;  // P-2.cmd after the launch
    } cases[] = {
        {false, std::nullopt, "loop 2\r\n"},
        {true,
         "Cannot replace the token file \"C:\\Miner\\miner.conf\": the disk is full. The "
         "launch changed nothing.",
         "made meanwhile"},
    };
    for (const auto& c : cases) {
        putAll(before());
        fs::remove(sandbox.hostPath("C:\\Launcher\\P-2.cmd"));
        bool made = false;
        files.failWhen = [&](const char* operation, const std::string& path) {
            if (std::string(operation) == "create" && !made) {
                made = true;
                put("C:\\Launcher\\P-2.cmd", "made meanwhile");
            }
            return c.tokenFails && std::string(operation) == "replace" &&
                   path == "C:\\Miner\\miner.conf";
        };
        EXPECT_EQ(launch(), c.error) << c.tokenFails;
        Snapshot expected = c.tokenFails ? before() : after();
        expected["C:\\Launcher\\P-2.cmd"] = c.p2;
        EXPECT_EQ(snapshot(), expected) << c.tokenFails;
    }
}

// Once a file of the launch is found absent, its folder is listed once, and a name the listing
// lacks is not asked of the disk, unless it may stand for another file, the folder holds a name
// beyond ASCII (which the system may take for an ASCII one) or it could not be listed whole. The
// result is the same either way.
TEST_F(LaunchFilesTest, AFolderListedOnceAnswersForTheNamesItLacks) {
    token.reset();
    scripts.master.name = "Rig - Q.cmd";
    scripts.master.path = "C:\\Launcher\\Rig - Q.cmd";
    scripts.loops.clear();
    for (const char* name : {"Q-1.cmd", "P-1.cmd", "P-2.cmd", "Q-2.cmd", "Q$3.cmd", "Q~4.cmd",
                             "Auxi.cmd", "Q-5.cmd"}) {
        scripts.loops.push_back({name, std::string("C:\\Launcher\\") + name, {"loop"}});
    }
    scripts.loops[1].lines = {"old loop 1"};  // as P-1.cmd holds it
    const std::vector<std::string> everyFile = {
        "C:\\Launcher\\Q-1.cmd",  "C:\\Launcher\\P-1.cmd", "C:\\Launcher\\P-2.cmd",
        "C:\\Launcher\\Q-2.cmd",  "C:\\Launcher\\Q$3.cmd", "C:\\Launcher\\Q~4.cmd",
        "C:\\Launcher\\Auxi.cmd", "C:\\Launcher\\Q-5.cmd", "C:\\Launcher\\Rig - Q.cmd"};
    const struct {
        bool listable;
        std::string beside;  // a file of the user's in the folder
        std::vector<std::string> asked;
    } cases[] = {
        // The first absent file, the two the listing holds, and the names it cannot answer for.
        {true,
         "",
         {"C:\\Launcher\\Q-1.cmd", "C:\\Launcher\\P-1.cmd", "C:\\Launcher\\P-2.cmd",
          "C:\\Launcher\\Q$3.cmd", "C:\\Launcher\\Q~4.cmd", "C:\\Launcher\\Auxi.cmd"}},
        {false, "", everyFile},
        // A name the system may take for an ASCII one: the listing answers for none.
        {true, "C:\\Launcher\\\u0131.txt", everyFile},
    };
    for (const auto& c : cases) {
        putAll(before());  // P-1.cmd and P-2.cmd among them
        for (const std::string& path : everyFile) {
            if (path.find("\\P-") == std::string::npos) fs::remove(sandbox.hostPath(path));
        }
        if (!c.beside.empty()) put(c.beside, "the user's");
        std::vector<std::string> asked;
        std::vector<std::string> replaced;
        int listings = 0;
        files.failWhen = [&](const char* operation, const std::string& path) {
            if (std::string(operation) == "read") asked.push_back(path);
            if (std::string(operation) == "replace") replaced.push_back(path);
            // The listing before the writes; the one after them, which checks the names, not.
            return std::string(operation) == "list" && ++listings == 1 && !c.listable;
        };
        EXPECT_EQ(launch(), std::nullopt) << c.listable << c.beside;
        EXPECT_EQ(asked, c.asked) << c.listable << c.beside;
        // P-1.cmd holds its new content already.
        std::vector<std::string> changed = everyFile;
        changed.erase(changed.begin() + 1);
        EXPECT_EQ(replaced, changed) << c.listable;
        Snapshot expected = before();
        for (const Script& loop : scripts.loops) expected[loop.path] = scriptBytes(loop, codePages);
        expected[scripts.master.path] = "@echo off\r\nnew master\r\n";
        if (!c.beside.empty()) fs::remove(sandbox.hostPath(c.beside));
        EXPECT_EQ(snapshot(), expected) << c.listable;
    }
}

// A loop window is the window titled with its loop file's name, also while cmd.exe adds what it
// runs, or an elevated console its word for Administrator.
TEST(LoopWindows, AreThoseTitledWithALoopFilesName) {
    const std::vector<std::string> consoles = {"P-1.cmd",
                                               "P-2.cmd - C:\\Mining\\miner.exe",
                                               "Administrador: p-3.CMD",
                                               "P-4.cmd.bak",
                                               "Notepad - P-5.cmd",
                                               "P-6.cmd2"};
    EXPECT_EQ(loopWindowsOpen(
                  {"P-1.cmd", "P-2.cmd", "P-3.cmd", "P-4.cmd", "P-5.cmd", "P-6.cmd", "P-7.cmd"},
                  consoles),
              (std::vector<std::string>{"P-1.cmd", "P-2.cmd", "P-3.cmd"}));
    EXPECT_EQ(runningLoopsRefusal({"P-1.cmd", "P-2.cmd", "P-3.cmd"}),
              "The loop windows \"P-1.cmd\", \"P-2.cmd\" and \"P-3.cmd\" are still open: their "
              "loops run the scripts this launch would change, and cmd.exe would read on in them "
              "from the middle of a line. Close those windows and their miners' windows, and "
              "launch again. The launch changed nothing.");
}

TEST_F(LaunchFilesTest, AReadOnlyFileIsRefusedBeforeAnythingIsWritten) {
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(sandbox.hostPath("C:\\Miner\\miner.conf"), readOnly);
    EXPECT_EQ(launch().value_or("(launched)"),
              "Cannot write the token file \"C:\\Miner\\miner.conf\": it is read-only. The launch "
              "changed nothing.");
    fs::permissions(sandbox.hostPath("C:\\Miner\\miner.conf"), fs::perms::owner_write,
                    fs::perm_options::add);
    EXPECT_EQ(snapshot(), before());
}

// A launch that was killed left temporary files in both folders it writes into; the next one
// removes them, whichever file they were for, and no file of the user's that merely looks like
// one.
TEST_F(LaunchFilesTest, TheTemporaryFilesOfAKilledLaunchAreRemovedByTheNext) {
    const std::vector<std::string> killed = {"C:\\Launcher\\~Morvane-0dd99f14-12345678.tmp",
                                             "C:\\Launcher\\~morvane-ABCDEF01-00000000.TMP",
                                             "C:\\Miner\\~Morvane-0dd99f14-9abcdef0.tmp"};
    const std::vector<std::string> users = {"C:\\Launcher\\~Morvane-0dd99f14-1234567.tmp",
                                            "C:\\Launcher\\~Morvane-0dd99f14-1234567x.tmp",
                                            "C:\\Miner\\~Morvane-0dd99f14-12345678.tmp.txt"};
    for (const std::string& path : killed) put(path, "half");
    for (const std::string& path : users) put(path, "the user's");
    EXPECT_EQ(launch(), std::nullopt);
    Snapshot expected = after();
    for (const std::string& path : users) expected[path] = "the user's";
    EXPECT_EQ(snapshot(), expected);
}

// Another window's launch into the same folders is waited for, then the launch goes on.
TEST_F(LaunchFilesTest, AnotherWritersLockIsWaitedFor) {
    auto other = files.lockFolder("C:\\Miner", std::chrono::milliseconds(0));
    ASSERT_NE(other, nullptr);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.reset();
    });
    EXPECT_EQ(launch(), std::nullopt);
    release.join();
    EXPECT_EQ(snapshot(), after());
}

}  // namespace
}  // namespace morvane::launch
