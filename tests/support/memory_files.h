#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace morvane::testing {

// Files in memory, named as Windows names them (letter case aside, and "\\" inside a path is
// "\"), with no folders of their own: every folder exists, and none is a file. For tests and
// fuzzers that need many launches fast; what the sandbox's files do on a disk they do alike
// (tests/support/memory_files_test.cpp holds them to it).
class MemoryFiles : public FileSystem {
  public:
    std::map<std::string, std::string> files;  // by the upper-cased path

    // The `failAt`-th operation that can fail (from 1) fails with `failure`; 0: none.
    int failAt = 0;
    FileError failure = FileError::DiskFull;
    int operations = 0;

    // "C:\\x" is "C:\x" to Windows.
    static std::string key(const std::string& path) {
        std::string upper;
        for (char c : path) {
            if (c == '\\' && !upper.empty() && upper.back() == '\\') continue;
            upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
        return upper;
    }

    std::string executable = "C:\\x\\morvane.exe";

    // A file put in place as another program would, whatever was there.
    void put(const std::string& path, std::string bytes) {
        files[key(path)] = std::move(bytes);
        names_[key(path)] = path;
    }

    std::string executablePath() const override { return executable; }
    ReadResult readFile(const std::string& path, std::string& bytes) const override {
        const auto found = files.find(key(path));
        if (found == files.end()) return ReadResult::Absent;
        bytes = found->second;
        return ReadResult::Ok;
    }
    FileError createFile(const std::string& path, std::string_view bytes) override {
        if (fails()) return failure;
        if (!files.emplace(key(path), bytes).second) return FileError::Exists;
        names_[key(path)] = path;
        return FileError::None;
    }
    FileError replaceFile(const std::string& from, const std::string& to) override {
        if (fails()) return failure;
        const auto found = files.find(key(from));
        if (found == files.end()) return FileError::NotFound;
        std::string bytes = std::move(found->second);
        files.erase(found);
        names_.erase(key(from));
        files[key(to)] = std::move(bytes);
        names_.try_emplace(key(to), to);  // a replaced file keeps its name
        return FileError::None;
    }
    FileError removeFile(const std::string& path) override {
        if (fails()) return failure;
        names_.erase(key(path));
        return files.erase(key(path)) == 1 ? FileError::None : FileError::NotFound;
    }
    std::string resolveLinks(const std::string& path) const override { return path; }
    Entry entry(const std::string& path) const override {
        const auto found = files.find(key(path));
        if (found == files.end()) return {};
        return {.kind = Entry::Kind::File, .size = found->second.size()};
    }
    // Files in memory have one name each.
    FileError linkFile(const std::string&, const std::string&) override {
        return FileError::NotSupported;
    }
    // The names as they were given when each file was made or put in place.
    std::vector<std::string> folderEntries(const std::string& folder) const override {
        std::vector<std::string> names;
        std::string prefix = key(folder);
        if (prefix.back() != '\\') prefix += '\\';
        for (const auto& [path, bytes] : files) {
            if (path.rfind(prefix, 0) == 0 && path.find('\\', prefix.size()) == std::string::npos) {
                const auto given = names_.find(path);
                const std::string& name = given == names_.end() ? path : given->second;
                names.push_back(name.substr(name.find_last_of('\\') + 1));
            }
        }
        return names;
    }
    std::unique_ptr<Lock> lockFolder(const std::string&, std::chrono::milliseconds) override {
        return fails() ? nullptr : std::make_unique<Lock>();
    }

  private:
    bool fails() { return ++operations == failAt; }

    std::map<std::string, std::string> names_;  // as given, by the upper-cased path
};

}  // namespace morvane::testing
