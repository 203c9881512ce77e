#pragma once

#include <string>

#include "win32/win32_files.h"

namespace morvane::testing {

// The real Win32 file access, with the executable standing in a folder of the test's choice.
class FolderFiles : public Win32Files {
  public:
    explicit FolderFiles(std::string folder, ReplaceWith replaceWith = ReplaceWith::SystemDefault)
        : Win32Files(replaceWith), folder(std::move(folder)) {}

    // The executable's folder; empty: that of the running executable.
    std::string folder;

    std::string executablePath() const override {
        return folder.empty() ? Win32Files::executablePath() : folder + "\\morvane.exe";
    }
};

}  // namespace morvane::testing
