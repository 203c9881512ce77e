#pragma once

#include <optional>
#include <string>
#include <vector>

#include "launch/launch_scripts.h"
#include "store/file_platform.h"
#include "store/file_rewrite.h"

namespace morvane::launch {

// The token file's new text, made before anything of a launch is written.
struct TokenFileText {
    std::string path;                // where it goes: the token configuration's stored location
    std::vector<std::string> lines;  // as the "Token File" tab shows them
    std::string bytes;               // in the file's encoding
};

// Writes the files of one launch so that a failure changes nothing that worked: every new
// content is first written beside its file, and only then are the files put in their places,
// each in one step, the loop files first, then the master file, then the token file. The
// temporary files of whatever was not put in place go with this object.
class LaunchFiles {
  public:
    // Writes every new content beside its file. Throws std::runtime_error naming the file and
    // the reason when one cannot be written (read-only, disk full, access denied, ...); nothing
    // has changed on disk then.
    LaunchFiles(FilePlatform& files, const LaunchScripts& scripts,
                const std::optional<TokenFileText>& token);

    // Puts the loop files and then the master file in their places. Throws std::runtime_error
    // naming the file and the reason when one cannot be replaced: the files before it are in
    // place, it and the master file are as they were.
    void placeScripts();

    // Puts the token file in its place, the scripts' being in theirs. Throws std::runtime_error
    // naming the file and the reason when it cannot be replaced; it is then as it was.
    void placeTokenFile();

  private:
    struct Staged {
        std::string path;  // as the launch names it
        Replacement replacement;
    };

    Staged stage(std::string path, std::string_view bytes,
                 const std::optional<FileRewrite>& rewrite, const char* what);

    FilePlatform& files_;
    std::vector<Staged> scripts_;  // the loop files, then the master file
    std::optional<FileRewrite> tokenRewrite_;
    std::optional<Staged> token_;
};

}  // namespace morvane::launch
