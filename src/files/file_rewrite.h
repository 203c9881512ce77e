#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace morvane {

// The reason as a message gives it: "the disk is full", "it is read-only", ...
std::string fileErrorText(FileError error);

// Whether a name is that of one of the program's temporary files:
// "~Morvane-<8 hex digits>-<8 hex digits>.tmp", in any letter case. The program makes them
// beside the files it replaces: new contents before they move in, and the old contents it keeps
// until a set of replacements has gone through.
bool isProgramTemporary(std::string_view name);

// The length of a temporary file's name, in characters.
inline constexpr size_t kTemporaryNameLength = 30;

// A path without the prefix that hands it to Windows as it stands: "\\?\C:\x" and "\\.\C:\x" are
// "C:\x", "\\?\UNC\srv\share\x" is "\\srv\share\x"; any other path as it is.
std::string withoutDevicePrefix(std::string_view path);

// Windows paths that name the same file with Windows' own rules aside from links: letter case,
// "/" for "\", doubled separators, "." and ".." elements, blanks and dots at the end of an
// element, and a "\\?\" or "\\.\" prefix.
bool sameWindowsPath(std::string_view a, std::string_view b);

// The folder of a path, as the lock and the temporary files take it: "C:\x\y.cmd" -> "C:\x",
// "C:\y.cmd" -> "C:\".
std::string folderPart(std::string_view path);

// How long a writer waits for another process of the program writing into the same folder.
inline constexpr std::chrono::milliseconds kFolderLockWait{5000};

// The locks of the folders that one writer writes into, among the program's processes. Every
// writer holds them while it has temporary files there, so one that has them knows that every
// temporary file of the program's in those folders was left by a writer that was killed.
class FolderLocks {
  public:
    // Takes the locks of the folders (each named as its files are, links already followed) in
    // one order, so that two writers never wait for each other in a circle, each for at most
    // `wait`; then removes the temporary files that killed writers left there. nullopt when a
    // lock was not had in time (nothing is then held or removed).
    static std::optional<FolderLocks> take(FileSystem& files, std::vector<std::string> folders,
                                           std::chrono::milliseconds wait);

  private:
    FolderLocks() = default;

    std::vector<std::unique_ptr<FileSystem::Lock>> locks_;
};

// A file's new content, written beside it under a temporary name of the program's own and put
// in its place in one step, so that the file is always either all old or all new. Made while
// the folder's lock is held.
//
// The temporary file's name carries 8 hex digits of the file's name, for whoever looks, and 8
// drawn afresh for each write; it is created only where no file of that name is, so no two
// writers share one. It is removed when the replacement goes without having been committed.
class Replacement {
  public:
    // `target`: the file itself, links already followed.
    Replacement(FileSystem& files, std::string target);
    Replacement(Replacement&& other) noexcept;
    Replacement& operator=(Replacement&&) = delete;
    // Removes what is left of its temporary files.
    ~Replacement();

    const std::string& target() const { return target_; }

    // Writes the new content beside the target, and keeps the target's present content (in
    // memory: a second file beside each would cost a launch more than writing its scripts) for
    // undo(). ReadOnly when the target is read-only, IsFolder when a folder has its name,
    // AccessDenied when it cannot be read (no file is then written); otherwise as
    // FileSystem::createFile fails. The target is untouched either way.
    FileError write(std::string_view bytes);

    // Puts the written content in the target's place, keeping its attributes and permissions. A
    // replace that another program blocks for the moment is tried again for about a second.
    // On failure the target is exactly as it was.
    FileError commit();

    // After a commit: puts back the content write() found (written beside the file and put in
    // its place as the new content was), or removes the file when there was none.
    FileError undo();

  private:
    FileSystem* files_;
    std::string target_;
    std::string temporary_;           // empty while none exists
    std::optional<std::string> old_;  // what write() found; nullopt: no file
    bool committed_ = false;
};

// Files replaced together, all or nothing: each new content is written beside its file first,
// and then the files are put in their places in the order they were added; when one cannot be,
// every one already replaced gets its old content back.
class Replacements {
  public:
    explicit Replacements(FileSystem& files) : files_(&files) {}

    // Writes `bytes` beside `target` (links already followed), as Replacement::write does.
    FileError add(std::string target, std::string_view bytes);

    struct Failure {
        size_t file = 0;  // the index of the file that failed, in the order added
        FileError error = FileError::None;
        std::vector<size_t> stillNew;  // replaced files that could not be put back
    };

    // Puts every file in its place. nullopt when every one is; otherwise no file has changed,
    // but those in `stillNew`.
    std::optional<Failure> commit();

  private:
    FileSystem* files_;
    std::vector<Replacement> replacements_;
};

// One rewrite of a file by this program: read it, change it, replace it atomically. While it
// lasts it holds the lock of the file's folder among the program's processes, so that no other
// rewrite reads between this one's read and its replace; beginning, it removes what killed
// writers left in that folder.
//
// The replace goes through a Replacement beside the file (beside the link's target for a
// symbolic link): the file keeps its attributes, permissions and creation time, a link stays a
// link, and a read-only file is never replaced. Every other file in the folder is left alone.
class FileRewrite {
  public:
    // Waits at most `wait` for the lock; nullopt when it was not had in time.
    static std::optional<FileRewrite> begin(FileSystem& files, const std::string& path,
                                            std::chrono::milliseconds wait);

    FileSystem::ReadResult read(std::string& bytes) const;

    // Puts `bytes` in the file's place, or creates it. False when the file is read-only or
    // cannot be replaced (folder not writable, disk full, blocked for long): the file is then
    // exactly as it was and no temporary file is left.
    bool replace(std::string_view bytes);

  private:
    FileRewrite(FileSystem& files, std::string path, std::string target, FolderLocks locks);

    FileSystem* files_;
    std::string path_;    // as the caller named it
    std::string target_;  // the file itself, links followed
    FolderLocks locks_;
};

}  // namespace morvane
