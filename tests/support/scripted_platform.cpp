/*
 * Stands in for the platform while a scenario runs. Each message, question, failure and picker is
 * appended to one record in the order the program raises it. Questions and pickers take their
 * answers from queues filled beforehand; an empty queue adds a problem and answers No or cancels.
 * ScriptedFiles wraps another FileSystem and makes a scripted list of paths read-only. Environment
 * variables come from a fixed table and never from the host.
 */
#include "scripted_platform.h"

#include <utility>

#include "files/text.h"
#include "shown_text.h"

namespace morvane::uiscript {

namespace {

// Backslashes every forward slash, so that "C:/a" and "C:\a" are spelled alike before they are
// compared.
std::string slashed(std::string_view path) {
    std::string result(path);
    for (char& c : result) {
        if (c == '/') c = '\\';
    }
    return result;
}

const char* kindWord(ui::MessageKind kind) {
    switch (kind) {
        case ui::MessageKind::Error:
            return "error";
        case ui::MessageKind::Information:
            return "information";
        case ui::MessageKind::Warning:
            return "warning";
        case ui::MessageKind::Confirmation:
            return "confirm";
    }
    return "?";
}

}  // namespace

// Both sides are slashed and then compared with equalsNoCase, so "C:/Launcher/x.ini" and
// "c:\launcher\x.ini" name one file.
bool samePath(std::string_view a, std::string_view b) {
    return text::equalsNoCase(slashed(a), slashed(b));
}

// The line a problem report quotes: the kind word and the text run through showText, and for a
// folder picker its start folder as well.
std::string Dialog::describe() const {
    switch (type) {
        case Type::Message:
            return std::string("message ") + kindWord(kind) + " " + showText(text);
        case Type::Question:
            return "question " + showText(text);
        case Type::Failure:
            return "failure " + showText(text);
        case Type::FilePicker:
            return "picker file " + showText(text);
        case Type::FolderPicker:
            return "picker folder " + showText(text) + " " + showText(start);
    }
    return {};
}

ScriptedPlatform::ScriptedPlatform(FileSystem& files, const CodePages& codePages,
                                   std::string executable)
    : files_(files, std::move(executable)), codePages_(codePages) {}

void ScriptedPlatform::setSeparators(std::string decimal, std::string thousands) {
    decimal_ = std::move(decimal);
    thousands_ = std::move(thousands);
}

// The first dialog in the record not yet consumed, or null once all of them are.
const Dialog* ScriptedPlatform::nextDialog() const {
    return consumed_ < record_.size() ? &record_[consumed_] : nullptr;
}

// Copies the record from consumed_ to its end, which holds only while consumed_ is at most
// record_.size().
std::vector<Dialog> ScriptedPlatform::unconsumedDialogs() const {
    return {record_.begin() + static_cast<std::ptrdiff_t>(consumed_), record_.end()};
}

// The list is handed over and left empty, so each problem is reported once.
std::vector<std::string> ScriptedPlatform::takeProblems() { return std::exchange(problems_, {}); }

void ScriptedPlatform::showMessage(ui::MessageKind kind, const std::string& text) {
    record_.push_back({Dialog::Type::Message, kind, text, {}});
}

int ScriptedPlatform::askYesNo(const std::string& text) {
    // The question is recorded before the queue is checked, so an unanswered question still shows
    // in the record.
    record_.push_back({Dialog::Type::Question, {}, text, {}});
    if (answers_.empty()) {
        problems_.push_back("the program asked " + showText(text) +
                            " with no answer queued (answered No)");
        return ui::kAnswerNo;
    }
    // Answers are taken in the order they were queued.
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes ? ui::kAnswerYes : ui::kAnswerNo;
}

void ScriptedPlatform::showFailure(const std::string& text) {
    record_.push_back({Dialog::Type::Failure, {}, text, {}});
}

std::optional<std::string> ScriptedPlatform::pick(const Dialog& dialog) {
    // As with questions, the picker is recorded before the queue is checked; picks are also taken
    // in queue order.
    record_.push_back(dialog);
    if (picks_.empty()) {
        problems_.push_back("the program opened the " + dialog.describe() +
                            " with no pick queued (cancelled)");
        return std::nullopt;
    }
    std::optional<std::string> result = std::move(picks_.front());
    picks_.pop_front();
    return result;
}

std::optional<std::string> ScriptedPlatform::pickFile(const std::string& title) {
    return pick({Dialog::Type::FilePicker, {}, title, {}});
}

std::optional<std::string> ScriptedPlatform::pickFolder(const std::string& caption,
                                                        const std::string& start) {
    return pick({Dialog::Type::FolderPicker, {}, caption, start});
}

FileSystem::Entry ScriptedFiles::entry(const std::string& path) const {
    Entry found = files_.entry(path);
    // Only files are marked, never folders. A path the wrapped file system already reports as
    // read-only stays read-only.
    if (found.kind == Entry::Kind::File && scriptedReadOnly(path)) found.readOnly = true;
    return found;
}

bool ScriptedFiles::scriptedReadOnly(const std::string& path) const {
    for (const std::string& locked : readOnly_) {
        if (samePath(locked, path)) return true;
    }
    return false;
}

FileError ScriptedFiles::createFile(const std::string& path, std::string_view bytes) {
    // A scripted read-only path is refused without reaching the wrapped file system, so nothing is
    // created there.
    return scriptedReadOnly(path) ? FileError::ReadOnly : files_.createFile(path, bytes);
}

FileError ScriptedFiles::replaceFile(const std::string& from, const std::string& to) {
    // Only the target is checked: a read-only source may still be moved over a writable file.
    return scriptedReadOnly(to) ? FileError::ReadOnly : files_.replaceFile(from, to);
}

// A read-only file refuses deletion as well, as the attribute does.
FileError ScriptedFiles::removeFile(const std::string& path) {
    return scriptedReadOnly(path) ? FileError::AccessDenied : files_.removeFile(path);
}

namespace {

// What Windows sets for every process of a session; under Wine the program sees each of these
// too (tests/uiscript), so a scenario that uses one sees what the real program sees.
const std::pair<const char*, const char*> kEnvironment[] = {
    {"ALLUSERSPROFILE", "C:\\ProgramData"},
    {"APPDATA", "C:\\Users\\user\\AppData\\Roaming"},
    {"CommonProgramFiles", "C:\\Program Files\\Common Files"},
    {"COMPUTERNAME", "RIG"},
    {"ComSpec", "C:\\windows\\system32\\cmd.exe"},
    {"HOMEDRIVE", "C:"},
    {"HOMEPATH", "\\Users\\user"},
    {"LOCALAPPDATA", "C:\\Users\\user\\AppData\\Local"},
    {"NUMBER_OF_PROCESSORS", "2"},
    {"OS", "Windows_NT"},
    {"PATH", "C:\\windows\\system32;C:\\windows"},
    {"PATHEXT", ".COM;.EXE;.BAT;.CMD;.VBS;.JS;.WSF;.WSH;.MSC"},
    {"PROCESSOR_ARCHITECTURE", "AMD64"},
    {"ProgramData", "C:\\ProgramData"},
    {"ProgramFiles", "C:\\Program Files"},
    {"PUBLIC", "C:\\Users\\Public"},
    {"SystemDrive", "C:"},
    {"SystemRoot", "C:\\windows"},
    {"TEMP", "C:\\Users\\user\\Temp"},
    {"TMP", "C:\\Users\\user\\Temp"},
    {"USERNAME", "user"},
    {"USERPROFILE", "C:\\Users\\user"},
    {"windir", "C:\\windows"},
};

}  // namespace

// The names in table order, with the values left out.
std::vector<std::string> ScriptedPlatform::sessionVariables() {
    std::vector<std::string> names;
    for (const auto& [variable, value] : kEnvironment) names.emplace_back(variable);
    return names;
}

std::optional<std::string> ScriptedPlatform::environmentVariable(const std::string& name) const {
    // The first name equal under equalsNoCase wins, so "path" gets the value of PATH.
    for (const auto& [variable, value] : kEnvironment) {
        if (text::equalsNoCase(name, variable)) return std::string(value);
    }
    return std::nullopt;
}

}  // namespace morvane::uiscript
