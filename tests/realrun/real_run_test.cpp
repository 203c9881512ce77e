// The scripts run for real: the program's own launch writes them into C:\Launcher of a Wine
// prefix of these tests' own, Wine's cmd.exe runs them, and fake loader and miner programs
// write down how they were started. Every run is bounded in time and ended with its job (the
// shell's run, which no job holds, ends by itself; the wrapper script ends the prefix after).
// No miner path here is quoted: Wine's START does not run CMD /C ""C:\My Rigs\m.exe" x" (a
// quoted path inside the quoted command), which Windows runs; the scripts are not bent to it.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../launch/worked_example.h"
#include "../support/put_file.h"
#include "../win32/recording_platform.h"
#include "app/unit1.h"
#include "toolkit/dispatch.h"
#include "win32/wide_text.h"
#include "win32/win32_files.h"
#include "win32/win32_platform.h"

namespace morvane {
namespace {

using Lines = std::vector<std::string>;

const char* const kLog = "C:\\Mining\\runs.log";

const std::string kSettings =
    "[Configuration Titles]\r\nID1=Rig A\r\n" + testing::kWorkedExampleRecords;

// One line of the fakes' log: a start of the loader or the miner, or the end of a TIMEOUT.
struct Entry {
    std::string kind;  // "start" or "timeout"
    std::string exe;   // the started program's file name
    std::string cmdline, title, ancestors, seconds;
    Lines args;
};

Lines split(const std::string& text, char separator) {
    Lines parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::vector<Entry> readLog() {
    std::string bytes;
    Win32Files().readFile(kLog, bytes);
    std::vector<Entry> entries;
    for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        const Lines fields = split(bytes.substr(start, end - start), '\t');
        Entry entry;
        entry.kind = fields[0];
        for (size_t i = 1; i < fields.size(); ++i) {
            const size_t equals = fields[i].find('=');
            if (equals == std::string::npos) {
                entry.exe = fields[i];
                continue;
            }
            const std::string key = fields[i].substr(0, equals);
            const std::string value = fields[i].substr(equals + 1);
            if (key == "cmdline") entry.cmdline = value;
            if (key == "title") entry.title = value;
            if (key == "ancestors") entry.ancestors = value;
            if (key == "seconds") entry.seconds = value;
            if (key == "args") entry.args = split(value, '\x1F');
        }
        entries.push_back(entry);
    }
    return entries;
}

// The title of the first console above the program's own: the loop console for a miner that a
// loop file started.
std::string consoleAbove(const Entry& entry) {
    for (const std::string& title : split(entry.ancestors, '|')) {
        if (title != entry.title && title != "-") return title;
    }
    return "";
}

std::vector<Entry> startsOf(const std::vector<Entry>& log, const std::string& cmdline) {
    std::vector<Entry> starts;
    for (const Entry& entry : log) {
        if (entry.kind == "start" && entry.cmdline == cmdline) starts.push_back(entry);
    }
    return starts;
}

std::wstring folderOfThisProgram() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\'));
}

// Copies `from` over `to`, waiting while `to` still runs: a miner that an earlier test started
// through the shell, outside any job, may still be in its run when the next test begins.
bool copyWhenFree(const std::wstring& from, const std::wstring& to) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!CopyFileW(from.c_str(), to.c_str(), FALSE)) {
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) ||
            std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

