// Start-up time and memory of morvane.exe under Wine, against three bare windows of the
// project's own and the empty window (all four from bare_window.cpp), and against the same
// windows alone (same_windows.cpp): the windows morvane.exe shows at its start, recorded from it,
// made by a program that does nothing else. Each program is started in turn, timed from its
// process start until its main window is shown and the program waits for input, its peak working
// set read, and then closed with WM_CLOSE. The programs get no environment of their own, and no
// argument but the same windows' file.
// Usage: startup_bench BARE_WINDOW BARE_WINDOW_WITH_DLLS BARE_WINDOW_WITH_WINDOW_DLLS EMPTY_WINDOW
//        MORVANE SAME_WINDOWS
#include <windows.h>
// psapi.h needs windows.h before it.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "settings_workload.h"
#include "win32/win32_files.h"

namespace {

constexpr int kRounds = 25;

struct Run {
    double milliseconds = 0;
    double mebibytes = 0;
};

struct Found {
    DWORD process;
    HWND window;
};

BOOL CALLBACK findShownWindow(HWND hwnd, LPARAM param) {
    auto& found = *reinterpret_cast<Found*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != found.process || !IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER)) {
        return TRUE;
    }
    found.window = hwnd;
    return FALSE;
}

double now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// `whileShown` sees the shown window before it is closed.
Run startOnce(const std::wstring& program, const std::wstring& argument = {},
              const std::function<void(HWND)>& whileShown = {}) {
    const std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!argument.empty()) commandLine += L" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double start = now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process)) {
        std::fprintf(stderr, "cannot start %ls\n", program.c_str());
        std::exit(1);
    }
    Found found{process.dwProcessId, nullptr};
    for (int attempt = 0; !found.window; ++attempt) {
        WaitForInputIdle(process.hProcess, 30000);
        EnumWindows(findShownWindow, reinterpret_cast<LPARAM>(&found));
        if (!found.window) {
            if (attempt > 30000 || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
                std::fprintf(stderr, "%ls showed no window\n", program.c_str());
                std::exit(1);
            }
            Sleep(1);
        }
    }
    Run run;
    run.milliseconds = now() - start;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory)) {
        run.mebibytes = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
    }
    if (whileShown) whileShown(found.window);
    PostMessageW(found.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double least(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

// The windows of a shown program for same_windows.exe: `window` and every window inside it,
// parents first, and the windows of its thread that it owns (the tooltips), but not what the
// system's controls make for themselves (a drop-down list's list, the input method's window).
class WindowRecord {
  public:
    explicit WindowRecord(HWND main) {
        add(main, -1, -1);
        EnumThreadWindows(GetWindowThreadProcessId(main, nullptr), owned,
                          reinterpret_cast<LPARAM>(this));
    }
    // One window a line, as same_windows.cpp reads them.
    const std::wstring& lines() const { return lines_; }

  private:
    static BOOL CALLBACK owned(HWND hwnd, LPARAM param) {
        auto& record = *reinterpret_cast<WindowRecord*>(param);
        const HWND owner = GetWindow(hwnd, GW_OWNER);
        const auto at = std::find(record.windows_.begin(), record.windows_.end(), owner);
        const std::wstring name = className(hwnd);
        if (owner && at != record.windows_.end() && !(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) &&
            name != L"ComboLBox" && name != L"IME") {
            record.add(hwnd, -1, static_cast<int>(at - record.windows_.begin()));
        }
        return TRUE;
    }

    static std::wstring className(HWND hwnd) {
        wchar_t name[256] = {};
        GetClassNameW(hwnd, name, 256);
        return name;
    }

    void add(HWND hwnd, int parent, int owner) {
        const int index = static_cast<int>(windows_.size());
        const std::wstring name = className(hwnd);
        windows_.push_back(hwnd);
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        if (parent >= 0) {
            MapWindowPoints(HWND_DESKTOP, windows_[parent], reinterpret_cast<POINT*>(&rect), 2);
        }
        wchar_t text[512] = {};
        GetWindowTextW(hwnd, text, 512);
        std::wstring shown = text;
        std::replace_if(
            shown.begin(), shown.end(),
            [](wchar_t c) { return c == L'\r' || c == L'\n' || c == L'\t'; }, L' ');
        wchar_t line[400];
        swprintf(line, 400, L"%d\t%d\t%ls\t%lx\t%lx\t%ld\t%ld\t%ld\t%ld\t", parent, owner,
                 name.c_str(), static_cast<unsigned long>(GetWindowLongW(hwnd, GWL_STYLE)),
                 static_cast<unsigned long>(GetWindowLongW(hwnd, GWL_EXSTYLE)), rect.left, rect.top,
                 rect.right - rect.left, rect.bottom - rect.top);
        lines_ += line + shown + L"\n";
        // What a drop-down list holds, it makes itself.
        if (name.find(L"ComboBox") != std::wstring::npos) return;
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            add(child, index, -1);
        }
    }

    std::vector<HWND> windows_;
    std::wstring lines_;
};

// One program's runs.
struct Runs {
    const char* name;
    std::wstring path;
    std::wstring argument;
    std::vector<double> milliseconds;
    std::vector<double> mebibytes;
};

// morvane.exe copied into a folder of its own, with the settings file beside it or none.
std::wstring placeMorvane(const std::wstring& morvane, const std::wstring& folder,
                          const std::string& settings) {
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring copy = folder + L"\\morvane.exe";
    const std::wstring ini = folder + L"\\Morvane.ini";
    DeleteFileW(ini.c_str());
    if (!CopyFileW(morvane.c_str(), copy.c_str(), FALSE)) {
        std::fprintf(stderr, "cannot copy %ls\n", morvane.c_str());
        std::exit(1);
    }
    if (!settings.empty()) {
        HANDLE file = CreateFileW(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, settings.data(), static_cast<DWORD>(settings.size()), &written, nullptr);
        CloseHandle(file);
    }
    return copy;
}

void removeMorvane(const std::wstring& folder) {
    DeleteFileW((folder + L"\\Morvane.ini").c_str());
    DeleteFileW((folder + L"\\morvane.exe").c_str());
    RemoveDirectoryW(folder.c_str());
}

std::wstring fullPath(const wchar_t* path) {
    wchar_t full[MAX_PATH];
    GetFullPathNameW(path, MAX_PATH, full, nullptr);
    return full;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 7) {
        std::fprintf(stderr,
                     "usage: startup_bench BARE_WINDOW BARE_WINDOW_WITH_DLLS "
                     "BARE_WINDOW_WITH_WINDOW_DLLS EMPTY_WINDOW MORVANE SAME_WINDOWS\n");
        return 2;
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring base =
        std::wstring(temp) + L"morvane-startup-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(base.c_str(), nullptr);
    const std::wstring emptyFolder = base + L"\\empty";
    const std::wstring fullFolder = base + L"\\full";
    const std::wstring morvane = fullPath(argv[5]);
    const std::wstring plainMorvane = placeMorvane(morvane, emptyFolder, {});

    // The windows of morvane.exe's plain start, for the same windows alone.
    const std::wstring recorded = base + L"\\windows.txt";
    size_t recordedWindows = 0;
    startOnce(plainMorvane, {}, [&](HWND window) {
        const WindowRecord record(window);
        recordedWindows =
            static_cast<size_t>(std::count(record.lines().begin(), record.lines().end(), L'\n'));
        HANDLE file = CreateFileW(recorded.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, record.lines().data(),
                  static_cast<DWORD>(record.lines().size() * sizeof(wchar_t)), &written, nullptr);
        CloseHandle(file);
    });

    enum {
        kBare,
        kDlls,
        kWindowDlls,
        kEmptyWindow,
        kSameWindows,
        kMorvane,
        kMorvaneFull,
        kPrograms
    };
    Runs programs[kPrograms] = {
        {"bare window", fullPath(argv[1]), {}, {}, {}},
        {"bare window with Morvane's DLLs", fullPath(argv[2]), {}, {}, {}},
        {"bare window with the window's DLLs", fullPath(argv[3]), {}, {}, {}},
        {"empty window (Morvane's DLLs)", fullPath(argv[4]), {}, {}, {}},
        {"Morvane's windows alone", fullPath(argv[6]), recorded, {}, {}},
        {"morvane.exe, no settings file", plainMorvane, {}, {}, {}},
        {"morvane.exe, 1,000 configurations",
         placeMorvane(morvane, fullFolder, morvane::bench::settingsFile(1000)),
         {},
         {},
         {}},
    };

    // One warm-up start of each, so the first timed round finds the same caches as the rest.
    for (const Runs& program : programs) startOnce(program.path, program.argument);

    // Every other round the other way round, so a load that builds up or fades on the machine
    // weighs on all of them alike.
    std::vector<double> startRatio, windowStartRatio, fullRatio, memoryRatio, windowMemoryRatio;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kPrograms; ++i) {
            Runs& program = programs[round % 2 == 0 ? i : kPrograms - 1 - i];
            const Run run = startOnce(program.path, program.argument);
            program.milliseconds.push_back(run.milliseconds);
            program.mebibytes.push_back(run.mebibytes);
        }
        const auto ms = [&](int program) { return programs[program].milliseconds.back(); };
        const auto mib = [&](int program) { return programs[program].mebibytes.back(); };
        startRatio.push_back(ms(kMorvane) / ms(kBare));
        windowStartRatio.push_back(ms(kMorvane) / ms(kWindowDlls));
        fullRatio.push_back(ms(kMorvaneFull) / ms(kMorvane));
        memoryRatio.push_back(mib(kMorvane) / mib(kDlls));
        windowMemoryRatio.push_back(mib(kMorvane) / mib(kWindowDlls));
    }
    removeMorvane(emptyFolder);
    removeMorvane(fullFolder);
    DeleteFileW(recorded.c_str());
    RemoveDirectoryW(base.c_str());

    std::printf("start-up to the shown, idle window, %d interleaved runs each (Wine):\n", kRounds);
    std::printf("  %-36s %8s %8s %8s %8s\n", "", "min ms", "median", "min MiB", "median");
    for (const Runs& program : programs) {
        std::printf("  %-36s %8.1f %8.1f %8.2f %8.2f\n", program.name, least(program.milliseconds),
                    median(program.milliseconds), least(program.mebibytes),
                    median(program.mebibytes));
    }
    std::printf("start-up vs bare window: %.2fx\n", median(startRatio));
    // What is Morvane's own, beside what its DLLs and manifest cost a bare window.
    std::printf("start-up vs bare window with the window's DLLs: %.2fx\n",
                median(windowStartRatio));
    std::printf("start-up with 1,000 configurations vs none: %.2fx\n", median(fullRatio));
    std::printf("memory vs bare window with the same DLLs: %.2fx\n", median(memoryRatio));
    std::printf("memory vs bare window with the window's DLLs: %.2fx\n", median(windowMemoryRatio));

    // The goals: morvane.exe's plain start (no settings file) against the empty window, by the
    // ratio of the medians (the ratio of the minimums beside it); met when the median's is.
    const Runs& empty = programs[kEmptyWindow];
    const Runs& plain = programs[kMorvane];
    const auto goal = [](const char* what, const std::vector<double>& ours,
                         const std::vector<double>& theirs, double most) {
        const double byMedian = median(ours) / median(theirs);
        const double byMinimum = least(ours) / least(theirs);
        std::printf("%s vs empty window: %.2fx (median), %.2fx (min); goal <= %.2fx: %s\n", what,
                    byMedian, byMinimum, most, byMedian <= most ? "met" : "NOT MET");
    };
    goal("start-up", plain.milliseconds, empty.milliseconds, 1.50);
    goal("peak memory", plain.mebibytes, empty.mebibytes, 1.05);
    // How much of that the system's controls take, and how much is Morvane's own.
    const Runs& same = programs[kSameWindows];
    std::printf(
        "Morvane's %zu windows alone vs empty window: start-up %.2fx, peak memory %.2fx "
        "(medians)\n",
        recordedWindows, median(same.milliseconds) / median(empty.milliseconds),
        median(same.mebibytes) / median(empty.mebibytes));
    std::printf("morvane.exe vs its windows alone: start-up %.2fx, peak memory %.2fx (medians)\n",
                median(plain.milliseconds) / median(same.milliseconds),
                median(plain.mebibytes) / median(same.mebibytes));
    return 0;
}
