/*
 * Finds reasons a launch may not start what it should and turns them into one yes-or-no question.
 * programOf reads a field's first word as cmd.exe would, and argumentOf reads it as a program's
 * argument; each gives a PathRead holding the path, whether more text follows it (cut) and whether
 * variables or operators make it unknown. doubtAbout checks a read against the disk through
 * FileSystem; startDoubts picks the fields to check, tokenDoubts checks a token configuration, and
 * launchQuestion joins the messages.
 */
#include "launch/launch_doubts.h"

#include <initializer_list>
#include <optional>

#include "files/file_rewrite.h"
#include "launch/command_line.h"

namespace morvane::launch {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// What ends cmd.exe's first word outside quotes: blanks, its other separators, "/" (which starts
// a switch) and the operators.
bool endsWord(char c) {
    return isBlank(c) || std::string_view(",;=/&|<>()").find(c) != std::string_view::npos;
}

bool restIsBlank(std::string_view text, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        if (!isBlank(text[i])) return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The extensions cmd.exe tries for a program named without one (PATHEXT as Windows sets it).
constexpr std::initializer_list<const char*> kProgramExtensions = {
    ".com", ".exe", ".bat", ".cmd", ".vbs", ".vbe", ".js", ".jse", ".wsf", ".wsh", ".msc"};

bool programThere(const FileSystem& files, const std::string& path) {
    if (files.isFile(path)) return true;
    for (const char* extension : kProgramExtensions) {
        // The name as given comes first, then each extension appended in list order: "C:\m" checks
        // C:\m, C:\m.com, C:\m.exe and so on.
        if (files.isFile(path + extension)) return true;
    }
    return false;
}

// One program or file the scripts name, as the question names it.
struct Named {
    // A reference into the caller's input, so a Named must not outlive it; its label names the
    // field in messages.
    const Labelled<std::string>& field;
    PathRead read;
    bool program;               // looked up as cmd.exe looks up a program
    const char* missingEffect;  // what follows when it is not there
    const char* reader;         // "cmd.exe would run", "the loader would be given"
};

std::optional<std::string> doubtAbout(const Named& named, const FileSystem& files) {
    const PathRead& read = named.read;
    // A read marked unknown, or an empty path, raises no doubt.
    if (read.unknown || read.path.empty()) return std::nullopt;
    const auto there = [&](const std::string& path) {
        return named.program ? programThere(files, path) : files.isFile(path);
    };
    const std::string field = "\"" + named.field.label + "\": ";
    // When text follows the first word and the whole field, trimmed and without quotes, is a full
    // path that exists, the blank in it split the name: an unquoted C:\Program Files\m.exe reads
    // as C:\Program, and the message asks for quotes.
    if (read.cut) {
        const std::string whole(trimmed(named.field.value));
        if (whole.find('"') == std::string::npos && kindOf(whole) == PathKind::Full &&
            there(whole)) {
            return field + quoted(whole) + " has a blank and no double quotes, so " + named.reader +
                   " " + quoted(read.path) + " instead. Type double quotes around the path.";
        }
    }
    // Otherwise only a full path that is missing while its folder exists is reported; a relative
    // or bare name, a found file or a missing folder gives nothing.
    if (kindOf(read.path) != PathKind::Full || there(read.path) ||
        !files.isFolder(folderPart(read.path))) {
        return std::nullopt;
    }
    if (read.cut) {
        return field + named.reader + " " + quoted(read.path) +
               " (the field has a blank outside double quotes), and there is no such file. Type "
               "double quotes around the path, or correct it.";
    }
    return field + "there is no file " + quoted(read.path) + ", though its folder is there, so " +
           named.missingEffect + ". Correct the path.";
}

// CMD /C "command" keeps the quotes, and so runs the whole command as one program, when the
// command holds no quote and none of & < > ( ) @ ^ |, holds a blank, and names an existing file.
bool runsWhole(std::string_view command, const FileSystem& files) {
    if (command.find_first_of("\"&<>()@^|") != std::string_view::npos) return false;
    if (command.find_first_of(" \t") == std::string_view::npos) return false;
    const std::string whole(trimmed(command));
    return kindOf(whole) == PathKind::Full && files.isFile(whole);
}

}  // namespace

PathKind kindOf(std::string_view path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    // Two leading slashes of either kind mean Network; letter, colon and separator mean Full
    // ("C:\x"); "C:x" is Relative; a name with no \, / or : is Bare ("m.exe").
    if (path.size() >= 2 && separator(path[0]) && separator(path[1])) return PathKind::Network;
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (drive && path.size() >= 3 && separator(path[2])) return PathKind::Full;
    if (path.find_first_of("\\/:") == std::string_view::npos) return PathKind::Bare;
    return PathKind::Relative;
}

PathRead programOf(std::string_view field, bool delayedExpansion) {
    PathRead read;
    size_t at = 0;
    // Leading blanks and , ; = are skipped before the first word, as cmd.exe skips them.
    while (at < field.size() && (isBlank(field[at]) || std::string_view(",;=").find(field[at]) !=
                                                           std::string_view::npos)) {
        ++at;
    }
    bool inQuotes = false;
    for (; at < field.size(); ++at) {
        const char c = field[at];
        if (c == '"') {
            inQuotes = !inQuotes;
            continue;
        }
        // Outside quotes a caret takes the next character literally, so a^&b reads as a&b; a caret
        // at the very end is kept.
        if (!inQuotes && c == '^' && at + 1 < field.size()) {
            read.path += field[++at];
            continue;
        }
        if (!inQuotes && endsWord(c)) break;
        read.path += c;
    }
    // cut is true when anything but blanks follows the word, arguments included: "m.exe -a" reads
    // m.exe, cut.
    read.cut = !restIsBlank(field, at);
    // A % in the path, or with delayed expansion any ! in the field, makes the name depend on
    // variables.
    read.unknown = read.path.find('%') != std::string::npos ||
                   (delayedExpansion && field.find('!') != std::string_view::npos);
    return read;
}

PathRead argumentOf(std::string_view field) {
    PathRead read;
    // Any of these characters anywhere marks the read unknown; the path is still parsed.
    read.unknown = field.find_first_of("%!^&|<>") != std::string_view::npos;
    size_t at = 0;
    while (at < field.size() && isBlank(field[at])) ++at;
    bool inQuotes = false;
    while (at < field.size()) {
        const char c = field[at];
        // Backslashes count only before a quote: 2n give n backslashes and the quote toggles
        // quoting, 2n+1 give n and a literal quote; so three backslashes then a quote give one
        // backslash and a quote. Elsewhere backslashes are copied as they are.
        if (c == '\\') {
            size_t backslashes = 0;
            while (at < field.size() && field[at] == '\\') {
                ++backslashes;
                ++at;
            }
            if (at < field.size() && field[at] == '"') {
                read.path.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    read.path += '"';
                    ++at;
                }
            } else {
                read.path.append(backslashes, '\\');
            }
            continue;
        }
        if (c == '"') {
            inQuotes = !inQuotes;
            ++at;
            continue;
        }
        if (!inQuotes && isBlank(c)) break;
        read.path += c;
        ++at;
    }
    read.cut = !restIsBlank(field, at);
    return read;
}

