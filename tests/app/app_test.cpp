/*
 * Tests of the main window, driven through a scripted platform over the store fixture. A test
 * calls start() only after it has prepared the settings file and any file failures, because the
 * fixture's constructor does not start the form. The test then works the form through clicks,
 * commits or direct calls. It checks the controls, the settings text from ini(), and the dialogs
 * the platform recorded. dialogs() consumes what it reports, so each call lists only the dialogs
 * opened since the previous call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/scripted_platform.h"
#include "../support/store_fixture.h"
#include "../support/user_actions.h"
#include "app/unit1.h"
#include "toolkit/dispatch.h"

namespace morvane::testing {
namespace {

class Window : public StoreTest {
  protected:
    Window() : platform(files, codePages, "C:\\Launcher\\morvane.exe") {}
    // Assigning to form destroys any form started earlier, so one test can start the window once
    // per case.
    TForm1& start() {
        form = startForm1(platform);
        return *form;
    }
    // The dialogs opened since the last look, in order, as a scenario's checks name them.
    std::vector<std::string> dialogs() {
        std::vector<std::string> opened;
        // Each dialog is consumed once described, so a later call lists only dialogs opened after
        // this one.
        for (const uiscript::Dialog& dialog : platform.unconsumedDialogs()) {
            opened.push_back(dialog.describe());
            platform.consumeDialog();
        }
        return opened;
    }
    uiscript::ScriptedPlatform platform;
    std::unique_ptr<TForm1> form;
};

TEST_F(Window, StartUpListsTheConfigurationTitles) {
    struct Case {
        std::string file;
        std::vector<std::string> titles;
    };
    // Titles come in file order, not ID order, as the third case shows: the section name matches
    // in any case, a value keeps everything after its first '=', and empty and repeated titles
    // stay. A file without the titles section lists nothing.
    const Case cases[] = {
        {"", {}},
        {"[Configuration Titles]\r\nID1=Rig1\r\nID2=Rig2\r\n", {"Rig1", "Rig2"}},
        {"[configuration titles]\r\nID2=B\r\nID1=A=B\r\nID3=\r\nID4=B\r\n", {"B", "A=B", "", "B"}},
        {"[Rig1]\r\nMiner=/*m*/\r\n", {}},
    };
    for (const Case& c : cases) {
        // Removed so that no case sees the file of the case before; the empty case runs with no
        // file at all.
        std::filesystem::remove(iniPath());
        if (!c.file.empty()) putIni(c.file);
        TForm1& f = start();
        EXPECT_EQ(f.cbBitstreams->items(), c.titles);
        // The editing list always begins with "Add New" ahead of the same titles.
        std::vector<std::string> withAddNew = {"Add New"};
        withAddNew.insert(withAddNew.end(), c.titles.begin(), c.titles.end());
        EXPECT_EQ(f.cbAddConfigChoseConfig->items(), withAddNew);
        EXPECT_EQ(f.cbBitstreams->itemIndex(), -1);
        EXPECT_EQ(f.cbAddConfigChoseConfig->itemIndex(), -1);
    }
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(Window, StartUpState) {
    putIni("[Configuration Titles]\r\nID1=Rig1\r\n");
    // The file exists and has a title, so the empty list afterwards comes from the failed read,
    // not from a missing file.
    files.error = FileError::AccessDenied;
    files.failWhen = every("read");  // reads as no file, and says nothing
    TForm1& f = start();
    EXPECT_TRUE(f.cbBitstreams->items().empty());
    EXPECT_EQ(f.TabControl1->tabIndex(), 0);
    EXPECT_TRUE(f.TabControl1->enabled());
    for (int page = 0; page < 6; ++page) EXPECT_TRUE(f.TabControl1->page(page)->enabled());
    EXPECT_EQ(f.sbLoopOffset->text(), "0");
    EXPECT_EQ(f.caption(), "Morvane/Launcher - v1.3");
    EXPECT_EQ(Form1, &f);
    EXPECT_FALSE(bUpdating);
    EXPECT_EQ(sCurrentConfig, "");
    EXPECT_EQ(sLaunchFileName, "");
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(Window, MenuSwitchesPagesAndNothingElse) {
    TForm1& f = start();
    // Typed first, so the check at the end shows that switching pages leaves fields as they were.
    f.edMinerRun->setText("typed");
    std::vector<std::string> bar;
    for (const auto& item : f.MainMenu1->children()) {
        if (item->visible()) bar.push_back(item->caption());
    }
    EXPECT_EQ(bar, (std::vector<std::string>{"Load/Run Bitstream", "Add/Edit Bitstream Config",
                                             "About Morvane"}));
    // Each item paired with the page index it selects; the last one returns to page 0.
    const std::pair<ui::MenuItem*, int> items[] = {
        {f.MenuItem1, 5}, {f.muAddBitstream, 1}, {f.muAddPool, 2}, {f.muLoadBitsream, 0}};
    for (const auto& [item, page] : items) {
        item->userClick();
        EXPECT_EQ(f.TabControl1->tabIndex(), page) << item->name();
    }
    EXPECT_EQ(f.edMinerRun->text(), "typed");
}

TEST_F(Window, MessagesOfEveryKindReturnTrue) {
    TForm1& f = start();
    // Kinds 1 to 4 open error, information, warning and confirm dialogs in that order, and each
    // call returns true.
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_TRUE(f.MyErrorMessage(kind, "text " + std::to_string(kind)));
    EXPECT_EQ(dialogs(), (std::vector<std::string>{
                             "message error \"text 1\"", "message information \"text 2\"",
                             "message warning \"text 3\"", "message confirm \"text 4\""}));
}

TEST_F(Window, PickersFillTheirFieldUnlessCancelled) {
    TForm1& f = start();
    struct Case {
        ui::Button* button;
        const char* dialog;
        ui::Edit* field;
    };
    const Case cases[] = {
        {f.Button1, "picker file \"Locate Bitstream\"", f.ebBitstream},
        {f.Button2, "picker file \"Locate Mining software\"", f.ebMiner},
        {f.Button3, "picker file \"Locate NextJTag\"", f.ebNextJtTag},
        {f.btnFindTokenFile, "picker file \"Locate Token File\"", f.edTokenFileLocationSave},
        {f.Button6, R"(picker folder "Select a directory" "C:\\")", f.edTokenChallengeFolderSave},
    };
    for (const Case& c : cases) {
        c.field->setText("typed by hand");
        // Picks are answered in queue order: the first click is cancelled and leaves the
        // hand-typed text, and the second fills the field. That makes two identical dialogs per
        // case.
        platform.queuePick(std::nullopt);
        platform.queuePick("C:\\Chosen\\" + c.button->name());
        c.button->userClick();
        EXPECT_EQ(c.field->text(), "typed by hand");
        c.button->userClick();
        EXPECT_EQ(c.field->text(), "C:\\Chosen\\" + c.button->name());
        EXPECT_EQ(dialogs(), (std::vector<std::string>{c.dialog, c.dialog}));
    }
}

TEST_F(Window, WrappedValuesGoThroughTheStore) {
    TForm1& f = start();
    EXPECT_TRUE(f.MyWriteIniString("Rig1", "Miner Params", " -i 20 "));
    EXPECT_EQ(f.MyReadIniString("Rig1", "Miner Params", ""), " -i 20 ");
    EXPECT_EQ(f.MyReadIniString("Rig1", "Voltage", ".70"), ".70");
    EXPECT_EQ(ini(), "[Rig1]\r\nMiner Params=/* -i 20 */\r\n");
}

TEST_F(Window, AnUncaughtErrorEndsTheActionAndIsShown) {
    TForm1& f = start();
    // From here on, every replacement of the settings file fails, and the onChange handler writes
    // on each change.
    files.error = FileError::AccessDenied;
    files.failWhen = every("replace");
    f.ebMiner->onChange = [&] { f.MyWriteIniString("Rig1", "Miner", f.ebMiner->text()); };
    // dispatch runs the block as one user action. The failed write ends it after the first
    // setText, so the text already set stays and the second assignment never runs. The error is
    // shown once as a failure naming the settings file.
    ui::dispatch(platform, [&] {
        f.ebMiner->setText("C:\\miner.exe");
        f.ebBitstream->setText("not reached");
    });
    EXPECT_EQ(f.ebMiner->text(), "C:\\miner.exe");
    EXPECT_EQ(f.ebBitstream->text(), "");
    EXPECT_EQ(dialogs(), std::vector<std::string>{
                             R"(failure "Unable to write to C:\\Launcher\\Morvane.ini")"});
}

// An error a handler did not expect ends its action with the default error dialog: its own text
// where it has one, else a general one; the program goes on, and the handler runs again on the
// next action.
TEST_F(Window, AnUnexpectedErrorOfAHandlerIsShownAndTheProgramGoesOn) {
    TForm1& f = start();
    struct Case {
        std::function<void()> fail;
        const char* shown;
    };
    // A std::exception shows its own what() text; a thrown int has none, so the general text is
    // shown.
    const Case cases[] = {
        {[] { throw std::logic_error("vector::at"); }, "failure \"vector::at\""},
        {[] { throw 42; }, "failure \"An unexpected error occurred.\""},
    };
    for (const Case& c : cases) {
        int runs = 0;
        // The handler fails on every run; two commits prove it runs again after a failure.
        f.ebMiner->onChange = [&] {
            ++runs;
            c.fail();
        };
        commit(platform, f.ebMiner, "C:\\one.exe");
        commit(platform, f.ebMiner, "C:\\two.exe");
        EXPECT_EQ(runs, 2) << c.shown;
        EXPECT_EQ(f.ebMiner->text(), "C:\\two.exe");
        EXPECT_EQ(dialogs(), (std::vector<std::string>{c.shown, c.shown}));
        // Menu clicks still switch pages afterwards, bUpdating is false, and no further dialog
        // appears, so the failed actions left nothing blocking later ones.
        click(platform, f.muAddPool);
        EXPECT_EQ(f.TabControl1->tabIndex(), 2);
        click(platform, f.muLoadBitsream);
        EXPECT_EQ(f.TabControl1->tabIndex(), 0);
        EXPECT_FALSE(bUpdating);
        EXPECT_TRUE(dialogs().empty()) << c.shown;
    }
}

}  // namespace
}  // namespace morvane::testing
