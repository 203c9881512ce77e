#include "launch/launch_files.h"

#include <stdexcept>

namespace morvane::launch {

namespace {

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

constexpr const char* kNothingChanged = ". The launch changed nothing.";

}  // namespace

LaunchFiles::LaunchFiles(FileSystem& files, const CodePages& codePages,
                         const LaunchScripts& scripts, const std::string& tokenPath)
    : files_(files), codePages_(codePages), scripts_(scripts), replacements_(files) {
    std::vector<std::string> folders = {files.resolveLinks(folderPart(scripts.master.path))};
    if (!tokenPath.empty()) folders.push_back(folderPart(files.resolveLinks(tokenPath)));
    // Another window of the program writing there is waited for, as the settings file's
    // writers wait for each other.
    locks_ = FolderLocks::take(files, folders, kFolderLockWait);
    if (!locks_) {
        std::string named = quoted(folderPart(scripts.master.path));
        if (!tokenPath.empty()) named += " or " + quoted(folderPart(tokenPath));
        throw std::runtime_error(
            "Cannot write the launch's files: another window of the program keeps writing into " +
            named + kNothingChanged);
    }
}

std::string LaunchFiles::describe(size_t file, bool replacing) const {
    const char* what = file < scripts_.loops.size()   ? "the script "
                       : file > scripts_.loops.size() ? "the token file "
                       : replacing                    ? "the master file "
                                                      : "the script ";
    return what + quoted(paths_[file]);
}

void LaunchFiles::write(const std::optional<TokenFileText>& token) {
    for (const Script& loop : scripts_.loops) paths_.push_back(loop.path);
    paths_.push_back(scripts_.master.path);
    if (token) {
        const std::string target = files_.resolveLinks(token->path);
        for (const std::string& script : paths_) {
            if (sameWindowsPath(files_.resolveLinks(script), target)) {
                throw std::runtime_error("Cannot write the token file " + quoted(token->path) +
                                         ": it is the script " + quoted(script) +
                                         " of this launch. Change the token configuration's "
                                         "\"Token File Location\" and launch again. The launch "
                                         "changed nothing.");
            }
        }
        paths_.push_back(token->path);
    }
    for (size_t i = 0; i < paths_.size(); ++i) {
        const std::string bytes =
            i > scripts_.loops.size()
                ? token->bytes
                : scriptBytes(i < scripts_.loops.size() ? scripts_.loops[i] : scripts_.master,
                              codePages_);
        const FileError error = replacements_.add(files_.resolveLinks(paths_[i]), bytes);
        if (error != FileError::None) {
            throw std::runtime_error("Cannot write " + describe(i, false) + ": " +
                                     fileErrorText(error) + kNothingChanged);
        }
    }
}

void LaunchFiles::commit() {
    const auto failure = replacements_.commit();
    if (!failure) return;
    const std::string message =
        "Cannot replace " + describe(failure->file, true) + ": " + fileErrorText(failure->error);
    if (failure->stillNew.empty()) throw std::runtime_error(message + kNothingChanged);
    // What could not be put back: the user has to know which files are of this launch.
    std::string fresh;
    std::string old;
    for (size_t i = 0; i < paths_.size(); ++i) {
        bool isNew = false;
        for (size_t each : failure->stillNew) isNew = isNew || each == i;
        std::string& list = isNew ? fresh : old;
        list += (list.empty() ? "" : ", ") + quoted(paths_[i]);
    }
    throw std::runtime_error(
        message + ". Putting back what the launch had replaced failed: " + fresh +
        (failure->stillNew.size() == 1 ? " is" : " are") + " new, " + old + " as before.");
}

}  // namespace morvane::launch
