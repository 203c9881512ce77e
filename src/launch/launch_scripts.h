#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/code_pages.h"
#include "launch/command_line.h"

namespace morvane::launch {

// What "Launch Miner" takes from the run page, as the fields show it at the click.
struct LaunchInput {
    std::string folder;              // the executable's folder; a drive's root keeps its "\"
    std::string configuration;       // the title chosen in "Choose a Configuration"
    std::string poolConfiguration;   // the chosen pool configuration's title, when in use
    std::string tokenConfiguration;  // the chosen token configuration's title, when in use
    bool useToken = false;           // a token configuration is in use
    StartLineParts parts;            // parts.usePool: a pool configuration is in use
    Labelled<bool> loadBitstream;    // "Load Bitstream?", which writes the loader's line
    Labelled<bool> setVoltage;       // the loader sets the voltage as it loads the bitstream
    Labelled<std::string> nextJTag;  // the JTAG loader
    std::string voltage;             // the text of the spin box beside setVoltage
    Labelled<std::string> bitstream;
    Labelled<int> count;            // the number of FPGAs
    int delay = 0;                  // between two miners' starts, in seconds
    int offset = 0;                 // of the instance numbers
    bool separateInstances = true;  // "Separate Instances (with Loop)"
    bool useAllFpgas = true;        // "Use All FPGAs", else "Use 1 FPGA"
};

// One script: where it goes and its lines (each is written with CR LF after it).
struct Script {
    std::string name;  // the file name, without the folder
    std::string path;  // folder + "\" + name
    std::vector<std::string> lines;
};

struct LaunchScripts {
    Script master;
    // The separate-instances mode's loop files, for the instance numbers offset + 1 onwards.
    std::vector<Script> loops;
};

// The master file and the loop files exactly as the launch writes them:
// - master file: folder + "\" + configuration + " - " + pool configuration + ".cmd" when a pool
//   configuration is in use, else folder + "\" + configuration + " - No Pool or Token File.cmd";
// - loop file of instance number n: folder + "\" + T + "-" + n + ".cmd", T the pool or the token
//   configuration in use, else the configuration;
// - the master file starts the loop file at path P with START "<name>" /MIN CMD /C "P", or with
//   START "<name>" /MIN "P" when P holds one of & ( ) ^ @ , ; =, which CMD /C would split P at;
// - a count below 1 writes no loop file in the separate-instances mode.
// Texts from the fields are taken verbatim: nothing is quoted, trimmed or escaped.
LaunchScripts composeLaunch(const LaunchInput& input);

// Why these scripts must not be written, as the message for the user, or nothing. Scripts that
// could not be created, or that cmd.exe could not run as they stand, are refused:
// - a file name holding a character Windows cannot have in one (\ / : * ? " < > |, controls);
// - a file name that Windows takes for a device: CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9 (also
//   with the digits ¹ ² ³), CONIN$, CONOUT$, in any letter case, as the part before the first dot
//   with trailing blanks ignored ("AUX.x-1.cmd"; "Lpt9-1.cmd" is an ordinary name);
// - a file name longer than 255 characters, or a path of 260 or more (counted as Windows
//   counts, in UTF-16 code units);
// - "%" or "!" in what the master file's START lines carry of titles and folder: the loop
//   files' title and the program's folder, when there are loop files (the fields are written
//   verbatim: a user may mean a variable there);
// - a master file path that cmd.exe would change when the shell starts it ("cmd /c" and the
//   path): "%NAME%" where `isVariable` says NAME is set in the environment the shell passes
//   on, or NAME is one cmd.exe sets itself before it reads the line (CD, DATE, TIME, RANDOM,
//   ERRORLEVEL, ..., PROMPT, COMSPEC, and the hidden ones beginning with "=");
// - "Use All FPGAs" in the single-window mode with a count below 1, which never ends;
// - "Load Bitstream?" with an empty (or blank) loader or bitstream field, which would write a
//   loader line that starts no loader, or loads no bitstream;
// - a character the OEM code page lacks (cmd.exe reads scripts in it), naming the field.
std::optional<std::string> launchRefusal(const LaunchInput& input, const LaunchScripts& scripts,
                                         const CodePages& codePage,
                                         const std::function<bool(const std::string&)>& isVariable);

// Why a title saved on an editor page could never name a script, on any machine: a character no
// file name can hold, or a name that Windows takes for a device. Worded as the launch words its
// refusal, with the script the title names first (`kind` "configuration title": its master file
// without pool or token; "pool configuration title", "token configuration title": its first loop
// file) and "save again" for "launch again". What depends on the machine (the code pages, the
// program's folder, the environment) is left to the launch.
std::optional<std::string> titleRefusal(std::string_view kind, const std::string& title);

// The script's bytes: its lines in the OEM code page, each ended by CR LF. Throws
// std::runtime_error for a character the code page lacks (launchRefusal reports those).
std::string scriptBytes(const Script& script, const CodePages& codePage);

}  // namespace morvane::launch
