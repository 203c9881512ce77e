#pragma once

#include <string>

#include "files/file_system.h"

namespace morvane {

// File access with the wide-character Win32 API.
class Win32Files : public FileSystem {
  public:
    // How an existing file is replaced: ReplaceFileW on Windows, MoveFileExW under Wine, whose
    // ReplaceFileW is not atomic (the default); or ReplaceFileW whatever the system, so that
    // Windows' own path can be tested under Wine.
    enum class ReplaceWith { SystemDefault, ReplaceFileW };

    explicit Win32Files(ReplaceWith replaceWith = ReplaceWith::SystemDefault)
        : replaceWith_(replaceWith) {}

    std::string executablePath() const override;
    ReadResult readFile(const std::string& path, std::string& bytes) const override;
    Comparison compareFile(const std::string& path, std::string_view bytes) const override;
    FileError createFile(const std::string& path, std::string_view bytes) override;
    FileError replaceFile(const std::string& from, const std::string& to) override;
    FileError moveToNew(const std::string& from, const std::string& to) override;
    FileError removeFile(const std::string& path) override;
    std::string resolveLinks(const std::string& path) const override;
    Entry entry(const std::string& path) const override;
    // CreateHardLinkW.
    FileError linkFile(const std::string& file, const std::string& link) override;
    std::optional<std::vector<std::string>> folderEntries(const std::string& folder) const override;
    std::unique_ptr<Lock> lockFolder(const std::string& folder,
                                     std::chrono::milliseconds wait) override;

  private:
    ReplaceWith replaceWith_;
};

}  // namespace morvane
