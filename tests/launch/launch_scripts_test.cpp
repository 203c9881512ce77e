// The launch's scripts as plain functions: the worked examples byte for byte against golden
// files, the compositions' edge cases, and what stops a launch before anything is written.
#include "launch/launch_scripts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../support/golden.h"
#include "files/code_pages.h"
#include "files/text.h"
#include "worked_example.h"

namespace morvane::launch {
namespace {

using testing::golden;

using Lines = std::vector<std::string>;

// The made-up values of the worked example: pool mode, separate instances.
LaunchInput workedExample() {
    // The values here are the ones the golden files under "separate/" were written from, so
    // changing any of them changes the expected master and loop files byte for byte. Tests that
    // need a variation take a copy through exampleWith and leave this function alone.
    LaunchInput in;
    in.folder = "C:\\Launcher";
    in.configuration = "Rig A";
    in.poolConfiguration = "MyPool";
    in.parts = testing::workedExampleParts(true);
    in.loadBitstream = {true, "Load Bitstream?"};
    in.setVoltage = {true, "Set Voltage?"};
    // Fields given as a pair hold a value and the label the refusal messages quote, as in the
    // refusal "Fill in \"NextJTag (optional)\"" that the empty-loader case expects.
    in.nextJTag = {"C:\\Mining\\NextJTag.exe", "NextJTag (optional)"};
    in.voltage = "0.75";
    in.bitstream = {"C:\\Mining\\bits.bit", "Bitstream"};
    // Two instances with the offset of 10 below give loop files numbered offset+1 to offset+count:
    // MyPool-11.cmd and MyPool-12.cmd.
    in.count = {2, "Num FPGAs"};
    // The delay is written as the wait between starts, "TIMEOUT /T 5" in the expected master
    // lines.
    in.delay = 5;
    in.offset = 10;
    return in;
}

// Each case starts from a fresh worked example and applies only its own change, so it differs from
// the golden files in exactly what its lambda sets.
template <typename Change>
LaunchInput exampleWith(Change change) {
    LaunchInput input = workedExample();
    change(input);
    return input;
}

const CodePages& codePages() {
    // A function-local static is built on the first call and shared by every test after it, so the
    // code pages are set up once.
    static const WesternCodePages codePages;
    return codePages;
}

// Where the master file's head ends: the three opening lines, the bitstream part and the empty
// line after it; what follows starts the miners.
long headEnd(const Script& master) {
    size_t line = 3;
    while (line < master.lines.size() && !master.lines[line].empty()) ++line;
    // Adding one keeps the empty line inside the head. The result is a long so callers can add it
    // to a vector iterator without a sign conversion.
    return static_cast<long>(line + 1);
}

// The variables set in the environment the shell passes on.
bool isVariable(const std::string& name) {
    // Only these three names count as set, compared without letter case, so the refusal cases give
    // the same result on any machine. "%path%" is refused through this case-blind match, while
    // "%NotSet%" is not.
    for (const char* set : {"OS", "Path", "TEMP"}) {
        if (text::equalsNoCase(name, set)) return true;
    }
    // Any other name is unset here; "%Date%" and "%prompt%" are still refused below, so those
    // names are not decided by this function.
    return false;
}

TEST(LaunchScripts, WorkedExampleWithSeparateInstances) {
    const LaunchScripts scripts = composeLaunch(workedExample());
    // The master file's name is the configuration title and the pool configuration title joined by
    // " - ", inside the program's folder.
    EXPECT_EQ(scripts.master.path, "C:\\Launcher\\Rig A - MyPool.cmd");
    EXPECT_GOLDEN(scriptBytes(scripts.master, codePages()), "separate/Rig A - MyPool.cmd");
    // ASSERT rather than EXPECT ends the test at once, so the loop below never indexes a loop file
    // that was not composed.
    ASSERT_EQ(scripts.loops.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Count 2 and offset 10 give the numbers 11 and 12, so the loop files are MyPool-11.cmd
        // and MyPool-12.cmd.
        const std::string name = "MyPool-" + std::to_string(11 + i) + ".cmd";
        EXPECT_EQ(scripts.loops[i].name, name);
        EXPECT_EQ(scripts.loops[i].path, "C:\\Launcher\\" + name);
        EXPECT_GOLDEN(scriptBytes(scripts.loops[i], codePages()), "separate/" + name);
    }
    // The head is what the master file holds before it starts the first loop file.
    const std::string master = golden("separate/Rig A - MyPool.cmd");
    // The copy is cut to the lines headEnd counts, and its bytes must match the golden file up to
    // its first "START". This ties headEnd's idea of the head to the text actually written.
    Script head = scripts.master;
    head.lines.resize(static_cast<size_t>(headEnd(scripts.master)));
    EXPECT_EQ(scriptBytes(head, codePages()), master.substr(0, master.find("START")));
    // The worked example must also pass launchRefusal; otherwise the golden files would describe
    // scripts a launch never writes.
    EXPECT_FALSE(launchRefusal(workedExample(), scripts, codePages(), isVariable));
}

TEST(LaunchScripts, WorkedExampleInOneWindow) {
    const LaunchInput input = exampleWith([](LaunchInput& in) {
        // Turning off separate instances puts every miner in the master file, so no loop file is
        // composed and the result is checked against the "single/" golden file instead.
        in.separateInstances = false;
        in.parts.paramsAfterMiner = false;
    });
    const LaunchScripts scripts = composeLaunch(input);
    EXPECT_TRUE(scripts.loops.empty());
    EXPECT_GOLDEN(scriptBytes(scripts.master, codePages()), "single/Rig A - MyPool.cmd");
    EXPECT_FALSE(launchRefusal(input, scripts, codePages(), isVariable));
}

// Lines of the master file after its head, and the loop files' names and waiting lines.
struct Shape {
    // The master's lines from headEnd to its end, that is, whatever starts and waits for the
    // miners.
    Lines body;
    // One entry per loop file: its path, ": ", then its sixth line.
    Lines loops;
};

Shape shapeOf(const LaunchInput& input) {
    const LaunchScripts scripts = composeLaunch(input);
    Shape shape;
    shape.body.assign(scripts.master.lines.begin() + headEnd(scripts.master),
                      scripts.master.lines.end());
    for (const Script& loop : scripts.loops) {
        // at(5) throws if a loop file has fewer than six lines, which fails the test rather than
        // reading past the end. Index 5 is the line that starts the miner with START ... /WAIT.
        shape.loops.push_back(loop.path + ": " + loop.lines.at(5));
    }
    return shape;
}

TEST(LaunchScripts, Modes) {
    // Each case holds a label that is streamed into any failure, the changed input, and the Shape
    // expected from it. An empty Shape means no body and no loop files.
    const struct {
        const char* what;
        LaunchInput input;
        Shape shape;
    } cases[] = {
        {"no count: no loop file, nothing after the head",
         exampleWith([](LaunchInput& in) { in.count.value = 0; }),
         {}},
        {"a token configuration: loop files named by it, the plain form",
         exampleWith([](LaunchInput& in) {
             // Without a pool, a token configuration names the loop files. With count 1 and offset
             // 0, the single loop file is TokA-1.cmd and its window is FPGA1.
             in.parts.usePool = false;
             in.useToken = true;
             in.tokenConfiguration = "TokA";
             in.count.value = 1;
             in.offset = 0;
         }),
         {{R"(START "TokA-1.cmd" /MIN CMD /C "C:\Launcher\TokA-1.cmd")", "TIMEOUT /T 5"},
          {R"(C:\Launcher\TokA-1.cmd: START "FPGA1" /WAIT CMD /C "C:\Mining\miner.exe -t 2 ")"}}},
        {"neither: loop files named by the configuration",
         exampleWith([](LaunchInput& in) {
             // With neither a pool nor a token, the configuration title "Rig A" names the loop
             // files. A delay of 0 is still written, as "TIMEOUT /T 0".
             in.parts.usePool = false;
             in.count.value = 1;
             in.delay = 0;
         }),
         {{R"(START "Rig A-11.cmd" /MIN CMD /C "C:\Launcher\Rig A-11.cmd")", "TIMEOUT /T 0"},
          {R"(C:\Launcher\Rig A-11.cmd: START "FPGA11" /WAIT CMD /C "C:\Mining\miner.exe -t 2 ")"}}},
        {"a drive's root: the separator doubles",
         exampleWith([](LaunchInput& in) {
             // A folder that already ends in a separator gets another one, giving
             // "C:\\MyPool-11.cmd". Clearing the window title leaves the window named by its
             // number alone, "11".
             in.folder = "C:\\";
             in.count.value = 1;
             in.parts.windowTitle.value.clear();
         }),
         {{R"(START "MyPool-11.cmd" /MIN CMD /C "C:\\MyPool-11.cmd")", "TIMEOUT /T 5"},
          {R"(C:\\MyPool-11.cmd: START "11" /WAIT CMD /C "C:\Mining\miner.exe -t 2 -o poolhost:8333 -u mywallet")"}}},
        {"a path that CMD /C would split once it strips its quotes is started by START itself",
         exampleWith([](LaunchInput& in) {
             // "&" and the parentheses make the master line leave out CMD /C and hand the quoted
             // path straight to START.
             in.folder = "C:\\Rigs & Co (2)";
             in.poolConfiguration = "EU";
             in.count.value = 1;
         }),
         {{R"(START "EU-11.cmd" /MIN "C:\Rigs & Co (2)\EU-11.cmd")", "TIMEOUT /T 5"},
          {R"(C:\Rigs & Co (2)\EU-11.cmd: START "FPGA11" /WAIT CMD /C "C:\Mining\miner.exe -t 2 -o poolhost:8333 -u mywallet.rig11")"}}},
        {"as is one whose title holds such a character, blanks or none",
         exampleWith([](LaunchInput& in) {
             // Each of ^ , ; = @ in the title likewise drops CMD /C from the master's start line.
             in.poolConfiguration = "a^b,c;d=e@f";
             in.count.value = 1;
         }),
         {{R"(START "a^b,c;d=e@f-11.cmd" /MIN "C:\Launcher\a^b,c;d=e@f-11.cmd")", "TIMEOUT /T 5"},
          {R"(C:\Launcher\a^b,c;d=e@f-11.cmd: START "FPGA11" /WAIT CMD /C "C:\Mining\miner.exe -t 2 -o poolhost:8333 -u mywallet.rig11")"}}},
        {"blanks, quotes and letters beyond ASCII keep CMD /C, which keeps the quotes then",
         exampleWith([](LaunchInput& in) {
             // Blanks, an apostrophe and "É" keep the CMD /C form, so they do not trigger the
             // START-only line.
             in.folder = "C:\\My Rigs";
             in.poolConfiguration = "Pool's É";
             in.count.value = 1;
         }),
         {{R"(START "Pool's É-11.cmd" /MIN CMD /C "C:\My Rigs\Pool's É-11.cmd")", "TIMEOUT /T 5"},
          {R"(C:\My Rigs\Pool's É-11.cmd: START "FPGA11" /WAIT CMD /C "C:\Mining\miner.exe -t 2 -o poolhost:8333 -u mywallet.rig11")"}}},
        {"\"Use 1 FPGA\": the one instance is the count, the offset plays no part",
         exampleWith([](LaunchInput& in) {
             // In one window with "Use 1 FPGA", i starts at the count, 3, and the loop leaves once
             // i reaches 4. One miner is started as instance 3, and the offset of 10 never
             // appears.
             in.separateInstances = false;
             in.useAllFpgas = false;
             in.count.value = 3;
             in.delay = 2;
         }),
         {{"echo Start 1st Miner", "", "set i=3", ":loop1", "",
           R"(START "FPGA%i%" CMD /C "C:\Mining\miner.exe -t 2 -o poolhost:8333 -u mywallet.rig%i%")",
           "", "set /a i+=1", "if !i!==4 goto continue", "", "TIMEOUT /T 2",
           "echo Starting next Miner", "", "goto loop1", ":continue", "", "echo after", "",
           "exit /b 0"},
          {}}},
    };
    // Body and loop files are compared separately, and each failure is tagged with the case's
    // label.
    for (const auto& c : cases) {
        const Shape shape = shapeOf(c.input);
        EXPECT_EQ(shape.body, c.shape.body) << c.what;
        EXPECT_EQ(shape.loops, c.shape.loops) << c.what;
    }
}

TEST(LaunchScripts, BitstreamPart) {
    // Lines from index 3 up to headEnd: the bitstream part and the empty line that ends it.
    const auto head = [](const LaunchInput& input) {
        const LaunchScripts scripts = composeLaunch(input);
        return Lines(scripts.master.lines.begin() + 3,
                     scripts.master.lines.begin() + headEnd(scripts.master));
    };
    // Without "Set Voltage?" the --set_voltage flag is left out, and the loader keeps its -m -a
    // and -b flags.
    EXPECT_EQ(head(exampleWith([](LaunchInput& in) { in.setVoltage.value = false; })),
              (Lines{"echo Loading Bitstreams",
                     R"(C:\Mining\NextJTag.exe -m -a -b C:\Mining\bits.bit)", ""}));
    // An empty loader path is still composed, and the line then begins with a blank. launchRefusal
    // is what stops a launch in that state, as a refusal case below shows.
    EXPECT_EQ(head(exampleWith([](LaunchInput& in) { in.nextJTag.value.clear(); })),
              (Lines{"echo Loading Bitstreams",
                     R"( -m -a --set_voltage=0.75 -b C:\Mining\bits.bit)", ""}));
    // Without "Load Bitstream?" the part is the single echo line plus the empty line, so headEnd
    // returns 5.
    EXPECT_EQ(head(exampleWith([](LaunchInput& in) { in.loadBitstream.value = false; })),
              (Lines{"echo NOT Loading Bitstreams", ""}));
}

TEST(LaunchScripts, ScriptsAreInTheOemCodePage) {
    // "í" is a letter outside ASCII that the code pages can write, so the launch is not refused
    // and its byte appears in the loop file.
    const LaunchInput input =
        exampleWith([](LaunchInput& in) { in.parts.miner.value = "C:\\Minería\\miner.exe"; });
    const LaunchScripts scripts = composeLaunch(input);
    EXPECT_FALSE(launchRefusal(input, scripts, codePages(), isVariable));
    // The first loop file holds the miner's path on its start line.
    const std::string bytes = scriptBytes(scripts.loops[0], codePages());
    // The literal is split so that the "a" after \xA1 does not continue the hex escape. The test
    // expects "í" to be written as the single byte 0xA1.
    EXPECT_NE(bytes.find("C:\\Miner\xA1"
                         "a\\miner.exe -t 2"),
              std::string::npos);
}

// Each case either names the exact message the launch must give, or none when the launch must go
// ahead.
TEST(LaunchScripts, RefusalsNameWhatToChange) {
    const struct {
        const char* what;
        LaunchInput input;
        std::optional<std::string> message;  // none: no refusal
    } cases[] = {
        {"a colon in the configuration title",
         exampleWith([](LaunchInput& in) { in.configuration = "Rig:A"; }),
         "The configuration title \"Rig:A\" holds \":\", which a file name cannot hold, so the "
         "script \"Rig:A - MyPool.cmd\" cannot be created. Change the title and launch again."},
        {"a slash in the pool configuration title, which names the loop files as well",
         exampleWith([](LaunchInput& in) { in.poolConfiguration = "My/Pool"; }),
         "The pool configuration title \"My/Pool\" holds \"/\", which a file name cannot hold, so "
         "the script \"Rig A - My/Pool.cmd\" cannot be created. Change the title and launch "
         "again."},
        {"a tab in the token configuration title, which names only the loop files",
         exampleWith([](LaunchInput& in) {
             in.parts.usePool = false;
             in.useToken = true;
             // The tab is reported by its code point, U+0009. The script it would break is the
             // first loop file, Tok\tA-11.cmd.
             in.tokenConfiguration = "Tok\tA";
         }),
         "The token configuration title \"Tok\tA\" holds the control character U+0009, which a "
         "file name cannot hold, so the script \"Tok\tA-11.cmd\" cannot be created. Change the "
         "title and launch again."},
        {"a title that names no file is not looked at", exampleWith([](LaunchInput& in) {
             // With no count no loop file is written, and without a pool the master's name does
             // not use the pool title, so "<any>" names no file and is never checked.
             in.count.value = 0;
             in.poolConfiguration = "<any>";
             in.parts.usePool = false;
         }),
         std::nullopt},
        {"a dot at the end and a device name are fine inside a longer name",
         exampleWith([](LaunchInput& in) {
             // "CON - MyPool.cmd" holds the device name only as part of a longer name before its
             // first dot. "Pool." gives "Pool.-11.cmd", whose part before the dot is not a device
             // either.
             in.configuration = "CON";
             in.poolConfiguration = "Pool.";
         }),
         std::nullopt},
        {"a pool configuration title that names a device before its first dot",
         exampleWith([](LaunchInput& in) { in.poolConfiguration = "AUX.x"; }),
         "The pool configuration title \"AUX.x\" gives the script the name \"AUX.x-11.cmd\", "
         "which Windows takes for the device AUX, so the script cannot be created. Change the "
         "title and launch again."},
        {"in any letter case",
         exampleWith([](LaunchInput& in) { in.poolConfiguration = "com1.a"; }),
         "The pool configuration title \"com1.a\" gives the script the name \"com1.a-11.cmd\", "
         "which Windows takes for the device COM1, so the script cannot be created. Change the "
         "title and launch again."},
        {"a configuration title, which names the master file",
         exampleWith([](LaunchInput& in) { in.configuration = "NUL.rig"; }),
         "The configuration title \"NUL.rig\" gives the script the name \"NUL.rig - "
         "MyPool.cmd\", which Windows takes for the device NUL, so the script cannot be created. "
         "Change the title and launch again."},
        {"a token configuration title ending in a dot", exampleWith([](LaunchInput& in) {
             in.parts.usePool = false;
             in.useToken = true;
             // "lpt1.-11.cmd" has "lpt1" before its first dot, so it counts as the device LPT1.
             // The message names the device in capitals.
             in.tokenConfiguration = "lpt1.";
         }),
         "The token configuration title \"lpt1.\" gives the script the name \"lpt1.-11.cmd\", "
         "which Windows takes for the device LPT1, so the script cannot be created. Change the "
         "title and launch again."},
        {"trailing blanks before the dot, in the loop files of a configuration",
         exampleWith([](LaunchInput& in) {
             in.parts.usePool = false;
             // Blanks before the dot are ignored, so "Conin$ " is read as CONIN$. Without a pool,
             // the master file is named with "No Pool or Token File".
             in.configuration = "Conin$ .x";
         }),
         "The configuration title \"Conin$ .x\" gives the script the name \"Conin$ .x - No Pool "
         "or Token File.cmd\", which Windows takes for the device CONIN$, so the script cannot be "
         "created. Change the title and launch again."},
        {"a superscript digit",
         exampleWith([](LaunchInput& in) { in.poolConfiguration = "COM³.x"; }),
         "The pool configuration title \"COM³.x\" gives the script the name \"COM³.x-11.cmd\", "
         "which Windows takes for the device COM³, so the script cannot be created. Change the "
         "title and launch again."},
        {"device names that are only part of the name before the dot are ordinary",
         exampleWith([](LaunchInput& in) { in.poolConfiguration = "Lpt9"; }), std::nullopt},
        {"a file name longer than 255 characters", exampleWith([](LaunchInput& in) {
             in.parts.usePool = false;
             in.useToken = true;
             // 249 letters plus "-11.cmd" (7 characters) make 256, one more than the 255 allowed.
             in.tokenConfiguration = std::string(249, 'T');
         }),
         "The script name \"" + std::string(249, 'T') +
             "-11.cmd\" is 256 characters long, more than the 255 a file name can have. Shorten "
             "the token configuration title \"" +
             std::string(249, 'T') + "\" and launch again."},
        {"characters outside the basic plane count twice, as Windows counts them",
         exampleWith([](LaunchInput& in) {
             in.parts.usePool = false;
             in.useToken = true;
             // Each added character lies outside the basic plane and counts as two. So 125 + 62×2
             // = 249, and with "-11.cmd" the name again reaches 256.
             in.tokenConfiguration = std::string(125, 'T');
             for (int i = 0; i < 62; ++i) in.tokenConfiguration += "𝄞";
         }),
         [] {
             // The expected message is built by an immediately called lambda, so the long title is
             // assembled the same way as the input's.
             std::string title(125, 'T');
             for (int i = 0; i < 62; ++i) title += "𝄞";
             return "The script name \"" + title +
                    "-11.cmd\" is 256 characters long, more than the 255 a file name can have. "
                    "Shorten the token configuration title \"" +
                    title + "\" and launch again.";
         }()},
        {"a script path of 260 characters",
         exampleWith([](LaunchInput& in) { in.folder = "C:\\" + std::string(238, 'f'); }),
         "The script \"Rig A - MyPool.cmd\" would have a path of 260 characters or more in the "
         "program's folder: Windows cannot create a script at such a path, nor cmd.exe start one. "
         "Shorten the configuration title \"Rig A\" or the pool configuration title \"MyPool\", "
         "or move the program to a shorter folder, and launch again."},
        {"a folder whose scripts just fit, whatever the temporary files need",
         exampleWith([](LaunchInput& in) {
             // "C:\" plus 240 letters is 243 characters. The master path "\R - P.cmd" adds 10 to
             // make 253, and the loop path "\P-11.cmd" adds 9 to make 252. Both are under 260, so
             // the test expects no refusal even with no room left for temporary files.
             in.folder = "C:\\" + std::string(240, 'f');
             in.configuration = "R";
             in.poolConfiguration = "P";
         }),
         std::nullopt},
        {"a variable of the environment in the master file's name, which the shell's cmd /c "
         "replaces",
         exampleWith([](LaunchInput& in) { in.configuration = "%OS%"; }),
         "The configuration title \"%OS%\" holds \"%OS%\", which cmd.exe replaces by the value "
         "of that variable when the shell starts the master file \"%OS% - MyPool.cmd\", so it "
         "would not start. Change the title and launch again."},
        {"in any letter case", exampleWith([](LaunchInput& in) {
             in.separateInstances = false;
             // "%path%" matches "Path" in isVariable only because the comparison ignores letter
             // case.
             in.poolConfiguration = "x%path%";
         }),
         "The pool configuration title \"x%path%\" holds \"%path%\", which cmd.exe replaces by "
         "the value of that variable when the shell starts the master file \"Rig A - "
         "x%path%.cmd\", so it would not start. Change the title and launch again."},
        {"cmd's own variables, which no environment holds",
         exampleWith([](LaunchInput& in) { in.configuration = "Rig %Date%"; }),
         "The configuration title \"Rig %Date%\" holds \"%Date%\", which cmd.exe replaces by the "
         "value of that variable when the shell starts the master file \"Rig %Date% - "
         "MyPool.cmd\", so it would not start. Change the title and launch again."},
        {"names cmd.exe sets itself before it reads its command line, unset here",
         exampleWith([](LaunchInput& in) { in.configuration = "Rig %prompt%"; }),
         "The configuration title \"Rig %prompt%\" holds \"%prompt%\", which cmd.exe replaces "
         "by the value of that variable when the shell starts the master file \"Rig %prompt% - "
         "MyPool.cmd\", so it would not start. Change the title and launch again."},
        {"and its hidden ones", exampleWith([](LaunchInput& in) {
             in.separateInstances = false;
             // A name that begins with "=" is still refused, even though isVariable does not know
             // it.
             in.folder = "C:\\%=ExitCode%";
         }),
         "The program's folder \"C:\\%=ExitCode%\" holds \"%=ExitCode%\", which cmd.exe "
         "replaces by the value of that variable when the shell starts the master file \"Rig A - "
         "MyPool.cmd\", so it would not start. Move the program to another folder and launch "
         "again."},
        {"a \"%\" that ends an unset name may begin a set one",
         exampleWith([](LaunchInput& in) { in.configuration = "%a%OS%"; }),
         "The configuration title \"%a%OS%\" holds \"%OS%\", which cmd.exe replaces by the "
         "value of that variable when the shell starts the master file \"%a%OS% - MyPool.cmd\", "
         "so it would not start. Change the title and launch again."},
        {"the folder, in every mode", exampleWith([](LaunchInput& in) {
             in.separateInstances = false;
             // The folder is checked even in one window, where no loop file is started, because
             // the master file's own path passes through cmd /c.
             in.folder = "C:\\%TEMP%";
         }),
         "The program's folder \"C:\\%TEMP%\" holds \"%TEMP%\", which cmd.exe replaces by the "
         "value of that variable when the shell starts the master file \"Rig A - MyPool.cmd\", "
         "so it would not start. Move the program to another folder and launch again."},
        {"names that are not set, and a lone \"%\", stay as they are",
         exampleWith([](LaunchInput& in) {
             in.separateInstances = false;
             in.configuration = "100% %NotSet% %%";
             // "%NotSet%" is unset according to isVariable, and "%%" and a lone "%" stay as
             // written, so neither the title nor the folder is refused.
             in.folder = "C:\\50% %OS";
         }),
         std::nullopt},
        {"a percent sign in the title of the loop files, which the master file's lines carry",
         exampleWith([](LaunchInput& in) { in.poolConfiguration = "100%"; }),
         "The pool configuration title \"100%\" holds \"%\", which cmd.exe reads as part of a "
         "variable in the master file's lines that start the loop files, so they would never "
         "start. Change the title and launch again."},
        {"an exclamation mark, which delayed expansion drops", exampleWith([](LaunchInput& in) {
             in.parts.usePool = false;
             in.useToken = true;
             // Loop files named by the token title inherit its "!". The message explains why the
             // master's start lines lose it.
             in.tokenConfiguration = "Go!";
         }),
         "The token configuration title \"Go!\" holds \"!\", which cmd.exe drops from the master "
         "file's lines that start the loop files (the master file turns on delayed expansion), "
         "so they would never start. Change the title and launch again."},
        {"in the program's folder", exampleWith([](LaunchInput& in) { in.folder = "C:\\50%"; }),
         "The program's folder \"C:\\50%\" holds \"%\", which cmd.exe reads as part of a "
         "variable in the master file's lines that start the loop files, so they would never "
         "start. Move the program to another folder and launch again."},
        {"titles and fields the master file's lines do not carry may hold them",
         exampleWith([](LaunchInput& in) {
             // The configuration title here names only the master file, and the params and window
             // title never reach the master's start lines. Their "%" and "!" are therefore
             // allowed.
             in.configuration = "100% Rig!";
             in.parts.params.value = "-t %THREADS% !x!";
             in.parts.windowTitle.value = "100%";
         }),
         std::nullopt},
        {"and in one window no line carries a title", exampleWith([](LaunchInput& in) {
             in.separateInstances = false;
             // In one window the master starts no loop files, so "%" and "!" in the pool title and
             // folder reach no start line.
             in.poolConfiguration = "100%!";
             in.folder = "C:\\50%";
         }),
         std::nullopt},
        {"\"Use All FPGAs\" with no count in one window", exampleWith([](LaunchInput& in) {
             in.separateInstances = false;
             // "Use All FPGAs" counts from 1 up to the count, so a count of 0 would never end the
             // loop and is refused.
             in.count.value = 0;
         }),
         "\"Num FPGAs\" is 0, but \"Use All FPGAs\" starts the instances 1 to \"Num FPGAs\", so "
         "the script would never stop starting miners. Set \"Num FPGAs\" to 1 or more, or choose "
         "\"Use 1 FPGA\", and launch again."},
        {"\"Use 1 FPGA\" with no count starts instance 0 once", exampleWith([](LaunchInput& in) {
             in.separateInstances = false;
             // "Use 1 FPGA" with count 0 starts one miner as instance 0, so it is allowed.
             in.useAllFpgas = false;
             in.count.value = 0;
         }),
         std::nullopt},
        {"\"Load Bitstream?\" without a loader, whose line would begin with a blank",
         exampleWith([](LaunchInput& in) { in.nextJTag.value = ""; }),
         "\"Load Bitstream?\" is ticked, but the field \"NextJTag (optional)\" is empty, so the "
         "master file's line that loads the bitstream would start no loader. Fill in \"NextJTag "
         "(optional)\", or untick \"Load Bitstream?\", and launch again."},
        {"blanks are no bitstream",
         exampleWith([](LaunchInput& in) { in.bitstream.value = " \t "; }),
         "\"Load Bitstream?\" is ticked, but the field \"Bitstream\" is empty, so the loader "
         "would be given no bitstream to load. Fill in \"Bitstream\", or untick \"Load "
         "Bitstream?\", and launch again."},
        {"without \"Load Bitstream?\" neither is written", exampleWith([](LaunchInput& in) {
             // Once loading is off, neither the loader nor the bitstream is written, so leaving
             // both empty is not refused.
             in.loadBitstream.value = false;
             in.nextJTag.value = "";
             in.bitstream.value = "";
         }),
         std::nullopt},
        {"a character the OEM code page lacks, in a field",
         exampleWith([](LaunchInput& in) { in.parts.wallet.value = "-u €wallet"; }),
         "The field \"Wallet\" holds \"€\", which the command scripts cannot hold: cmd.exe reads "
         "them in the OEM code page, which lacks it. Change the field and launch again."},
        {"in the folder, which only the loop files' start lines hold",
         exampleWith([](LaunchInput& in) { in.folder = "C:\\Майнинг"; }),
         "The program's folder \"C:\\Майнинг\" holds \"М\", which the command scripts cannot "
         "hold: cmd.exe reads them in the OEM code page, which lacks it. Move the program to "
         "another folder and launch again."},
        {"in the pool configuration title, held by the master file's start lines",
         exampleWith([](LaunchInput& in) { in.poolConfiguration = "Pool€"; }),
         "The pool configuration title \"Pool€\" holds \"€\", which the command scripts cannot "
         "hold: cmd.exe reads them in the OEM code page, which lacks it. Change the title and "
         "launch again."},
        {"a field the scripts do not hold is not looked at", exampleWith([](LaunchInput& in) {
             in.loadBitstream.value = false;
             // The bitstream is not written when loading is off, and without a pool the wallet is
             // not written either. Their "€" is therefore never checked.
             in.bitstream.value = "C:\\€.bit";
             in.parts.usePool = false;
             in.parts.wallet.value = "€";
         }),
         std::nullopt},
    };
    for (const auto& c : cases) {
        // The scripts passed in are composed from the same input, since launchRefusal judges the
        // input together with what it would write.
        const auto refusal =
            launchRefusal(c.input, composeLaunch(c.input), codePages(), isVariable);
        if (c.message) {
            // value_or("(none)") turns a missing refusal into readable text in the failure report.
            EXPECT_EQ(refusal.value_or("(none)"), *c.message) << c.what;
        } else {
            // gtest evaluates the streamed message only when the expectation fails, so *refusal is
            // read only when a refusal is present.
            EXPECT_FALSE(refusal) << c.what << ": " << *refusal;
        }
    }
}

// A title that no launch on any machine could use is refused where it is saved, in the launch's
// words; what depends on the machine is left to the launch.
TEST(LaunchScripts, TitlesThatCanNeverNameAScriptAreRefusedAtTheirSave) {
    // The kind is the wording that opens the message; the title is checked on its own, with no
    // folder, count or other titles.
    const struct {
        const char* kind;
        std::string title;
        std::optional<std::string> message;
    } cases[] = {
        {"configuration title", "Rig:B",
         "The configuration title \"Rig:B\" holds \":\", which a file name cannot hold, so the "
         "script \"Rig:B - No Pool or Token File.cmd\" cannot be created. Change the title and "
         "save again."},
        {"pool configuration title", "Rig/3",
         "The pool configuration title \"Rig/3\" holds \"/\", which a file name cannot hold, so "
         "the script \"Rig/3-1.cmd\" cannot be created. Change the title and save again."},
        {"token configuration title", "Tok\rA",
         "The token configuration title \"Tok\rA\" holds the control character U+000D, which a "
         "file name cannot hold, so the script \"Tok\rA-1.cmd\" cannot be created. Change the "
         "title and save again."},
        {"configuration title", "AUX.x",
         "The configuration title \"AUX.x\" gives the script the name \"AUX.x - No Pool or "
         "Token File.cmd\", which Windows takes for the device AUX, so the script cannot be "
         "created. Change the title and save again."},
        {"pool configuration title", "com1.eu",
         "The pool configuration title \"com1.eu\" gives the script the name \"com1.eu-1.cmd\", "
         "which Windows takes for the device COM1, so the script cannot be created. Change the "
         "title and save again."},
        // Device names only inside a longer name before the first dot, and what depends on the
        // machine: "%", "!", characters an OEM code page may lack, length.
        {"configuration title", "AUX", std::nullopt},
        {"pool configuration title", "CON", std::nullopt},
        {"token configuration title", "100% Rig! €", std::nullopt},
        {"configuration title", std::string(300, 'R'), std::nullopt},
    };
    for (const auto& c : cases) {
        // The names in these messages use "No Pool or Token File" for the master and "-1.cmd" for
        // the loop files, and they end in "save again" rather than "launch again".
        const auto refusal = titleRefusal(c.kind, c.title);
        if (c.message) {
            EXPECT_EQ(refusal.value_or("(none)"), *c.message) << c.title;
        } else {
            EXPECT_FALSE(refusal) << c.title << ": " << *refusal;
        }
    }
}

}  // namespace
}  // namespace morvane::launch
