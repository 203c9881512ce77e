// Settings store speed under Wine, beside plain file reads and the platform's profile functions.
#include <windows.h>

#include <cstdio>
#include <functional>

#include "interleaved_pairs.h"
#include "settings_workload.h"
#include "support/folder_files.h"
#include "support/put_file.h"
#include "win32/wide_text.h"
#include "win32/win32_code_pages.h"
#include "win32/win32_files.h"

namespace morvane::bench {
namespace {

using BenchFiles = testing::FolderFiles;

// Milliseconds per round, over enough rounds to take about a second: a figure of its own, too
// coarse to compare two of (what else runs during one block is not what runs during the other).
double timeRounds(const std::function<void(int)>& round) {
    // Each call runs at least 5 rounds and keeps going until one second of counter ticks has
    // passed. For example, 300 ms rounds run 5 times (1.5 s) and give 300 ms per round.
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    int rounds = 0;
    QueryPerformanceCounter(&start);
    do {
        // The round gets its index before the increment, so rounds are numbered from 0.
        round(rounds++);
        QueryPerformanceCounter(&now);
    } while (now.QuadPart - start.QuadPart < frequency.QuadPart || rounds < 5);
    // The whole elapsed span is divided by the round count, so the last round's overshoot past one
    // second counts in the average.
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart) / rounds;
}

}  // namespace
}  // namespace morvane::bench

int main() {
    using namespace morvane;
    using namespace morvane::bench;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id in the folder name keeps two runs at once from sharing a settings file.
    const std::string folder =
        narrow(temp) + "morvane-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryW(widen(folder).c_str(), nullptr);
    BenchFiles files(folder);
    const Win32CodePages codePages;
    SettingsStore store(files, codePages);
    const std::string path = store.path();
    const std::wstring widePath = widen(path);
    const std::string content = settingsFile(1000);
    // The file is put at the store's own path, so the store, the raw reads and the profile
    // functions all read the same bytes.
    testing::putFile(files, path, content);
    std::printf("settings file: %zu bytes\n", content.size());

    // Every timed result is added here, so each timed call's result is used.
    size_t sink = 0;
    const double storeReads = timeRounds([&](int) { sink += loadConfiguration(store); });
    const double rawReads = timeRounds([&](int) { sink += readRawFiles(files, path); });
    // GetPrivateProfileStringW returns the count of characters copied into the buffer, and each
    // read adds that count to sink.
    const double platformReads = timeRounds([&](int) {
        wchar_t buffer[4096];
        for (const auto& [key, fallback] : kConfigurationReads) {
            sink +=
                GetPrivateProfileStringW(widen(kBenchConfiguration).c_str(), widen(key).c_str(),
                                         widen(fallback).c_str(), buffer, 4096, widePath.c_str());
        }
    });
    // The goal's comparison, in turns rather than in the blocks above.
    size_t turn = 0;
    // turn advances on every store call, so successive calls pass 0, 1, 2 and so on to
    // readConfigurationKey.
    const PairedRatios ratios =
        pairedRatios([&] { sink += readConfigurationKey(store, turn++); },
                     [&] { sink += readRawFile(files, path); }, 7, std::chrono::milliseconds(500));
    const double storeSave = timeRounds([&](int round) { savePoolConfiguration(store, round); });
    // The store's saves changed the file, so the original text is put back before the platform's
    // save starts.
    testing::putFile(files, path, content);
    const double platformSave = timeRounds([&](int round) {
        const std::wstring section = widen(kBenchConfiguration + "Pool2");
        const auto put = [&](const std::wstring& s, const wchar_t* k, const std::string& v) {
            WritePrivateProfileStringW(s.c_str(), k, widen(v).c_str(), widePath.c_str());
        };
        put(widen(poolListSection(kBenchConfiguration)), L"ID2", "Pool2");
        put(section, L"Config Title", "Pool2");
        // The URL carries the round number, so each round writes a value that differs from the
        // last.
        put(section, L"Pool URL", wrapValue("stratum+tcp://pool" + std::to_string(round)));
        put(section, L"Pool Port", wrapValue(":3333"));
        put(section, L"Pool Wallet", wrapValue("0xfeedfacefeedfacefeedfacefeedfacefeedface"));
        put(section, L"Pool Rig Name", wrapValue(".rig"));
    });
    DeleteFileW(widePath.c_str());
    // RemoveDirectoryW removes only an empty folder, so the settings file is deleted first.
    RemoveDirectoryW(widen(folder).c_str());

    std::printf("store: 13 reads loading one configuration   %8.3f ms\n", storeReads);
    std::printf("floor: 13 whole-file reads                  %8.3f ms\n", rawReads);
    std::printf("platform: the same 13 reads                 %8.3f ms\n", platformReads);
    std::printf("store: save of a pool configuration          %8.3f ms\n", storeSave);
    std::printf("platform: the same save                     %8.3f ms\n", platformSave);
    printSettingsReadGoal("Wine", ratios);
    // The exit code is 1 only when every timed call added zero.
    return sink == 0 ? 1 : 0;
}
