// The other process of the launch tests under Wine:
//   launch_writer count FOLDER KEY TIMES   launches TIMES times into FOLDER, each time adding 1 to
//                                          the line KEY=<n> of FOLDER\miner.conf, as a launch
//                                          with a token configuration rewrites the token file;
//                                          the exit status is the number of launches that failed
//   launch_writer die FOLDER INSTANCES K   launches INSTANCES loop files into FOLDER, each unlike
//                                          the one there, and is killed at its K-th file
//                                          operation, as a user ends the program
//   launch_writer loops FOLDER INSTANCES TIMES
//                                          launches INSTANCES loop files into FOLDER TIMES times,
//                                          signalling "Local\MorvaneTestLaunching" after the first;
//                                          the exit status is the number of launches that failed
//   launch_writer hold FILE [alone]        opens FILE for reading, sharing only reading (with
//                                          "alone" sharing nothing), as a miner holds its
//                                          settings file, signals the event
//                                          "Local\MorvaneTestHeld" and waits to be ended
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "launch/launch_files.h"
#include "launch/token_rewrite.h"
#include "win32/wide_text.h"
#include "win32/win32_code_pages.h"
#include "win32/win32_files.h"
#include "win32_launch.h"

namespace {

using namespace morvane;

// Win32 files that end the process at the `killAt`-th operation that writes, removes or renames.
class KilledFiles : public Win32Files {
  public:
    explicit KilledFiles(int killAt) : killAt_(killAt) {}
    FileError createFile(const std::string& path, std::string_view bytes) override {
        step();
        return Win32Files::createFile(path, bytes);
    }
    FileError replaceFile(const std::string& from, const std::string& to) override {
        step();
        return Win32Files::replaceFile(from, to);
    }
    FileError moveToNew(const std::string& from, const std::string& to) override {
        step();
        return Win32Files::moveToNew(from, to);
    }
    FileError removeFile(const std::string& path) override {
        step();
        return Win32Files::removeFile(path);
    }
    FileError linkFile(const std::string& file, const std::string& link) override {
        step();
        return Win32Files::linkFile(file, link);
    }

  private:
    void step() {
        if (++done_ == killAt_) TerminateProcess(GetCurrentProcess(), 3);
    }
    int killAt_;
    int done_ = 0;
};

int count(const std::string& folder, const std::string& key, int times) {
    Win32Files files;
    const Win32CodePages codePages;
    const std::string token = folder + "\\miner.conf";
    const launch::LaunchScripts scripts = testing::launchInto(folder, key, 1);
    int failures = 0;
    for (int i = 0; i < times; ++i) {
        try {
            launch::LaunchFiles launch(files, codePages, scripts, token);
            launch::TokenFile file = launch::readTokenFile(files, codePages, token);
            for (std::string& line : file.lines) {
                if (line.rfind(key + "=", 0) == 0) {
                    line = key + "=" + std::to_string(std::stoi(line.substr(key.size() + 1)) + 1);
                }
            }
            // Long enough for the other writer to come between a read and its replace, were
            // the read not inside the lock.
            Sleep(2);
            const launch::TokenFileText text{
                token, file.lines,
                launch::tokenFileBytes(codePages, token, file.lines, file.encoding)};
            launch.compare(text);
            launch.write();
            launch.commit();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s %d: %s\n", key.c_str(), i, error.what());
            ++failures;
        }
    }
    return failures > 100 ? 100 : failures;
}

int die(const std::string& folder, int instances, int killAt) {
    KilledFiles files(killAt);
    const launch::LaunchScripts scripts =
        testing::launchInto(folder, "Killed", instances, "Killed FPGA");
    const Win32CodePages codePages;
    launch::LaunchFiles launch(files, codePages, scripts, "");
    launch.compare(std::nullopt);
    launch.write();
    launch.commit();
    return 0;  // the launch ended before its K-th operation
}

int loops(const std::string& folder, int instances, int times) {
    Win32Files files;
    const Win32CodePages codePages;
    const HANDLE launching = CreateEventW(nullptr, TRUE, FALSE, L"Local\\MorvaneTestLaunching");
    int failures = 0;
    for (int i = 0; i < times; ++i) {
        // Each launch changes every file, so each replaces all of them.
        const launch::LaunchScripts scripts =
            testing::launchInto(folder, "Loop" + std::to_string(i % 2), instances);
        try {
            launch::LaunchFiles launch(files, codePages, scripts, "");
            launch.compare(std::nullopt);
            launch.write();
            launch.commit();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%d: %s\n", i, error.what());
            ++failures;
        }
        SetEvent(launching);
    }
    return failures > 100 ? 100 : failures;
}

int hold(const std::string& file, bool alone) {
    const HANDLE handle =
        CreateFileW(widen(file).c_str(), GENERIC_READ, alone ? 0 : FILE_SHARE_READ, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return 1;
    const HANDLE held = CreateEventW(nullptr, TRUE, FALSE, L"Local\\MorvaneTestHeld");
    SetEvent(held);
    Sleep(INFINITE);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "count" && argc == 5) return count(argv[2], argv[3], std::atoi(argv[4]));
    if (mode == "die" && argc == 5) return die(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "loops" && argc == 5) return loops(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "hold" && argc == 3) return hold(argv[2], false);
    if (mode == "hold" && argc == 4 && std::string(argv[3]) == "alone") return hold(argv[2], true);
    std::fprintf(stderr,
                 "usage: launch_writer count FOLDER KEY TIMES | die FOLDER INSTANCES K | loops "
                 "FOLDER INSTANCES TIMES | hold FILE [alone]\n");
    return 100;
}
