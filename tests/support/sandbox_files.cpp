#include "sandbox_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <condition_variable>
#include <map>
#include <mutex>
#else
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "files/code_page_437.h"
#include "files/file_rewrite.h"
#include "files/text.h"

namespace morvane {

namespace fs = std::filesystem;

namespace {

// Only these mean that there is no such file; any other error leaves it open whether the file
// exists.
bool noSuchFile(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

FileError fileError(const std::error_code& error) {
    if (!error) return FileError::None;
    if (error == std::errc::file_exists) return FileError::Exists;
    if (error == std::errc::device_or_resource_busy || error == std::errc::text_file_busy) {
        return FileError::Busy;
    }
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
        error == std::errc::read_only_file_system) {
        return FileError::AccessDenied;
    }
    if (error == std::errc::no_space_on_device || error == std::errc::file_too_large) {
        return FileError::DiskFull;
    }
    if (error == std::errc::filename_too_long) return FileError::PathTooLong;
    if (noSuchFile(error)) return FileError::NoFolder;
    if (error == std::errc::is_a_directory) return FileError::IsFolder;
    return FileError::Other;
}

// As MoveFileExW answers a replace: a file that is not there, in a folder that is, is not found.
FileError replaceError(const fs::path& from, const std::error_code& error) {
    std::error_code ignored;
    if (error && noSuchFile(error) && fs::is_directory(from.parent_path(), ignored)) {
        return FileError::NotFound;
    }
    return fileError(error);
}

#ifndef _WIN32
// A rename that takes only a name no file holds: None, Exists, or what refused it; nothing where
// the file system lacks the flag.
std::optional<FileError> renameToFree(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return FileError::None;
    }
    if (errno == EEXIST) return FileError::Exists;
    if (errno == EINVAL || errno == ENOSYS) return std::nullopt;
    return replaceError(from, std::error_code(errno, std::generic_category()));
}
#endif

constexpr fs::perms kAnyWrite =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

#ifdef _WIN32
// Held or not, whichever thread asks: a thread that holds it and asks again waits as another
// process would.
struct ProcessLockState {
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
};

class ProcessLock : public FileSystem::Lock {
  public:
    explicit ProcessLock(std::shared_ptr<ProcessLockState> state) : state_(std::move(state)) {}
    ~ProcessLock() override {
        {
            const std::lock_guard<std::mutex> hold(state_->mutex);
            state_->held = false;
        }
        state_->released.notify_one();
    }

  private:
    std::shared_ptr<ProcessLockState> state_;
};
#else
// flock on the folder: the kernel releases it when the holder closes it or dies, it creates
// nothing, and every spelling of the folder's path names the same lock.
class FolderLock : public FileSystem::Lock {
  public:
    explicit FolderLock(int fd) : fd_(fd) {}
    ~FolderLock() override { ::close(fd_); }

  private:
    int fd_;
};
#endif

}  // namespace

SandboxFiles::SandboxFiles(fs::path root, std::string executable)
    : root_(std::move(root)), executable_(std::move(executable)) {}

std::string SandboxFiles::hostPathText(const std::string& givenPath) const {
    const std::string windowsPath = withoutDevicePrefix(givenPath);
    std::string host = root_.string();
    size_t start = 0;
    if (windowsPath.size() >= 2 && windowsPath[1] == ':') {
        host += '/';
        host += windowsPath[0];
        start = 2;
    }
    size_t element = start;
    for (size_t i = start; i <= windowsPath.size(); ++i) {
        if (i < windowsPath.size() && windowsPath[i] != '\\' && windowsPath[i] != '/') continue;
        if (i > element) {
            host += '/';
            host.append(windowsPath, element, i - element);
        }
        element = i + 1;
    }
    return host;
}

// The root once its links are followed; it stays where it is while the sandbox lasts, so it is
// looked up once (once it exists).
const fs::path& SandboxFiles::canonicalRoot(std::error_code& error) const {
    if (canonicalRoot_.empty()) canonicalRoot_ = fs::canonical(root_, error);
    return canonicalRoot_;
}

std::optional<std::string> SandboxFiles::windowsPath(const fs::path& host) const {
    std::error_code error;
    const fs::path relative = host.lexically_relative(canonicalRoot(error));
    if (error || relative.empty() || *relative.begin() == "..") return std::nullopt;
    auto element = relative.begin();
    std::string path = element->string() + ":";
    if (++element == relative.end()) return path + "\\";
    for (; element != relative.end(); ++element) path += "\\" + element->string();
    return path;
}

