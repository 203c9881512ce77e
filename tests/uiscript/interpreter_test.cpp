/*
 * Runs whole scenario scripts against the small test window and checks the Outcome of each run.
 * `run` clears a temporary root and builds a fresh backend over its exe folder: the Win32 one on
 * Windows, the headless one with an extra drives folder elsewhere. It then parses the script and
 * runs it with that root. One test expects every script to pass, and the other expects each to
 * fail at a given line with a given fragment in its reason or details. On Windows a third test
 * checks that every session variable of ScriptedPlatform is set in this process's environment.
 */
#include "tools/uiscript/interpreter.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "../support/scripted_platform.h"
#include "tests/uiscript/small_window.h"

#ifdef _WIN32
#include "tools/uiscript/win32_backend.h"
#else
#include "tools/uiscript/headless_backend.h"
#endif

namespace morvane::uiscript {
namespace {

namespace fs = std::filesystem;

class InterpreterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The root is suffixed with gtest's random seed and lives under gtest's temporary
        // directory.
        root_ =
            fs::path(::testing::TempDir()) /
            ("interpreter_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        // Removes anything left at the root by an earlier run before the test starts.
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    Outcome run(const std::string& script) {
        // Each run starts from an empty root, so scripts run one after another in the same loop
        // never see each other's files.
        fs::remove_all(root_);
        fs::create_directories(root_ / "exe");
#ifdef _WIN32
        Win32Backend backend(root_ / "exe", smallWindow);
#else
        HeadlessBackend backend(root_ / "exe", root_ / "drives", smallWindow);
#endif
        // parseScript throws ParseError on a malformed script, and run does not catch it, so every
        // script given here must parse.
        return runScenario(parseScript(script), backend, root_);
    }

    fs::path root_;
};

TEST_F(InterpreterTest, PassingSessions) {
    // Worked traces from the scripts below. keys ed "ab\x08c" gives "ac" because \x08 acts as a
    // backspace. A "\t" in keys moves focus off ed to boom, so the "c" after it is never typed
    // into ed. keys sb "7" followed by up up gives "9" with a step of 1. Non-digits typed into a
    // spin box are dropped, so "4x2" becomes "42". The locale line makes sb2 show "0,75".
    const char* scripts[] = {
        R"(start
expect text Form1 "Test"
expect menu "&Next"
expect page 0
expect hint ed "Type here"
expect hint boom ""
menu muNext
expect page 1
expect focus memo
expect tabs tc "One" "Two" "Three"
expect tab tc 0
expect disabled tc:1
expect enabled tc:0
tab tc 2
expect tab tc 2
expect focus tc
tab tc 0
expect tab tc 0)",
        // Keys go where the focus is, along the window's Tab order.
        R"(pick cancel
pick cancel
pick cancel
start
expect focus ed
press tab
expect focus boom
press shift+tab shift+tab
expect focus cb
press up
expect selected cb 0
press down down down
expect selected cb 2)",
        R"(start
keys ed "ab\x08c"
expect text ed "ac"
keys ed "ab\tc"
expect text ed "ab"
expect focus boom
press space
expect failure "boom")",
        R"(start
press tab tab tab
expect focus sb
keys sb "7"
press up up
expect text sb "9"
press tab left
expect focus sb2
press backspace tab
expect text sb2 "0.50"
expect focus cb)",
        R"(answer yes
start
type ed "ask"
expect question "Sure?"
expect message information "yes"
expect no-dialog)",
        R"(start
click boom
expect failure "boom"
expect focus boom)",
        R"(start
click boom
expect failure *)",
        R"(start
keys sb "4x2"
expect text sb "42"
type sb "4x2"
expect text sb "42")",
        R"(start
keys sb "5\n7"
expect text sb "57"
keys ed "ab\r\ncd"
expect text ed "abcd")",
        R"(start
menu muNext
keys memo "x\r\ny\n"
type memo "a\nb"
expect memo tc:0 <<END
a
b
END
keys memo "x\r\ny"
expect text memo "x\r\ny")",
        R"(locale "," "."
start
expect text sb2 "0,75"
keys sb2 "0,5"
expect text sb2 "0,50")",
        R"(pick 'x.txt'
start
select cb "a"
expect selected cb 0
expect picker file "Pick a"
expect text ed '{E}\x.txt'
expect focus cb)",
        R"(pick cancel
start
select cb 2
expect selected cb 2
expect items cb "a" "b" "a")",
        R"(pick cancel
start
click folder
expect picker folder "Select a directory" 'C:\')",
        R"(file 'sub\a.ini' utf16le lf <<END
