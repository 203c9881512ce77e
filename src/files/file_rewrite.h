#pragma once

#include <chrono>
#include <map>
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

// The folder of a path: the path without its last element, without a trailing separator but
// for a drive's root ("C:\x\y.cmd" -> "C:\x", "C:\y.cmd" -> "C:\", "\\srv\share\y.cmd" ->
// "\\srv\share"); "." for a bare name.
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
    // `wait`. nullopt when a lock was not had in time (nothing is then held).
    static std::optional<FolderLocks> take(FileSystem& files, std::vector<std::string> folders,
                                           std::chrono::milliseconds wait);

    // Removes the temporary files that killed writers left in the folders; the second time,
    // nothing.
    void sweep();

  private:
    FolderLocks(FileSystem& files, std::vector<std::string> folders)
        : files_(&files), folders_(std::move(folders)) {}

    FileSystem* files_;
    std::vector<std::string> folders_;  // one spelling each, in the order taken
    std::vector<std::unique_ptr<FileSystem::Lock>> locks_;
    bool swept_ = false;
};

// A file's new content put in its place in one step, so that the file is always either all old
// or all new, and kept putting back until the replacement is done. Made while the folder's lock
// is held.
//
// The new content is written beside the target under a temporary name of the program's own. The
// old file itself is kept under such a name too, as a second name of the same file where the disk
// has them, so that putting it back brings it back as it was, times, owner and permissions
// included; elsewhere its content is kept in memory. A temporary name carries 8 hex digits of the
// file's name, for whoever looks, and 8 drawn afresh for each write; it is made only where no file
// of that name is, so no two writers share one. What is left of them goes with the Replacement.
class Replacement {
  public:
    // `target`: the file itself, links already followed.
    Replacement(FileSystem& files, std::string target);
    Replacement(Replacement&& other) noexcept;
    Replacement& operator=(Replacement&&) = delete;
    // Removes its temporary files: the new content not put in place, and the old file kept.
    ~Replacement();

    const std::string& target() const { return target_; }

    // The target is to hold `bytes`. With `unlessSame` it changes only when its content differs
    // (compared, a file of another size without reading it); otherwise it is replaced in any
    // case. Refused (the target untouched): IsFolder when a folder has its name, ReadOnly when a
    // read-only file would change, Busy when another program keeps it from being read for longer
    // than about a second, AccessDenied when it cannot be read.
    FileError compare(std::string_view bytes, bool unlessSame = true);
    // As compare, where the caller knows how the target compares (it is absent from its folder's
    // listing, say), so that nothing is asked of the disk.
    FileError compared(FileSystem::Comparison present, std::string_view bytes);
    // After compare: the target is to change; a file there is to be replaced.
    bool changes() const { return changes_; }
    bool replaces() const { return changes_ && existed_; }

    // Writes the new content beside the target; as FileSystem::createFile fails.
    FileError write();

    // Keeps the old file and puts the written content in its place, with the old file's
    // attributes and permissions. What another program blocks for the moment is tried again for
    // about a second. On failure the target is exactly as it was.
    FileError commit();

    // After a commit: puts the old file back (or removes the target when there was none).
    FileError undo();
    // Lets go of the old file once the replacement is done for good.
    void release();

  private:
    // A temporary name beside the target with `bytes` in it, or the reason there is none.
    FileError temporaryWith(std::string_view bytes, std::string& temporary);
    // Keeps the target as it is now, for undo: under a second name, or its content where the
    // disk has no second names; nothing when it has gone meanwhile.
    FileError keepOld();

    FileSystem* files_;
    std::string target_;
    std::string bytes_;  // the new content, until written
    bool changes_ = false;
    bool existed_ = false;   // the target was there at compare
    std::string temporary_;  // the new content beside the target; empty while none exists
    std::string kept_;       // the old file under a second name; empty while none
    std::optional<std::string> keptBytes_;  // the old content, where the disk has no second names
    bool committed_ = false;
};

// Files replaced together, all or nothing: each new content is compared with its file's, those
// that differ are written beside their files first, and then put in their places in the order
// they were added; when one cannot be, every one already replaced is put back as it was.
class Replacements {
  public:
    explicit Replacements(FileSystem& files) : files_(&files) {}

    // Compares `bytes` with the file at `target` (links already followed), as
    // Replacement::compare does. Once a file of a folder has been found absent (a first launch,
    // or new names), the folder is listed once, whole, and a name the listing lacks is absent
    // without asking the disk for it; one that may stand for another (a short name, a name whose
    // end the system drops, letters beyond ASCII) is asked for still, and so is every name of a
    // folder that holds a name beyond ASCII.
    FileError add(std::string target, std::string_view bytes);
    void reserve(size_t files) { replacements_.reserve(files); }
    // Whether the file added `index`-th changes, and whether it is a file there that changes.
    bool changes(size_t index) const { return replacements_[index].changes(); }
    bool replaces(size_t index) const { return replacements_[index].replaces(); }
    bool changeNothing() const;

    struct Failure {
        size_t file = 0;  // the index of the file that failed, in the order added
        FileError error = FileError::None;
        std::vector<size_t> stillNew;  // replaced files that could not be put back
    };

    // Writes the new content of every file that changes beside it. On a failure nothing is
    // replaced, and `stillNew` is empty.
    std::optional<Failure> write();
    // Puts every file that changes in its place. nullopt when every one is; otherwise no file
    // has changed, but those in `stillNew`.
    std::optional<Failure> commit();
    // After a commit: the index of the first file that changed but is not listed in its folder
    // under its own name (letter case aside), as a disk that cuts long names leaves it.
    std::optional<size_t> misnamed() const;
    // After a commit: puts every file back as it was; the indexes of those that could not be.
    std::vector<size_t> undo();
    // After a commit: lets go of the old files; the files stay as they are.
    void release();

  private:
    FileSystem* files_;
    std::vector<Replacement> replacements_;
    // Per folder of a file found absent: its names folded and sorted, nullopt when it could not
    // be listed whole.
    std::map<std::string, std::optional<std::vector<std::string>>> listed_;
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

    // The file's content; a file another program keeps from being read is tried again for about
    // a second.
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
    FolderLocks locks_;   // the lock of the file's folder, for as long as the rewrite lasts
};

}  // namespace morvane
