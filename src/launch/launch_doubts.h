#pragma once

// What a launch that could be written might still fail to start: programs and files that are not
// there, a path that cmd.exe or the loader would cut at a blank, token values that would never
// reach the token file. Unlike the refusals these may be meant (a miner on a stick plugged in
// later), so the launch asks before it writes anything.

#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"
#include "launch/launch_scripts.h"
#include "launch/token_rewrite.h"

namespace morvane::launch {

// Where a path stands, as far as looking it up goes.
enum class PathKind {
    Bare,      // a name without a folder: cmd.exe searches the current folder and PATH for it
    Relative,  // "Mining\x.exe", "C:x.exe", "\Mining\x.exe": it depends on the current folder
    Full,      // "C:\Mining\x.exe"
    Network,   // "\\rig\share\x.exe" (and "\\?\", "\\.\"): not looked up, a server may be slow
};

PathKind kindOf(std::string_view path);

// A path as a reader of the scripts' lines takes it from a field's text.
struct PathRead {
    std::string path;      // what the reader takes, its quotes and carets removed
    bool cut = false;      // the field goes on past an unquoted blank (or other delimiter)
    bool unknown = false;  // only cmd.exe, as it runs, knows it: "%" (and "!" under delayed
                           // expansion) are replaced by variables
    bool operator==(const PathRead&) const = default;
};

// The program cmd.exe runs for a command line that begins with `field`: its first word. Blanks,
// tabs and , ; = before it are skipped; a double quote starts or ends a quoted part (removed);
// outside quotes "^" takes the next character as it is, and a blank, tab, one of , ; = / or an
// operator (& | < > ( )) ends the word. `delayedExpansion`: the line's script turns on delayed
// expansion, so "!" is cmd.exe's too.
PathRead programOf(std::string_view field, bool delayedExpansion);

// The file a program is given by `field` as the first argument of its command line, as the C
// runtime splits one: blanks and tabs between arguments; a double quote starts or ends a quoted
// part; 2n backslashes before a quote are n backslashes and the quote counts, 2n+1 are n and a
// literal quote; other backslashes are themselves. Any of % ! ^ & | < > makes it unknown: cmd.exe
// changes the line before the program sees it.
PathRead argumentOf(std::string_view field);

// The doubts about one launch's starts, each a line of the question: with "Load Bitstream?" the
// loader (its program and the bitstream file), and the miner when a line starts it. A Full path
// whose folder is there but the file not (a program also not with an extension of cmd.exe's
// PATHEXT), or a field that cmd.exe or the loader would cut at an unquoted blank when the whole
// field names an existing file. A path whose folder is not there, a Bare, Relative or Network one
// and an unknown one are not questioned. A miner command that CMD /C keeps whole (no quote, no
// special character, a blank, and the whole command an existing file) runs as it stands.
std::vector<std::string> startDoubts(const LaunchInput& input, const LaunchScripts& scripts,
                                     const FileSystem& files);

// A token setting as the question names it: its label and the rule the launch rewrites by.
struct TokenSetting {
    std::string label;
    TokenRule rule;  // the stored search string (kSearchAbsent when absent) and value
};

// The doubts about the token file of token configuration `title` at `tokenPath`: the settings
// whose stored search string is empty while their value is not, and, when the token file could
// be read (`lines` not null) and not one search string matches one of its lines (as the rewrite
// matches), that none of its values would be written. A file lacking only some keys is fine.
std::vector<std::string> tokenDoubts(const std::string& title, const std::string& tokenPath,
                                     const std::vector<TokenSetting>& settings,
                                     const std::vector<std::string>* lines);

// The one Yes/No question for the doubts, each on a line of its own.
std::string launchQuestion(const std::vector<std::string>& doubts);

}  // namespace morvane::launch
