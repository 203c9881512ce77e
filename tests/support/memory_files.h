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
// "\"), with no folders of their own: a file can be made in any folder, and a folder is there
// while a file is in it or below it. For tests and fuzzers that need many launches fast; what
// the sandbox's files do on a disk they do alike (tests/support/memory_files_test.cpp holds them
// to it). They never fail by themselves: FaultyFiles over them does.
class MemoryFiles : public FileSystem {
  public:
    std::map<std::string, std::string> files;  // by the upper-cased path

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
        if (!files.emplace(key(path), bytes).second) return FileError::Exists;
        names_[key(path)] = path;
        return FileError::None;
    }
    FileError replaceFile(const std::string& from, const std::string& to) override {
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
        names_.erase(key(path));
        return files.erase(key(path)) == 1 ? FileError::None : FileError::NotFound;
    }
    std::string resolveLinks(const std::string& path) const override { return path; }
    Entry entry(const std::string& path) const override {
        if (path.empty()) return {};
        const auto found = files.find(key(path));
        if (found != files.end()) return {.kind = Entry::Kind::File, .size = found->second.size()};
        const std::string prefix = folderPrefix(path);
        const auto below = files.lower_bound(prefix);
        if (below != files.end() && below->first.starts_with(prefix)) {
            return {.kind = Entry::Kind::Folder};
        }
        return {};
    }
    // Files in memory have one name each.
    FileError linkFile(const std::string&, const std::string&) override {
        return FileError::NotSupported;
    }
    // The names as they were given when each file was made or put in place.
    std::optional<std::vector<std::string>> folderEntries(
        const std::string& folder) const override {
        std::vector<std::string> names;
        if (folder.empty()) return std::nullopt;
        const std::string prefix = folderPrefix(folder);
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
        return std::make_unique<Lock>();
    }

  private:
    // The beginning of the keys of the files in a folder (not ""): its key and one "\".
    static std::string folderPrefix(const std::string& folder) {
        std::string prefix = key(folder);
        if (prefix.back() != '\\') prefix += '\\';
        return prefix;
    }

    std::map<std::string, std::string> names_;  // as given, by the upper-cased path
};

}  // namespace morvane::testing