void emptyFolder(const std::wstring& folder) {
    CreateDirectoryW(folder.c_str(), nullptr);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

class RealRun : public ::testing::Test {
  protected:
    RealRun() {
        const std::wstring built = folderOfThisProgram();
        for (const wchar_t* folder : {L"C:\\Launcher", L"C:\\Mining", L"C:\\Minería"}) {
            emptyFolder(folder);
        }
        for (const wchar_t* fake :
             {L"C:\\Mining\\miner.exe", L"C:\\Mining\\NextJTag.exe", L"C:\\Minería\\miner.exe"}) {
            EXPECT_TRUE(copyWhenFree(built + L"\\fake_program.exe", fake));
        }
        // The bitstream the loader is given is there too: a launch asks about one that is not.
        EXPECT_EQ(testing::putFile(files, "C:\\Mining\\bits.bit", "bits"), FileError::None);
        // Wine has no TIMEOUT of its own.
        EXPECT_TRUE(CopyFileW((built + L"\\timeout.exe").c_str(),
                              L"C:\\windows\\system32\\timeout.exe", FALSE));
        SetEnvironmentVariableW(L"MORVANE_FAKE_LOG", widen(kLog).c_str());
        SetEnvironmentVariableW(L"MORVANE_FAKE_MS", L"300");
        SetEnvironmentVariableW(L"MORVANE_TIMEOUT_MS_PER_SECOND", L"100");
        EXPECT_EQ(testing::putFile(files, "C:\\Launcher\\Morvane.ini", kSettings), FileError::None);
        form = startForm1(platform);
    }

    ~RealRun() override {
        if (job) {
            TerminateJobObject(job, 1);
            CloseHandle(job);
        }
        if (master) CloseHandle(master);
    }

    void act(const std::function<void()>& action) { ui::dispatch(platform, action); }
    // Back to the run page, as the menu does it, with nothing shown there yet.
    void menuLaunch() {
        platform.dialogs.clear();
        act([&] { form->muLoadBitsream->userClick(); });
    }

    // The user chooses the worked example, changes what `adjust` changes and launches.
    void launch(const std::function<void(TForm1&)>& adjust = {}) {
        ASSERT_GT(form->cbBitstreams->items().size(), 0u);
        act([&] { form->cbBitstreams->userSelect(0); });
        act([&] { form->cbChoosePoolConfig->userSelect(0); });
        act([&] { form->chkbxLoadBitstream->userClick(); });
        if (adjust) act([&] { adjust(*form); });
        act([&] { form->Button4->userClick(); });
        ASSERT_EQ(platform.dialogs, Lines{});
        ASSERT_EQ(form->TabControl1->tabIndex(), 4);
    }

    // Runs the master file with cmd.exe in a console of its own, inside a job that ends
    // everything it starts.
    void runMaster() {
        job = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        // Quoted twice, as a path that holds "&" or "(" needs: /c strips the outer quotes.
        std::wstring command = L"cmd.exe /c \"\"" + widen(sLaunchFileName) + L"\"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                                   CREATE_SUSPENDED | CREATE_NEW_CONSOLE, nullptr, nullptr,
                                   &startup, &process));
        AssignProcessToJobObject(job, process.hProcess);
        ResumeThread(process.hThread);
        CloseHandle(process.hThread);
        master = process.hProcess;
    }

    // Waits until the log satisfies `done`, for a minute at most.
    std::vector<Entry> waitFor(const std::function<bool(const std::vector<Entry>&)>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::vector<Entry> log = readLog();
        while (!done(log) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            log = readLog();
        }
        return log;
    }

    Win32Files files;
    testing::RecordingPlatform platform{"C:\\Launcher"};
    std::unique_ptr<TForm1> form;
    HANDLE job = nullptr;
    HANDLE master = nullptr;
};

const std::string kLoader =
    "C:\\Mining\\NextJTag.exe -m -a --set_voltage=0.75 -b C:\\Mining\\bits.bit";

std::string minerLine(const std::string& rig) {
    return "C:\\Mining\\miner.exe -t 2 -o poolhost:8333 -u mywallet.rig" + rig;
}

