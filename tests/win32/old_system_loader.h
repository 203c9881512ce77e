#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace morvane::win32::testing {

// LoadLibraryExW as Windows 7 and Server 2008 R2 without update KB2533623 have it: the
// LOAD_LIBRARY_SEARCH_* flags are refused with ERROR_INVALID_PARAMETER, anything else is loaded.
// Each call is written down as "FILE FLAGS" (the flags in hexadecimal).
struct OldSystemLoader {
    static HMODULE WINAPI load(LPCWSTR file, HANDLE reserved, DWORD flags);
    static std::vector<std::string> calls;
};

// While it lives, loadSystemDll goes through OldSystemLoader.
class OnOldSystem {
  public:
    OnOldSystem();
    ~OnOldSystem();
    OnOldSystem(const OnOldSystem&) = delete;
    OnOldSystem& operator=(const OnOldSystem&) = delete;

  private:
    HMODULE(WINAPI* before_)(LPCWSTR, HANDLE, DWORD);
};

// The system folder, as "C:\windows\system32".
std::string systemFolder();

// The text in lower case (ASCII), for comparing paths.
std::string lowered(std::string text);

}  // namespace morvane::win32::testing
