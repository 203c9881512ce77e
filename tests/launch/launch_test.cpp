// "Launch Miner" and "Launch Master File" through the window's model: the files on disk, the
// output page's tabs and memos, and the state a failure leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/golden.h"
#include "../support/scripted_platform.h"
#include "../support/store_fixture.h"
#include "../support/user_actions.h"
#include "app/unit1.h"
#include "toolkit/dispatch.h"
#include "toolkit/family.h"
#include "worked_example.h"

namespace morvane::testing {
namespace {

using Lines = std::vector<std::string>;

// The worked example's records, and a token configuration run with four instances.
const std::string kSettings =
    "[Configuration Titles]\r\nID1=Rig A\r\nID2=Rig T\r\n" + kWorkedExampleRecords +
    "[Rig T]\r\nMiner=/*C:\\Mining\\tokenminer.exe*/\r\nNumber BCUs=/*4*/\r\n"
    "Has Pool=/*0*/\r\nHas Token=/*1*/\r\n"
    "[Rig T Tokens]\r\nID1=TokA\r\n"
    "[Rig TTokA]\r\nConfig Title=TokA\r\nToken File Location=/*C:\\Tok\\miner.conf*/\r\n"
    "TokenHost=/*new-host*/\r\nTokenHostSearch=/*Host=*/\r\n";

// Counts the changes each control reports to the view.
class ChangeCounter : public ui::ViewObserver {
  public:
    std::map<std::string, int> changes;
    void controlChanged(ui::Control& control) override { ++changes[control.name()]; }
    void controlRemoved(ui::Control&) override {}
    void controlAdded(ui::Control&) override {}
};

// Each test starts from kSettings on disk and a window started on a scripted platform whose
// executable path lies in C:\Launcher, the folder where these tests look for the scripts and the
// settings file.
class Launch : public StoreTest {
  protected:
    // platform is declared before form, so it is built first and destroyed last. The settings must
    // be on disk before startForm1, which reads them as the window starts.
    Launch() : platform(files, codePages, "C:\\Launcher\\morvane.exe") {
        putIni(kSettings);
        form = startForm1(platform);
    }

    // Puts the window in the worked example's state: configuration "Rig A", its pool "MyPool", and
    // the bitstream check box clicked.
    void workedExample() {
        choose(platform, form->cbBitstreams, "Rig A");
        choose(platform, form->cbChoosePoolConfig, "MyPool");
        click(platform, form->chkbxLoadBitstream);
    }

