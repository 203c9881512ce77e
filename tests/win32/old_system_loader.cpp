/*
 * Stands in for LoadLibraryExW as an older system has it: any flags inside the 0x7F00 mask are
 * refused, the rest are passed on, and each call is logged in the shared calls as the file and its
 * flags in hex. OnOldSystem installs it through useLibraryLoader and hands the previous loader
 * back on destruction. With MORVANE_TEST_OLD_SYSTEM set, a global environment keeps it installed
 * for the whole run and checks the log at teardown.
 */
#include "old_system_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "win32/wide_text.h"
#include "win32/win32_platform.h"

namespace morvane::win32::testing {

std::vector<std::string> OldSystemLoader::calls;

HMODULE WINAPI OldSystemLoader::load(LPCWSTR file, HANDLE reserved, DWORD flags) {
    char hex[16];
    // "%lx" gives lower-case hex without a prefix, so flags 0x800 are logged as "800" and flags 8
    // as "8".
    std::snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(flags));
    calls.push_back(narrow(file) + " " + hex);
    constexpr DWORD kSearchFlags = 0x7F00;  // LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR and the others
    // 0x800 has a bit inside the mask and is refused; 8 has none and is loaded.
    if (flags & kSearchFlags) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return LoadLibraryExW(file, reserved, flags);
}

OnOldSystem::OnOldSystem() : before_(useLibraryLoader(OldSystemLoader::load)) {}

OnOldSystem::~OnOldSystem() { useLibraryLoader(before_); }

std::string systemFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return narrow(folder);
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

namespace {

// With MORVANE_TEST_OLD_SYSTEM set, the whole test program runs as on such a system, and ends
// by checking that what it loaded came from the system folder by the way such a system allows.
class OldSystemEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        OldSystemLoader::calls.clear();
        onOldSystem_.emplace();
    }
    void TearDown() override {
        onOldSystem_.reset();
        const std::vector<std::string>& calls = OldSystemLoader::calls;
        EXPECT_FALSE(calls.empty()) << "nothing was loaded";
        const std::string folder = lowered(systemFolder()) + "\\";
        for (size_t i = 0; i < calls.size(); ++i) {
            // Each refused "NAME 800" is followed by "FOLDER\NAME 8".
            const std::string& call = calls[i];
            // For example "comdlg32.dll 800" gives the name "comdlg32.dll", and the next entry,
            // lowered, must be the lowered system folder, a backslash, that name and " 8".
            if (!call.ends_with(" 800")) continue;
            const std::string name = call.substr(0, call.size() - 4);
            ASSERT_LT(i + 1, calls.size()) << name << " was not loaded after the refusal";
            EXPECT_EQ(lowered(calls[i + 1]), folder + lowered(name) + " 8");
        }
    }

  private:
    std::optional<OnOldSystem> onOldSystem_;
};

[[maybe_unused]] const auto* const environment =
    std::getenv("MORVANE_TEST_OLD_SYSTEM")
        ? ::testing::AddGlobalTestEnvironment(new OldSystemEnvironment)
        : nullptr;

}  // namespace

}  // namespace morvane::win32::testing
