// Arbitrary titles, fields, folders and counts for "Launch Miner": a launch that is not refused
// composes only file names and paths Windows can create and cmd.exe can start (no device name, no
// character a name cannot hold, no name over 255 characters, no path of 260 or more, no "%" or "!"
// where the master file's lines carry a title or the folder, no variable the shell's cmd /c would
// replace in the master file's path), its master file starts exactly its loop files, and the
// bytes written are exactly the scripts' lines in the OEM code page, with no temporary file left
// beside them. One file operation of the launch, picked by the input, fails with a reason the
// input picks: the launch then either goes through or leaves every file as it was. Launched
// again, the same scripts change nothing and write nothing.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/code_page_437.h"
#include "files/file_rewrite.h"
#include "files/text.h"
#include "launch/launch_files.h"
#include "launch/launch_scripts.h"
#include "support/faulty_files.h"
#include "support/memory_files.h"

namespace {

using morvane::FileError;
using morvane::FileSystem;
using morvane::testing::FaultyFiles;
using morvane::testing::MemoryFiles;

// The variables of the environment the shell passes on, as this fuzzer has it.
bool isVariable(const std::string& name) {
    for (const char* set : {"OS", "PATH"}) {
        if (MemoryFiles::key(name) == set) return true;
    }
    return false;
}

// Independent of the program's own check: whether cmd /c would replace a variable in the path.
bool expandsOnCommandLine(const std::string& path) {
    // Those cmd.exe makes up, and those it sets itself when they are missing.
    static const char* const dynamic[] = {
        "CD",         "DATE",          "TIME",       "RANDOM",
        "ERRORLEVEL", "CMDEXTVERSION", "CMDCMDLINE", "HIGHESTNUMANODENUMBER",
        "__CD__",     "__APPDIR__",    "PROMPT",     "COMSPEC"};
    std::vector<size_t> percents;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%') percents.push_back(i);
    }
    for (size_t i = 0; i + 1 < percents.size(); ++i) {
        const std::string name = path.substr(percents[i] + 1, percents[i + 1] - percents[i] - 1);
        if (name.empty()) continue;
        if (isVariable(name) || name[0] == '=') return true;
        for (const char* each : dynamic) {
            if (MemoryFiles::key(name) == each) return true;
        }
    }
    return false;
}

// Pieces titles and fields are made of: what matters to file names, devices and cmd.exe.
const char* const kPieces[] = {"a",    "B",
                               " ",    ".",
                               "-",    "1",
                               "9",    "0",
                               "AUX",  "con",
                               "Nul",  "PRN",
                               "COM",  "lpt",
                               "¹",    "³",
                               "$",    "IN$",
                               "%",    "!",
                               "&",    "^",
                               "(",    ")",
                               "@",    ",",
                               ";",    "=",
                               "'",    "é",
                               "€",    "𝄞",
                               "\\",   "/",
                               ":",    "*",
                               "?",    "\"",
                               "<",    ">",
                               "|",    "\t",
                               "\x01", "Ж",
                               "OUT$", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                               "OS",   "Date",
                               "%OS%", "%x%"};

struct Input {
    const uint8_t* data;
    size_t size;
    uint8_t take() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    std::string text() {
        std::string out;
        for (int pieces = take() % 12; pieces > 0; --pieces) {
            out += kPieces[take() % std::size(kPieces)];
        }
        return out;
    }
};

// Independent of the program's own checks: the device names Windows reserves.
bool namesADevice(const std::string& name) {
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : devices) {
        if (stem == device) return true;
    }
    for (const char* port : {"COM", "LPT"}) {
        for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "¹", "²", "³"}) {
            if (stem == std::string(port) + digit) return true;
        }
    }
    return false;
}

size_t utf16Length(const std::string& text) { return morvane::text::utf8ToUtf16(text).size(); }

void check(bool condition) {
    if (!condition) std::abort();
}

