#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace morvane::testing {

// The files of another FileSystem (the sandbox's, files in memory), failing when told to, as
// they would on a full disk, a refused folder, a file another program holds or a name the disk
// cannot hold. Every operation that can fail is counted as it is asked for, under its name:
// "read" (a comparison too, which reads the file), "create", "replace", "remove", "link", "lock".
// The `failAt`-th of them (from 1) fails with `error`, and so does every one `failWhen` picks; a
// read that fails finds the file unreadable, or held by another program for the moment (Busy), a
// lock that fails is not had. A folder's listing ("list") fails, as one the system cannot give
// whole, only when `failWhen` picks it; it is not counted.
class FaultyFiles : public FileSystem {
  public:
    using Pick = std::function<bool(const char* operation, const std::string& path)>;

    explicit FaultyFiles(FileSystem& files) : files_(files) {}

    int failAt = 0;  // 0: none by count
    FileError error = FileError::DiskFull;
    // By the operation and its path (a replace's target, a link's file, a lock's folder).
    Pick failWhen;

    mutable int operations = 0;                // counted so far
    mutable std::map<std::string, int> asked;  // by operation
    mutable std::string failed;                // the operation that failed last

    std::string executablePath() const override { return files_.executablePath(); }
    ReadResult readFile(const std::string& path, std::string& bytes) const override {
        if (!fails("read", path)) return files_.readFile(path, bytes);
        return error == FileError::Busy ? ReadResult::Busy : ReadResult::Unreadable;
    }
    Comparison compareFile(const std::string& path, std::string_view bytes) const override {
        if (!fails("read", path)) return files_.compareFile(path, bytes);
        return error == FileError::Busy ? Comparison::Busy : Comparison::Unreadable;
    }
    FileError createFile(const std::string& path, std::string_view bytes) override {
        return fails("create", path) ? error : files_.createFile(path, bytes);
    }
    FileError replaceFile(const std::string& from, const std::string& to) override {
        return fails("replace", to) ? error : files_.replaceFile(from, to);
    }
    // A replace as well, of a file that was not there.
    FileError moveToNew(const std::string& from, const std::string& to) override {
        return fails("replace", to) ? error : files_.moveToNew(from, to);
    }
    FileError removeFile(const std::string& path) override {
        return fails("remove", path) ? error : files_.removeFile(path);
    }
    std::string resolveLinks(const std::string& path) const override {
        return files_.resolveLinks(path);
    }
    Entry entry(const std::string& path) const override { return files_.entry(path); }
    FileError linkFile(const std::string& file, const std::string& link) override {
        return fails("link", file) ? error : files_.linkFile(file, link);
    }
    std::optional<std::vector<std::string>> folderEntries(
        const std::string& folder) const override {
        if (failWhen && failWhen("list", folder)) return std::nullopt;
        return files_.folderEntries(folder);
    }
    std::unique_ptr<Lock> lockFolder(const std::string& folder,
                                     std::chrono::milliseconds wait) override {
        return fails("lock", folder) ? nullptr : files_.lockFolder(folder, wait);
    }

  private:
    bool fails(const char* operation, const std::string& path) const {
        ++asked[operation];
        const bool picked = failWhen && failWhen(operation, path);
        const bool fail = ++operations == failAt || picked;
        if (fail) failed = operation;
        return fail;
    }

    FileSystem& files_;
};

// failWhen's usual picks: every operation of one name (a settings file that cannot be read, a
// full disk, a folder refusing renames), the first `count` of them (a file another program
// holds for a while), or all but the first `count` (a disk that fills up).
inline FaultyFiles::Pick every(std::string operation) {
    return [operation = std::move(operation)](const char* done, const std::string&) {
        return operation == done;
    };
}
inline FaultyFiles::Pick firstOf(int count, std::string operation) {
    return [count, operation = std::move(operation)](const char* done, const std::string&) mutable {
        if (operation != done || count == 0) return false;
        --count;
        return true;
    };
}
inline FaultyFiles::Pick allButFirst(int count, std::string operation) {
    return [count, operation = std::move(operation)](const char* done, const std::string&) mutable {
        if (operation != done) return false;
        if (count == 0) return true;
        --count;
        return false;
    };
}

}  // namespace morvane::testing
