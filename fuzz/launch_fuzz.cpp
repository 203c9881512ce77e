// Arbitrary titles, fields, folders and counts for "Launch Miner": a launch that is not refused
// composes only file names and paths Windows can create and cmd.exe can start (no device name, no
// character a name cannot hold, no name over 255 characters, no path of 260 or more, no "%" or "!"
// where the master file's lines carry a title or the folder), its master file starts exactly its
// loop files, and the bytes written are exactly the scripts' lines in the OEM code page, with no
// temporary file left beside them.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "launch/launch_files.h"
#include "launch/launch_scripts.h"
#include "store/code_page_437.h"
#include "store/file_rewrite.h"
#include "store/text.h"

namespace {

using morvane::FileError;
using morvane::FilePlatform;

// Files in memory, named as Windows names them (letter case aside); the code pages of the
// sandbox (Windows-1252 and 437).
class MemoryFiles : public FilePlatform {
  public:
    std::map<std::string, std::string> files;  // by the upper-cased path

    static std::string key(const std::string& path) {
        std::string upper = path;
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        return upper;
    }

    std::string executablePath() const override { return "C:\\x\\morvane.exe"; }
    ReadResult readFile(const std::string& path, std::string& bytes) const override {
        const auto found = files.find(key(path));
        if (found == files.end()) return ReadResult::Absent;
        bytes = found->second;
        return ReadResult::Ok;
    }
    bool writeFile(const std::string& path, std::string_view bytes) override {
        files[key(path)] = bytes;
        return true;
    }
    FileError createFile(const std::string& path, std::string_view bytes) override {
        return files.emplace(key(path), bytes).second ? FileError::None : FileError::Exists;
    }
    FileError replaceFile(const std::string& from, const std::string& to) override {
        const auto found = files.find(key(from));
        if (found == files.end()) return FileError::Other;
        std::string bytes = std::move(found->second);
        files.erase(found);
        files[key(to)] = std::move(bytes);
        return FileError::None;
    }
    bool removeFile(const std::string& path) override { return files.erase(key(path)) == 1; }
    std::string resolveLinks(const std::string& path) const override { return path; }
    bool isReadOnly(const std::string&) const override { return false; }
    std::vector<std::string> folderEntries(const std::string&) const override { return {}; }
    std::unique_ptr<Lock> lockFile(const std::string&, std::chrono::milliseconds) override {
        return std::make_unique<Lock>();
    }
    std::string ansiToUtf8(std::string_view ansi) const override {
        return morvane::text::cp1252ToUtf8(ansi);
    }
    bool utf8ToAnsi(std::string_view utf8, std::string& ansi) const override {
        return morvane::text::utf8ToCp1252(utf8, ansi);
    }
    bool ansiIsSingleByte() const override { return true; }
    std::string oemToUtf8(std::string_view oem) const override {
        return morvane::text::cp437ToUtf8(oem);
    }
    bool utf8ToOem(std::string_view utf8, std::string& oem) const override {
        return morvane::text::utf8ToCp437(utf8, oem);
    }
};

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
                               "OUT$", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"};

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
    static const char* const folders[] = {"C:\\Launcher", "C:\\", "C:\\Rigs & Co (2)",
                                          "D:\\50% ^x!"};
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
    input.parts.windowTitle = in.text();
    input.parts.miner = in.text();
    input.parts.params = in.text();
    input.parts.paramsAfterMiner = flags & 16;
    input.parts.poolUrl = in.text();
    input.parts.poolPort = in.text();
    input.parts.wallet = in.text();
    input.parts.rigNameFormat = in.text();
    input.loadBitstream = flags & 32;
    input.setVoltage = flags & 64;
    input.nextJTag = in.text();
    input.voltage = "0.75";
    input.bitstream = in.text();
    input.count = in.take() % 5 - 1;
    input.delay = in.take() % 3;
    input.offset = in.take() * 20;
    input.separateInstances = flags & 128;
    input.useAllFpgas = flags & 1;

    MemoryFiles files;
    const morvane::launch::LaunchScripts scripts = morvane::launch::composeLaunch(input);
    if (morvane::launch::launchRefusal(input, scripts, files)) return 0;

    checkName(scripts.master, input.folder);
    check(utf16Length(input.folder) + 1 + morvane::kTemporaryNameLength < 260);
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

    morvane::launch::LaunchFiles launch(files, scripts, std::nullopt);
    launch.placeScripts();
    std::vector<const morvane::launch::Script*> all = {&scripts.master};
    for (const auto& loop : scripts.loops) all.push_back(&loop);
    check(files.files.size() == all.size());  // no temporary file left
    for (const auto* script : all) {
        std::string bytes;
        check(files.readFile(script->path, bytes) == FilePlatform::ReadResult::Ok);
        std::string expected;
        for (const std::string& line : script->lines) expected += line + "\r\n";
        check(morvane::text::cp437ToUtf8(bytes) == expected);
    }
    return 0;
}
