#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/sandbox_files.h"

namespace morvane::uiscript {

// File access for the headless backend. The executable's folder, a Windows path such as
// "C:\Morvane", is the scenario's folder on this machine; every other drive path lives below a
// sandbox folder ("D:\x" is <drives>/D/x), and a path without a drive is relative to the
// executable's folder. Names match existing ones without regard to letter case, as on Windows.
// The ANSI code page is Windows-1252.
class ScenarioFiles : public SandboxFiles {
  public:
    ScenarioFiles(std::string folder, std::filesystem::path folderHost,
                  std::filesystem::path drives);

    std::string hostPathText(const std::string& windowsPath) const override;
    // The scenario's own write, as another program makes a file: the folders leading to it,
    // then the file, created or emptied, with these bytes. False when it could not be written.
    bool put(const std::string& windowsPath, std::string_view bytes);

  private:
    std::string folder_;
    std::filesystem::path folderHost_;
    std::filesystem::path drives_;
};

}  // namespace morvane::uiscript
