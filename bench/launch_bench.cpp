// One LoadConfig on the large settings file (13 reads, the pool and token listings and the
// preview), beside its floor: 15 plain whole-file reads, since every read and listing must see
// the file as it is now. Then "Launch Miner" of 100 instances in the separate-instances mode (101
// scripts, the output page's 100 tabs and memos filled) three ways, each beside its yardstick,
// in alternation, round by round:
// - a first launch, no script there yet, beside the floor of any launch that writes all or
//   nothing: each file written under a name of its own, flushed as the program flushes (the
//   Windows build: to the disk; the portable one: not), then renamed into place;
// - the same launch again, nothing changed, beside plain reads of the same files;
// - a launch that changes every loop file, beside raw writes of the scripts over them.
// Natively on the sandbox's files; in the Windows build, under Wine, on the system's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "support/folder_files.h"
#include "win32/wide_text.h"
#include "win32/win32_code_pages.h"
#include "win32/win32_files.h"
#else
#include <fcntl.h>
#include <unistd.h>

#include "support/sandbox_files.h"
#endif

#include "app/unit1.h"
#include "settings_workload.h"

namespace morvane::bench {
namespace {

// Nothing here opens a dialog; the few a failure would open are dropped.
class QuietPlatform : public ui::PlatformOnFiles {
  public:
    using PlatformOnFiles::PlatformOnFiles;
    void showMessage(ui::MessageKind, const std::string&) override {}
    int askYesNo(const std::string&) override { return ui::kAnswerNo; }
    void showFailure(const std::string& text) override {
        std::fprintf(stderr, "failure: %s\n", text.c_str());
    }
    std::optional<std::string> pickFile(const std::string&) override { return std::nullopt; }
    std::optional<std::string> pickFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void shellOpen(const std::string&) override {}
    std::string timeOfDay() const override { return "12:00"; }
    std::vector<std::string> consoleTitles() const override { return {}; }
    std::optional<std::string> environmentVariable(const std::string&) const override {
        return std::nullopt;
    }
    std::string decimalSeparator() const override { return "."; }
    std::string thousandsSeparator() const override { return ","; }
};

// Seconds per call of `work`: the best of several rounds, so a busy machine shows less.
double secondsPerCall(const std::function<void()>& work, int rounds, int calls) {
    double best = 1e30;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int c = 0; c < calls; ++c) work();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count() / calls);
    }
    return best;
}

#ifdef _WIN32
using BenchCodePages = Win32CodePages;

// The system's files, with the program standing in a folder of the benchmark's own.
using BenchFiles = testing::FolderFiles;

std::string benchFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::string folder = narrow(temp) + "morvane-launch-bench";
    CreateDirectoryW(widen(folder).c_str(), nullptr);
    return folder;
}

void settle() {}

