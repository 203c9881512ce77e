/*
 * Rewrites a file in one step: new content goes to a temporary file beside the target, which then
 * replaces the target. FileRewrite::begin follows links, takes the file's lock and removes
 * temporary files that earlier writers of the same file left behind. read uses the caller's path,
 * while replacement and replace act on the resolved target. A Replacement owns its temporary file
 * from a successful write until commit succeeds, and its destructor removes the file otherwise, so
 * write must come before commit. Temporary names carry a hash of the case-folded file name plus
 * random digits, which is how isReplacementTemporary recognizes leftovers.
 */
#include "store/file_rewrite.h"

#include <cstdio>
#include <random>
#include <thread>
#include <utility>

#include "store/text.h"

namespace morvane {

namespace {

constexpr std::string_view kTemporaryStart = "~Morvane-";
constexpr std::string_view kTemporaryEnd = ".tmp";
// Each of the two digit groups in a temporary name is a 32-bit value written as eight hex digits
// by hex.
constexpr size_t kDigits = 8;
// A write draws a fresh name only while creation reports Exists, and gives up after eight such
// collisions.
constexpr int kNameTries = 8;
// commit retries a Busy replace every 50 ms until 1000 ms have passed since its first try, which
// is about twenty tries.
constexpr auto kBlockedFor = std::chrono::milliseconds(1000);
constexpr auto kRetryAfter = std::chrono::milliseconds(50);

// Keeps the header's length in step with the pieces: 9 for "~Morvane-", 8 digits, 1 dash, 8 digits
// and 4 for ".tmp" make 30.
static_assert(kTemporaryNameLength ==
              kTemporaryStart.size() + kDigits + 1 + kDigits + kTemporaryEnd.size());

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Folder and name of a Windows path.
std::pair<std::string, std::string> split(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    // A bare name gets the folder "." so that joining with a backslash still gives a path in the
    // current folder.
    if (slash == std::string::npos) return {".", path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

std::string hex(unsigned value) {
    char digits[kDigits + 1];
    // "%08x" zero-pads, so every value gives exactly kDigits characters and the temporary name
    // keeps its fixed length.
    std::snprintf(digits, sizeof digits, "%08x", value);
    return digits;
}

// The file's name as digits, the same for every spelling Windows takes for the same file.
std::string nameDigits(std::string_view name) {
    // 32-bit FNV-1a over the name after Unicode case folding, so "Config.ini" and "CONFIG.INI"
    // give the same digits; decodeUtf8 advances pos past each code point, which is what ends the
    // loop.
    unsigned hash = 2166136261u;  // FNV-1a
    std::string folded;
    for (size_t pos = 0; pos < name.size();)
        text::appendUtf8(folded, text::foldCase(text::decodeUtf8(name, pos)));
    for (unsigned char c : folded) hash = (hash ^ c) * 16777619u;
    return hex(hash);
}

// A name of this writer's own: no two writers, even of two processes, pick the same one.
std::string temporaryName(std::string_view file) {
    // Seeded once per thread from random_device mixed with the steady clock, so threads never
    // share generator state; a name that still collides is caught by write's Exists retry.
    thread_local std::mt19937 random(
        std::random_device{}() ^
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::string(kTemporaryStart) + nameDigits(file) + "-" +
           hex(static_cast<unsigned>(random())) + std::string(kTemporaryEnd);
}

}  // namespace

std::string fileErrorText(FileError error) {
    switch (error) {
        case FileError::None:
            return "no error";
        case FileError::Busy:
            return "another program is using it";
        case FileError::Exists:
            return "a file of that name is in the way";
        case FileError::ReadOnly:
            return "it is read-only";
        case FileError::AccessDenied:
            return "access is denied";
        case FileError::DiskFull:
            return "the disk is full";
        case FileError::PathTooLong:
            return "its path is too long";
        case FileError::NoFolder:
            return "its folder does not exist";
        case FileError::Other:
            break;
    }
    return "the system refused the write";
}

bool isReplacementTemporary(std::string_view name, std::string_view file) {
    // Length, prefix and suffix are compared without case, so a name such as
    // "~MORVANE-<digits>-0A1B2C3D.TMP" is still recognized.
    if (name.size() != kTemporaryNameLength ||
        !text::equalsNoCase(name.substr(0, kTemporaryStart.size()), kTemporaryStart) ||
        !text::equalsNoCase(name.substr(name.size() - kTemporaryEnd.size()), kTemporaryEnd)) {
        return false;
    }
    // Both digit groups and the dash between them: 17 characters following the prefix.
    const std::string_view digits = name.substr(kTemporaryStart.size(), 2 * kDigits + 1);
    // The first group must be this file's own digits, so temporaries belonging to other files in
    // the folder are rejected.
    if (!text::equalsNoCase(digits.substr(0, kDigits), nameDigits(file)) ||
        digits[kDigits] != '-') {
        return false;
    }
    for (char c : digits.substr(kDigits + 1)) {
        if (!isHexDigit(c)) return false;
    }
    return true;
}

Replacement::Replacement(FilePlatform& files, std::string target)
    : files_(&files), target_(std::move(target)) {}

Replacement::Replacement(Replacement&& other) noexcept
    : files_(other.files_),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})) {}

Replacement::~Replacement() {
    // Runs only for a temporary that was never committed, including after any failed write or
    // commit.
    if (!temporary_.empty()) files_->removeFile(temporary_);
}

FileError Replacement::write(std::string_view bytes) {
    // Whatever the platform's rename would do with it, a read-only file stays as it is.
    if (files_->isReadOnly(target_)) return FileError::ReadOnly;
    const auto [folder, name] = split(target_);
    FileError error = FileError::Exists;
    // Any result other than Exists ends the loop; if all eight names collide, Exists is returned.
    for (int i = 0; i < kNameTries && error == FileError::Exists; ++i) {
        const std::string temporary = folder + "\\" + temporaryName(name);
        error = files_->createFile(temporary, bytes);
        // Recorded only on success, so the destructor removes only a file that this object
        // created.
        if (error == FileError::None) temporary_ = temporary;
    }
    return error;
}

FileError Replacement::commit() {
    // The deadline is fixed before the first attempt, so the total wait stays about a second
    // however slow each try is.
    const auto giveUp = std::chrono::steady_clock::now() + kBlockedFor;
    for (;;) {
        const FileError error = files_->replaceFile(temporary_, target_);
        if (error == FileError::None) {
            // Cleared so that the destructor does not try to remove a file that now stands under
            // the target's name.
            temporary_.clear();
            return error;
        }
        // Only Busy is retried; any other error returns at once, and the destructor then removes
        // the temporary.
        if (error != FileError::Busy || std::chrono::steady_clock::now() >= giveUp) return error;
        std::this_thread::sleep_for(kRetryAfter);
    }
}

FileRewrite::FileRewrite(FilePlatform& files, std::string path, std::string target,
                         std::unique_ptr<FilePlatform::Lock> lock)
    : files_(&files), path_(std::move(path)), target_(std::move(target)), lock_(std::move(lock)) {}

std::optional<FileRewrite> FileRewrite::begin(FilePlatform& files, const std::string& path,
                                              std::chrono::milliseconds wait) {
    // The lock of the file itself, so that every path to it takes the same lock.
    std::string target = files.resolveLinks(path);
    auto lock = files.lockFile(target, wait);
    if (!lock) return std::nullopt;
    // path_ keeps the caller's spelling for reads, and target_ keeps the resolved file for
    // replacements and leftover removal.
    FileRewrite rewrite(files, path, std::move(target), std::move(lock));
    // Done while holding the lock, so no rewrite by another of the program's processes can be
    // using a temporary of this file.
    rewrite.removeLeftovers();
    return rewrite;
}

FilePlatform::ReadResult FileRewrite::read(std::string& bytes) const {
    return files_->readFile(path_, bytes);
}

Replacement FileRewrite::replacement() const { return Replacement(*files_, target_); }

void FileRewrite::removeLeftovers() const {
    const auto [folder, name] = split(target_);
    for (const std::string& entry : files_->folderEntries(folder)) {
        // Removes only entries that carry this file's digits, joined with a backslash exactly as
        // write builds them.
        if (isReplacementTemporary(entry, name)) files_->removeFile(folder + "\\" + entry);
    }
}

bool FileRewrite::replace(std::string_view bytes) {
    Replacement replacement = this->replacement();
    // commit runs only after a successful write; if either step fails, the local Replacement's
    // destructor removes the temporary.
    return replacement.write(bytes) == FileError::None && replacement.commit() == FileError::None;
}

}  // namespace morvane
