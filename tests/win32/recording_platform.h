#pragma once

#include <deque>
#include <string>
#include <vector>

#include "../support/folder_files.h"
#include "win32/win32_platform.h"

namespace morvane::testing {

// The real Win32 Platform, whose dialogs are written down instead of shown ("message TEXT",
// "question TEXT", answered from `answers` in turn and No when none is left, "failure TEXT");
// with a folder, the program runs from there (`launcher.folder` can move it); with a loader, the
// system's DLLs come through it.
class RecordingPlatform : public win32::Win32Platform {
  public:
    explicit RecordingPlatform(std::string folder = {},
                               win32::DllLoader loader = win32::systemDllLoader())
        : Win32Platform(std::move(loader)), launcher(std::move(folder)) {}

    std::vector<std::string> dialogs;
    std::deque<int> answers;
    FolderFiles launcher;

    void showMessage(ui::MessageKind, const std::string& text) override {
        dialogs.push_back("message " + text);
    }
    int askYesNo(const std::string& text) override {
        dialogs.push_back("question " + text);
        if (answers.empty()) return ui::kAnswerNo;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showFailure(const std::string& text) override { dialogs.push_back("failure " + text); }
    FileSystem& files() override { return launcher; }
    const FileSystem& files() const override { return launcher; }
};

}  // namespace morvane::testing
