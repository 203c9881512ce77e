#pragma once

#include <string>
#include <vector>

#include "win32/win32_platform.h"

namespace morvane::testing {

// The real Win32 Platform, whose dialogs are written down instead of shown ("message TEXT",
// "question TEXT", which is answered No, "failure TEXT"); with a folder, the program runs from
// there.
class RecordingPlatform : public win32::Win32Platform {
  public:
    explicit RecordingPlatform(std::string folder = {}) : folder_(std::move(folder)) {}

    std::vector<std::string> dialogs;

    void showMessage(ui::MessageKind, const std::string& text) override {
        dialogs.push_back("message " + text);
    }
    int askYesNo(const std::string& text) override {
        dialogs.push_back("question " + text);
        return ui::kAnswerNo;
    }
    void showFailure(const std::string& text) override { dialogs.push_back("failure " + text); }
    std::string executablePath() const override {
        return folder_.empty() ? Win32Platform::executablePath() : folder_ + "\\morvane.exe";
    }

  private:
    std::string folder_;
};

}  // namespace morvane::testing
