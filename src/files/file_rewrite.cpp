#include "files/file_rewrite.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <thread>
#include <utility>

#include "files/text.h"

namespace morvane {

namespace {

constexpr std::string_view kTemporaryStart = "~Morvane-";
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr size_t kDigits = 8;
constexpr int kNameTries = 8;
constexpr auto kBlockedFor = std::chrono::milliseconds(1000);
constexpr auto kRetryAfter = std::chrono::milliseconds(50);

static_assert(kTemporaryNameLength ==
              kTemporaryStart.size() + kDigits + 1 + kDigits + kTemporaryEnd.size());

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool allHex(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), isHexDigit);
}

std::string nameOf(std::string_view path) {
    const size_t slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string inFolder(const std::string& folder, std::string_view name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
        return folder + std::string(name);
    }
    return folder + "\\" + std::string(name);
}

std::string hex(unsigned value) {
    char digits[kDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", value);
    return digits;
}

// A name as Windows compares names: letter case aside.
std::string folded(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (size_t pos = 0; pos < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[pos]);
        if (c < 0x80) {
            folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            ++pos;
            continue;
        }
        text::appendUtf8(folded, text::foldCase(text::decodeUtf8(name, pos)));
    }
    return folded;
}

// The file's name as digits, the same for every spelling Windows takes for the same file.
std::string nameDigits(std::string_view name) {
    unsigned hash = 2166136261u;  // FNV-1a
    for (unsigned char c : folded(name)) hash = (hash ^ c) * 16777619u;
    return hex(hash);
}

// The names of a listing folded and sorted, to be looked up by a folded name.
std::optional<std::vector<std::string>> foldedNames(std::optional<std::vector<std::string>> names) {
    if (names) {
        for (std::string& name : *names) name = folded(name);
        std::sort(names->begin(), names->end());
    }
    return names;
}

// Whether a file name is the name a folder's listing shows for that file, or for none: ASCII
// alone (folded as Windows folds it), without "~" (a short name stands for a long one), ":" (a
// stream of a file), wildcards or "$", not ending with a blank or a dot (which Windows drops),
// not a device's name (nor anything that may look like one: three letters of CON, PRN, AUX, NUL,
// COM, LPT with at most one more before the first dot), short enough for any disk.
bool standsForItself(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.back() == ' ' || name.back() == '.') return false;
    for (const char c : name) {
        if (c < ' ' || c > '}' ||
            std::string_view("~:*?\"<>|$").find(c) != std::string_view::npos) {
            return false;
        }
    }
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    if (stem.size() != 3 && stem.size() != 4) return true;
    for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "COM", "LPT"}) {
        if (text::equalsNoCase(stem.substr(0, 3), device)) return false;
    }
    return true;
}

// A name of this writer's own for a file beside `target`: no two writers, even of two
// processes, pick the same one.
std::string temporaryPath(const std::string& target) {
    thread_local std::mt19937 random(
        std::random_device{}() ^
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return inFolder(folderPart(target), std::string(kTemporaryStart) + nameDigits(nameOf(target)) +
                                            "-" + hex(static_cast<unsigned>(random())) +
                                            std::string(kTemporaryEnd));
}

// Runs `step` again while another program blocks it for the moment, for about a second.
// The clock is read once the step has been blocked: nearly every step goes through at once.
template <typename Step>
FileError whileBusy(Step step) {
    FileError error = step();
    if (error != FileError::Busy) return error;
    const auto giveUp = std::chrono::steady_clock::now() + kBlockedFor;
    do {
        std::this_thread::sleep_for(kRetryAfter);
        error = step();
    } while (error == FileError::Busy && std::chrono::steady_clock::now() < giveUp);
    return error;
}

// The elements of a Windows path as Windows resolves them, upper-cased: "." dropped, ".." taking
// the one before it, blanks and dots at an element's end dropped.
std::vector<std::string> pathElements(std::string_view path) {
    std::vector<std::string> elements;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '\\' && path[i] != '/') continue;
        std::string_view element = path.substr(start, i - start);
        start = i + 1;
        while (!element.empty() && (element.back() == ' ' || element.back() == '.') &&
               element != "." && element != "..") {
            element.remove_suffix(1);
        }
        if (element.empty() || element == ".") continue;
        if (element == "..") {
            if (elements.size() > 1) elements.pop_back();
            continue;
        }
        std::string folded;
        for (size_t pos = 0; pos < element.size();)
            text::appendUtf8(folded, text::foldCase(text::decodeUtf8(element, pos)));
        elements.push_back(std::move(folded));
    }
    return elements;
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
        case FileError::IsFolder:
            return "a folder of that name is in the way";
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
        case FileError::NotFound:
            return "the system cannot find it (its name may be too long for the disk)";
        case FileError::NotSupported:
            return "the disk does not support it";
        case FileError::Other:
            break;
    }
    return "the system refused the write";
}

