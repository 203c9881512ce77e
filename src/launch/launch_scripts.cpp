#include "launch/launch_scripts.h"

#include <functional>
#include <stdexcept>

#include "files/text.h"

namespace morvane::launch {

namespace {

Script scriptIn(const std::string& folder, std::string name) {
    std::string path = folder + "\\" + name;
    return {std::move(name), std::move(path), {}};
}

std::string loopTitle(const LaunchInput& input) {
    if (input.parts.usePool) return input.poolConfiguration;
    if (input.useToken) return input.tokenConfiguration;
    return input.configuration;
}

void addBitstreamPart(const LaunchInput& input, std::vector<std::string>& lines) {
    if (!input.loadBitstream.value) {
        lines.emplace_back("echo NOT Loading Bitstreams");
        return;
    }
    lines.emplace_back("echo Loading Bitstreams");
    const std::string& loader = input.nextJTag.value;
    if (input.setVoltage.value) {
        lines.push_back(loader + " -m -a --set_voltage=" + input.voltage + " -b " +
                        input.bitstream.value);
    } else {
        lines.push_back(loader + " -m -a -b " + input.bitstream.value);
    }
}

std::vector<std::string> loopLines(const LaunchInput& input, int instance) {
    return {"@echo off",
            "echo Leave this window active. When the miner fails, it will be detected and "
            "relaunched from here.",
            "set z=0",
            "",
            ":Loop",
            startLine(input.parts, std::to_string(instance), " /WAIT CMD /C "),
            "",
            "set /a z+=1",
            "echo Number of Restarts = %z%",
            "goto loop"};
}

// The master file's line that starts a loop file in a minimised window of its own. CMD /C keeps
// the quotes around the path only when it holds a blank and none of &<>()@^|; otherwise it strips
// them and splits the path at those characters and at , ; = (so "C:\Program Files (x86)\x.cmd"
// would never start). START runs such a loop file itself.
std::string loopStartLine(const Script& loop) {
    const bool cmdWouldSplit = loop.path.find_first_of("&()^@,;=") != std::string::npos;
    return "START \"" + loop.name + "\" /MIN " + (cmdWouldSplit ? "" : "CMD /C ") + "\"" +
           loop.path + "\"";
}

void addSingleWindowPart(const LaunchInput& input, std::vector<std::string>& lines) {
    const int count = input.count.value;
    const std::string first = input.useAllFpgas ? "1" : std::to_string(count);
    lines.insert(
        lines.end(),
        {"echo Start 1st Miner", "", "set i=" + first, ":loop1", "", directStartLine(input.parts),
         "", "set /a i+=1", "if !i!==" + std::to_string(count + 1) + " goto continue", "",
         "TIMEOUT /T " + std::to_string(input.delay), "echo Starting next Miner", "", "goto loop1",
         ":continue", "", "echo after", "", "exit /b 0"});
}

// A character as a message names it.
std::string shown(char32_t c) {
    if (c < 0x20 || c == 0x7F) {
        static const char* digits = "0123456789ABCDEF";
        return std::string("the control character U+00") + digits[c >> 4] + digits[c & 15];
    }
    std::string text = "\"";
    text::appendUtf8(text, c);
    return text + "\"";
}

// The first character of `text` that `refused` says no to, if any.
template <typename Refused>
std::optional<char32_t> firstRefused(std::string_view text, Refused refused) {
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = text::decodeUtf8(text, pos);
        if (refused(c)) return c;
    }
    return std::nullopt;
}

bool barredFromFileNames(char32_t c) {
    return c < 0x20 || std::u32string_view(U"\\/:*?\"<>|").find(c) != std::u32string_view::npos;
}

// Where a text of the scripts comes from, as a message names it.
struct Source {
    std::string what;    // "The field \"Miner\"", by the field's label
    std::string text;    // what it holds
    std::string change;  // what to do about it
};

std::string titleKind(const LaunchInput& input, const std::string& title) {
    if (input.parts.usePool && title == input.poolConfiguration) return "pool configuration title";
    if (input.useToken && title == input.tokenConfiguration) return "token configuration title";
    return "configuration title";
}

constexpr std::string_view kLaunchAgain = "launch again";
constexpr std::string_view kSaveAgain = "save again";

std::string barredText(const std::string& holder, char32_t c, const std::string& scriptName,
                       std::string_view again) {
    return holder + " holds " + shown(c) + ", which a file name cannot hold, so the script \"" +
           scriptName + "\" cannot be created. Change the title and " + std::string(again) + ".";
}

std::string deviceText(std::string_view kind, const std::string& title,
                       const std::string& scriptName, const std::string& device,
                       std::string_view again) {
    return "The " + std::string(kind) + " \"" + title + "\" gives the script the name \"" +
           scriptName + "\", which Windows takes for the device " + device +
           ", so the script cannot be created. Change the title and " + std::string(again) + ".";
}

std::optional<std::string> fileNameRefusal(const LaunchInput& input, const Script& script,
                                           const std::vector<std::string>& titles) {
    const auto c = firstRefused(script.name, barredFromFileNames);
    if (!c) return std::nullopt;
    std::string holder = "The script file name";
    for (const std::string& title : titles) {
        if (firstRefused(title, [&](char32_t each) { return each == *c; })) {
            holder = "The " + titleKind(input, title) + " \"" + title + "\"";
            break;
        }
    }
    return barredText(holder, *c, script.name, kLaunchAgain);
}

// The device Windows takes a file name for, as it spells it ("AUX", "COM1"), or nothing: the
// part before the first dot, trailing blanks ignored, in any letter case.
std::optional<std::string> deviceOf(std::string_view name) {
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    std::string upper(stem);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (upper == device) return upper;
    }
    if (upper.size() < 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0)) {
        return std::nullopt;
    }
    const std::string_view digit = std::string_view(upper).substr(3);
    const bool plain = digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9';
    if (plain || digit == "¹" || digit == "²" || digit == "³") return upper;
    return std::nullopt;
}