    // Reads the whole file as raw bytes. A file that does not exist gives an empty string, which
    // the tests compare with "" to check that nothing was written.
    std::string file(const std::string& path) const {
        std::ifstream in(sandbox.hostPath(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Gives the output page's tab captions in tab order, so a test can check which tabs a launch
    // built.
    Lines captions() const {
        Lines result;
        for (int i = 0; i < form->TabControl2->count(); ++i) {
            result.push_back(form->TabControl2->page(i)->caption());
        }
        return result;
    }
    // The memo on a run-time tab: its name and its lines.
    std::pair<std::string, Lines> memoOn(int tab) const {
        // Only a tab whose single child is a Memo counts. Any other tab yields "(no memo)" with no
        // lines, so the pair comparison fails and shows why.
        const auto& children = form->TabControl2->page(tab)->children();
        const ui::Memo* memo = children.size() == 1 ? ui::as<ui::Memo>(*children[0]) : nullptr;
        if (!memo) return {"(no memo)", {}};
        EXPECT_TRUE(memo->fillParent);
        return {memo->name(), memo->lines()};
    }
    // Describes the dialogs the platform recorded that no scripted answer consumed. An empty
    // result means the step raised no dialog.
    std::vector<std::string> dialogs() const {
        std::vector<std::string> result;
        for (const auto& dialog : platform.unconsumedDialogs()) result.push_back(dialog.describe());
        return result;
    }

    uiscript::ScriptedPlatform platform;
    std::unique_ptr<TForm1> form;
};

// Splits file bytes at each CR LF into lines, the form the memos hold them in, so a memo can be
// compared with a golden file.
Lines linesOf(const std::string& bytes) {
    Lines lines;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST_F(Launch, WorkedExampleWritesTheScriptsAndShowsEachOnItsTab) {
    workedExample();
    // The observer is attached only around the Button4 click, so the counts cover the launch alone
    // and not the set-up before it.
    ChangeCounter counter;
    form->setObserver(&counter);
    click(platform, form->Button4);
    form->setObserver(nullptr);

    EXPECT_EQ(dialogs(), std::vector<std::string>{});
    // The master script is named "<configuration> - <pool>.cmd" and written beside the executable.
    const std::string master = "C:\\Launcher\\Rig A - MyPool.cmd";
    EXPECT_GOLDEN(file(master), "separate/Rig A - MyPool.cmd");
    // The suffixes 11 and 12 match Rigname Offset 10 in the worked example's record, plus
    // instances 1 and 2 of Number BCUs 2.
    EXPECT_GOLDEN(file("C:\\Launcher\\MyPool-11.cmd"), "separate/MyPool-11.cmd");
    EXPECT_GOLDEN(file("C:\\Launcher\\MyPool-12.cmd"), "separate/MyPool-12.cmd");
    // sLaunchFileName is the file that "Launch Master File" opens. It is checked again after
    // Button5 below.
    EXPECT_EQ(sLaunchFileName, master);
    // The master file's tab comes first, then one tab for each loop file in instance order.
    EXPECT_EQ(captions(), (Lines{"Master File", "MyPool-11.cmd", "MyPool-12.cmd"}));
    EXPECT_EQ(form->Memo1->lines(), linesOf(golden("separate/Rig A - MyPool.cmd")));
    // Each run-time memo is named "Mymemo" plus the index of its tab, so MyPool-11.cmd on tab 1
    // has Mymemo1.
    EXPECT_EQ(memoOn(1),
              std::make_pair(std::string("Mymemo1"), linesOf(golden("separate/MyPool-11.cmd"))));
    EXPECT_EQ(memoOn(2),
              std::make_pair(std::string("Mymemo2"), linesOf(golden("separate/MyPool-12.cmd"))));
    // A successful launch switches TabControl1 to page 4, the output page.
    EXPECT_EQ(form->TabControl1->tabIndex(), 4);
    // Each script reaches its memo, and so the native control, as one change.
    EXPECT_EQ(counter.changes["Memo1"], 1);
    EXPECT_EQ(counter.changes["Mymemo1"], 1);
    EXPECT_EQ(counter.changes["Mymemo2"], 1);

    click(platform, form->Button5);
    // value_or makes a click that opened nothing fail with "(nothing)" instead of an empty
    // optional.
    EXPECT_EQ(platform.lastShellOpen().value_or("(nothing)"), master);
}

// A loop file that cannot be written stops the launch before anything is written: the last
// launch's scripts, its output page and its master file to open stay as they were.
TEST_F(Launch, ALoopFileThatCannotBeWrittenChangesNothing) {
    workedExample();
    click(platform, form->Button4);
    // Going back to page 0 and changing the rig name means a second launch would write different
    // scripts. Unchanged goldens below therefore prove that nothing was rewritten.
    form->TabControl1->setTabIndex(0);
    commit(platform, form->edRigNameRun, "Other");
    // Only the second loop file is blocked, so the failure comes after other files could already
    // have been written.
    platform.addReadOnly("C:\\Launcher\\MyPool-12.cmd");
    click(platform, form->Button4);

    EXPECT_EQ(dialogs(), std::vector<std::string>{
                             R"(failure "Cannot write the script \"C:\\Launcher\\MyPool-12.cmd\": )"
                             R"(it is read-only. The launch changed nothing.")"});
    // The master and MyPool-11 still match the first launch's goldens, although they come earlier
    // in the write order than the blocked file.
    EXPECT_GOLDEN(file("C:\\Launcher\\Rig A - MyPool.cmd"), "separate/Rig A - MyPool.cmd");
    EXPECT_GOLDEN(file("C:\\Launcher\\MyPool-11.cmd"), "separate/MyPool-11.cmd");
    EXPECT_GOLDEN(file("C:\\Launcher\\MyPool-12.cmd"), "separate/MyPool-12.cmd");
    EXPECT_EQ(captions(), (Lines{"Master File", "MyPool-11.cmd", "MyPool-12.cmd"}));
    EXPECT_EQ(memoOn(1),
              std::make_pair(std::string("Mymemo1"), linesOf(golden("separate/MyPool-11.cmd"))));
    EXPECT_EQ(form->Memo1->lines(), linesOf(golden("separate/Rig A - MyPool.cmd")));
    EXPECT_EQ(sLaunchFileName, "C:\\Launcher\\Rig A - MyPool.cmd");
    // The failed launch leaves the window on page 0, where it was, instead of switching to the
    // output page.
    EXPECT_EQ(form->TabControl1->tabIndex(), 0);
    // Listing the folder shows the failed launch left no extra file, such as a partial or
    // temporary script, beside the four expected ones.
    std::vector<std::string> entries;
    for (const auto& entry :
         std::filesystem::directory_iterator(sandbox.hostPath("C:\\Launcher"))) {
        entries.push_back(entry.path().filename().string());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries,
              (Lines{"Morvane.ini", "MyPool-11.cmd", "MyPool-12.cmd", "Rig A - MyPool.cmd"}));
}

// A refused launch writes nothing and leaves the last launch's master file to "Launch Master
// File".
TEST_F(Launch, ARefusalLeavesEverythingAsItWas) {
    workedExample();
    click(platform, form->Button4);
    form->TabControl1->setTabIndex(0);
    // The text committed here is what leads to the refusal below, which names the field "Window
    // Title".
    commit(platform, form->edRigNameRun, "FPGA€");
    ui::dispatch(platform, [&] { form->SpinBox1->setValue(3); });
    click(platform, form->Button4);

    // A refusal is shown as an error message, not as a failure dialog as a write error is.
    EXPECT_EQ(
        dialogs(),
        std::vector<std::string>{
            R"(message error "The field \"Window Title\" holds \"€\", which the command scripts )"
            R"(cannot hold: cmd.exe reads them in the OEM code page, which lacks it. Change the )"
            R"(field and launch again.")"});
    EXPECT_EQ(sLaunchFileName, "C:\\Launcher\\Rig A - MyPool.cmd");
    EXPECT_GOLDEN(file("C:\\Launcher\\Rig A - MyPool.cmd"), "separate/Rig A - MyPool.cmd");
    // file() returns "" for a missing file, so this checks that MyPool-13.cmd was never created.
    EXPECT_EQ(file("C:\\Launcher\\MyPool-13.cmd"), "");
    EXPECT_EQ(captions(), (Lines{"Master File", "MyPool-11.cmd", "MyPool-12.cmd"}));
    EXPECT_EQ(form->TabControl1->tabIndex(), 0);
}

// The token file's memo is named by its tab's index; a second launch removes the earlier tabs.
TEST_F(Launch, TokenFileTabFollowsTheLoopFilesAndGoesWithTheNextLaunch) {
    std::filesystem::create_directories(sandbox.hostPath("C:\\Tok"));
    // The old token file ends its line with a bare LF. The rewrite writes it back with CR LF
    // between lines and none at the end, hence "Host=new-host" with no line end.
    std::ofstream(sandbox.hostPath("C:\\Tok\\miner.conf"), std::ios::binary) << "Host=old\n";
    choose(platform, form->cbBitstreams, "Rig T");
    choose(platform, form->cbChooseTokenConfig, "TokA");
    // Rig T has no pool, one token configuration and Number BCUs 4. That gives four loop tabs
    // TokA-1 to TokA-4 and then the token file's tab at index 5.
    click(platform, form->Button4);
    EXPECT_EQ(dialogs(), std::vector<std::string>{});
    EXPECT_EQ(captions(), (Lines{"Master File", "TokA-1.cmd", "TokA-2.cmd", "TokA-3.cmd",
                                 "TokA-4.cmd", "Token File"}));
    // The token memo shows the rewritten file's lines, and is named after its tab index, 5.
    EXPECT_EQ(memoOn(5), std::make_pair(std::string("Mymemo5"), Lines{"Host=new-host"}));
    EXPECT_EQ(file("C:\\Tok\\miner.conf"), "Host=new-host");

    // With no instances, the second launch builds only the master tab and the token tab. The token
    // memo therefore moves to index 1 and becomes Mymemo1.
    form->SpinBox1->setValue(0);
    click(platform, form->Button4);
    EXPECT_EQ(captions(), (Lines{"Master File", "Token File"}));
    EXPECT_EQ(memoOn(1), std::make_pair(std::string("Mymemo1"), Lines{"Host=new-host"}));
    // A later launch removes the earlier tabs but leaves the earlier loop files on disk.
    EXPECT_EQ(file("C:\\Launcher\\TokA-4.cmd").empty(), false);  // earlier files stay
}

// A token file that cannot be read or rewritten stops the launch before any script is written.
TEST_F(Launch, ATokenFileThatCannotBeRewrittenStopsTheLaunchFirst) {
    choose(platform, form->cbBitstreams, "Rig T");
    choose(platform, form->cbChooseTokenConfig, "TokA");
    // No token file was created in the sandbox, so C:\Tok\miner.conf is missing when the launch
    // tries to read it.
    click(platform, form->Button4);
    EXPECT_EQ(dialogs(), std::vector<std::string>{
                             R"(failure "Cannot open the token file \"C:\\Tok\\miner.conf\": )"
                             R"(there is no such file.")"});
    // Neither the master script nor the first loop script exists, so the token file is read before
    // any script is written.
    EXPECT_EQ(file("C:\\Launcher\\Rig T - No Pool or Token File.cmd"), "");
    EXPECT_EQ(file("C:\\Launcher\\TokA-1.cmd"), "");
    EXPECT_EQ(captions(), Lines{"Master File"});
    // No launch has succeeded in this test, so there is no master file to open.
    EXPECT_EQ(sLaunchFileName, "");
    EXPECT_EQ(form->TabControl1->tabIndex(), 0);
}

// A tab shows a file name as it is: an "&" in it is no shortcut key.
TEST_F(Launch, LoopTabsShowTheFileNamesAsTheyAre) {
    // Replaces the settings with a rig whose pool title contains "&". The form is started again so
    // that it reads them.
    putIni(
        "[Configuration Titles]\r\nID1=Rig\r\n[Rig]\r\nNumber BCUs=/*1*/\r\nHas Pool=/*1*/\r\n"
        "[Rig Pools]\r\nID1=A&B\r\n");
    form = startForm1(platform);
    choose(platform, form->cbBitstreams, "Rig");
    choose(platform, form->cbChoosePoolConfig, "A&B");
    click(platform, form->Button4);
    EXPECT_EQ(dialogs(), std::vector<std::string>{});
    // The caption doubles the "&" so the tab shows it literally, while the file on disk keeps the
    // single "&".
    EXPECT_EQ(captions(), (Lines{"Master File", "A&&B-1.cmd"}));
    EXPECT_NE(file("C:\\Launcher\\A&B-1.cmd"), "");
}

}  // namespace
}  // namespace morvane::testing
