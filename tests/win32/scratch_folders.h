#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/file_rewrite.h"
#include "store/settings_store.h"
#include "win32/wide_text.h"

namespace morvane::testing {

// The folder of the running test program, where its helper programs stand beside it.
inline std::string moduleFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return folderPart(narrow(std::wstring_view(path, length)));
}

// A full path as the wide file functions take it, with "\\?\" once it is too long without.
inline std::wstring systemPathOf(const std::string& path) {
    return path.size() >= MAX_PATH - 12 ? LR"(\\?\)" + widen(path) : widen(path);
}

// The names in a folder, files and folders alike, sorted.
inline std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(systemPathOf(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = narrow(found.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// Removes a folder with everything in it, read-only files included.
inline void removeTree(const std::string& folder) {
    for (const std::string& name : entriesOf(folder)) {
        const std::wstring path = systemPathOf(folder + "\\" + name);
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!DeleteFileW(path.c_str())) removeTree(folder + "\\" + name);
    }
    RemoveDirectoryW(systemPathOf(folder).c_str());
}

// Starts a program; its process handle, or nullptr.
inline HANDLE startProgram(const std::string& program, const std::string& arguments) {
    std::wstring command = widen("\"" + program + "\" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(widen(program).c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

}  // namespace morvane::testing