TEST_F(RealRun, SeparateInstancesRunEachMinerInALoopConsoleAndRestartIt) {
    launch();
    runMaster();
    const auto log = waitFor([](const std::vector<Entry>& entries) {
        return startsOf(entries, minerLine("11")).size() >= 3 &&
               startsOf(entries, minerLine("12")).size() >= 3;
    });

    const auto loader = startsOf(log, kLoader);
    ASSERT_EQ(loader.size(), 1u);
    EXPECT_EQ(loader[0].exe, "NextJTag.exe");
    EXPECT_EQ(loader[0].args,
              (Lines{"-m", "-a", "--set_voltage=0.75", "-b", "C:\\Mining\\bits.bit"}));
    EXPECT_EQ(log.front().cmdline, kLoader);  // before any miner
    for (const std::string rig : {"11", "12"}) {
        const auto starts = startsOf(log, minerLine(rig));
        ASSERT_GE(starts.size(), 3u) << "rig " << rig << " was not started again twice";
        for (const Entry& start : starts) {
            EXPECT_EQ(start.exe, "miner.exe");
            EXPECT_EQ(start.args,
                      (Lines{"-t", "2", "-o", "poolhost:8333", "-u", "mywallet.rig" + rig}));
            EXPECT_EQ(start.title, "FPGA" + rig);
            EXPECT_EQ(consoleAbove(start), "MyPool-" + rig + ".cmd") << start.ancestors;
        }
    }
    for (const Entry& entry : log) {
        EXPECT_TRUE(entry.kind == "timeout" || entry.cmdline == kLoader ||
                    entry.cmdline == minerLine("11") || entry.cmdline == minerLine("12"))
            << entry.cmdline;
    }
}

// Instances 1 to the count, a TIMEOUT between two starts and none after the last, no restart.
// Only what the script orders is checked: a miner writes its line whenever it has started, so
// the one started first may write after the wait that follows its start.
TEST_F(RealRun, OneWindowStartsTheInstancesInTurnWithTheDelayBetween) {
    launch([](TForm1& f) {
        f.chkbSeperateFilesRun->userClick();
        f.SpinBox1->setText("3");
    });
    runMaster();
    ASSERT_EQ(WaitForSingleObject(master, 60000), WAIT_OBJECT_0) << "the master file never ended";
    const auto log = waitFor([](const std::vector<Entry>& entries) {
        return startsOf(entries, minerLine("1")).size() + startsOf(entries, minerLine("2")).size() +
                   startsOf(entries, minerLine("3")).size() ==
               3;
    });

    EXPECT_EQ(log.front().cmdline, kLoader);
    std::vector<size_t> timeouts;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].kind == "timeout") {
            EXPECT_EQ(log[i].seconds, "5");
            timeouts.push_back(i);
        }
    }
    ASSERT_EQ(timeouts.size(), 2u);
    size_t miners = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].exe != "miner.exe") continue;
        ++miners;
        if (!log[i].title.starts_with("FPGA")) {
            ADD_FAILURE() << "a miner under the title " << log[i].title;
            continue;
        }
        const std::string instance = log[i].title.substr(4);
        EXPECT_EQ(log[i].cmdline, minerLine(instance));
        // Instance n starts after the (n - 1)th wait has ended.
        if (instance == "2" || instance == "3") {
            EXPECT_GT(i, timeouts[std::stoul(instance) - 2]) << "FPGA" << instance;
        }
    }
    EXPECT_EQ(miners, 3u);
}

// A loop file holds the path in the OEM code page, the one cmd.exe reads it in.
TEST_F(RealRun, ANonAsciiMinerPathStartsWithTheExactCommandLine) {
    launch([](TForm1& f) {
        f.edMinerRun->setText("C:\\Minería\\miner.exe");
        f.SpinBox1->setText("1");
    });
    runMaster();
    const std::string line = "C:\\Minería\\miner.exe -t 2 -o poolhost:8333 -u mywallet.rig11";
    const auto log = waitFor(
        [&](const std::vector<Entry>& entries) { return startsOf(entries, line).size() >= 2; });
    const auto starts = startsOf(log, line);
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[0].title, "FPGA11");
    EXPECT_EQ(consoleAbove(starts[0]), "MyPool-11.cmd");
}

