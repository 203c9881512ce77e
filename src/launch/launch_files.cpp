#include "launch/launch_files.h"

#include <stdexcept>

#include "store/settings_store.h"

namespace morvane::launch {

namespace {

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

LaunchFiles::LaunchFiles(FilePlatform& files, const LaunchScripts& scripts,
                         const std::optional<TokenFileText>& token)
    : files_(files) {
    scripts_.reserve(scripts.loops.size() + 1);
    for (const Script& loop : scripts.loops) {
        scripts_.push_back(stage(loop.path, scriptBytes(loop, files), std::nullopt, "the script"));
    }
    scripts_.push_back(
        stage(scripts.master.path, scriptBytes(scripts.master, files), std::nullopt, "the script"));
    if (!token) return;
    // Another window of the program rewriting the same token file is waited for, as the
    // settings file's writers wait for each other.
    tokenRewrite_ = FileRewrite::begin(files, token->path, kSettingsLockWait);
    if (!tokenRewrite_) {
        throw std::runtime_error("Cannot write the token file " + quoted(token->path) + ": " +
                                 fileErrorText(FileError::Busy) + ". The launch changed nothing.");
    }
    token_.emplace(stage(token->path, token->bytes, tokenRewrite_, "the token file"));
}

LaunchFiles::Staged LaunchFiles::stage(std::string path, std::string_view bytes,
                                       const std::optional<FileRewrite>& rewrite,
                                       const char* what) {
    Staged staged{
        path, rewrite ? rewrite->replacement() : Replacement(files_, files_.resolveLinks(path))};
    const FileError error = staged.replacement.write(bytes);
    if (error != FileError::None) {
        throw std::runtime_error(std::string("Cannot write ") + what + " " + quoted(path) + ": " +
                                 fileErrorText(error) + ". The launch changed nothing.");
    }
    return staged;
}

void LaunchFiles::placeScripts() {
    for (size_t i = 0; i < scripts_.size(); ++i) {
        const FileError error = scripts_[i].replacement.commit();
        if (error == FileError::None) continue;
        const bool master = i + 1 == scripts_.size();
        throw std::runtime_error(
            std::string(master ? "Cannot replace the master file " : "Cannot replace the script ") +
            quoted(scripts_[i].path) + ": " + fileErrorText(error) +
            (master ? ". It was left as it was."
                    : ". It and the master file were left as they were."));
    }
}

void LaunchFiles::placeTokenFile() {
    const FileError error = token_->replacement.commit();
    if (error != FileError::None) {
        throw std::runtime_error("Cannot replace the token file " + quoted(token_->path) + ": " +
                                 fileErrorText(error) + ". It was left as it was.");
    }
}

}  // namespace morvane::launch
