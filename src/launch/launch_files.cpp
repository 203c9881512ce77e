/*
 * Writes one launch's scripts and token file in a fixed order of calls: the constructor takes the
 * folder locks, compare stages each file's new bytes in Replacements and refuses a token file that
 * resolves to one of the scripts, write clears leftovers and writes the staged content beside each
 * file, and commit moves it into place or puts the old files back. paths_ keeps the user's
 * spellings in commit order (loop files, master file, token file), and describe and fail turn
 * Replacements' file indexes back into those names. Two free functions find the loop files whose
 * console window is still open and word the refusal that names them.
 */
#include "launch/launch_files.h"

#include <stdexcept>

#include "files/text.h"

namespace morvane::launch {

namespace {

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

constexpr const char* kNothingChanged = ". The launch changed nothing.";

}  // namespace

LaunchFiles::LaunchFiles(FileSystem& files, const CodePages& codePages,
                         const LaunchScripts& scripts, const std::string& tokenPath)
    : files_(files),
      codePages_(codePages),
      scripts_(scripts),
      folder_(files.resolveLinks(folderPart(scripts.master.path))),
      tokenPath_(tokenPath),
      tokenTarget_(tokenPath.empty() ? "" : files.resolveLinks(tokenPath)),
      replacements_(files) {
    // The token folder comes from the link-followed target, so a token path reached through a link
    // locks the folder really written into; the error message still names the folders as the user
    // spells them.
    std::vector<std::string> folders = {folder_};
    if (!tokenPath.empty()) folders.push_back(folderPart(tokenTarget_));
    // Another window of the program writing there is waited for, as the settings file's
    // writers wait for each other.
    locks_ = FolderLocks::take(files, folders, kFolderLockWait);
    // An empty locks_ means the lock wait ran out while another window held a folder.
    if (!locks_) {
        std::string named = quoted(folderPart(scripts.master.path));
        if (!tokenPath.empty()) named += " or " + quoted(folderPart(tokenPath));
        throw std::runtime_error(
            "Cannot write the launch's files: another window of the program keeps writing into " +
            named + kNothingChanged);
    }
}

// Indexes follow paths_: below loops.size() a loop file, equal to it the master file, above it the
// token file. With two loops, index 2 is the master file and index 3 the token file.
std::string LaunchFiles::describe(size_t file, bool replacing) const {
    const char* what = file < scripts_.loops.size()   ? "the script "
                       : file > scripts_.loops.size() ? "the token file "
                       : replacing                    ? "the master file "
                                                      : "the script ";
    return what + quoted(paths_[file]);
}

void LaunchFiles::compare(const std::optional<TokenFileText>& token) {
    // The scripts all lie in one folder, whose links are followed once.
    const size_t files = scripts_.loops.size() + 1 + (token ? 1 : 0);
    // A drive root such as "C:\" already ends with a backslash and gets no second one.
    const std::string folder = folder_ + (folder_.ends_with('\\') ? "" : "\\");
    std::vector<std::string> targets;
    targets.reserve(files);
    paths_.reserve(files);
    for (const Script& loop : scripts_.loops) {
        paths_.push_back(loop.path);
        targets.push_back(folder + loop.name);
    }
    paths_.push_back(scripts_.master.path);
    targets.push_back(folder + scripts_.master.name);
    if (token) {
        const std::string target =
            token->path == tokenPath_ ? tokenTarget_ : files_.resolveLinks(token->path);
        // Runs before the token target is appended, so only script targets are compared; a match
        // would have the token's bytes replace a script of this launch.
        for (size_t i = 0; i < targets.size(); ++i) {
            if (sameWindowsPath(targets[i], target)) {
                throw std::runtime_error("Cannot write the token file " + quoted(token->path) +
                                         ": it is the script " + quoted(paths_[i]) +
                                         " of this launch. Change the token configuration's "
                                         "\"Token File Location\" and launch again. The launch "
                                         "changed nothing.");
            }
        }
        paths_.push_back(token->path);
        targets.push_back(target);
    }
    replacements_.reserve(files);
    for (size_t i = 0; i < files; ++i) {
        // Index loops.size() is the master file, so "<=" counts it as a script; only the last
        // index, present when token is set, takes the token's bytes.
        const bool isScript = i <= scripts_.loops.size();
        const std::string script =
            isScript ? scriptBytes(i < scripts_.loops.size() ? scripts_.loops[i] : scripts_.master,
                                   codePages_)
                     : std::string();
        // targets[i] is moved and not read again; paths_ keeps the name used in messages.
        const FileError error = replacements_.add(
            std::move(targets[i]), isScript ? std::string_view(script) : token->bytes);
        if (error != FileError::None) {
            throw std::runtime_error("Cannot write " + describe(i, false) + ": " +
                                     fileErrorText(error) + kNothingChanged);
        }
    }
}

std::vector<const Script*> LaunchFiles::replacedLoops() const {
    std::vector<const Script*> loops;
    for (size_t i = 0; i < scripts_.loops.size(); ++i) {
        if (replacements_.replaces(i)) loops.push_back(&scripts_.loops[i]);
    }
    return loops;
}

void LaunchFiles::write() {
    // What killed writers left goes before this launch makes files of its own there; a launch
    // that changes nothing looks at nothing else.
    if (replacements_.changeNothing()) return;
    // Only reached when something changes, so a launch that writes nothing never touches other
    // files in the locked folders.
    locks_->sweep();
    if (const auto failure = replacements_.write()) {
        throw std::runtime_error("Cannot write " + describe(failure->file, false) + ": " +
                                 fileErrorText(failure->error) + kNothingChanged);
    }
}

void LaunchFiles::fail(const std::string& message, const std::vector<size_t>& stillNew) const {
    // No file left new means every replaced file was put back, so the launch did change nothing.
    if (stillNew.empty()) throw std::runtime_error(message + kNothingChanged);
    // What could not be put back: the user has to know which files are of this launch.
    std::string fresh;
    std::string old;
    for (size_t i = 0; i < paths_.size(); ++i) {
        bool isNew = false;
        for (size_t each : stillNew) isNew = isNew || each == i;
        std::string& list = isNew ? fresh : old;
        // Each path joins one of two comma-separated lists; with paths A, B, C and stillNew {1},
        // fresh is "\"B\"" and old is "\"A\", \"C\"".
        list += (list.empty() ? "" : ", ") + quoted(paths_[i]);
    }
    throw std::runtime_error(
        message + ". Putting back what the launch had replaced failed: " + fresh +
        (stillNew.size() == 1 ? " is" : " are") + " new, " + old + " as before.");
}

void LaunchFiles::commit() {
    if (const auto failure = replacements_.commit()) {
        fail("Cannot replace " + describe(failure->file, true) + ": " +
                 fileErrorText(failure->error),
             failure->stillNew);
    }
    // A disk that cannot hold a name may keep the file under another (Wine on a Linux disk cuts
    // names of more than 255 bytes), and two of them under one.
    if (const auto misnamed = replacements_.misnamed()) {
        const std::vector<size_t> stillNew = replacements_.undo();
        fail("Cannot write " + describe(*misnamed, false) +
                 ": the disk keeps it under another name (its name may be too long for the disk)",
             stillNew);
    }
    // Reached only when every file is in place under its own name.
    replacements_.release();
}

std::vector<std::string> loopWindowsOpen(const std::vector<std::string>& loopNames,
                                         const std::vector<std::string>& consoles) {
    const auto titles = [](const std::string& title, const std::string& name) {
        std::string_view shown = title;
        // "Administrator: ", or its word in the system's language.
        const size_t colon = shown.find(": ");
        // Strips a prefix ending in ": " only when no blank comes before it and the title does not
        // itself begin with the name. "Administrator: Pool-1 - CMD /C x" becomes "Pool-1 - CMD /C
        // x".
        if (colon != std::string_view::npos && shown.find(' ') >= colon &&
            !text::equalsNoCase(shown.substr(0, name.size()), name)) {
            shown.remove_prefix(colon + 2);
        }
        if (shown.size() < name.size() || !text::equalsNoCase(shown.substr(0, name.size()), name)) {
            return false;
        }
        shown.remove_prefix(name.size());
        // The name must end there or be followed by " - ", so "Pool-10" does not count as an open
        // window of "Pool-1".
        return shown.empty() || shown.starts_with(" - ");
    };
    std::vector<std::string> open;
    for (const std::string& name : loopNames) {
        for (const std::string& title : consoles) {
            if (titles(title, name)) {
                open.push_back(name);
                // One matching window is enough; each name is listed at most once.
                break;
            }
        }
    }
    return open;
}

std::string runningLoopsRefusal(const std::vector<std::string>& running) {
    std::string named;
    for (size_t i = 0; i < running.size(); ++i) {
        // Commas between names and " and " before the last: three names give "\"A\", \"B\" and
        // \"C\"".
        named += (i == 0 ? "" : i + 1 == running.size() ? " and " : ", ") + quoted(running[i]);
    }
    const bool one = running.size() == 1;
    return std::string(one ? "The loop window " : "The loop windows ") + named +
           (one ? " is" : " are") + " still open: " + (one ? "its loop runs" : "their loops run") +
           " the script" + (one ? "" : "s") +
           " this launch would change, and cmd.exe would read on in " + (one ? "it" : "them") +
           " from the middle of a line. Close " +
           (one ? "that window and its miner's window"
                : "those windows and their miners' windows") +
           ", and launch again. The launch changed "
           "nothing.";
}

}  // namespace morvane::launch