// A text's length as Windows counts it, in UTF-16 code units.
size_t windowsLength(std::string_view text) {
    size_t length = 0;
    for (size_t pos = 0; pos < text.size();) length += text::decodeUtf8(text, pos) > 0xFFFF ? 2 : 1;
    return length;
}

constexpr size_t kLongestName = 255;
constexpr size_t kShortestRefusedPath = 260;  // MAX_PATH, its terminating NUL included

// "the configuration title "C" or the pool configuration title "P""
std::string titlesNamed(const LaunchInput& input, const std::vector<std::string>& titles) {
    std::string named;
    for (const std::string& title : titles) {
        if (!named.empty()) named += " or ";
        named += "the " + titleKind(input, title) + " \"" + title + "\"";
    }
    return named;
}

std::optional<std::string> deviceRefusal(const LaunchInput& input, const Script& script,
                                         const std::string& title) {
    const auto device = deviceOf(script.name);
    if (!device) return std::nullopt;
    return deviceText(titleKind(input, title), title, script.name, *device, kLaunchAgain);
}

std::optional<std::string> lengthRefusal(const LaunchInput& input, const Script& script,
                                         const std::vector<std::string>& titles) {
    const size_t name = windowsLength(script.name);
    if (name > kLongestName) {
        return "The script name \"" + script.name + "\" is " + std::to_string(name) +
               " characters long, more than the 255 a file name can have. Shorten " +
               titlesNamed(input, titles) + " and launch again.";
    }
    if (windowsLength(script.path) >= kShortestRefusedPath) {
        return "The script \"" + script.name +
               "\" would have a path of 260 characters or more in the program's folder: Windows "
               "cannot create a script at such a path, nor cmd.exe start one. Shorten " +
               titlesNamed(input, titles) +
               ", or move the program to a shorter folder, and launch again.";
    }
    return std::nullopt;
}

// cmd.exe expands "%" and, with delayed expansion on, "!" in every line of the master file; the
// fields are left to the user, who may mean a variable, but the loop files' names and the folder
// it puts there must reach the START lines as they are.
std::optional<std::string> expansionRefusal(const std::string& what, const std::string& text,
                                            const std::string& change) {
    for (const char c : {'%', '!'}) {
        if (text.find(c) == std::string::npos) continue;
        const std::string because =
            c == '%' ? "which cmd.exe reads as part of a variable in the master file's lines that "
                       "start the loop files, so they would never start. "
                     : "which cmd.exe drops from the master file's lines that start the loop files "
                       "(the master file turns on delayed expansion), so they would never start. ";
        return what + " holds \"" + std::string(1, c) + "\", " + because + change;
    }
    return std::nullopt;
}

// The names cmd.exe has set by the time it expands its own command line, whatever environment it
// was given: those it makes up whenever they are read, PROMPT and COMSPEC, which it sets when they
// are missing, and its hidden ones, which begin with "=" ("=C:", the current folder of drive C;
// "=ExitCode").
bool isCmdsOwnVariable(std::string_view name) {
    if (name.starts_with('=')) return true;
    for (const char* own :
         {"CD", "DATE", "TIME", "RANDOM", "ERRORLEVEL", "CMDEXTVERSION", "CMDCMDLINE",
          "HIGHESTNUMANODENUMBER", "__CD__", "__APPDIR__", "PROMPT", "COMSPEC"}) {
        if (text::equalsNoCase(name, own)) return true;
    }
    return false;
}

