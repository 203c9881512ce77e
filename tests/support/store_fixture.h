/*
 * Gives each store test a fresh host folder under the temp directory, a sandbox that maps the
 * Windows folder C:\Launcher into it, and a SettingsStore reading through FaultyFiles over that
 * sandbox. The helpers read and write Morvane.ini and list its folder with std::filesystem on the
 * host side, not through the store.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "faulty_files.h"
#include "files/code_pages.h"
#include "sandbox_files.h"
#include "store/settings_store.h"

namespace morvane::testing {

// A sandbox holding the folder C:\Launcher of an executable C:\Launcher\morvane.exe, and the
// store on its files, which fail when told to.
class StoreTest : public ::testing::Test {
  protected:
    // The folder name joins a steady-clock tick count with the test's name, so each run of a test
    // gets a folder of its own.
    StoreTest()
        : root_(std::filesystem::temp_directory_path() /
                ("morvane-store-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          sandbox(root_, "C:\\Launcher\\morvane.exe"),
          files(sandbox),
          store(files, codePages) {
        // Clears whatever was left at that path before creating the launcher folder that the store
        // works in.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(sandbox.hostPath("C:\\Launcher"));
    }
    ~StoreTest() override {
        std::error_code error;
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::filesystem::remove_all(root_, error);
    }

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path iniPath() const { return sandbox.hostPath("C:\\Launcher\\Morvane.ini"); }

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
    // Declared before the sandbox because members are built in declaration order and the sandbox
    // is built from this path.
    std::filesystem::path root_;

  protected:
    SandboxFiles sandbox;
    FaultyFiles files;
    WesternCodePages codePages;
    SettingsStore store;
};

}  // namespace morvane::testing
