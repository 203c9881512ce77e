#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// Why a file could not be written or replaced; None when it could.
enum class FileError {
    None,
    Busy,          // another program holds it open for the moment
    Exists,        // a new file's name is taken
    IsFolder,      // a folder has the file's name
    ReadOnly,      // the file is read-only
    AccessDenied,  // the folder or the file refuses the write
    DiskFull,
    PathTooLong,
    NoFolder,      // the folder does not exist
    NotFound,      // the system cannot find the file (gone, or a name the disk cannot hold)
    NotSupported,  // the disk cannot do it (a second name for a file, on a FAT disk)
    Other,
};

// What the program needs of the disk: the executable's path, whole files by Windows path, a
// folder's entries, and a lock shared by the program's processes. Paths are Windows paths in
// UTF-8.
class FileSystem {
  public:
    enum class ReadResult { Ok, Absent, Busy, Unreadable };

    // Held while one process writes into a folder; released when destroyed, and by the system
    // when the process ends.
    class Lock {
      public:
        virtual ~Lock() = default;
    };

    virtual ~FileSystem() = default;

    // Full path of the running executable, e.g. "C:\Launcher\morvane.exe".
    virtual std::string executablePath() const = 0;

    // Reads the whole file into `bytes`. Absent: no such file (or folder). Busy: another program
    // holds it open without sharing it for reading, or has locked a part of it, for the moment.
    // Unreadable: the file exists, or its existence cannot be determined, but it cannot be read
    // (no access, a folder, an I/O error).
    virtual ReadResult readFile(const std::string& path, std::string& bytes) const = 0;

    // How the file at a path compares with a content: Same or Differs; Absent (no such file),
    // Folder, Busy and Unreadable as for readFile.
    enum class Comparison { Same, Differs, Absent, Folder, Busy, Unreadable };
    // Opens the file once, as a read does; a file of another size differs without being read.
    // This one reads the whole file; the system's files (Win32Files) and the sandbox's do
    // better.
    virtual Comparison compareFile(const std::string& path, std::string_view bytes) const {
        std::string present;
        switch (readFile(path, present)) {
            case ReadResult::Ok:
                return present == bytes ? Comparison::Same : Comparison::Differs;
            case ReadResult::Absent:
                return Comparison::Absent;
            case ReadResult::Busy:
                return Comparison::Busy;
            case ReadResult::Unreadable:
                break;
        }
        return isFolder(path) ? Comparison::Folder : Comparison::Unreadable;
    }

    // Creates the file, which must not exist yet, and writes `bytes`; the system's files
    // (Win32Files) are flushed to disk before it returns. Exists: the name is taken, and that
    // file is not touched. On any other failure nothing is left of the new file.
    virtual FileError createFile(const std::string& path, std::string_view bytes) = 0;

    // Puts `from` in the place of `to`, atomically, both in the same folder. An existing `to`
    // hands its attributes (hidden, system), permissions and creation time on to the new file.
    // Busy: another program keeps `to` from being replaced for the moment (an open handle that
    // does not share deletion), worth another try. Nothing changed unless None.
    virtual FileError replaceFile(const std::string& from, const std::string& to) = 0;

    // Puts `from` at `to`, where no file was when the caller last looked, atomically, both in the
    // same folder. Exists: something is there now, and nothing changed; otherwise as replaceFile.
    // The system's files (Win32Files) move it without asking for `to` first, which for a name not
    // there costs Wine a search of the whole folder.
    virtual FileError moveToNew(const std::string& from, const std::string& to) {
        return entry(to).kind == Entry::Kind::None ? replaceFile(from, to) : FileError::Exists;
    }

    // Deletes a file, never a folder. Busy: another program has it open for the moment.
    virtual FileError removeFile(const std::string& path) = 0;

    // The file that writing `path` has to replace, named as it is for every spelling of it: the
    // final path of the nearest element of `path` that exists (links, other drive letters and
    // short names followed, letter case as on the disk) followed by the elements not there yet,
    // as given. `path` itself (without a "\\?\" or "\\.\" prefix) where nothing changes that.
    virtual std::string resolveLinks(const std::string& path) const = 0;

    // What a path names, links followed.
    struct Entry {
        enum class Kind { None, File, Folder };
        Kind kind = Kind::None;
        // A file that is read-only: the read-only attribute; where files have permissions
        // instead, no write permission for anyone.
        bool readOnly = false;
        std::uint64_t size = 0;  // a file's, in bytes
    };
    virtual Entry entry(const std::string& path) const = 0;

    bool isFile(const std::string& path) const { return entry(path).kind == Entry::Kind::File; }
    bool isFolder(const std::string& path) const { return entry(path).kind == Entry::Kind::Folder; }
    bool isReadOnly(const std::string& path) const {
        const Entry found = entry(path);
        return found.kind == Entry::Kind::File && found.readOnly;
    }

    // Gives the file `file` the second name `link` in the same folder (a hard link): both names
    // are then the one file, with one content, one set of times and one owner, until either is
    // removed. NotSupported where the disk has no such names; Exists when `link` is taken.
    virtual FileError linkFile(const std::string& file, const std::string& link) = 0;

    // The names of the entries of a folder, every one of them; nullopt when it cannot be listed
    // whole.
    virtual std::optional<std::vector<std::string>> folderEntries(
        const std::string& folder) const = 0;

    // The lock of a folder among the program's processes, derived from its full path and
    // leaving nothing on disk; waits at most `wait` for another holder. Every process of the
    // program holds it while it has files of its own in that folder. nullptr when it was not
    // had in time or cannot be made.
    virtual std::unique_ptr<Lock> lockFolder(const std::string& folder,
                                             std::chrono::milliseconds wait) = 0;
};

}  // namespace morvane
