#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "files/code_pages.h"
#include "files/sandbox_files.h"
#include "store/settings_store.h"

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

// A sandbox holding the folder C:\Launcher of an executable C:\Launcher\morvane.exe.
class StoreTest : public ::testing::Test {
  protected:
    StoreTest()
        : root_(std::filesystem::temp_directory_path() /
                ("morvane-store-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          files(root_, "C:\\Launcher\\morvane.exe"),
          store(files, codePages) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(files.hostPath("C:\\Launcher"));
    }
    ~StoreTest() override {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path iniPath() const { return files.hostPath("C:\\Launcher\\Morvane.ini"); }

    void putIni(const std::string& bytes) const {
        std::ofstream(iniPath(), std::ios::binary) << bytes;
    }
    std::string ini() const {
        std::ifstream in(iniPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::set<std::string> folderEntries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(iniPath().parent_path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

  private:
    std::filesystem::path root_;

  protected:
    FaultyFiles files;
    WesternCodePages codePages;
    SettingsStore store;
};

}  // namespace morvane::testing
