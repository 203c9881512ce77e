#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "files/file_system.h"

namespace morvane {

// File access for the portable build: Windows paths ("C:\Launcher\x.cmd") live below a host
// folder ("<root>/C/Launcher/x.cmd"). A file whose owner, group and others all lack write
// permission is read-only. The lock of a folder is an flock on it (in the Windows build, where the
// sandbox serves tests only, a lock of the process's own). Writes are handed to the system and not
// forced to the disk: the sandbox serves the tests and the scenario runner.
class SandboxFiles : public FileSystem {
  public:
    // `root` is the host folder standing for the machine's drives; `executable` the Windows
    // path the program runs from.
    SandboxFiles(std::filesystem::path root, std::string executable);

    // The host path of a Windows path.
    std::filesystem::path hostPath(const std::string& windowsPath) const {
        return hostPathText(windowsPath);
    }
    // The same as one string, as the system's calls take it (a path object would take it apart
    // into its elements first, which costs more than many a call it serves).
    virtual std::string hostPathText(const std::string& windowsPath) const;

    std::string executablePath() const override { return executable_; }
    ReadResult readFile(const std::string& path, std::string& bytes) const override;
#ifndef _WIN32
    Comparison compareFile(const std::string& path, std::string_view bytes) const override;
#endif
    FileError createFile(const std::string& path, std::string_view bytes) override;
    FileError replaceFile(const std::string& from, const std::string& to) override;
    FileError moveToNew(const std::string& from, const std::string& to) override;
    FileError removeFile(const std::string& path) override;
    // A link whose target lies outside the root has no Windows path: the path itself is given.
    std::string resolveLinks(const std::string& path) const override;
    Entry entry(const std::string& path) const override;
    FileError linkFile(const std::string& file, const std::string& link) override;
    std::optional<std::vector<std::string>> folderEntries(const std::string& folder) const override;
    std::unique_ptr<Lock> lockFolder(const std::string& folder,
                                     std::chrono::milliseconds wait) override;

  private:
    // The Windows path of a host path below the root.
    std::optional<std::string> windowsPath(const std::filesystem::path& host) const;

    const std::filesystem::path& canonicalRoot(std::error_code& error) const;

    std::filesystem::path root_;
    mutable std::filesystem::path canonicalRoot_;  // empty until looked up
    std::string executable_;
};

}  // namespace morvane