bool isProgramTemporary(std::string_view name) {
    if (name.size() != kTemporaryNameLength ||
        !text::equalsNoCase(name.substr(0, kTemporaryStart.size()), kTemporaryStart) ||
        !text::equalsNoCase(name.substr(name.size() - kTemporaryEnd.size()), kTemporaryEnd)) {
        return false;
    }
    const std::string_view digits = name.substr(kTemporaryStart.size(), 2 * kDigits + 1);
    return allHex(digits.substr(0, kDigits)) && digits[kDigits] == '-' &&
           allHex(digits.substr(kDigits + 1));
}

std::string withoutDevicePrefix(std::string_view path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    if (path.size() < 4 || !separator(path[0]) || !separator(path[1]) ||
        (path[2] != '?' && path[2] != '.') || !separator(path[3])) {
        return std::string(path);
    }
    const std::string_view rest = path.substr(4);
    if (rest.size() >= 4 && text::equalsNoCase(rest.substr(0, 3), "UNC") && separator(rest[3])) {
        return "\\\\" + std::string(rest.substr(4));
    }
    return std::string(rest);
}

bool sameWindowsPath(std::string_view givenA, std::string_view givenB) {
    const std::string a = withoutDevicePrefix(givenA);
    const std::string b = withoutDevicePrefix(givenB);
    const auto root = [](std::string_view path) {
        // "\\server\share" and "C:" stay apart from "C:\x" spelled without its drive.
        if (path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
            (path[1] == '\\' || path[1] == '/')) {
            return std::string("\\\\");
        }
        return std::string();
    };
    return root(a) == root(b) && pathElements(a) == pathElements(b);
}

std::string folderPart(std::string_view path) {
    const size_t slash = path.find_last_of("\\/");
    if (slash == std::string_view::npos) return ".";
    std::string folder(path.substr(0, slash));
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    if (folder.empty()) folder = "\\";
    return folder;
}