// The first text of `path` that cmd.exe replaces when it is given the path on its command line,
// as the shell does to start a script ("cmd /c" and the path): "%NAME%" for a NAME that is set.
// An unset NAME, and a lone "%", stay as they are there. Every "%" may begin a name, whichever
// "%" ended the one before. (A path holds no ":" but the drive's, so no "%NAME:~1,2%" either.)
std::optional<std::string> expandedOnCommandLine(
    const std::string& path, const std::function<bool(const std::string&)>& isVariable) {
    for (size_t open = path.find('%'); open != std::string::npos; open = path.find('%', open + 1)) {
        const size_t close = path.find('%', open + 1);
        if (close == std::string::npos) break;
        const std::string name = path.substr(open + 1, close - open - 1);
        if (!name.empty() && (isVariable(name) || isCmdsOwnVariable(name))) {
            return path.substr(open, close - open + 1);
        }
    }
    return std::nullopt;
}

// The shell starts the master file, for "Launch Master File" as for a shortcut in the Startup
// folder, with "cmd /c" and its path; cmd.exe replaces the variables it finds there, and would
// look for a file of another name.
std::optional<std::string> shellExpansionRefusal(
    const LaunchInput& input, const Script& master,
    const std::function<bool(const std::string&)>& isVariable) {
    const auto expanded = expandedOnCommandLine(master.path, isVariable);
    if (!expanded) return std::nullopt;
    std::string holder = "The path of the master file \"" + master.path + "\"";
    std::string change = "Change it and launch again.";
    if (input.folder.find(*expanded) != std::string::npos) {
        holder = "The program's folder \"" + input.folder + "\"";
        change = "Move the program to another folder and launch again.";
    } else {
        for (const std::string& title :
             {input.configuration, input.parts.usePool ? input.poolConfiguration : ""}) {
            if (title.empty() || title.find(*expanded) == std::string::npos) continue;
            holder = "The " + titleKind(input, title) + " \"" + title + "\"";
            change = "Change the title and launch again.";
            break;
        }
    }
    return holder + " holds \"" + *expanded +
           "\", which cmd.exe replaces by the value of that variable when the shell starts the "
           "master file \"" +
           master.name + "\", so it would not start. " + change;
}

bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string::npos; }

// "Load Bitstream?" writes the loader's line as NextJTag + " -m -a ... -b " + bitstream: without
// the loader the line starts nothing (it begins with a blank), without the bitstream the loader
// is given none to load.
std::optional<std::string> loaderRefusal(const LaunchInput& input) {
    if (!input.loadBitstream.value) return std::nullopt;
    const std::string& tick = input.loadBitstream.label;
    const std::string ticked = "\"" + tick + "\" is ticked, but the field \"";
    if (blank(input.nextJTag.value)) {
        const std::string& loader = input.nextJTag.label;
        return ticked + loader +
               "\" is empty, so the master file's line that loads the bitstream would start no "
               "loader. Fill in \"" +
               loader + "\", or untick \"" + tick + "\", and launch again.";
    }
    if (blank(input.bitstream.value)) {
        const std::string& bitstream = input.bitstream.label;
        return ticked + bitstream +
               "\" is empty, so the loader would be given no bitstream to load. Fill in \"" +
               bitstream + "\", or untick \"" + tick + "\", and launch again.";
    }
    return std::nullopt;
}

std::vector<Source> sourcesOf(const LaunchInput& input) {
    const auto field = [](const Labelled<std::string>& shown) {
        return Source{"The field \"" + shown.label + "\"", shown.value,
                      "Change the field and launch again."};
    };
    const StartLineParts& parts = input.parts;
    const std::string title = loopTitle(input);
    return {field(parts.windowTitle),
            field(parts.miner),
            field(parts.params),
            field(parts.poolUrl),
            field(parts.poolPort),
            field(parts.wallet),
            field(parts.rigNameFormat),
            field(input.nextJTag),
            field(input.bitstream),
            {"The voltage beside \"" + input.setVoltage.label + "\"", input.voltage,
             "Change the voltage and launch again."},
            {"The " + titleKind(input, title) + " \"" + title + "\"", title,
             "Change the title and launch again."},
            {"The program's folder \"" + input.folder + "\"", input.folder,
             "Move the program to another folder and launch again."}};
}

std::optional<std::string> codePageRefusal(const LaunchInput& input, const Script& script,
                                           const CodePages& codePage) {
    std::string bytes;
    for (const std::string& line : script.lines) {
        if (codePage.utf8ToOem(line, bytes)) continue;
        const auto c = firstRefused(line, [&](char32_t each) {
            std::string one;
            text::appendUtf8(one, each);
            return !codePage.utf8ToOem(one, bytes);
        });
        if (!c) continue;
        const std::string because =
            " holds " + shown(*c) +
            ", which the command scripts cannot hold: cmd.exe reads them in the OEM code page, "
            "which lacks it. ";
        for (const Source& source : sourcesOf(input)) {
            if (source.text.empty() || line.find(source.text) == std::string::npos) continue;
            if (firstRefused(source.text, [&](char32_t each) { return each == *c; })) {
                return source.what + because + source.change;
            }
        }
        return "The line \"" + line + "\" of the script \"" + script.name + "\"" + because +
               "Change the text it comes from and launch again.";
    }
    return std::nullopt;
}

}  // namespace