// A folder and titles holding what the launch accepts though cmd.exe treats it specially: blanks,
// "&", "^", "(", ")", "'" and a letter beyond ASCII that the OEM code page has. Their loop files
// start, and so do the loader and the miners, with the exact command lines.
TEST_F(RealRun, UnusualFolderAndTitlesStartTheExactCommandLines) {
    const std::string folder = "C:\\Rigs & Co (2) ^'é";
    const std::string pool = "Pool & (EU) ^'é";
    emptyFolder(widen(folder));
    std::string settings =
        "[Configuration Titles]\r\nID1=Rig (A) & B^'é\r\n" + testing::kWorkedExampleRecords;
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"[Rig AMyPool]", "[Rig (A) & B^'é" + pool + "]"},
          {"[Rig A Pools]\r\nID1=MyPool", "[Rig (A) & B^'é Pools]\r\nID1=" + pool},
          {"[Rig A]", "[Rig (A) & B^'é]"}}) {
        settings.replace(settings.find(from), from.size(), to);
    }
    std::string ansi;
    ASSERT_TRUE(Win32CodePages().utf8ToAnsi(settings, ansi));
    Win32Files files;
    ASSERT_EQ(testing::putFile(files, folder + "\\Morvane.ini", ansi), FileError::None);
    platform.launcher.folder = folder;
    form = startForm1(platform);
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_EQ(sLaunchFileName, folder + "\\Rig (A) & B^'é - " + pool + ".cmd");
    runMaster();
    const auto log = waitFor([](const std::vector<Entry>& entries) {
        return startsOf(entries, minerLine("11")).size() >= 2 &&
               startsOf(entries, minerLine("12")).size() >= 2;
    });
    EXPECT_EQ(startsOf(log, kLoader).size(), 1u);
    for (const std::string rig : {"11", "12"}) {
        const auto starts = startsOf(log, minerLine(rig));
        ASSERT_GE(starts.size(), 2u) << "rig " << rig;
        EXPECT_EQ(starts[0].title, "FPGA" + rig);
        // START runs such a loop file itself; Wine titles its console with the whole path.
        EXPECT_TRUE(consoleAbove(starts[0]).ends_with(pool + "-" + rig + ".cmd"))
            << starts[0].ancestors;
    }
}

// "Launch Master File" in such a folder: the shell runs the master file, which starts the
// loader and, in one window, the miner.
TEST_F(RealRun, LaunchMasterFileRunsItFromAnUnusualFolder) {
    const std::string folder = "C:\\Rigs & Co (2) ^'é";
    emptyFolder(widen(folder));
    std::string ansi;
    ASSERT_TRUE(Win32CodePages().utf8ToAnsi(
        "[Configuration Titles]\r\nID1=Rig A\r\n" + testing::kWorkedExampleRecords, ansi));
    Win32Files files;
    ASSERT_EQ(testing::putFile(files, folder + "\\Morvane.ini", ansi), FileError::None);
    platform.launcher.folder = folder;
    form = startForm1(platform);
    ASSERT_NO_FATAL_FAILURE(launch([](TForm1& f) {
        f.chkbSeperateFilesRun->userClick();
        f.rbUseOneFpga->userClick();
        f.SpinBox1->setText("1");
    }));
    act([&] { form->Button5->userClick(); });
    const auto log = waitFor([](const std::vector<Entry>& entries) {
        return !startsOf(entries, kLoader).empty() && !startsOf(entries, minerLine("1")).empty();
    });
    EXPECT_EQ(startsOf(log, kLoader).size(), 1u);
    EXPECT_EQ(startsOf(log, minerLine("1")).size(), 1u);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the miner's run
}