std::optional<FolderLocks> FolderLocks::take(FileSystem& files, std::vector<std::string> folders,
                                             std::chrono::milliseconds wait) {
    // One order for every writer, and one lock per folder however it is spelled.
    std::vector<std::pair<std::string, std::string>> keyed;
    for (std::string& folder : folders) {
        std::string key;
        for (const std::string& element : pathElements(withoutDevicePrefix(folder))) {
            key += element + "\\";
        }
        keyed.emplace_back(std::move(key), std::move(folder));
    }
    std::sort(keyed.begin(), keyed.end());
    keyed.erase(std::unique(keyed.begin(), keyed.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                keyed.end());

    std::vector<std::string> taken;
    for (auto& [key, folder] : keyed) taken.push_back(std::move(folder));
    FolderLocks locks(files, std::move(taken));
    for (const std::string& folder : locks.folders_) {
        auto lock = files.lockFolder(folder, wait);
        if (!lock) return std::nullopt;
        locks.locks_.push_back(std::move(lock));
    }
    return locks;
}

void FolderLocks::sweep() {
    if (std::exchange(swept_, true)) return;
    for (const std::string& folder : folders_) {
        const auto entries = files_->folderEntries(folder);
        if (!entries) continue;
        for (const std::string& entry : *entries) {
            if (!isProgramTemporary(entry)) continue;
            const std::string path = inFolder(folder, entry);
            whileBusy([&] { return files_->removeFile(path); });
        }
    }
}

Replacement::Replacement(FileSystem& files, std::string target)
    : files_(&files), target_(std::move(target)) {}

Replacement::Replacement(Replacement&& other) noexcept
    : files_(other.files_),
      target_(std::move(other.target_)),
      bytes_(std::move(other.bytes_)),
      changes_(other.changes_),
      existed_(other.existed_),
      temporary_(std::exchange(other.temporary_, {})),
      kept_(std::exchange(other.kept_, {})),
      keptBytes_(std::move(other.keptBytes_)),
      committed_(other.committed_) {}

Replacement::~Replacement() {
    for (const std::string* left : {&temporary_, &kept_}) {
        if (!left->empty()) whileBusy([&] { return files_->removeFile(*left); });
    }
}

FileError Replacement::compare(std::string_view bytes, bool unlessSame) {
    using Comparison = FileSystem::Comparison;
    Comparison present = Comparison::Differs;
    if (unlessSame) {
        const FileError blocked = whileBusy([&] {
            present = files_->compareFile(target_, bytes);
            return present == Comparison::Busy ? FileError::Busy : FileError::None;
        });
        if (present == Comparison::Busy) return blocked;
    } else {
        const FileSystem::Entry entry = files_->entry(target_);
        present = entry.kind == FileSystem::Entry::Kind::Folder ? Comparison::Folder
                  : entry.kind == FileSystem::Entry::Kind::None ? Comparison::Absent
                                                                : Comparison::Differs;
    }
    return compared(present, bytes);
}

FileError Replacement::compared(FileSystem::Comparison present, std::string_view bytes) {
    using Comparison = FileSystem::Comparison;
    switch (present) {
        case Comparison::Same:
            existed_ = true;
            changes_ = false;
            return FileError::None;
        case Comparison::Absent:
            existed_ = false;
            break;
        case Comparison::Differs:
            existed_ = true;
            // Whatever the platform's rename would do with it, a read-only file stays as it is.
            if (files_->isReadOnly(target_)) return FileError::ReadOnly;
            break;
        case Comparison::Folder:
            return FileError::IsFolder;
        case Comparison::Busy:
            return FileError::Busy;
        case Comparison::Unreadable:
            return FileError::AccessDenied;
    }
    changes_ = true;
    bytes_ = bytes;
    return FileError::None;
}

FileError Replacement::temporaryWith(std::string_view bytes, std::string& temporary) {
    FileError error = FileError::Exists;
    for (int i = 0; i < kNameTries && error == FileError::Exists; ++i) {
        const std::string name = temporaryPath(target_);
        error = files_->createFile(name, bytes);
        if (error == FileError::None) temporary = name;
    }
    return error;
}

FileError Replacement::write() {
    if (!changes_) return FileError::None;
    const FileError error = temporaryWith(bytes_, temporary_);
    if (error == FileError::None) std::string().swap(bytes_);
    return error;
}

FileError Replacement::keepOld() {
    // The old file itself is kept under a second name; a disk without them keeps its content.
    FileError kept = FileError::Exists;
    for (int i = 0; i < kNameTries && kept == FileError::Exists; ++i) {
        const std::string name = temporaryPath(target_);
        kept = whileBusy([&] { return files_->linkFile(target_, name); });
        if (kept == FileError::None) kept_ = name;
    }
    if (kept == FileError::NotSupported) {
        std::string old;
        if (files_->readFile(target_, old) != FileSystem::ReadResult::Ok) {
            return FileError::AccessDenied;
        }
        keptBytes_ = std::move(old);
    } else if (kept == FileError::NotFound && !files_->isFile(target_)) {
        existed_ = false;  // gone since: nothing to keep
    } else if (kept != FileError::None) {
        return kept;
    }
    return FileError::None;
}

FileError Replacement::commit() {
    if (!changes_) return FileError::None;
    // A file not there at the comparison moves in without its name being looked for again.
    FileError error = existed_ ? FileError::Exists
                               : whileBusy([&] { return files_->moveToNew(temporary_, target_); });
    if (error == FileError::Exists) {
        // One made since the comparison is kept and replaced as any other; a folder stays.
        if (!existed_ && files_->isFolder(target_)) return FileError::IsFolder;
        existed_ = true;
        if (const FileError kept = keepOld(); kept != FileError::None) return kept;
        error = whileBusy([&] { return files_->replaceFile(temporary_, target_); });
    }
    if (error != FileError::None) {
        if (!kept_.empty() && files_->removeFile(kept_) == FileError::None) kept_.clear();
        keptBytes_.reset();
        return error;
    }
    temporary_.clear();
    committed_ = true;
    return FileError::None;
}

FileError Replacement::undo() {
    if (!committed_) return FileError::None;
    FileError error = FileError::None;
    if (!kept_.empty()) {
        error = whileBusy([&] { return files_->replaceFile(kept_, target_); });
        if (error == FileError::None) kept_.clear();
    } else if (keptBytes_) {
        std::string back;
        error = temporaryWith(*keptBytes_, back);
        if (error == FileError::None) {
            error = whileBusy([&] { return files_->replaceFile(back, target_); });
            if (error != FileError::None) whileBusy([&] { return files_->removeFile(back); });
        }
    } else {
        error = whileBusy([&] { return files_->removeFile(target_); });
        // Already gone: a disk that cut two names into one has removed it with the other.
        if (error == FileError::NotFound) error = FileError::None;
    }
    if (error == FileError::None) committed_ = false;
    return error;
}

void Replacement::release() {
    if (!kept_.empty() && whileBusy([&] { return files_->removeFile(kept_); }) == FileError::None) {
        kept_.clear();
    }
    keptBytes_.reset();
    committed_ = false;
}

FileError Replacements::add(std::string target, std::string_view bytes) {
    Replacement replacement(*files_, std::move(target));
    // Until a file is found absent no folder is listed, and a relaunch finds every file there.
    const auto folder = [&] { return folderPart(replacement.target()); };
    const auto listing = listed_.empty() ? listed_.end() : listed_.find(folder());
    const auto lacks = [&](const std::vector<std::string>& names) {
        const std::string name = nameOf(replacement.target());
        return standsForItself(name) &&
               !std::binary_search(names.begin(), names.end(), folded(name));
    };
    const bool unlisted = listing != listed_.end() && listing->second && lacks(*listing->second);
    const FileError error = unlisted ? replacement.compared(FileSystem::Comparison::Absent, bytes)
                                     : replacement.compare(bytes);
    if (error != FileError::None) return error;
    if (listing == listed_.end() && replacement.changes() && !replacement.replaces()) {
        const std::string absentFrom = folder();
        // A name beyond ASCII may be one that the system takes for an ASCII name ("ı" for "I"):
        // beside one, the listing answers for nothing.
        auto names = files_->folderEntries(absentFrom);
        if (names && !std::all_of(names->begin(), names->end(), text::isAscii)) names.reset();
        listed_.emplace(absentFrom, foldedNames(std::move(names)));
    }
    replacements_.push_back(std::move(replacement));
    return FileError::None;
}

bool Replacements::changeNothing() const {
    for (const Replacement& replacement : replacements_) {
        if (replacement.changes()) return false;
    }
    return true;
}

std::optional<Replacements::Failure> Replacements::write() {
    for (size_t i = 0; i < replacements_.size(); ++i) {
        const FileError error = replacements_[i].write();
        if (error != FileError::None) return Failure{i, error, {}};
    }
    return std::nullopt;
}

std::optional<Replacements::Failure> Replacements::commit() {
    for (size_t i = 0; i < replacements_.size(); ++i) {
        const FileError error = replacements_[i].commit();
        if (error == FileError::None) continue;
        Failure failure{i, error, {}};
        for (size_t back = i; back-- > 0;) {
            if (replacements_[back].undo() != FileError::None) failure.stillNew.push_back(back);
        }
        std::reverse(failure.stillNew.begin(), failure.stillNew.end());
        return failure;
    }
    return std::nullopt;
}

std::optional<size_t> Replacements::misnamed() const {
    // Each folder is listed once: its names folded and sorted, looked up by the folded name.
    std::map<std::string, std::vector<std::string>> listed;
    std::string name;
    for (size_t i = 0; i < replacements_.size(); ++i) {
        if (!replacements_[i].changes()) continue;
        const std::string& target = replacements_[i].target();
        auto [names, fresh] = listed.try_emplace(folderPart(target));
        if (fresh) {
            // A folder that cannot be listed shows none of them.
            names->second = foldedNames(files_->folderEntries(names->first))
                                .value_or(std::vector<std::string>{});
        }
        name = folded(nameOf(target));
        if (!std::binary_search(names->second.begin(), names->second.end(), name)) return i;
    }
    return std::nullopt;
}

void Replacements::release() {
    for (Replacement& replacement : replacements_) replacement.release();
}

std::vector<size_t> Replacements::undo() {
    std::vector<size_t> stillNew;
    for (size_t back = replacements_.size(); back-- > 0;) {
        if (replacements_[back].undo() != FileError::None) stillNew.push_back(back);
    }
    std::reverse(stillNew.begin(), stillNew.end());
    return stillNew;
}

FileRewrite::FileRewrite(FileSystem& files, std::string path, std::string target, FolderLocks locks)
    : files_(&files),
      path_(std::move(path)),
      target_(std::move(target)),
      locks_(std::move(locks)) {}

std::optional<FileRewrite> FileRewrite::begin(FileSystem& files, const std::string& path,
                                              std::chrono::milliseconds wait) {
    // The lock of the file's own folder, so that every path to it takes the same lock.
    std::string target = files.resolveLinks(path);
    auto locks = FolderLocks::take(files, {folderPart(target)}, wait);
    if (!locks) return std::nullopt;
    locks->sweep();
    return FileRewrite(files, path, std::move(target), std::move(*locks));
}

FileSystem::ReadResult FileRewrite::read(std::string& bytes) const {
    FileSystem::ReadResult read = FileSystem::ReadResult::Busy;
    whileBusy([&] {
        read = files_->readFile(path_, bytes);
        return read == FileSystem::ReadResult::Busy ? FileError::Busy : FileError::None;
    });
    return read;
}

bool FileRewrite::replace(std::string_view bytes) {
    Replacement replacement(*files_, target_);
    // A write to the settings file is made (and refused, for a read-only file) also when it
    // leaves the file as it was, as the platform's profile functions do.
    if (replacement.compare(bytes, false) != FileError::None ||
        replacement.write() != FileError::None || replacement.commit() != FileError::None) {
        return false;
    }
    replacement.release();
    return true;
}

}  // namespace morvane