LaunchScripts composeLaunch(const LaunchInput& input) {
    LaunchScripts scripts;
    scripts.master = scriptIn(
        input.folder,
        input.configuration +
            (input.parts.usePool ? " - " + input.poolConfiguration : " - No Pool or Token File") +
            ".cmd");
    std::vector<std::string>& master = scripts.master.lines;
    master = {"@echo off", "setlocal enabledelayedexpansion", ""};
    addBitstreamPart(input, master);
    master.emplace_back("");

    if (!input.separateInstances) {
        addSingleWindowPart(input, master);
        return scripts;
    }
    for (int k = 1; k <= input.count.value; ++k) {
        const int instance = input.offset + k;
        Script loop =
            scriptIn(input.folder, loopTitle(input) + "-" + std::to_string(instance) + ".cmd");
        loop.lines = loopLines(input, instance);
        master.push_back(loopStartLine(loop));
        master.push_back("TIMEOUT /T " + std::to_string(input.delay));
        scripts.loops.push_back(std::move(loop));
    }
    return scripts;
}

std::optional<std::string> launchRefusal(
    const LaunchInput& input, const LaunchScripts& scripts, const CodePages& codePage,
    const std::function<bool(const std::string&)>& isVariable) {
    std::vector<std::string> masterTitles = {input.configuration};
    if (input.parts.usePool) masterTitles.push_back(input.poolConfiguration);
    const std::vector<std::string> loopTitles = {loopTitle(input)};
    const auto nameRefusal = [&](const Script& script, const std::vector<std::string>& titles) {
        auto refusal = fileNameRefusal(input, script, titles);
        if (!refusal) refusal = deviceRefusal(input, script, titles.front());
        if (!refusal) refusal = lengthRefusal(input, script, titles);
        return refusal;
    };
    if (auto refusal = nameRefusal(scripts.master, masterTitles)) return refusal;
    for (const Script& loop : scripts.loops) {
        if (auto refusal = nameRefusal(loop, loopTitles)) return refusal;
    }
    if (!scripts.loops.empty()) {
        const std::string& title = loopTitles.front();
        if (auto refusal = expansionRefusal("The " + titleKind(input, title) + " \"" + title + "\"",
                                            title, "Change the title and launch again.")) {
            return refusal;
        }
        if (auto refusal =
                expansionRefusal("The program's folder \"" + input.folder + "\"", input.folder,
                                 "Move the program to another folder and launch again.")) {
            return refusal;
        }
    }

    if (auto refusal = shellExpansionRefusal(input, scripts.master, isVariable)) return refusal;

    if (auto refusal = loaderRefusal(input)) return refusal;

    if (!input.separateInstances && input.useAllFpgas && input.count.value < 1) {
        const std::string count = "\"" + input.count.label + "\"";
        return count + " is " + std::to_string(input.count.value) +
               ", but \"Use All FPGAs\" starts the instances 1 to " + count +
               ", so the script would never stop starting miners. Set " + count +
               " to 1 or more, or choose \"Use 1 FPGA\", and launch again.";
    }

    if (auto refusal = codePageRefusal(input, scripts.master, codePage)) return refusal;
    for (const Script& loop : scripts.loops) {
        if (auto refusal = codePageRefusal(input, loop, codePage)) return refusal;
    }
    return std::nullopt;
}

std::optional<std::string> titleRefusal(std::string_view kind, const std::string& title) {
    const bool configuration = kind == "configuration title";
    const std::string script = title + (configuration ? " - No Pool or Token File.cmd" : "-1.cmd");
    if (const auto c = firstRefused(title, barredFromFileNames)) {
        return barredText("The " + std::string(kind) + " \"" + title + "\"", *c, script,
                          kSaveAgain);
    }
    if (const auto device = deviceOf(script)) {
        return deviceText(kind, title, script, *device, kSaveAgain);
    }
    return std::nullopt;
}

std::string scriptBytes(const Script& script, const CodePages& codePage) {
    size_t size = 0;
    for (const std::string& line : script.lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    // Line by line, as the line ends are the same in every code page; a line of ASCII alone,
    // nearly every line, is the same too.
    std::string encoded;
    for (const std::string& line : script.lines) {
        if (text::isAscii(line)) {
            bytes += line;
        } else if (codePage.utf8ToOem(line, encoded)) {
            bytes += encoded;
        } else {
            throw std::runtime_error("The script \"" + script.path +
                                     "\" holds a character the OEM code page lacks.");
        }
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace morvane::launch