// The settings file of the worked example with the configuration named `title`, in `folder`.
void writeSettingsFor(const std::string& folder, const std::string& title) {
    std::string settings =
        "[Configuration Titles]\r\nID1=" + title + "\r\n" + testing::kWorkedExampleRecords;
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"[Rig AMyPool]", "[" + title + "MyPool]"},
          {"[Rig A Pools]", "[" + title + " Pools]"},
          {"[Rig A]", "[" + title + "]"}}) {
        settings.replace(settings.find(from), from.size(), to);
    }
    std::string ansi;
    ASSERT_TRUE(Win32CodePages().utf8ToAnsi(settings, ansi));
    Win32Files files;
    ASSERT_EQ(testing::putFile(files, folder + "\\Morvane.ini", ansi), FileError::None);
}

// The shell starts the master file with cmd /c and its path, where cmd.exe replaces every
// "%NAME%" whose NAME is set (Wine sets OS, as Windows does): such a title or folder is refused,
// in one window as with loop files, and nothing is written. A lone "%" and a name that is not
// set reach cmd.exe as they are: that master file starts.
TEST_F(RealRun, AVariableInTheMasterFilesPathIsRefusedAndAnUnsetOneStarts) {
    const struct {
        std::string folder;
        std::string title;
        std::string refusal;  // empty: it starts
    } cases[] = {
        {"C:\\Launcher", "%OS%",
         "The configuration title \"%OS%\" holds \"%OS%\", which cmd.exe replaces by the value "
         "of that variable when the shell starts the master file \"%OS% - MyPool.cmd\", so it "
         "would not start. Change the title and launch again."},
        // cmd.exe sets PROMPT itself when the environment it is given has none, as here.
        {"C:\\Launcher", "%Prompt%",
         "The configuration title \"%Prompt%\" holds \"%Prompt%\", which cmd.exe replaces by "
         "the value of that variable when the shell starts the master file \"%Prompt% - "
         "MyPool.cmd\", so it would not start. Change the title and launch again."},
        {"C:\\Rigs %OS%", "Rig A",
         "The program's folder \"C:\\Rigs %OS%\" holds \"%OS%\", which cmd.exe replaces by "
         "the value of that variable when the shell starts the master file \"Rig A - "
         "MyPool.cmd\", so it would not start. Move the program to another folder and launch "
         "again."},
        {"C:\\Rigs 100% %NoSuchVariable%", "Rig %NoSuchVariable% 100%", ""},
        {"C:\\Rigs %PROMPTS%", "Rig %MyPrompt%", ""},
    };
    for (const auto& c : cases) {
        emptyFolder(widen(c.folder));
        ASSERT_NO_FATAL_FAILURE(writeSettingsFor(c.folder, c.title));
        platform.launcher.folder = c.folder;
        platform.dialogs.clear();
        form = startForm1(platform);
        act([&] { form->cbBitstreams->userSelect(0); });
        act([&] { form->cbChoosePoolConfig->userSelect(0); });
        act([&] { form->chkbxLoadBitstream->userClick(); });
        act([&] { form->chkbSeperateFilesRun->userClick(); });
        act([&] { form->rbUseOneFpga->userClick(); });
        act([&] { form->SpinBox1->setText("1"); });
        act([&] { form->Button4->userClick(); });
        const std::string master = c.folder + "\\" + c.title + " - MyPool.cmd";
        std::string bytes;
        if (!c.refusal.empty()) {
            EXPECT_EQ(platform.dialogs, Lines{"message " + c.refusal});
            EXPECT_EQ(Win32Files().readFile(master, bytes), FileSystem::ReadResult::Absent);
            continue;
        }
        ASSERT_EQ(platform.dialogs, Lines{});
        ASSERT_EQ(sLaunchFileName, master);
        act([&] { form->Button5->userClick(); });
        const auto log = waitFor([](const std::vector<Entry>& entries) {
            return !startsOf(entries, kLoader).empty() &&
                   !startsOf(entries, minerLine("1")).empty();
        });
        EXPECT_EQ(startsOf(log, kLoader).size(), 1u) << master;
        EXPECT_EQ(startsOf(log, minerLine("1")).size(), 1u) << master;
        std::this_thread::sleep_for(std::chrono::seconds(1));  // the miner's run
    }
}

