#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/file_rewrite.h"
#include "files/file_system.h"
#include "launch/launch_scripts.h"

namespace morvane::launch {

// The token file's new text, made before anything of a launch is written.
struct TokenFileText {
    std::string path;                // where it goes: the token configuration's stored location
    std::vector<std::string> lines;  // as the "Token File" tab shows them
    std::string bytes;               // in the file's encoding
};

// Writes the files of one launch all or nothing: either every script and the token file are
// new, or each is byte for byte as it was. Every failure is reported as a std::runtime_error
// whose text names the file, the reason and what the launch changed.
class LaunchFiles {
  public:
    // Takes the locks of the folders the launch writes into (the scripts' folder and that of
    // `tokenPath`, the token configuration's stored location, when it is not empty) and removes
    // from them the temporary files of launches and writes that were killed. Throws when
    // another window of the program keeps writing there for longer than the settings file's
    // lock wait. The token file is to be read while this object lasts.
    // The scripts are written in the OEM code page of `codePages`.
    LaunchFiles(FileSystem& files, const CodePages& codePages, const LaunchScripts& scripts,
                const std::string& tokenPath);

    // Writes every new content beside its file: the loop files, the master file, the token
    // file. Refused first: a folder where a file goes, and a token file that is a folder or
    // one of the scripts. Nothing has changed on disk when it throws.
    void write(const std::optional<TokenFileText>& token);

    // Puts the files in their places, the loop files first, then the master file, then the
    // token file. When one cannot be, every file already replaced is put back, so that the
    // launch changed nothing; when that fails too, the message says which files are new.
    void commit();

  private:
    // "the script \"C:\x\P-1.cmd\"", the master file named as a script but when replacing.
    std::string describe(size_t file, bool replacing) const;

    FileSystem& files_;
    const CodePages& codePages_;
    const LaunchScripts& scripts_;
    std::vector<std::string> paths_;  // as the launch names them, in the order of the commit
    std::optional<FolderLocks> locks_;
    Replacements replacements_;  // after the locks: its temporary files go while they are held
};

}  // namespace morvane::launch