void checkName(const morvane::launch::Script& script, const std::string& folder) {
    check(script.path == folder + "\\" + script.name);
    check(script.name.find_first_of("\\/:*?\"<>|") == std::string::npos);
    for (unsigned char c : script.name) check(c >= 0x20 && c != 0x7F);
    check(!namesADevice(script.name));
    check(utf16Length(script.name) <= 255);
    check(utf16Length(script.path) < 260);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    morvane::launch::LaunchInput input;
    const uint8_t flags = in.take();
    static const char* const folders[] = {"C:\\Launcher", "C:\\",    "C:\\Rigs & Co (2)",
                                          "D:\\50% ^x!",  "D:\\%OS", "D:\\%OS%"};
    input.folder = folders[flags % std::size(folders)];
    for (int repeat = in.take() % 6; repeat > 0; --repeat)
        input.folder += "\\" + std::string(50, 'f');
    input.configuration = in.text();
    input.parts.usePool = flags & 4;
    input.useToken = !input.parts.usePool && (flags & 8);
    if (input.parts.usePool) input.poolConfiguration = in.text();
    if (input.useToken) input.tokenConfiguration = in.text();
    for (int repeat = in.take() % 6; repeat > 0; --repeat) {
        (input.parts.usePool ? input.poolConfiguration
         : input.useToken    ? input.tokenConfiguration
                             : input.configuration) += std::string(50, 'r');
    }
    input.parts.windowTitle.value = in.text();
    input.parts.miner.value = in.text();
    input.parts.params.value = in.text();
    input.parts.paramsAfterMiner = flags & 16;
    input.parts.poolUrl.value = in.text();
    input.parts.poolPort.value = in.text();
    input.parts.wallet.value = in.text();
    input.parts.rigNameFormat.value = in.text();
    input.loadBitstream.value = flags & 32;
    input.setVoltage.value = flags & 64;
    input.nextJTag.value = in.text();
    input.voltage = "0.75";
    input.bitstream.value = in.text();
    input.count.value = in.take() % 5 - 1;
    input.delay = in.take() % 3;
    input.offset = in.take() * 20;
    input.separateInstances = flags & 128;
    input.useAllFpgas = flags & 1;

    MemoryFiles memory;
    FaultyFiles files(memory);
    const morvane::WesternCodePages codePages;
    const morvane::launch::LaunchScripts scripts = morvane::launch::composeLaunch(input);
    if (morvane::launch::launchRefusal(input, scripts, codePages, isVariable)) return 0;

    checkName(scripts.master, input.folder);
    check(!expandsOnCommandLine(scripts.master.path));
    std::vector<std::string> starts;
    for (const auto& loop : scripts.loops) {
        checkName(loop, input.folder);
        check(loop.name.find_first_of("%!") == std::string::npos);
        check(input.folder.find_first_of("%!") == std::string::npos);
        const bool split = loop.path.find_first_of("&()^@,;=") != std::string::npos;
        starts.push_back("START \"" + loop.name + "\" /MIN " + (split ? "" : "CMD /C ") + "\"" +
                         loop.path + "\"");
    }
    std::vector<std::string> masterStarts;
    for (const std::string& line : scripts.master.lines) {
        if (line.rfind("START \"", 0) == 0 && line.find(" /MIN ") != std::string::npos) {
            masterStarts.push_back(line);
        }
    }
    check(masterStarts == starts);

    // The last launch's files, some of them, a token file in a folder of its own, a leftover of
    // a killed launch and a file of the user's; then one operation that fails.
    std::vector<const morvane::launch::Script*> all = {&scripts.master};
    for (const auto& loop : scripts.loops) all.push_back(&loop);
    const uint8_t old = in.take();
    for (size_t i = 0; i < all.size(); ++i) {
        if (old & (1u << (i % 8))) memory.put(all[i]->path, "old");
    }
    std::optional<morvane::launch::TokenFileText> token;
    if (old & 1) {
        token = morvane::launch::TokenFileText{"E:\\Miner\\miner.conf", {"Host=new"}, "Host=new"};
        memory.put("E:\\Miner\\miner.conf", "Host=old");
    }
    memory.put(input.folder + "\\~Morvane-01234567-89abcdef.tmp", "killed");
    memory.put(input.folder + "\\x.cmd.01234567.tmp", "the user's");
    auto before = memory.files;
    before.erase(MemoryFiles::key(input.folder + "\\~Morvane-01234567-89abcdef.tmp"));
    static const FileError failures[] = {FileError::DiskFull, FileError::AccessDenied,
                                         FileError::Busy, FileError::NotFound};
    files.failAt = in.take() % 64;
    files.error = failures[in.take() % std::size(failures)];

    bool launched = true;
    try {
        morvane::launch::LaunchFiles launch(files, codePages, scripts, token ? token->path : "");
        launch.compare(token);
        launch.write();
        launch.commit();
    } catch (const std::runtime_error& error) {
        launched = false;
        check(std::string(error.what()).ends_with("The launch changed nothing."));
    }
    if (!launched) {
        // The leftover may have gone or not: the failure may have come before its removal.
        memory.files.erase(MemoryFiles::key(input.folder + "\\~Morvane-01234567-89abcdef.tmp"));
        check(memory.files == before);
        return 0;
    }
    size_t expected = all.size() + 1 + (token ? 1 : 0);
    size_t leftovers = 0;
    for (const auto& [path, bytes] : memory.files) {
        leftovers += morvane::isProgramTemporary(path.substr(path.rfind('\\') + 1));
    }
    // A removal that failed at the end leaves a temporary file for the next launch to remove.
    check(files.error != FileError::Busy || leftovers == 0);
    check(memory.files.size() == expected + leftovers);
    for (const auto* script : all) {
        std::string bytes;
        check(memory.readFile(script->path, bytes) == FileSystem::ReadResult::Ok);
        std::string lines;
        for (const std::string& line : script->lines) lines += line + "\r\n";
        check(morvane::text::cp437ToUtf8(bytes) == lines);
    }
    if (token) check(memory.files["E:\\MINER\\MINER.CONF"] == "Host=new");

    // The same launch again changes nothing and writes nothing.
    const auto launchedFiles = memory.files;
    files.failAt = 0;
    int writes = 0;  // every operation but reads
    files.failWhen = [&](const char* operation, const std::string&) {
        writes += std::string(operation) != "read";
        return false;
    };
    morvane::launch::LaunchFiles again(files, codePages, scripts, token ? token->path : "");
    again.compare(token);
    check(again.changesNothing());
    again.write();
    again.commit();
    check(memory.files == launchedFiles || leftovers > 0);
    // The locks, and the removal of what the first left behind: no file is made or replaced.
    check(writes <= 2 + static_cast<int>(leftovers));
    return 0;
}
