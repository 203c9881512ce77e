#include "win32/win32_files.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "files/file_rewrite.h"
#include "files/text.h"
#include "win32/wide_text.h"

namespace morvane {

namespace {

// Closes a handle on every path out.
struct Handle {
    HANDLE h;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

// ReplaceFileW wants full paths (Wine refuses relative ones with error 267).
std::wstring fullPath(const std::string& path) {
    const std::wstring wide = widen(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return wide;
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

// A path the wide-character functions take at any length: the full path, behind "\\?\" once it
// reaches MAX_PATH, so that a folder whose scripts just fit still holds their temporary files.
std::wstring systemPath(const std::string& path) {
    std::wstring full = fullPath(path);
    const std::wstring_view verbatim = LR"(\\?\)";
    const std::wstring_view device = LR"(\\.\)";
    if (full.size() < MAX_PATH || full.starts_with(verbatim) || full.starts_with(device)) {
        return full;
    }
    if (full.starts_with(LR"(\\)")) return std::wstring(verbatim) + L"UNC" + full.substr(1);
    return std::wstring(verbatim) + full;
}

FileError fileError(DWORD error) {
    switch (error) {
        case ERROR_SUCCESS:
            return FileError::None;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return FileError::Exists;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return FileError::Busy;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_NETWORK_ACCESS_DENIED:
            return FileError::AccessDenied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FileError::DiskFull;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW:
            return FileError::PathTooLong;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_DRIVE:
            return FileError::NoFolder;
        case ERROR_FILE_NOT_FOUND:
            return FileError::NotFound;
        default:
            return FileError::Other;
    }
}

bool underWine() {
    static const bool wine =
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

FileSystem::ReadResult readFailure(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return FileSystem::ReadResult::Absent;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return FileSystem::ReadResult::Busy;
        default:
            return FileSystem::ReadResult::Unreadable;
    }
}

// Whether the program may delete the file, as far as Windows says.
bool mayDelete(const std::wstring& file) {
    const HANDLE handle =
        CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(handle);
    return true;
}

// Whether another handle is open on the file: a handle that shares nothing cannot be had beside
// one.
bool heldByAnother(const std::wstring& file) {
    const HANDLE handle = CreateFileW(file.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

bool accessDenied(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

// Why Windows refused to replace (or give a second name to) `target`, with `again` making the
// same try once more. Only what passes by itself is Busy, worth another try: another program's
// handle on the file. Windows answers a rename onto a file another program holds open with
// "access denied", even when its deletion is shared (a reader, a scanner, a miner that keeps its
// settings file open), and so does a file the program may not delete, or (under Wine) one the
// Linux system keeps unchangeable, for good. A reader's handle comes and goes, and may be gone
// by the time the file is looked at: so the try is made again a few times, and only when it is
// refused every time with no handle to be seen is the refusal taken for good.
FileError refusal(const std::wstring& target, const std::function<bool()>& again) {
    constexpr int kLooks = 10;
    DWORD error = GetLastError();
    for (int look = 0;; ++look) {
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
            return FileError::Busy;
        }
        if (!accessDenied(error)) return fileError(error);
        if (!mayDelete(target)) return FileError::AccessDenied;
        if (heldByAnother(target)) return FileError::Busy;
        if (look == kLooks) return FileError::AccessDenied;
        Sleep(20);
        if (again()) return FileError::None;
        error = GetLastError();
    }
}

// The path Windows has for an open file or folder, without "\\?\" (a share's as "\\srv\share");
// empty when it has none.
std::wstring finalPathOf(HANDLE handle) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(
            handle, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(length);
    }
    return widen(withoutDevicePrefix(narrow(buffer)));
}

// The security functions of advapi32.dll, which only a replace under Wine needs: found on first
// use, so that the program's start maps no more than showing the window needs.
struct SecurityFunctions {
    decltype(&GetFileSecurityW) get = nullptr;
    decltype(&SetFileSecurityW) set = nullptr;
};

const SecurityFunctions& securityFunctions() {
    static const SecurityFunctions functions = [] {
        SecurityFunctions found;
        if (HMODULE dll = LoadLibraryExW(L"advapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            found.get = reinterpret_cast<decltype(&GetFileSecurityW)>(
                reinterpret_cast<void*>(GetProcAddress(dll, "GetFileSecurityW")));
            found.set = reinterpret_cast<decltype(&SetFileSecurityW)>(
                reinterpret_cast<void*>(GetProcAddress(dll, "SetFileSecurityW")));
        }
        return found;
    }();
    return functions;
}

// Bytes of an owner, a group and an access list of a few entries, with room to spare.
constexpr size_t kUsualDescriptor = 1024;

// Who may do what with `to` (its owner, group and access list) goes onto `from` before `from`
// takes its place, where the two differ: Windows' ReplaceFileW keeps them, but a rename (Wine's
// way) gives the new file those it was made with, so that a token file only its owner could read
// would come back readable by everyone. An owner the program may not give stays as it is.
void keepSecurity(const std::wstring& from, const std::wstring& to) {
    const SecurityFunctions& security = securityFunctions();
    if (!security.get || !security.set) return;
    // Each call opens the file: room for a usual descriptor is given at once, and only a larger
    // one is asked for again at the size it says.
    const auto securityOf = [&](const std::wstring& file, SECURITY_INFORMATION which) {
        std::vector<BYTE> descriptor(kUsualDescriptor);
        DWORD needed = 0;
        bool read = security.get(file.c_str(), which, descriptor.data(),
                                 static_cast<DWORD>(descriptor.size()), &needed) != 0;
        if (!read && GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed > descriptor.size()) {
            descriptor.resize(needed);
            read = security.get(file.c_str(), which, descriptor.data(), needed, &needed) != 0;
        }
        descriptor.resize(read && needed <= descriptor.size() ? needed : 0);
        return descriptor;
    };
    const SECURITY_INFORMATION everything =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    for (const SECURITY_INFORMATION which :
         {everything, SECURITY_INFORMATION{DACL_SECURITY_INFORMATION}}) {
        std::vector<BYTE> old = securityOf(to, which);
        if (old.empty() || old == securityOf(from, which)) return;
        if (security.set(from.c_str(), which, old.data())) return;
    }
}

// The mutex of one process that holds a file's lock; released by the thread that took it.
class MutexLock : public FileSystem::Lock {
  public:
    explicit MutexLock(HANDLE mutex) : mutex_(mutex) {}
    ~MutexLock() override {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }

  private:
    HANDLE mutex_;
};

}  // namespace

std::string Win32Files::executablePath() const {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size()) {
            buffer.resize(length);
            return narrow(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

namespace {

// Opens `path` for reading, shared with everyone. A handle that shares nothing shuts readers out
// while it is open, and such handles come and go: the moment another window of the program looks
// whether anyone holds the file it replaces, a scanner's look at a file just written. So a file
// found busy is tried again a few times, for a fifth of a second at most, before it counts as
// busy.
HANDLE openToRead(const std::wstring& path) {
    constexpr int kTries = 10;
    for (int tries = 1;; ++tries) {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || tries == kTries) return file;
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) return file;
        Sleep(20);
        SetLastError(error);
    }
}

}  // namespace

FileSystem::ReadResult Win32Files::readFile(const std::string& path, std::string& bytes) const {
    Handle file{openToRead(systemPath(path))};
    if (file.h == INVALID_HANDLE_VALUE) return readFailure(GetLastError());
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.h, &size)) return ReadResult::Unreadable;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        if (!ReadFile(file.h, bytes.data() + done, want, &got, nullptr)) {
            return readFailure(GetLastError());
        }
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return ReadResult::Ok;
}

FileSystem::Comparison Win32Files::compareFile(const std::string& path,
                                               std::string_view bytes) const {
    Handle file{openToRead(systemPath(path))};
    const auto failed = [&] {
        switch (readFailure(GetLastError())) {
            case ReadResult::Absent:
                return Comparison::Absent;
            case ReadResult::Busy:
                return Comparison::Busy;
            default:
                return isFolder(path) ? Comparison::Folder : Comparison::Unreadable;
        }
    };
    if (file.h == INVALID_HANDLE_VALUE) return failed();
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.h, &size)) return failed();
    if (static_cast<std::uint64_t>(size.QuadPart) != bytes.size()) return Comparison::Differs;
    // A piece at a time into one buffer: nothing the size of the file is made to be thrown away.
    char piece[16384];
    for (size_t done = 0; done < bytes.size();) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min(sizeof piece, bytes.size() - done));
        if (!ReadFile(file.h, piece, want, &got, nullptr)) return failed();
        if (got == 0) return Comparison::Differs;
        if (std::memcmp(piece, bytes.data() + done, got) != 0) return Comparison::Differs;
        done += got;
    }
    return Comparison::Same;
}