#ifdef _WIN32
FileSystem::ReadResult SandboxFiles::readFile(const std::string& path, std::string& bytes) const {
    const fs::path host = hostPath(path);
    std::error_code error;
    const fs::file_status status = fs::status(host, error);
    if (error) return noSuchFile(error) ? ReadResult::Absent : ReadResult::Unreadable;
    if (fs::is_directory(status)) return ReadResult::Unreadable;
    std::ifstream in(host, std::ios::binary | std::ios::ate);
    if (!in) return ReadResult::Unreadable;
    bytes.resize(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return in.bad() ? ReadResult::Unreadable : ReadResult::Ok;
}
#else
namespace {

// An open file, closed on every path out.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads `size` bytes of `fd` into `into`; false on an error or an early end.
bool readAll(int fd, char* into, size_t size) {
    for (size_t done = 0; done < size;) {
        const ssize_t got = ::read(fd, into + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

FileSystem::ReadResult SandboxFiles::readFile(const std::string& path, std::string& bytes) const {
    const OpenFile file{::open(hostPathText(path).c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Absent : ReadResult::Unreadable;
    }
    struct stat status;
    if (::fstat(file.fd, &status) != 0 || S_ISDIR(status.st_mode)) return ReadResult::Unreadable;
    bytes.resize(static_cast<size_t>(status.st_size));
    return readAll(file.fd, bytes.data(), bytes.size()) ? ReadResult::Ok : ReadResult::Unreadable;
}

FileSystem::Comparison SandboxFiles::compareFile(const std::string& path,
                                                 std::string_view bytes) const {
    const OpenFile file{::open(hostPathText(path).c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? Comparison::Absent : Comparison::Unreadable;
    }
    struct stat status;
    if (::fstat(file.fd, &status) != 0) return Comparison::Unreadable;
    if (S_ISDIR(status.st_mode)) return Comparison::Folder;
    if (static_cast<size_t>(status.st_size) != bytes.size()) return Comparison::Differs;
    // A piece at a time into one buffer: nothing the size of the file is made to be thrown away.
    char piece[16384];
    for (size_t done = 0; done < bytes.size();) {
        const size_t size = std::min(sizeof piece, bytes.size() - done);
        if (!readAll(file.fd, piece, size)) return Comparison::Unreadable;
        if (std::memcmp(piece, bytes.data() + done, size) != 0) return Comparison::Differs;
        done += size;
    }
    return Comparison::Same;
}
#endif

FileError SandboxFiles::createFile(const std::string& path, std::string_view bytes) {
#ifdef _WIN32
    const fs::path host = hostPath(path);
    std::error_code exists;
    if (fs::exists(fs::symlink_status(host, exists))) return FileError::Exists;
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    if (!out) return FileError::Other;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (out) return FileError::None;
    out.close();
    std::error_code ignored;
    fs::remove(host, ignored);
    return FileError::Other;
#else
    const std::string host = hostPathText(path);
    const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fileError(std::error_code(errno, std::generic_category()));
    int error = 0;
    for (size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put > 0) {
            done += static_cast<size_t>(put);
        } else if (put == 0) {
            error = ENOSPC;
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return FileError::None;
    ::unlink(host.c_str());
    return fileError(std::error_code(error, std::generic_category()));
#endif
}

FileError SandboxFiles::moveToNew(const std::string& from, const std::string& to) {
#ifndef _WIN32
    if (const auto moved = renameToFree(hostPathText(from), hostPathText(to))) return *moved;
#endif
    // A file system without the flag takes the portable way.
    return FileSystem::moveToNew(from, to);
}

FileError SandboxFiles::replaceFile(const std::string& from, const std::string& to) {
#ifndef _WIN32
    // A file not there yet takes the place in one step; one that is hands its permissions on.
    const std::string fromText = hostPathText(from);
    const std::string toText = hostPathText(to);
    if (const auto moved = renameToFree(fromText, toText); moved && *moved != FileError::Exists) {
        return *moved;
    }
    const fs::path hostFrom = fromText;
    const fs::path hostTo = toText;
#else
    const fs::path hostFrom = hostPath(from);
    const fs::path hostTo = hostPath(to);
#endif
    std::error_code error;
    const fs::file_status target = fs::status(hostTo, error);
    if (!error && fs::exists(target)) {
        fs::permissions(hostFrom, target.permissions(), error);
        if (error) return replaceError(hostFrom, error);
#ifndef _WIN32
        struct stat owner;
        if (::stat(hostTo.c_str(), &owner) == 0) {
            // Only a privileged process can hand a file to another owner; others keep theirs.
            [[maybe_unused]] const int ignored =
                ::chown(hostFrom.c_str(), owner.st_uid, owner.st_gid);
        }
#endif
    }
    fs::rename(hostFrom, hostTo, error);
    return replaceError(hostFrom, error);
}

// Like DeleteFileW, this never removes a folder.
FileError SandboxFiles::removeFile(const std::string& path) {
    const fs::path host = hostPath(path);
    std::error_code error;
    if (fs::is_directory(host, error)) return FileError::AccessDenied;
    if (fs::remove(host, error)) return FileError::None;
    if (error) return fileError(error);
    return FileError::NotFound;
}

std::string SandboxFiles::resolveLinks(const std::string& path) const {
    const std::string plain = withoutDevicePrefix(path);
    // The nearest element that exists, links followed, and below it what is not there yet.
    fs::path existing = hostPath(plain);
    std::vector<fs::path> missing;
    std::error_code error;
    fs::path real;
    for (;;) {
        real = fs::canonical(existing, error);
        if (!error) break;
        // A loop, no access, or not even its drive there.
        if (!noSuchFile(error) || existing.parent_path() == root_) return plain;
        missing.push_back(existing.filename());
        existing = existing.parent_path();
    }
    const fs::path lexical =
        (canonicalRoot(error) / existing.lexically_relative(root_)).lexically_normal();
    if (error || real == lexical) return plain;
    std::optional<std::string> resolved = windowsPath(real);
    if (!resolved) return plain;
    for (auto name = missing.rbegin(); name != missing.rend(); ++name) {
        if (resolved->back() != '\\') *resolved += '\\';
        *resolved += name->string();
    }
    return *resolved;
}

FileSystem::Entry SandboxFiles::entry(const std::string& path) const {
    Entry found;
#ifdef _WIN32
    std::error_code error;
    const fs::path host = hostPath(path);
    const fs::file_status status = fs::status(host, error);
    if (error || !fs::exists(status)) return found;
    if (fs::is_directory(status)) {
        found.kind = Entry::Kind::Folder;
        return found;
    }
    found.kind = Entry::Kind::File;
    found.readOnly = (status.permissions() & kAnyWrite) == fs::perms::none;
    found.size = fs::file_size(host, error);
#else
    struct stat status;
    if (::stat(hostPathText(path).c_str(), &status) != 0) return found;
    if (S_ISDIR(status.st_mode)) {
        found.kind = Entry::Kind::Folder;
        return found;
    }
    found.kind = Entry::Kind::File;
    found.readOnly = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    found.size = static_cast<std::uint64_t>(status.st_size);
#endif
    return found;
}

FileError SandboxFiles::linkFile(const std::string& file, const std::string& link) {
    std::error_code error;
    fs::create_hard_link(hostPath(file), hostPath(link), error);
    if (error == std::errc::operation_not_supported) return FileError::NotSupported;
    return replaceError(hostPath(file), error);
}

std::optional<std::vector<std::string>> SandboxFiles::folderEntries(
    const std::string& folder) const {
    std::vector<std::string> names;
#ifdef _WIN32
    std::error_code error;
    for (fs::directory_iterator entry(hostPath(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    if (error) return std::nullopt;
#else
    // The names as the system lists them, without a path object made for each.
    DIR* listing = ::opendir(hostPathText(folder).c_str());
    if (listing == nullptr) return std::nullopt;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    const bool whole = errno == 0;
    ::closedir(listing);
    if (!whole) return std::nullopt;
#endif
    return names;
}

std::unique_ptr<FileSystem::Lock> SandboxFiles::lockFolder(const std::string& folder,
                                                           std::chrono::milliseconds wait) {
#ifdef _WIN32
    static std::mutex guard;
    static std::map<fs::path, std::shared_ptr<ProcessLockState>> locks;
    std::shared_ptr<ProcessLockState> state;
    {
        const std::lock_guard<std::mutex> hold(guard);
        auto& slot = locks[hostPath(folder)];
        if (!slot) slot = std::make_shared<ProcessLockState>();
        state = slot;
    }
    std::unique_lock<std::mutex> hold(state->mutex);
    if (!state->released.wait_for(hold, wait, [&] { return !state->held; })) return nullptr;
    state->held = true;
    return std::make_unique<ProcessLock>(std::move(state));
#else
    const int fd = ::open(hostPathText(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that is not there holds no file to write over nor any to remove: the write
    // itself reports it.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? std::make_unique<Lock>() : nullptr;
    // The kernel gives no flock with a time limit: ask again every millisecond.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::make_unique<FolderLock>(fd);
#endif
}

}  // namespace morvane