// Written under a name of its own, flushed, renamed into place: what any launch that writes all
// or nothing does at the least.
void writeAndRename(const std::string& path, const std::string& bytes) {
    const std::wstring temporary = widen(path + ".new");
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD put = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    FlushFileBuffers(file);
    CloseHandle(file);
    MoveFileExW(temporary.c_str(), widen(path).c_str(),
                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void rawWrite(const std::string& path, const std::string& bytes) {
    const HANDLE file = CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD put = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(file);
}

void removeFile(const std::string& path) { DeleteFileW(widen(path).c_str()); }
#else
using BenchCodePages = WesternCodePages;

class BenchFiles : public SandboxFiles {
  public:
    explicit BenchFiles(const std::filesystem::path& root)
        : SandboxFiles(root, "C:\\Launcher\\morvane.exe") {}
};

// Replacing a file that is still being written out waits for it (ext4 flushes a file that was
// truncated and written again): each turn starts with everything on disk, as a launch minutes
// after the last one does.
void settle() { ::sync(); }

void writeAndRename(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".new";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    [[maybe_unused]] const ssize_t put = ::write(file, bytes.data(), bytes.size());
    ::close(file);
    ::rename(temporary.c_str(), path.c_str());
}

void rawWrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void removeFile(const std::string& path) { ::unlink(path.c_str()); }
#endif

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One launch measured three ways, round by round: "Launch Miner" as the user waits for it, its
// files alone (what writing all or nothing costs, from the folders' locks to the last replace),
// and the yardstick for those files.
struct Measured {
    std::vector<double> whole, files, yardstick;
};

// The launch's files against the yardstick (min and median of the rounds' ratios, with the
// goal), and the whole launch against it too.
void report(const char* what, const char* against, const Measured& measured, const char* goal) {
    const auto ratios = [&](const std::vector<double>& launches) {
        std::vector<double> each;
        for (size_t i = 0; i < launches.size(); ++i) {
            each.push_back(launches[i] / measured.yardstick[i]);
        }
        return each;
    };
    const std::vector<double> files = ratios(measured.files);
    const std::vector<double> whole = ratios(measured.whole);
    std::printf("%s: \"Launch Miner\" %.3f ms, its files %.3f ms; %s %.3f ms (medians)\n", what,
                median(measured.whole) * 1e3, median(measured.files) * 1e3, against,
                median(measured.yardstick) * 1e3);
    std::printf("  its files vs %s: min %.2fx, median %.2fx of %zu rounds%s%s%s\n", against,
                *std::min_element(files.begin(), files.end()), median(files), files.size(),
                goal ? " (goal <= " : "", goal ? goal : "", goal ? ")" : "");
    std::printf(
        "  \"Launch Miner\" vs %s: min %.2fx, median %.2fx (with the output page and the "
        "checks)\n",
        against, *std::min_element(whole.begin(), whole.end()), median(whole));
}

// The three launches of the configuration chosen, with a pool configuration and 100 instances.
void launchesVsYardsticks(TForm1& form, FileSystem& files,
                          const std::function<std::string(const std::string&)>& system) {
    form.cbChoosePoolConfig->userSelect(0);
    form.chkbxLoadBitstream->setChecked(false);
    form.SpinBox1->setValue(100);
    const auto launch = [&] { form.RunCmd(form.Button4); };
    launch();
    std::vector<std::pair<std::string, std::string>> scripts;  // path, bytes
    const auto add = [&](const std::string& path) {
        std::string bytes;
        files.readFile(path, bytes);
        scripts.emplace_back(path, bytes);
    };
    add(sLaunchFileName);
    const std::string folder = sLaunchFileName.substr(0, sLaunchFileName.rfind('\\'));
    for (int tab = 1; tab < form.TabControl2->count(); ++tab) {
        add(folder + "\\" + form.TabControl2->page(tab)->caption());
    }
    const auto removeScripts = [&] {
        for (const auto& [path, bytes] : scripts) removeFile(system(path));
        settle();
    };
    const auto floor = [&] {
        for (const auto& [path, bytes] : scripts) writeAndRename(system(path), bytes);
    };
    const auto reads = [&] {
        for (const auto& [path, bytes] : scripts) {
            std::string read;
            files.readFile(path, read);
        }
    };
    // Another window title changes every loop file; the raw writes write as many bytes.
    bool other = false;
    const auto change = [&] {
        other = !other;
        form.edRigNameRun->setText(other ? "Other" : "Rig-");
        launch();
    };
    const auto rawWrites = [&] {
        for (const auto& [path, bytes] : scripts) rawWrite(system(path), bytes);
    };

    // The launch's files alone, as "Launch Miner" writes them after its checks.
    const auto scriptsNow = [&] {
        launch::LaunchInput input;
        input.folder = folder;
        input.configuration = form.cbBitstreams->selectedText();
        input.poolConfiguration = form.cbChoosePoolConfig->selectedText();
        input.parts = {.windowTitle = {form.edRigNameRun->text(), {}},
                       .miner = {form.edMinerRun->text(), {}},
                       .params = {form.edMinerParamsRun->text(), {}},
                       .paramsAfterMiner = form.rbParamsAfterMinerRun->checked(),
                       .usePool = true,
                       .poolUrl = {form.edPoolURLRun->text(), {}},
                       .poolPort = {form.edPoolPortRun->text(), {}},
                       .wallet = {form.edPoolWalletRun->text(), {}},
                       .rigNameFormat = {form.edPoolRigNameRun->text(), {}}};
        input.count.value = static_cast<int>(form.SpinBox1->value());
        input.delay = static_cast<int>(form.sbMinerLaunchDelayRun->value());
        input.offset = static_cast<int>(form.sbLoopOffset->value());
        return launch::composeLaunch(input);
    };
    launch::LaunchScripts composed = scriptsNow();
    const auto writeFiles = [&] {
        launch::LaunchFiles written(files, form.platform().codePages(), composed, "");
        written.compare(std::nullopt);
        written.write();
        written.commit();
    };

    // The launch that changes every loop file against the floor too: raw writes neither flush
    // nor keep the old file, which all or nothing must.
    // A first launch and a launch again take a few milliseconds or less, and one call of either
    // swings by half on a shared machine: each round adds up a dozen calls of each way, taken in
    // turn call by call, so that the swings fall on the three ways alike, and each call of the
    // dozen begins with another way, so that each follows each as often (what ran before leaves
    // the processor's caches full of its own, or the system's of the files it touched).
    constexpr int kCalls = 12;
    const auto inTurn = [&](const std::function<void()>& before,
                            const std::vector<std::function<void()>>& ways) {
        std::vector<double> spent(ways.size());
        for (int call = 0; call < kCalls; ++call) {
            for (size_t i = 0; i < ways.size(); ++i) {
                const size_t way = (call + i) % ways.size();
                before();
                spent[way] += secondsPerCall(ways[way], 1, 1) / kCalls;
            }
        }
        return spent;
    };
    Measured first, again, changing, changingFloor;
    for (int round = 0; round < 7; ++round) {
        composed = scriptsNow();
        const std::vector<double> firstly = inTurn(removeScripts, {launch, writeFiles, floor});
        first.whole.push_back(firstly[0]);
        first.files.push_back(firstly[1]);
        first.yardstick.push_back(firstly[2]);
        launch();  // the files as this launch writes them, for the next two
        settle();
        const std::vector<double> anew = inTurn([] {}, {launch, writeFiles, reads});
        again.whole.push_back(anew[0]);
        again.files.push_back(anew[1]);
        again.yardstick.push_back(anew[2]);
        settle();
        changing.whole.push_back(secondsPerCall(change, 1, 1));
        settle();
        other = !other;
        form.edRigNameRun->setText(other ? "Other" : "Rig-");
        composed = scriptsNow();
        changing.files.push_back(secondsPerCall(writeFiles, 1, 1));
        settle();
        changing.yardstick.push_back(secondsPerCall(rawWrites, 1, 1));
        settle();
        changingFloor.yardstick.push_back(secondsPerCall(floor, 1, 1));
        settle();
    }
    report("First launch of 100 instances", "the all-or-nothing floor", first, "1.30x");
    report("Launch again, nothing changed", "plain reads of its files", again, "1.30x");
    report("Launch changing every loop file", "raw writes of the scripts", changing, "2.00x");
    changingFloor.whole = changing.whole;
    changingFloor.files = changing.files;
    report("Launch changing every loop file", "the all-or-nothing floor", changingFloor, nullptr);
}

int run() {
#ifdef _WIN32
    const std::string folder = benchFolder();
    BenchFiles files(folder);
    const auto system = [](const std::string& path) { return path; };
    const std::string settingsPath = folder + "\\Morvane.ini";
#else
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("morvane-launch-bench-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    BenchFiles files(root);
    std::filesystem::create_directories(files.hostPath("C:\\Launcher"));
    const auto system = [&](const std::string& path) { return files.hostPath(path).string(); };
    const std::string settingsPath = "C:\\Launcher\\Morvane.ini";
#endif
    const BenchCodePages codePages;
    QuietPlatform platform(files, codePages);
    SettingsStore store(files, codePages);
    const std::string content = settingsFile(1000);
    std::ofstream(std::filesystem::u8path(system(settingsPath)), std::ios::binary) << content;

    int result = 1;
    {
        const std::unique_ptr<TForm1> form = startForm1(platform);
        const auto& titles = form->cbBitstreams->items();
        const auto chosen = std::find(titles.begin(), titles.end(), kBenchConfiguration);
        if (chosen != titles.end()) {
            form->cbBitstreams->userSelect(static_cast<int>(chosen - titles.begin()));
            const auto loadConfig = [&] { form->LoadConfig(form->cbBitstreams); };
            const auto rawReads = [&] {
                for (int i = 0; i < 15; ++i) {
                    std::string bytes;
                    files.readFile(store.path(), bytes);
                }
            };
            loadConfig();  // warm the file cache for both
            double load = 0;
            double raw = 0;
            // Interleaved, so both see the same machine.
            for (int pass = 0; pass < 3; ++pass) {
                const double l = secondsPerCall(loadConfig, 5, 3);
                const double r = secondsPerCall(rawReads, 5, 3);
                load = pass == 0 ? l : std::min(load, l);
                raw = pass == 0 ? r : std::min(raw, r);
            }
            std::printf("LoadConfig (13 reads, 2 listings, preview): %8.3f ms\n", load * 1e3);
            std::printf("15 raw reads of the %zu-byte file:        %8.3f ms\n", content.size(),
                        raw * 1e3);
            std::printf("LoadConfig vs raw file reads: %.2fx\n", load / raw);
            launchesVsYardsticks(*form, files, system);
            result = 0;
        } else {
            std::fprintf(stderr, "%s is not listed\n", kBenchConfiguration.c_str());
        }
    }
#ifdef _WIN32
    for (const std::string& name :
         files.folderEntries(folder).value_or(std::vector<std::string>{})) {
        DeleteFileW(widen(folder + "\\" + name).c_str());
    }
    RemoveDirectoryW(widen(folder).c_str());
#else
    std::filesystem::remove_all(root);
#endif
    return result;
}

}  // namespace
}  // namespace morvane::bench

int main() { return morvane::bench::run(); }