FileError Win32Files::createFile(const std::string& path, std::string_view bytes) {
    const std::wstring wide = systemPath(path);
    Handle file{CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE) return fileError(GetLastError());
    DWORD error = ERROR_SUCCESS;
    for (size_t done = 0; done < bytes.size() && error == ERROR_SUCCESS;) {
        DWORD put = 0;
        const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        if (!WriteFile(file.h, bytes.data() + done, want, &put, nullptr)) {
            error = GetLastError();
        } else if (put == 0) {
            error = ERROR_DISK_FULL;
        }
        done += put;
    }
    if (error == ERROR_SUCCESS && !FlushFileBuffers(file.h)) error = GetLastError();
    if (error == ERROR_SUCCESS) return FileError::None;
    CloseHandle(file.h);
    file.h = INVALID_HANDLE_VALUE;
    DeleteFileW(wide.c_str());
    return fileError(error);
}

FileError Win32Files::replaceFile(const std::string& from, const std::string& to) {
    const std::wstring source = systemPath(from);
    const std::wstring target = systemPath(to);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return fileError(error);
        // No file yet. A file made meanwhile is not lost: it is replaced as any other.
        const FileError moved = Win32Files::moveToNew(from, to);
        return moved == FileError::Exists ? replaceFile(from, to) : moved;
    }
    // MoveFileExW would replace a read-only file; ReplaceFileW refuses it, and so do we.
    if (attributes & FILE_ATTRIBUTE_READONLY) return FileError::ReadOnly;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileError::IsFolder;
    // The new file takes the attributes before it moves in: ReplaceFileW would keep them on
    // Windows, but Wine's drops them.
    const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (!SetFileAttributesW(source.c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL)) {
        return fileError(GetLastError());
    }
    // Wine's ReplaceFileW moves the old file away before the new one moves in, so a reader can
    // find no file at all, and it leaves a file "rf*.tmp" behind whenever it fails; its rename
    // is atomic. On Windows ReplaceFileW is atomic and keeps the ACL and the creation time too.
    if (replaceWith_ == ReplaceWith::SystemDefault && underWine()) {
        keepSecurity(source, target);
        const auto move = [&] {
            return MoveFileExW(source.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        };
        return move() ? FileError::None : refusal(target, move);
    }
    const auto replace = [&] {
        return ReplaceFileW(target.c_str(), source.c_str(), nullptr,
                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
    };
    return replace() ? FileError::None : refusal(target, replace);
}

// Without MOVEFILE_REPLACE_EXISTING the move refuses a file that is there.
FileError Win32Files::moveToNew(const std::string& from, const std::string& to) {
    const std::wstring source = systemPath(from);
    const std::wstring target = systemPath(to);
    const auto move = [&] {
        return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    };
    if (move()) return FileError::None;
    if (GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS) {
        return FileError::Exists;
    }
    return refusal(target, move);
}

FileError Win32Files::removeFile(const std::string& path) {
    return DeleteFileW(systemPath(path).c_str()) ? FileError::None : fileError(GetLastError());
}

std::string Win32Files::resolveLinks(const std::string& path) const {
    const std::string plain = withoutDevicePrefix(path);
    // The nearest element that exists, and below it the names not there yet, innermost last.
    std::wstring existing = fullPath(plain);
    std::vector<std::wstring> missing;
    std::wstring final;
    for (;;) {
        Handle file{CreateFileW(systemPath(narrow(existing)).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
        if (file.h != INVALID_HANDLE_VALUE) {
            final = finalPathOf(file.h);
            break;
        }
        const DWORD error = GetLastError();
        const size_t slash = existing.find_last_of(L'\\');
        // Only a name that is not there is looked past; a folder the program may not open, or
        // a drive's root that is not there, leaves the path as it is.
        if ((error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) ||
            slash == std::wstring::npos || slash < 2 || existing.size() <= 3) {
            return plain;
        }
        missing.push_back(existing.substr(slash + 1));
        existing.resize(slash == 2 ? 3 : slash);  // "C:\x" goes up to "C:\"
    }
    if (final.empty()) return plain;
    for (auto name = missing.rbegin(); name != missing.rend(); ++name) {
        if (final.back() != L'\\') final += L'\\';
        final += *name;
    }
    const std::wstring given = fullPath(plain);
    if (CompareStringOrdinal(final.data(), static_cast<int>(final.size()), given.data(),
                             static_cast<int>(given.size()), TRUE) == CSTR_EQUAL) {
        return plain;
    }
    return narrow(final);
}

FileSystem::Entry Win32Files::entry(const std::string& path) const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    Entry found;
    if (!GetFileAttributesExW(systemPath(path).c_str(), GetFileExInfoStandard, &data)) {
        return found;
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        found.kind = Entry::Kind::Folder;
        return found;
    }
    found.kind = Entry::Kind::File;
    found.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    found.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return found;
}

FileError Win32Files::linkFile(const std::string& file, const std::string& link) {
    const std::wstring existing = systemPath(file);
    // A file another program holds open without sharing its deletion would keep the second name
    // from being removed again; it is busy now, not once the name is made.
    const std::wstring name = systemPath(link);
    const auto linkIt = [&] {
        const HANDLE held = CreateFileW(existing.c_str(), DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
        if (held == INVALID_HANDLE_VALUE) return false;
        const bool linked = CreateHardLinkW(name.c_str(), existing.c_str(), nullptr) != 0;
        const DWORD error = GetLastError();
        CloseHandle(held);
        SetLastError(error);
        return linked;
    };
    if (linkIt()) return FileError::None;
    switch (GetLastError()) {
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
        case ERROR_CALL_NOT_IMPLEMENTED:
            return FileError::NotSupported;
        default:
            return refusal(existing, linkIt);
    }
}

std::optional<std::vector<std::string>> Win32Files::folderEntries(const std::string& folder) const {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    std::wstring pattern = systemPath(folder);
    if (pattern.empty() || pattern.back() != L'\\') pattern += L'\\';
    HANDLE search = FindFirstFileW((pattern + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        // A drive's empty root lists nothing at all.
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return names;
        return std::nullopt;
    }
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(narrow(name));
    } while (FindNextFileW(search, &found));
    const bool whole = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    if (!whole) return std::nullopt;
    return names;
}

// A named mutex, "Local\Morvane-" and a hash of the folder's full path in capitals, as Windows
// compares paths: it lasts only while a process holds a handle, and the system releases it for a
// holder that ends (the wait then reports it abandoned; replaces are atomic, and the next holder
// removes the temporary files the dead one left).
std::unique_ptr<FileSystem::Lock> Win32Files::lockFolder(const std::string& folder,
                                                         std::chrono::milliseconds wait) {
    std::wstring full = fullPath(folder);
    while (full.size() > 3 && full.back() == L'\\') full.pop_back();
    CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    unsigned long long hash = 14695981039346656037ull;  // FNV-1a
    for (wchar_t unit : full) {
        hash = (hash ^ static_cast<unsigned long long>(unit)) * 1099511628211ull;
    }
    char name[40];
    std::snprintf(name, sizeof name, "Local\\Morvane-%016llx", hash);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, widen(name).c_str());
    if (!mutex) return nullptr;
    const long long milliseconds = std::clamp<long long>(wait.count(), 0, INFINITE - 1);
    const DWORD result = WaitForSingleObject(mutex, static_cast<DWORD>(milliseconds));
    if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) {
        return std::make_unique<MutexLock>(mutex);
    }
    CloseHandle(mutex);
    return nullptr;
}

}  // namespace morvane
