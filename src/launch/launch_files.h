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
// new, or each is as it was. A file whose new content is the one it holds is left alone. Every
// failure is reported as a std::runtime_error whose text names the file, the reason and what the
// launch changed.
class LaunchFiles {
  public:
    // Takes the locks of the folders the launch writes into (the scripts' folder and that of
    // `tokenPath`, the token configuration's stored location, when it is not empty), each named
    // as every spelling of it is. Throws when another window of the program keeps writing there
    // for longer than the settings file's lock wait. The token file is to be read while this
    // object lasts. The scripts are written in the OEM code page of `codePages`.
    LaunchFiles(FileSystem& files, const CodePages& codePages, const LaunchScripts& scripts,
                const std::string& tokenPath);

    // Compares each file's new content with the one it holds (the loop files, the master file,
    // the token file): only those that differ are written. Refused: a folder where a file goes,
    // a token file that is a folder or one of the scripts, a read-only file that would change, a
    // file that cannot be read. Nothing has changed on disk when it throws.
    void compare(const std::optional<TokenFileText>& token);
    // After compare: the loop files there that change.
    std::vector<const Script*> replacedLoops() const;
    // After compare: no file changes.
    bool changesNothing() const { return replacements_.changeNothing(); }
    // After compare: the master file changes.
    bool masterChanges() const { return replacements_.changes(scripts_.loops.size()); }

    // Writes every new content beside its file, once the temporary files that killed launches
    // and writes left in those folders are gone. Nothing has changed on disk when it throws.
    void write();

    // Puts the files in their places, the loop files first, then the master file, then the
    // token file, and checks that each is there under its own name. When one cannot be, every
    // file already replaced is put back, so that the launch changed nothing; when that fails
    // too, the message says which files are new.
    void commit();

  private:
    // "the script \"C:\x\P-1.cmd\"", the master file named as a script but when replacing.
    std::string describe(size_t file, bool replacing) const;
    // The error for a failure at `failed` after the files in `stillNew` could not be put back.
    [[noreturn]] void fail(const std::string& message, const std::vector<size_t>& stillNew) const;

    FileSystem& files_;
    const CodePages& codePages_;
    const LaunchScripts& scripts_;
    std::string folder_;              // the scripts' folder, links followed
    std::string tokenPath_;           // the token file, as the launch names it
    std::string tokenTarget_;         // and links followed
    std::vector<std::string> paths_;  // as the launch names them, in the order of the commit
    std::optional<FolderLocks> locks_;
    Replacements replacements_;  // after the locks: its temporary files go while they are held
};

// The loop files among `loopNames` whose loop window is open among the console windows titled
// `consoles`. The master file starts each loop file with its name as the window's title; cmd.exe
// may add " - " and what it runs, and an elevated window begins with "Administrator: " (in the
// system's language). Letter case aside.
std::vector<std::string> loopWindowsOpen(const std::vector<std::string>& loopNames,
                                         const std::vector<std::string>& consoles);

// Why the loop files `running` must not change now: cmd.exe reads a batch file anew by its name
// at the byte where it stopped, so a loop file replaced under its running loop would go on from
// the middle of a line once its miner ends.
std::string runningLoopsRefusal(const std::vector<std::string>& running);

}  // namespace morvane::launch