// "Launch Master File" through the shell, whose DLL is loaded on the first press: the loader's
// line shows the master file ran, and a second press, once the user has said Yes to starting
// the miners again, runs it again. The script ends by itself (one window, one instance).
TEST_F(RealRun, LaunchMasterFileRunsItThroughTheShellOnEveryPress) {
    launch([](TForm1& f) {
        f.chkbSeperateFilesRun->userClick();
        f.rbUseOneFpga->userClick();
        f.SpinBox1->setText("1");
    });
    for (size_t press = 1; press <= 2; ++press) {
        platform.answers = {ui::kAnswerYes};
        act([&] { form->Button5->userClick(); });
        if (press == 2) {
            ASSERT_EQ(platform.dialogs.size(), 1u);
            EXPECT_TRUE(platform.dialogs[0].starts_with("question You started the master file"));
            platform.dialogs.clear();
        }
        const auto log = waitFor([press](const std::vector<Entry>& entries) {
            return startsOf(entries, kLoader).size() >= press &&
                   startsOf(entries, minerLine("1")).size() >= press;
        });
        EXPECT_EQ(startsOf(log, kLoader).size(), press);
        ASSERT_EQ(startsOf(log, minerLine("1")).size(), press);
        EXPECT_EQ(startsOf(log, minerLine("1"))[press - 1].title, "FPGA1");
        EXPECT_EQ(platform.dialogs, Lines{});
        std::this_thread::sleep_for(std::chrono::seconds(1));  // the miner's run
    }
}

// With the loops running (their windows open, cmd.exe reading their files), the same launch again
// goes through and writes nothing; one that would change the loop files is refused before
// anything is written, naming the windows to close, and the loops go on restarting their miners.
TEST_F(RealRun, ARelaunchWhileTheLoopsRunWritesNothingOrIsRefused) {
    launch();
    runMaster();
    auto log = waitFor([](const std::vector<Entry>& entries) {
        return !startsOf(entries, minerLine("11")).empty() &&
               !startsOf(entries, minerLine("12")).empty();
    });
    ASSERT_FALSE(startsOf(log, minerLine("12")).empty()) << "the loops did not start";
    std::string before;
    ASSERT_EQ(files.readFile("C:\\Launcher\\MyPool-11.cmd", before), FileSystem::ReadResult::Ok);

    menuLaunch();
    act([&] { form->Button4->userClick(); });
    EXPECT_EQ(platform.dialogs, Lines{});
    EXPECT_EQ(form->TabControl1->tabIndex(), 4);

    menuLaunch();
    act([&] { form->edRigNameRun->setText("Rig"); });
    act([&] { form->Button4->userClick(); });
    EXPECT_EQ(platform.dialogs,
              Lines{"message The loop windows \"MyPool-11.cmd\" and \"MyPool-12.cmd\" are still "
                    "open: their loops run the scripts this launch would change, and cmd.exe would "
                    "read on in them from the middle of a line. Close those windows and their "
                    "miners' windows, and launch again. The launch changed nothing."});
    EXPECT_EQ(form->TabControl1->tabIndex(), 0);
    std::string after;
    ASSERT_EQ(files.readFile("C:\\Launcher\\MyPool-11.cmd", after), FileSystem::ReadResult::Ok);
    EXPECT_EQ(after, before);
    const size_t started = startsOf(readLog(), minerLine("11")).size();
    log = waitFor([&](const std::vector<Entry>& entries) {
        return startsOf(entries, minerLine("11")).size() > started;
    });
    EXPECT_GT(startsOf(log, minerLine("11")).size(), started) << "the loop stopped";
}

