#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "toolkit/platform.h"
#include "win32/win32_code_pages.h"
#include "win32/win32_files.h"

namespace morvane::win32 {

// How the Platform reaches the system DLLs that only some actions need: the file dialog
// (comdlg32.dll), the folder dialog and the shell (shell32.dll) and COM (ole32.dll). They are
// loaded when first needed, so that starting the program maps only what showing the window
// needs. A test puts a loader of its own in between.
struct DllLoader {
    // The DLL, from the system folder; nullptr with the reason in GetLastError().
    std::function<HMODULE(const wchar_t* dll)> load;
    // A function of a loaded DLL; nullptr with the reason in GetLastError().
    std::function<FARPROC(HMODULE dll, const char* function)> find;
};

// LoadLibraryExW as loadSystemDll calls it.
using LibraryLoader = HMODULE(WINAPI*)(LPCWSTR file, HANDLE reserved, DWORD flags);

// A system DLL by its name ("comdlg32.dll"), from the system folder only, never from the
// program's folder or the current one: with LOAD_LIBRARY_SEARCH_SYSTEM32, or where the system
// refuses that flag (Windows 7 and Server 2008 R2 without update KB2533623 answer
// ERROR_INVALID_PARAMETER) by its full path in the system folder. nullptr with the reason in
// GetLastError(). Every DLL the program's own code loads comes through here.
HMODULE loadSystemDll(const wchar_t* name);

// Puts `loader` in the place of LoadLibraryExW for loadSystemDll (nullptr: LoadLibraryExW
// again), so that a test can be the system that refuses the flag. Returns the one it replaces.
LibraryLoader useLibraryLoader(LibraryLoader loader);

// loadSystemDll and GetProcAddress.
DllLoader systemDllLoader();

// The Platform of the Windows program: message boxes, the common file and folder dialogs, the
// shell, the user's locale, the system's files and code pages.
class Win32Platform : public ui::Platform {
  public:
    explicit Win32Platform(DllLoader loader = systemDllLoader());
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    // The window that owns the dialogs (none until the main window exists).
    void setOwner(HWND owner) { owner_ = owner; }
    HWND owner() const { return owner_; }

    FileSystem& files() override { return files_; }
    const FileSystem& files() const override { return files_; }
    const CodePages& codePages() const override { return codePages_; }
    void showMessage(ui::MessageKind kind, const std::string& text) override;
    int askYesNo(const std::string& text) override;
    void showFailure(const std::string& text) override;
    // GetOpenFileNameW with no filter and no starting folder; its one path buffer lives here,
    // so every picker opens where the last one left off.
    std::optional<std::string> pickFile(const std::string& title) override;
    // SHBrowseForFolderW opened on `start`, with COM initialised on this thread on first use
    // (and until the Platform ends).
    std::optional<std::string> pickFolder(const std::string& caption,
                                          const std::string& start) override;
    // ShellExecuteW, "open".
    void shellOpen(const std::string& path) override;
    std::optional<std::string> environmentVariable(const std::string& name) const override;
    std::string timeOfDay() const override;
    // The windows of the console classes: Windows' own (ConsoleWindowClass), Windows Terminal's
    // and Wine's.
    std::vector<std::string> consoleTitles() const override;
    std::string decimalSeparator() const override;
    std::string thousandsSeparator() const override;

    // A DLL that could not be loaded, or a function of it that was not found, is reported as
    // an error message (showMessage) saying what could not be done and why, and the action
    // does nothing more: the picker returns nothing, the shell opens nothing. Nothing is kept of
    // a failure: the next use tries again. What was found is kept for every later use.

  private:
    // A function of a DLL loaded on first use; `address` once found.
    struct Function {
        const wchar_t* dll;
        const char* name;
        FARPROC address = nullptr;
    };
    // Finds every one of `functions` not found yet, loading their DLLs first. False after
    // telling the user that `action` cannot be done and why.
    bool reach(const std::string& action, std::initializer_list<Function*> functions);

    Win32Files files_;
    Win32CodePages codePages_;
    HWND owner_ = nullptr;
    std::vector<wchar_t> fileName_;
    DllLoader loader_;
    std::map<std::wstring, HMODULE> dlls_;  // the DLLs loaded so far, by name
    bool comInitialised_ = false;
    Function getOpenFileName_{L"comdlg32.dll", "GetOpenFileNameW"};
    Function browseForFolder_{L"shell32.dll", "SHBrowseForFolderW"};
    Function pathFromIdList_{L"shell32.dll", "SHGetPathFromIDListW"};
    Function shellExecute_{L"shell32.dll", "ShellExecuteW"};
    Function coInitializeEx_{L"ole32.dll", "CoInitializeEx"};
    Function coUninitialize_{L"ole32.dll", "CoUninitialize"};
    Function coTaskMemFree_{L"ole32.dll", "CoTaskMemFree"};
};

}  // namespace morvane::win32
