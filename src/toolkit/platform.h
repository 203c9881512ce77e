#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/code_pages.h"
#include "files/file_system.h"

namespace morvane::ui {

// The message kinds of the program's own dialogs.
enum class MessageKind { Error = 1, Information = 2, Warning = 3, Confirmation = 4 };

inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// Everything the window needs from the system besides drawing: modal dialogs, the shell, the
// user's locale, its files and its ANSI and OEM code pages. Every dialog is modal and returns
// when the user has closed it.
class Platform {
  public:
    virtual ~Platform() = default;

    // The files the program reads and writes, and the code pages it writes them in.
    virtual FileSystem& files() = 0;
    virtual const FileSystem& files() const = 0;
    virtual const CodePages& codePages() const = 0;

    // A message box of that kind: caption "Error", "Information", "Warning" or "Confirm", the
    // kind's icon, OK (kind 4: Yes and No). Which button closed it is not reported.
    virtual void showMessage(MessageKind kind, const std::string& text) = 0;
    // The Yes/No question (caption "Confirm"): kAnswerYes or kAnswerNo.
    virtual int askYesNo(const std::string& text) = 0;
    // The default error dialog for an error that no handler caught: error icon, OK, the text.
    virtual void showFailure(const std::string& text) = 0;
    // The one shared file-open dialog with this title; it starts from the path chosen last by
    // any picker. The chosen file's full path, or nothing when cancelled.
    virtual std::optional<std::string> pickFile(const std::string& title) = 0;
    // A folder selection dialog with this caption, opening in `start`.
    virtual std::optional<std::string> pickFolder(const std::string& caption,
                                                  const std::string& start) = 0;
    // Asks the shell to "open" the file; the result is not examined.
    virtual void shellOpen(const std::string& path) = 0;
    // The value of this process's environment variable `name` (any letter case), which the
    // programs the shell starts for it inherit; nothing when it is not set.
    virtual std::optional<std::string> environmentVariable(const std::string& name) const = 0;
    // The time of day as the user's locale shows it, in hours and minutes ("14:03").
    virtual std::string timeOfDay() const = 0;
    // The titles of the console windows open on the desktop (those cmd.exe runs in).
    virtual std::vector<std::string> consoleTitles() const = 0;
    // The user's locale: decimal and thousands separators (UTF-8, usually one character).
    virtual std::string decimalSeparator() const = 0;
    virtual std::string thousandsSeparator() const = 0;
};

}  // namespace morvane::ui

namespace morvane::ui {

// A Platform on files and code pages kept elsewhere; the dialogs are left to the subclass.
class PlatformOnFiles : public Platform {
  public:
    PlatformOnFiles(FileSystem& files, const CodePages& codePages)
        : files_(files), codePages_(codePages) {}

    FileSystem& files() override { return files_; }
    const FileSystem& files() const override { return files_; }
    const CodePages& codePages() const override { return codePages_; }

  private:
    FileSystem& files_;
    const CodePages& codePages_;
};

}  // namespace morvane::ui