// What the launch asks about does not start as the field means it, and what it lets pass without
// a question does. Each is launched in one window for instance 1, the question answered Yes.
class RealRunDoubts : public RealRun {
  protected:
    // Launches with the miner `miner`; the dialogs it brought.
    Lines launchWithMiner(const std::string& miner) {
        act([&] { form->cbBitstreams->userSelect(0); });
        act([&] { form->cbChoosePoolConfig->userSelect(0); });
        act([&] { form->chkbxLoadBitstream->userClick(); });
        act([&] { form->chkbSeperateFilesRun->userClick(); });
        act([&] { form->rbUseOneFpga->userClick(); });
        act([&] { form->SpinBox1->setText("1"); });
        act([&] { form->edMinerRun->setText(miner); });
        platform.answers = {ui::kAnswerYes};
        act([&] { form->Button4->userClick(); });
        EXPECT_EQ(form->TabControl1->tabIndex(), 4);
        return platform.dialogs;
    }

    // Runs the master file to its end, and then gives its miner's window time to start one.
    std::vector<Entry> runToEnd() {
        runMaster();
        EXPECT_EQ(WaitForSingleObject(master, 60000), WAIT_OBJECT_0) << "the master never ended";
        std::this_thread::sleep_for(std::chrono::seconds(3));
        return readLog();
    }

    static size_t startsOfProgram(const std::vector<Entry>& log, const std::string& exe) {
        size_t starts = 0;
        for (const Entry& entry : log) starts += entry.kind == "start" && entry.exe == exe;
        return starts;
    }
};

TEST_F(RealRunDoubts, AMistypedMinerIsAskedAboutAndDoesNotStart) {
    const Lines dialogs = launchWithMiner("C:\\Mining\\minr.exe");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0].find("there is no file \"C:\\Mining\\minr.exe\""), std::string::npos);
    const auto log = runToEnd();
    EXPECT_EQ(startsOf(log, kLoader).size(), 1u);  // the master file ran
    EXPECT_EQ(startsOfProgram(log, "minr.exe") + startsOfProgram(log, "miner.exe"), 0u);
}

// cmd.exe runs C:\My, here a program of its own, instead of the miner the whole field names.
TEST_F(RealRunDoubts, AnUnquotedPathWithABlankIsAskedAboutAndRunsSomethingElse) {
    emptyFolder(L"C:\\My Miners");
    const std::wstring fake = folderOfThisProgram() + L"\\fake_program.exe";
    ASSERT_TRUE(CopyFileW(fake.c_str(), L"C:\\My Miners\\miner.exe", FALSE));
    ASSERT_TRUE(CopyFileW(fake.c_str(), L"C:\\My.exe", FALSE));
    const Lines dialogs = launchWithMiner("C:\\My Miners\\miner.exe");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0].find("so cmd.exe would run \"C:\\My\" instead"), std::string::npos);
    const auto log = runToEnd();
    DeleteFileW(L"C:\\My.exe");
    EXPECT_EQ(startsOfProgram(log, "My.exe"), 1u);
    EXPECT_EQ(startsOfProgram(log, "miner.exe"), 0u);
}

// A bare program name is cmd.exe's to search for: no question, and it starts.
TEST_F(RealRunDoubts, ABareProgramNameIsNotAskedAboutAndStarts) {
    const std::wstring fake = folderOfThisProgram() + L"\\fake_program.exe";
    ASSERT_TRUE(CopyFileW(fake.c_str(), L"C:\\windows\\fakeminer.exe", FALSE));
    const Lines dialogs = launchWithMiner("fakeminer.exe");
    EXPECT_EQ(dialogs, Lines{});
    const auto log = runToEnd();
    DeleteFileW(L"C:\\windows\\fakeminer.exe");
    EXPECT_EQ(startsOfProgram(log, "fakeminer.exe"), 1u);
}

}  // namespace
}  // namespace morvane