[S]
{E}
END
expect file '{E}\SUB\A.INI' utf16le lf <<END
[S]
{E}
END
expect no-file 'b.ini')",
        R"(file 'C:\UiscriptTest\x.bin' escapes nofinal <<END
\x00\xFF
END
expect file 'c:\uiscripttest\X.bin' escapes nofinal <<END
\x00\xFF
END)",
        R"(start
type ed "save"
expect no-dialog
expect file 'out.txt' nofinal <<END
saved
END)",
        R"(readonly 'OUT.TXT'
start
type ed "save"
expect message error "refused"
expect no-file 'out.txt')",
        R"(start
type ed "open"
expect shell-open 'RUN.cmd')",
        R"(start
menu muNext
expect memo tc:0 <<END
l1

{l3}
END)",
        R"(start
click boom
screenshot "shot")",
    };
    for (const char* script : scripts) {
        const Outcome outcome = run(script);
        // On failure, prints the script with the command line and reason that the Outcome names.
        EXPECT_TRUE(outcome.passed)
            << script << "\n-> line " << outcome.line << ": " << outcome.reason;
    }
}

TEST_F(InterpreterTest, FailuresNameTheLineAndTheReason) {
    // Each case gives the script, the 1-based line of the command that must fail, and a text that
    // must occur in the report.
    const struct {
        const char* script;
        int line;
        const char* reason;  // part of the reason or of a detail
    } cases[] = {
        {"click boom", 1, "not been started"},
        {R"(start
start)",
         2, "already running"},
        {R"(start
click nope)",
         2, "no control nope"},
        {R"(start
click ed)",
         2, "not a button"},
        {R"(start
menu muHidden)",
         2, "muHidden is hidden"},
        {R"(start
type memo "x")",
         2, "which TabControl1 does not show"},
        {R"(start
menu muNext
click chk)",
         3, "is disabled"},
        {R"(start
menu muNext
tab tc 1)",
         3, "refused"},
        {R"(start
tab TabControl1 1)",
         2, "shows no tabs"},
        {R"(start
menu muNext
tab tc 3)",
         3, "has no tab 3"},
        {R"(start
type ed "ask")",
         2, "with no answer queued"},
        {R"(start
select cb 0)",
         2, "with no pick queued"},
        {R"(answer no
start
type ed "ask"
expect message information "no")",
         4, "question \"Sure?\""},
        {R"(start
click boom
expect no-dialog)",
         3, "failure \"boom\""},
        {R"(start
expect message error "x")",
         2, "no dialog"},
        {R"(start
select cb "z")",
         2, "no entry \"z\""},
        {R"(start
expect text Form1 "Other")",
         2, "\"Test\""},
        {R"(start
expect items cb "a")",
         2, "\"a\" \"b\" \"a\""},
        {R"(start
expect enabled tc:1)",
         2, "disabled"},
        {R"(start
expect focus boom)",
         2, "actual: ed"},
        {R"(start
menu muNext
expect hint ed "Type here")",
         3, "cannot rest on it"},
        {R"(file 'a' <<END
x
END
expect file 'a' lf <<END
x
END)",
         4, "line 1"},
        {R"(expect file 'a' <<END
END)",
         1, "does not exist"},
        {R"(file 'a' <<END
END
expect no-file 'A')",
         3, "exists"},
        {R"(file 'a' <<END
Риг
END)",
         1, "ANSI"},
        {R"(start
expect shell-open 'run.cmd')",
         2, "opened nothing"},
        {R"(start
menu muNext
expect memo tc:0 <<END
l1
END)",
         3, "other lines"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.script);
        std::string said = outcome.reason;
        // Reason and details are joined into one text, one "label: value" line per detail, so a
        // fragment such as "actual: ed" can match a detail and not only the reason.
        for (const auto& [label, value] : outcome.details) said += "\n" + label + ": " + value;
        EXPECT_FALSE(outcome.passed) << c.script;
        EXPECT_EQ(outcome.line, c.line) << c.script;
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.script << "\n-> " << said;
    }
}

#ifdef _WIN32
// A scenario's "%NAME%" is refused or started as the real program does it: every name the
// runner's session sets, the program sees set under Wine as well.
TEST(ScriptedPlatform, TheSessionsVariablesAreSetForTheRealProgram) {
    for (const std::string& name : ScriptedPlatform::sessionVariables()) {
        // With a null buffer and zero size, GetEnvironmentVariableW returns the size the value
        // needs, so a non-zero result means the name is set.
        SetLastError(ERROR_SUCCESS);
        const std::wstring wide(name.begin(), name.end());
        const DWORD length = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
        EXPECT_NE(length, 0u) << name << " is not set for the program under Wine";
    }
}
#endif

}  // namespace
}  // namespace morvane::uiscript
