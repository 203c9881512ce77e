#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/file_platform.h"

namespace morvane {

// The reason as a message gives it: "the disk is full", "it is read-only", ...
std::string fileErrorText(FileError error);

// A file's new content, written beside it under a temporary name of the program's own and put
// in its place in one step, so that the file is always either all old or all new.
//
// The temporary file is "~Morvane-<8 hex digits of the file's name>-<8 hex digits>.tmp" in the
// file's folder: the first digits tell whose it is, the last are drawn afresh for each write, so
// no two writers share one and no other program's file is ever taken for one. It is removed
// when the replacement goes without having been committed, on every failure included.
class Replacement {
  public:
    // `target`: the file itself, links already followed.
    Replacement(FilePlatform& files, std::string target);
    Replacement(Replacement&& other) noexcept;
    Replacement& operator=(Replacement&&) = delete;
    ~Replacement();

    // Writes the new content beside the target, flushed to disk. ReadOnly when the target is
    // read-only (no file is then written); otherwise as FilePlatform::createFile fails. The
    // target is untouched either way.
    FileError write(std::string_view bytes);

    // Puts the written content in the target's place, keeping its attributes and permissions. A
    // replace that another program blocks for the moment is tried again for about a second.
    // On failure the target is exactly as it was.
    FileError commit();

  private:
    FilePlatform* files_;
    std::string target_;
    std::string temporary_;  // empty while none exists
};

// One rewrite of a file by this program: read it, change it, replace it atomically. While it
// lasts it holds the file's lock among the program's processes, so that no other rewrite reads
// between this one's read and its replace.
//
// The replace goes through a Replacement beside the file (beside the link's target for a
// symbolic link): the file keeps its attributes, permissions and creation time, a link stays a
// link, and a read-only file is never replaced. A temporary file of this file's that a writer
// which crashed left behind is removed, since no other rewrite of the file can be under way;
// every other file in the folder is left alone.
class FileRewrite {
  public:
    // Waits at most `wait` for the lock; nullopt when it was not had in time.
    static std::optional<FileRewrite> begin(FilePlatform& files, const std::string& path,
                                            std::chrono::milliseconds wait);

    FilePlatform::ReadResult read(std::string& bytes) const;

    // A replacement of the file, to be committed while this rewrite lasts.
    Replacement replacement() const;

    // Puts `bytes` in the file's place, or creates it. False when the file is read-only or
    // cannot be replaced (folder not writable, disk full, blocked for long): the file is then
    // exactly as it was and no temporary file is left.
    bool replace(std::string_view bytes);

  private:
    FileRewrite(FilePlatform& files, std::string path, std::string target,
                std::unique_ptr<FilePlatform::Lock> lock);
    void removeLeftovers() const;

    FilePlatform* files_;
    std::string path_;    // as the caller named it
    std::string target_;  // the file itself, links followed
    std::unique_ptr<FilePlatform::Lock> lock_;
};

// The length of a temporary file's name, in characters.
inline constexpr size_t kTemporaryNameLength = 30;

// Whether a name is one of the temporary files of a replacement of the file named `file`.
bool isReplacementTemporary(std::string_view name, std::string_view file);

}  // namespace morvane
