#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "files/sandbox_files.h"

namespace morvane::testing {

// File access that can be told to fail, standing for a locked file, a read-only folder or a
// full disk.
class FaultyFiles : public SandboxFiles {
  public:
    using SandboxFiles::SandboxFiles;

    bool unreadable = false;   // the settings file exists but cannot be read
    bool failWrites = false;   // creating or writing any file fails
    bool failReplace = false;  // renaming onto a file fails
    int createsLeft = -1;      // so many more files can be made, then the disk is full (-1: no end)
    int replacesLeft = -1;     // so many more renames onto a file succeed, then they fail
    int busyReplaces = 0;      // so many renames are blocked for the moment by another program
    int replaceTries = 0;

    ReadResult readFile(const std::string& path, std::string& bytes) const override {
        const ReadResult result = SandboxFiles::readFile(path, bytes);
        return (unreadable && result == ReadResult::Ok) ? ReadResult::Unreadable : result;
    }
    FileError createFile(const std::string& path, std::string_view bytes) override {
        if (failWrites || createsLeft == 0) return FileError::DiskFull;
        if (createsLeft > 0) --createsLeft;
        return SandboxFiles::createFile(path, bytes);
    }
    FileError replaceFile(const std::string& from, const std::string& to) override {
        ++replaceTries;
        if (failReplace || replacesLeft == 0) return FileError::AccessDenied;
        if (replacesLeft > 0) --replacesLeft;
        if (busyReplaces > 0) {
            --busyReplaces;
            return FileError::Busy;
        }
        return SandboxFiles::replaceFile(from, to);
    }
};

// Sandbox files whose operations that can fail are counted, and the `failAt`-th of them (from 1)
// fails with `error`, as it would on a full disk, a refused folder, a file another program holds
// or a name the disk cannot hold. `failWhen` picks failures by what is done instead.
class InjectedFaults : public SandboxFiles {
  public:
    using SandboxFiles::SandboxFiles;

    int failAt = 0;
    FileError error = FileError::DiskFull;
    mutable int operations = 0;
    mutable std::string failed;  // the operation that failed last
    std::function<bool(const char* operation, const std::string& path)> failWhen;

    // A read that fails finds the file unreadable, or held by another program for the moment.
    ReadResult readFile(const std::string& path, std::string& bytes) const override {
        if (!fails("read", path)) return SandboxFiles::readFile(path, bytes);
        return error == FileError::Busy ? ReadResult::Busy : ReadResult::Unreadable;
    }
    FileError createFile(const std::string& path, std::string_view bytes) override {
        return fails("create", path) ? error : SandboxFiles::createFile(path, bytes);
    }
    FileError replaceFile(const std::string& from, const std::string& to) override {
        return fails("replace", to) ? error : SandboxFiles::replaceFile(from, to);
    }
    FileError removeFile(const std::string& path) override {
        return fails("remove", path) ? error : SandboxFiles::removeFile(path);
    }
    FileError linkFile(const std::string& file, const std::string& link) override {
        return fails("link", file) ? error : SandboxFiles::linkFile(file, link);
    }
    std::unique_ptr<Lock> lockFolder(const std::string& folder,
                                     std::chrono::milliseconds wait) override {
        return fails("lock", folder) ? nullptr : SandboxFiles::lockFolder(folder, wait);
    }

  private:
    bool fails(const char* operation, const std::string& path) const {
        const bool fail = failWhen ? failWhen(operation, path) : ++operations == failAt;
        if (fail) failed = operation;
        return fail;
    }
};

}  // namespace morvane::testing
