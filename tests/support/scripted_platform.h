#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/platform.h"

namespace morvane::uiscript {

// One dialog the program opened, in the scenario's own words.
struct Dialog {
    enum class Type { Message, Question, Failure, FilePicker, FolderPicker };
    Type type = Type::Message;
    ui::MessageKind kind = ui::MessageKind::Error;  // messages
    std::string text;                               // message, question, failure; picker title
    std::string start;                              // folder picker

    // As a check would name it: message error "TEXT", picker file "TITLE", ...
    std::string describe() const;
};

// The files a scenario plays on: those of another FileSystem, run from the executable the
// scenario names, where the paths the scenario made read-only refuse every write.
class ScriptedFiles : public FileSystem {
  public:
    ScriptedFiles(FileSystem& files, std::string executable)
        : files_(files), executable_(std::move(executable)) {}

    void addReadOnly(std::string path) { readOnly_.push_back(std::move(path)); }

    std::string executablePath() const override { return executable_; }
    ReadResult readFile(const std::string& path, std::string& bytes) const override {
        return files_.readFile(path, bytes);
    }
    FileError createFile(const std::string& path, std::string_view bytes) override;
    FileError replaceFile(const std::string& from, const std::string& to) override;
    FileError removeFile(const std::string& path) override;
    std::string resolveLinks(const std::string& path) const override {
        return files_.resolveLinks(path);
    }
    // The paths the scenario made read-only are read-only files.
    Entry entry(const std::string& path) const override;
    FileError linkFile(const std::string& file, const std::string& link) override {
        return files_.linkFile(file, link);
    }
    std::optional<std::vector<std::string>> folderEntries(
        const std::string& folder) const override {
        return files_.folderEntries(folder);
    }
    std::unique_ptr<Lock> lockFolder(const std::string& folder,
                                     std::chrono::milliseconds wait) override {
        return files_.lockFolder(folder, wait);
    }

  private:
    bool scriptedReadOnly(const std::string& path) const;

    FileSystem& files_;
    std::string executable_;
    std::vector<std::string> readOnly_;
};

// The Platform a scenario plays against: dialogs answered from queues and recorded, the
// scenario's files, and the locale the scenario chose. Nothing here throws into the program: a
// dialog it cannot answer is answered No or cancelled and noted as a problem for the runner.
class ScriptedPlatform : public ui::Platform {
  public:
    // `executable` is the Windows path the program believes it runs from.
    ScriptedPlatform(FileSystem& files, const CodePages& codePages, std::string executable);

    void queueAnswer(bool yes) { answers_.push_back(yes); }
    void queuePick(std::optional<std::string> path) { picks_.push_back(std::move(path)); }
    void addReadOnly(std::string path) { files_.addReadOnly(std::move(path)); }
    void setSeparators(std::string decimal, std::string thousands);
    // A console window with this title is open on the desktop (as a loop file's window), or no
    // longer.
    void openConsole(std::string title) { consoles_.push_back(std::move(title)); }
    void closeConsole(const std::string& title) { std::erase(consoles_, title); }

    // The oldest dialog no check has consumed yet, or nullptr.
    const Dialog* nextDialog() const;
    void consumeDialog() { ++consumed_; }
    std::vector<Dialog> unconsumedDialogs() const;

    // What went wrong since the last call (unanswered questions, unpicked pickers), cleared.
    std::vector<std::string> takeProblems();

    const std::optional<std::string>& lastShellOpen() const { return shellOpened_; }

    // ui::Platform
    FileSystem& files() override { return files_; }
    const FileSystem& files() const override { return files_; }
    const CodePages& codePages() const override { return codePages_; }
    void showMessage(ui::MessageKind kind, const std::string& text) override;
    int askYesNo(const std::string& text) override;
    void showFailure(const std::string& text) override;
    std::optional<std::string> pickFile(const std::string& title) override;
    std::optional<std::string> pickFolder(const std::string& caption,
                                          const std::string& start) override;
    void shellOpen(const std::string& path) override { shellOpened_ = path; }
    // The environment of a Windows session, the same on both backends: OS, PATH, SystemRoot,
    // TEMP, USERNAME and the others Windows sets for every process (sessionVariables).
    std::optional<std::string> environmentVariable(const std::string& name) const override;
    static std::vector<std::string> sessionVariables();
    // A clock that always shows noon, so that a scenario can quote what the program says.
    std::string timeOfDay() const override { return "12:00"; }
    // The consoles the scenario opened and has not closed.
    std::vector<std::string> consoleTitles() const override { return consoles_; }
    std::string decimalSeparator() const override { return decimal_; }
    std::string thousandsSeparator() const override { return thousands_; }

  private:
    std::optional<std::string> pick(const Dialog& dialog);

    ScriptedFiles files_;
    const CodePages& codePages_;
    std::string decimal_ = ".";
    std::string thousands_ = ",";
    std::deque<bool> answers_;
    std::deque<std::optional<std::string>> picks_;
    std::vector<Dialog> record_;
    size_t consumed_ = 0;
    std::vector<std::string> problems_;
    std::optional<std::string> shellOpened_;
    std::vector<std::string> consoles_;
};

// True when two Windows paths name the same file: letter case and "/" against "\" aside.
bool samePath(std::string_view a, std::string_view b);

}  // namespace morvane::uiscript