std::vector<std::string> startDoubts(const LaunchInput& input, const LaunchScripts& scripts,
                                     const FileSystem& files) {
    std::vector<Named> named;
    if (input.loadBitstream.value) {
        // The loader's line stands in the master file, which turns on delayed expansion.
        named.push_back({input.nextJTag, programOf(input.nextJTag.value, true), true,
                         "the bitstream would not be loaded", "cmd.exe would run"});
        named.push_back({input.bitstream, argumentOf(input.bitstream.value), false,
                         "the loader would have no bitstream to load",
                         "the loader would be given"});
    }
    // The loop files start the miner; in one window the master file does, delayed expansion on.
    const bool minerStarts = !input.separateInstances || !scripts.loops.empty();
    // When the command would run whole as one existing program, the miner field's first word is
    // not what runs, so it is not checked; instance "1" is used to build the command.
    if (minerStarts && !runsWhole(minerCommand(input.parts, "1"), files)) {
        named.push_back({input.parts.miner,
                         programOf(input.parts.miner.value, !input.separateInstances), true,
                         "the miners would not start", "cmd.exe would run"});
    }
    std::vector<std::string> doubts;
    for (const Named& each : named) {
        if (auto doubt = doubtAbout(each, files)) doubts.push_back(std::move(*doubt));
    }
    return doubts;
}

std::vector<std::string> tokenDoubts(const std::string& title, const std::string& tokenPath,
                                     const std::vector<TokenSetting>& settings,
                                     const std::vector<std::string>* lines) {
    std::vector<std::string> doubts;
    std::vector<std::string> unsearched;
    std::vector<TokenRule> rules;
    for (const TokenSetting& setting : settings) {
        rules.push_back(setting.rule);
        if (setting.rule.search.empty() && !setting.rule.value.empty()) {
            unsearched.push_back(quoted(setting.label));
        }
    }
    const std::string configuration = "The token configuration " + quoted(title);
    if (!unsearched.empty()) {
        std::string list;
        for (size_t i = 0; i < unsearched.size(); ++i) {
            // Joins labels as A, as A and B, or as A, B and C.
            list += (i == 0 ? "" : i + 1 == unsearched.size() ? " and " : ", ") + unsearched[i];
        }
        const bool one = unsearched.size() == 1;
        doubts.push_back(configuration + " has no search string for " + list + ", so " +
                         (one ? "its value" : "their values") +
                         " would not be written to the token file. Type " + (one ? "it" : "them") +
                         " on the token configuration page and save the token configuration "
                         "again.");
    }
    // With lines null the match check is skipped.
    if (lines && !anyLineMatches(*lines, rules)) {
        doubts.push_back("Not one search string of the token configuration " + quoted(title) +
                         " matches a line of the token file " + quoted(tokenPath) +
                         ", so none of its values would be written: is it the right token file?");
    }
    return doubts;
}

std::string launchQuestion(const std::vector<std::string>& doubts) {
    std::string question = "This launch may not start everything it should:";
    // Each doubt becomes a line starting "- ", lines separated by CR LF.
    for (const std::string& doubt : doubts) question += "\r\n- " + doubt;
    return question + "\r\nLaunch anyway? No changes nothing.";
}

}  // namespace morvane::launch
