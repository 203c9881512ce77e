// The editor pages' saves as event logs: every dialog, every change the settings file receives,
// and every list, field, caption and page change, in the order they happen. Then a refused
// write at each step of each save.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "../support/event_log.h"
#include "../support/scripted_platform.h"
#include "../support/store_fixture.h"
#include "../support/user_actions.h"
#include "app/records.h"
#include "app/unit1.h"
#include "toolkit/family.h"

namespace morvane::testing {
namespace {

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

const char* const kSettingsPath = "C:\\Launcher\\Morvane.ini";

// The scenario's files, noting in the log each change of the settings file as the lines it
// added or changed ("ini: ID1=Rig1"). They keep the file's content after every change, and
// refuse every change from the `refuseFrom`-th attempt on, as a disk that has filled up would.
class ChangeLoggingFiles : public uiscript::ScriptedFiles {
  public:
    using ScriptedFiles::ScriptedFiles;
    Log* log = nullptr;
    std::optional<int> refuseFrom;
    std::vector<std::string> contents;  // after each change that landed
    int attempts = 0;

    FileError replaceFile(const std::string& from, const std::string& to) override {
        if (to != kSettingsPath) return ScriptedFiles::replaceFile(from, to);
        FileError result = FileError::AccessDenied;
        change([&] {
            result = ScriptedFiles::replaceFile(from, to);
            return result == FileError::None;
        });
        return result;
    }

  private:
    template <typename Operation>
    bool change(Operation operation) {
        ++attempts;
        if (refuseFrom && attempts >= *refuseFrom) return false;
        std::string before;
        readFile(kSettingsPath, before);
        if (!operation()) return false;
        std::string after;
        readFile(kSettingsPath, after);
        contents.push_back(after);
        if (!log) return true;
        // The lines between the unchanged beginning and the unchanged end.
        const auto old = linesOf(before);
        const auto now = linesOf(after);
        size_t first = 0;
        while (first < old.size() && first < now.size() && old[first] == now[first]) ++first;
        size_t last = now.size();
        for (size_t kept = old.size();
             last > first && kept > first && old[kept - 1] == now[last - 1]; --kept) {
            --last;
        }
        std::string changed;
        for (size_t i = first; i < last; ++i) changed += (changed.empty() ? "" : " | ") + now[i];
        log->push_back("ini: " + (changed.empty() ? std::string("unchanged") : changed));
        return true;
    }
};

// Holds the logging files ahead of the platform that plays on them (base-from-member).
struct LoggedFiles {
    ChangeLoggingFiles files;
};

// The scenario platform on those files, noting in the log each dialog as a check would name it
// (with the state of bUpdating while it is open).
class LoggingPlatform : private LoggedFiles, public uiscript::ScriptedPlatform {
  public:
    LoggingPlatform(FileSystem& files, const CodePages& codePages, const std::string& executable)
        : LoggedFiles{ChangeLoggingFiles(files, executable)},
          ScriptedPlatform(LoggedFiles::files, codePages, executable) {}

    ChangeLoggingFiles& settingsFile() { return LoggedFiles::files; }

    void logInto(Log* into) {
        log_ = into;
        LoggedFiles::files.log = into;
    }

    void showMessage(ui::MessageKind kind, const std::string& text) override {
        note({uiscript::Dialog::Type::Message, kind, text, {}});
        ScriptedPlatform::showMessage(kind, text);
    }
    int askYesNo(const std::string& text) override {
        note({uiscript::Dialog::Type::Question, {}, text, {}});
        return ScriptedPlatform::askYesNo(text);
    }
    void showFailure(const std::string& text) override {
        note({uiscript::Dialog::Type::Failure, {}, text, {}});
        ScriptedPlatform::showFailure(text);
    }

  private:
    void note(const uiscript::Dialog& dialog) {
        if (log_) log_->push_back(dialog.describe() + (bUpdating ? " (bUpdating)" : ""));
    }

    Log* log_ = nullptr;
};

// Notes, into `entries`, what the view would be told about the watched controls: list
// entries, fields, check marks, captions and the page shown; and each list's change handler
// with its selection.
class EditorPagesLog : public EventLog {
  public:
    EditorPagesLog(TForm1& form, Log& entries, std::set<std::string> watched)
        : EventLog(std::move(watched), &entries) {
        for (ui::ComboBox* box :
             {form.cbAddConfigChoseConfig, form.cbBitstreams, form.cbAddPoolChosePool,
              form.cbChoosePoolConfig, form.cbSelectTokenSave, form.cbChooseTokenConfig}) {
            logChanges(*box);
        }
        observe(form, {ui::Kind::ComboBox, ui::Kind::Edit, ui::Kind::SpinBox, ui::Kind::CheckBox,
                       ui::Kind::RadioButton, ui::Kind::Label, ui::Kind::PageControl});
    }
};

// Rig1 has two pool configurations, Rig2 one token configuration. Rig1's record was last saved
// as token-based with other values, so every key a save writes changes a line.
const char* const kSettings =
    "[Configuration Titles]\r\nID1=Rig1\r\nID2=Rig2\r\n"
    "[Rig1]\r\nMiner=/*old.exe*/\r\nHas Pool=/*0*/\r\nHas Token=/*1*/\r\n"
    "[Rig1 Pools]\r\nID1=PoolA\r\nID2=PoolB\r\n"
    "[Rig1PoolA]\r\nConfig Title=PoolA\r\nPool URL=/*ua*/\r\nPool Port=/*:1*/\r\n"
    "Pool Wallet=/*wa*/\r\nPool Rig Name=/*.ra*/\r\n"
    "[Rig2]\r\nMiner=/*m2.exe*/\r\nHas Pool=/*0*/\r\nHas Token=/*1*/\r\n"
    "[Rig2 Tokens]\r\nID1=TokA\r\n"
    "[Rig2TokA]\r\nConfig Title=TokA\r\nTokenHost=/*old*/\r\n";

const Log kFilledRecord = {
    "ini: Bitstream=/*b.bit*/",
    "ini: Miner=/*m.exe*/",
    "ini: Miner Params Location=/*After Miner*/",
    "ini: Miner Params=/*-p*/",
    "ini: NextJTag Location=/*j.exe*/",
    "ini: Set Voltage=/*No*/",
    "ini: Voltage=/*0.70*/",
    "ini: Number BCUs=/*0*/",
    "ini: FPGA Name Prefix=/*R*/",
    "ini: Miner Launch Delay=/*0*/",
    "ini: Rigname Offset=/*0*/",
};

// `parts` one after the other.
Log joined(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class EditorPages : public StoreTest {
  protected:
    EditorPages() { restart(); }

    // A fresh program on the sample settings file.
    void restart() {
        form.reset();
        putIni(kSettings);
        platform = std::make_unique<LoggingPlatform>(files, codePages, "C:\\Launcher\\morvane.exe");
        form = startForm1(*platform);
    }

    // From here on, dialogs and settings file changes go into `log` too.
    void logDialogsAndWrites() { platform->logInto(&log); }

    // The configuration page filled in to pass every check, pool-based, over a record loaded with
    // the page's defaults; kFilledRecord is what its save then writes from "Bitstream" to
    // "Rigname Offset".
    void fillConfigurationPage(const std::string& title) {
        TForm1& f = *form;
        commit(*platform, f.ebConfigTitle, title);
        commit(*platform, f.ebBitstream, "b.bit");
        commit(*platform, f.ebMiner, "m.exe");
        commit(*platform, f.ebNextJtTag, "j.exe");
        commit(*platform, f.ebMinerParams, "-p");
        commit(*platform, f.ebFpgaNames, "R");
        click(*platform, f.rbConfSaveAfterMiner);
        click(*platform, f.rbHasPool);
    }

    Log log;
    std::unique_ptr<LoggingPlatform> platform;
    std::unique_ptr<TForm1> form;
};

// The record goes in before the lists; the refill, which empties the pool page's and the run
// page's chosen entries, runs after the current configuration is the saved title (rig1 names
// Rig1's sections: section names ignore letter case) and after "Has Pool"; then the message
// and the page.
TEST_F(EditorPages, ConfigurationSaveWritesThenListsThenRefillsThenReportsAndLeadsOn) {
    TForm1& f = *form;
    // The pool page as Rig2's save left it, with an entry chosen and a title typed.
    sCurrentConfig = "Rig2";
    f.AddNewPoolTitles(nullptr);
    choose(*platform, f.cbAddPoolChosePool, "Add New");
    commit(*platform, f.ebPoolTitleSave, "typed");
    choose(*platform, f.cbBitstreams, "Rig1");
    choose(*platform, f.cbChoosePoolConfig, "PoolA");
    choose(*platform, f.cbAddConfigChoseConfig, "Rig2");
    fillConfigurationPage("rig1");
    f.TabControl1->setTabIndex(1);
    // Watched but never changed: the run page's token list and its pool count.
    EditorPagesLog events(f, log,
                          {"cbAddConfigChoseConfig", "cbBitstreams", "cbAddPoolChosePool",
                           "cbChoosePoolConfig", "cbChooseTokenConfig", "ebPoolTitleSave",
                           "edPoolURLRun", "lbPoolConfTitle", "Label21", "TabControl1"});
    logDialogsAndWrites();
    click(*platform, f.Button8);
    EXPECT_EQ(log, joined({{"ini: ID3=rig1"},
                           kFilledRecord,
                           {
                               "cbAddConfigChoseConfig=[Add New,Rig1,Rig2,rig1]",
                               "cbBitstreams=[Rig1,Rig2,rig1]",
                               "ini: Has Pool=/*1*/",
                               "ini: Has Token=/*0*/",
                               "cbAddPoolChosePool=[]",
                               "cbAddPoolChosePool.change(-1)",
                               "ebPoolTitleSave=",
                               "cbChoosePoolConfig=[]",
                               "cbChoosePoolConfig.change(-1)",
                               "edPoolURLRun=",
                               "cbAddPoolChosePool=[PoolA]",
                               "cbChoosePoolConfig=[PoolA]",
                               "cbAddPoolChosePool=[PoolA,PoolB]",
                               "cbChoosePoolConfig=[PoolA,PoolB]",
                               "cbAddPoolChosePool=[Add New,PoolA,PoolB]",
                               "lbPoolConfTitle=Select Existing Pool Config - 2 configs found",
                               R"(message information "Config Saved")",
                               "TabControl1=page 2",
                           }}));
    EXPECT_EQ(sCurrentConfig, "rig1");
    EXPECT_EQ(f.cbBitstreams->itemIndex(), 0);
}

// A replacement is listed once; bUpdating is set from the answer to the list step only.
TEST_F(EditorPages, ConfigurationSaveReplacingKeepsTheEntryAndTheLists) {
    TForm1& f = *form;
    choose(*platform, f.cbAddConfigChoseConfig, "Rig2");
    fillConfigurationPage("Rig2");
    click(*platform, f.rbHasToken);
    f.TabControl1->setTabIndex(1);
    // Watched but never changed: the configuration lists and the run page's token count.
    EditorPagesLog events(f, log,
                          {"cbAddConfigChoseConfig", "cbBitstreams", "cbSelectTokenSave",
                           "cbChooseTokenConfig", "Label31", "Label45", "TabControl1"});
    logDialogsAndWrites();
    platform->queueAnswer(true);
    click(*platform, f.Button8);
    EXPECT_EQ(log, joined({{
                               R"(question "Update existing Config?")",
                               "ini: unchanged",  // ID2=Rig2 where it stood
                           },
                           kFilledRecord,
                           {
                               "ini: unchanged",  // "Has Pool" 0
                               "ini: unchanged",  // "Has Token" 1
                               "cbSelectTokenSave=[TokA]",
                               "cbChooseTokenConfig=[TokA]",
                               "cbSelectTokenSave=[Add New,TokA]",
                               "Label31=Select Existing Token Config - 1 configs found",
                               R"(message information "Config Saved")",
                               "TabControl1=page 3",
                           }}));
    EXPECT_FALSE(bUpdating);
}

// The pool page reports before it lists the new title and counts it.
TEST_F(EditorPages, PoolSaveReportsBeforeTheListStep) {
    TForm1& f = *form;
    sCurrentConfig = "Rig1";
    f.AddNewPoolTitles(nullptr);
    choose(*platform, f.cbBitstreams, "Rig1");
    commit(*platform, f.ebPoolTitleSave, "PoolC");
    commit(*platform, f.ebPoolURLSave, "uc");
    commit(*platform, f.ebPoolPortSave, " 3");
    commit(*platform, f.ebPoolWalletSave, "wc");
    f.TabControl1->setTabIndex(2);
    EditorPagesLog events(
        f, log, {"cbAddPoolChosePool", "cbChoosePoolConfig", "lbPoolConfTitle", "TabControl1"});
    logDialogsAndWrites();
    click(*platform, f.btnSavePoolData);
    EXPECT_EQ(log, (Log{
                       "ini: ID3=PoolC",
                       "ini: [Rig1PoolC] | Config Title=PoolC",
                       "ini: Pool URL=/*uc*/",
                       "ini: Pool Port=/* 3*/",
                       "ini: Pool Wallet=/*wc*/",
                       "ini: Pool Rig Name=/**/",
                       R"(message information "Config Saved")",
                       "cbAddPoolChosePool=[Add New,PoolA,PoolB,PoolC]",
                       "lbPoolConfTitle=Select Existing Pool Config - 3 configs found",
                       "TabControl1=page 0",
                   }));
    EXPECT_EQ(linesOf(ini()).back(), "Pool Rig Name=/**/");

    // Replacing: the question first, the message while the replacement is under way, no list
    // change, and the caption counts each title once.
    choose(*platform, f.cbAddPoolChosePool, "PoolA");
    commit(*platform, f.ebPoolWalletSave, "new");
    f.TabControl1->setTabIndex(2);
    log.clear();
    platform->queueAnswer(true);
    click(*platform, f.btnSavePoolData);
    EXPECT_EQ(log, (Log{
                       R"(question "Update existing Pool config?")",
                       "ini: unchanged",
                       "ini: unchanged",
                       "ini: unchanged",
                       "ini: unchanged",
                       "ini: Pool Wallet=/*new*/",
                       "ini: unchanged",
                       R"(message information "Config Saved" (bUpdating))",
                       "TabControl1=page 0",
                   }));
    EXPECT_FALSE(bUpdating);
    EXPECT_EQ(f.lbPoolConfTitle->caption(), "Select Existing Pool Config - 3 configs found");
}

// The token page lists and counts the new title before it reports.
TEST_F(EditorPages, TokenSaveListsBeforeItReports) {
    TForm1& f = *form;
    sCurrentConfig = "Rig2";
    f.AddTokenConfigs(nullptr);
    choose(*platform, f.cbBitstreams, "Rig2");
    commit(*platform, f.edTokenTitleSave, "TokB");
    f.TabControl1->setTabIndex(3);
    EditorPagesLog events(f, log,
                          {"cbSelectTokenSave", "cbChooseTokenConfig", "Label31", "TabControl1"});
    logDialogsAndWrites();
    click(*platform, f.Button7);
    Log expected = {"ini: ID2=TokB", "ini: [Rig2TokB] | Config Title=TokB"};
    for (const char* line : {"Token File Location=/**/",
                             "TokenHost=/**/",
                             "TokenHostSearch=/*Host=*/",
                             "TokenRPCPort=/**/",
                             "TokenRPCPortSearch=/*RPCPort=*/",
                             "TokenWallet=/**/",
                             "TokenWalletSearch=/*MinerAcct=*/",
                             "TokenContract=/**/",
                             "TokenContractSearch=/*TokenContract=*/",
                             "TokenSoloKey=/**/",
                             "TokenSoloKeySearch=/*Acctpk=*/",
                             "TokenGasPrice=/*5*/",
                             "TokenGasPriceSearch=/*GasPrice=*/",
                             "TokenGasPriceBidding=/*0*/",
                             "TokenGasPriceBiddingSearch=/*GasPriceBidding=*/",
                             "TokenMaxGasPrice=/*5*/",
                             "TokenMaxGasPriceSearch=/*MaxGasPrice=*/",
                             "TokenBidTop=/*0*/",
                             "TokenBidTopSearch=/*BidTop=*/",
                             "TokenChallangeFolder=/**/",
                             "TokenChallangeFolderSearch=/*ChallengeFolder=*/"}) {
        expected.push_back(std::string("ini: ") + line);
    }
    expected.insert(expected.end(), {
                                        "cbSelectTokenSave=[Add New,TokA,TokB]",
                                        "Label31=Select Existing Token Config - 2 configs found",
                                        R"(message information "Config Saved")",
                                        "TabControl1=page 0",
                                    });
    EXPECT_EQ(log, expected);
    // The run page's token list is the configuration's business.
    EXPECT_EQ(f.cbChooseTokenConfig->items(), (std::vector<std::string>{"TokA"}));

    choose(*platform, f.cbSelectTokenSave, "TokB");
    f.TabControl1->setTabIndex(3);
    log.clear();
    platform->queueAnswer(true);
    click(*platform, f.Button7);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), R"(question "Update existing Token file?")");
    // Cleared at the list step, before the message.
    EXPECT_EQ(log[log.size() - 2], R"(message information "Config Saved")");
    EXPECT_EQ(f.cbSelectTokenSave->items(), (std::vector<std::string>{"Add New", "TokA", "TokB"}));
}

// A refused write ends each save at that write: what went before stays in the file, no
// "Config Saved", the page stays, and bUpdating is clear again, so the list and loading
// handlers still work. The configuration save's lists and current configuration change only
// once its record is written.
TEST_F(EditorPages, ARefusedWriteEndsEachSaveAtThatWrite) {
    struct Save {
        const char* name;
        int writes;  // what a save that completes writes
        std::function<void()> prepare;
        ui::Button* (*button)(TForm1&);
        int page;
        bool newConfiguration = false;
    };
    const std::vector<Save> saves = {
        {"configuration, replacing", 14,
         [this] {
             choose(*platform, form->cbAddConfigChoseConfig, "Rig1");
             fillConfigurationPage("Rig1");
             platform->queueAnswer(true);
         },
         [](TForm1& f) { return f.Button8; }, 1},
        {"configuration, new", 14, [this] { fillConfigurationPage("Rig3"); },
         [](TForm1& f) { return f.Button8; }, 1, true},
        {"pool, replacing", 6,
         [this] {
             sCurrentConfig = "Rig1";
             form->AddNewPoolTitles(nullptr);
             choose(*platform, form->cbAddPoolChosePool, "PoolB");
             commit(*platform, form->ebPoolTitleSave, "PoolB");
             commit(*platform, form->ebPoolURLSave, "ub");
             commit(*platform, form->ebPoolPortSave, ":2");
             commit(*platform, form->ebPoolWalletSave, "wb");
             commit(*platform, form->ebPoolRignameSave, ".rb");
             platform->queueAnswer(true);
         },
         [](TForm1& f) { return f.btnSavePoolData; }, 2},
        {"token, replacing", 23,
         [this] {
             sCurrentConfig = "Rig2";
             form->AddTokenConfigs(nullptr);
             choose(*platform, form->cbSelectTokenSave, "TokA");
             commit(*platform, form->edTokenHostSave, "new");
             platform->queueAnswer(true);
         },
         [](TForm1& f) { return f.Button7; }, 3},
    };
    for (const Save& save : saves) {
        // What the settings file holds after each write of a save that completes.
        restart();
        save.prepare();
        click(*platform, save.button(*form));
        ASSERT_EQ(platform->settingsFile().contents.size(), static_cast<size_t>(save.writes))
            << save.name;
        const std::vector<std::string> after = platform->settingsFile().contents;

        for (int refused = 1; refused <= save.writes; ++refused) {
            SCOPED_TRACE(std::string(save.name) + ", write " + std::to_string(refused));
            restart();
            save.prepare();
            TForm1& f = *form;
            form->TabControl1->setTabIndex(save.page);
            const auto configurations = f.cbBitstreams->items();
            const auto pools = f.cbAddPoolChosePool->items();
            const auto tokens = f.cbSelectTokenSave->items();
            const std::string current = sCurrentConfig;
            platform->settingsFile().refuseFrom = platform->settingsFile().attempts + refused;
            logDialogsAndWrites();
            click(*platform, save.button(f));

            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.back(), R"(failure "Unable to write to C:\\Launcher\\Morvane.ini")");
            for (const std::string& entry : log)
                EXPECT_EQ(entry.find("Config Saved"), std::string::npos);
            log.clear();
            EXPECT_EQ(ini(), refused == 1 ? std::string(kSettings) : after[refused - 2]);
            EXPECT_EQ(f.TabControl1->tabIndex(), save.page);
            EXPECT_FALSE(bUpdating);
            EXPECT_EQ(f.cbAddPoolChosePool->items(), pools);
            EXPECT_EQ(f.cbSelectTokenSave->items(), tokens);
            // Only "Has Pool" and "Has Token" come after the configuration save's list step.
            const bool listed = save.page == 1 && refused > 12;
            EXPECT_EQ(f.cbBitstreams->items().size(),
                      configurations.size() + (listed && save.newConfiguration ? 1 : 0));
            EXPECT_EQ(sCurrentConfig, listed ? f.ebConfigTitle->text() : current);

            // The handlers that bUpdating switches off still run.
            choose(*platform, f.cbBitstreams, "Rig1");
            EXPECT_EQ(f.cbChoosePoolConfig->items(), (std::vector<std::string>{"PoolA", "PoolB"}));
        }
    }
}

// Reached only by the user's choice; without one there is nothing to load.
TEST_F(EditorPages, LoadStrem2EditWithoutAChoiceDoesNothing) {
    TForm1& f = *form;
    sCurrentConfig = "Rig1";
    commit(*platform, f.ebConfigTitle, "typed");
    f.LoadStrem2Edit(nullptr);
    EXPECT_EQ(sCurrentConfig, "Rig1");
    EXPECT_EQ(f.ebConfigTitle->text(), "typed");
}

// Every field of an editor page, and every run page field that shows a stored value, is a row
// of its record's table: a field added to a page without its row would be neither saved nor
// loaded.
TEST_F(EditorPages, EveryFieldOfARecordIsARowOfItsTable) {
    TForm1& f = *form;
    using Controls = std::multiset<const ui::Control*>;
    const auto fieldsOn = [](ui::Control& panel, const std::set<const ui::Control*>& besides) {
        Controls found;
        const std::function<void(ui::Control&)> walk = [&](ui::Control& control) {
            const bool field = ui::textField(control) || ui::as<ui::Checkable>(control);
            if (field && !besides.contains(&control)) found.insert(&control);
            for (const auto& child : control.children()) walk(*child);
        };
        walk(panel);
        return found;
    };
    const auto rowsOf = [&f](std::initializer_list<records::Table> tables, records::Reader reader) {
        Controls controls;
        for (const records::Table& table : tables) {
            for (const records::Field& field : table) {
                if (ui::Control* control = records::controlOf(field, reader, f)) {
                    controls.insert(control);
                }
            }
        }
        return controls;
    };
    const records::Table configuration = records::configurationRecord();
    const records::Table pool = records::poolRecord();
    const records::Table token = records::tokenRecord();
    // The title names the section; a radio button's partner stores nothing of its own.
    EXPECT_EQ(rowsOf({configuration}, records::Reader::Editor),
              fieldsOn(*f.Panel1, {f.ebConfigTitle, f.rbConfSaveAtTheEnd}));
    EXPECT_EQ(rowsOf({pool}, records::Reader::Editor), fieldsOn(*f.Panel4, {}));
    EXPECT_EQ(rowsOf({token}, records::Reader::Editor), fieldsOn(*f.Panel9, {}));
    // No record fills the launch's own settings or the preview; the tabs that "Has Pool" and
    // "Has Token" pick are not fields.
    Controls run = rowsOf({configuration, pool, token}, records::Reader::Run);
    run.erase(f.TabItem7);
    run.erase(f.TabItem8);
    EXPECT_EQ(run, fieldsOn(*f.Panel2, {f.RadioButton2, f.chkbxLoadBitstream, f.rbUseAllFpgas,
                                        f.rbUseOneFpga, f.chkbSeperateFilesRun, f.Memo3}));
}

// A row takes exactly the controls its way of showing works with: anything else does not compile.
template <typename Way, typename Control>
constexpr bool kTakes =
    std::is_constructible_v<Way, records::Member<Control>, records::Member<Control>>;
static_assert(kTakes<records::YesNo, ui::CheckBox> && !kTakes<records::YesNo, ui::Edit>);
static_assert(kTakes<records::OnOff, ui::CheckBox> && !kTakes<records::OnOff, ui::RadioButton>);
static_assert(kTakes<records::Text, ui::Edit> && !kTakes<records::Text, ui::SpinBox>);
static_assert(kTakes<records::Number, ui::SpinBox> && !kTakes<records::Number, ui::Edit>);
static_assert(kTakes<records::ParamsPlace, ui::RadioButton> &&
              !kTakes<records::ParamsPlace, ui::CheckBox>);
static_assert(
    !std::is_constructible_v<records::Pick, records::Member<ui::CheckBox>,
                             records::Member<ui::TabControl>, records::Member<ui::TabPage>>);

// A table whose rows share a key, or whose row names a key the table has no row of, does not
// compile: records.h asserts both of each record's table.
constexpr records::Field kOwnKeys[] = {
    {.key = "A", .shown = records::Text{&TForm1::ebPoolURLSave}},
    {.key = "B", .shown = records::Text{&TForm1::ebPoolPortSave}, .readAfter = "A"},
    {.key = "C", .shown = records::Text{&TForm1::ebPoolWalletSave}, .searchedBy = "B"},
};
constexpr records::Field kSharedKey[] = {
    {.key = "A", .shown = records::Text{&TForm1::ebPoolURLSave}},
    {.key = "A", .shown = records::Text{&TForm1::ebPoolPortSave}},
};
constexpr records::Field kUnknownKey[] = {
    {.key = "A", .shown = records::Text{&TForm1::ebPoolURLSave}},
    {.key = "B", .shown = records::Text{&TForm1::ebPoolPortSave}, .searchedBy = "a"},
};
static_assert(records::keysAreOwn(kOwnKeys) && records::namesItsKeys(kOwnKeys));
static_assert(!records::keysAreOwn(kSharedKey) && records::namesItsKeys(kSharedKey));
static_assert(records::keysAreOwn(kUnknownKey) && !records::namesItsKeys(kUnknownKey));
static_assert(&records::rowOf(kOwnKeys, "B") == &kOwnKeys[1]);

// The window description finds a control's row, and the reader that shows it there, by the
// member it is kept in; the control is labelled as that reader labels the row.
static_assert(records::rowControl(&TForm1::edMinerRun, "edMinerRun").label() == "Miner");
static_assert(records::rowControl(&TForm1::ebMiner, "ebMiner").label() == "Miner Location");
static_assert(records::rowControl(&TForm1::TabItem8, "TabItem8").label() == "Using Token");
static_assert(records::rowControl(&TForm1::rbHasToken, "rbHasToken").label() == "Has Token Config");

// A row read after another follows it at once, in both readers; a reader that does not show a
// row leaves it out.
TEST(ReadOrder, ARowReadAfterAnotherFollowsIt) {
    using records::Field;
    using records::Text;
    const Field table[] = {
        {.key = "A", .shown = Text{&TForm1::ebPoolTitleSave}},
        {.key = "B",
         .shown = Text{&TForm1::ebPoolURLSave, &TForm1::edPoolURLRun},
         .readAfter = "D"},
        {.key = "C",
         .shown = Text{&TForm1::ebPoolPortSave, &TForm1::edPoolPortRun},
         .readAfter = "B"},
        {.key = "D", .shown = Text{&TForm1::ebPoolWalletSave, &TForm1::edPoolWalletRun}},
        {.key = "E", .shown = Text{&TForm1::ebPoolRignameSave, &TForm1::edPoolRigNameRun}},
    };
    const auto keys = [&](records::Reader reader) {
        std::string order;
        for (const Field* field : records::readOrder(table, reader)) order += field->key;
        return order;
    };
    EXPECT_EQ(keys(records::Reader::Editor), "ADBCE");
    EXPECT_EQ(keys(records::Reader::Run), "DBCE");
}

// A row that would never be read is the table's fault, asserted where the table is walked.
TEST(ReadOrderDeathTest, ARowWithoutAPlaceIsAsserted) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#else
    using records::Field;
    using records::Text;
    const Field namesNoKey[] = {
        {.key = "A", .shown = Text{&TForm1::ebPoolURLSave}},
        {.key = "B", .shown = Text{&TForm1::ebPoolPortSave}, .readAfter = "Pool Port"},
    };
    EXPECT_DEATH(records::readOrder(namesNoKey, records::Reader::Editor), "names no key");
    const Field eachOther[] = {
        {.key = "A", .shown = Text{&TForm1::ebPoolURLSave}},
        {.key = "B", .shown = Text{&TForm1::ebPoolPortSave}, .readAfter = "C"},
        {.key = "C", .shown = Text{&TForm1::ebPoolWalletSave}, .readAfter = "B"},
    };
    EXPECT_DEATH(records::readOrder(eachOther, records::Reader::Run), "name each other");
    // Two rows of one key: the second is read after the row read after the first.
    const Field round[] = {
        {.key = "A", .shown = Text{&TForm1::ebPoolURLSave}},
        {.key = "B", .shown = Text{&TForm1::ebPoolPortSave}, .readAfter = "A"},
        {.key = "A", .shown = Text{&TForm1::ebPoolWalletSave}, .readAfter = "B"},
    };
    EXPECT_DEATH(records::readOrder(round, records::Reader::Editor), "goes round");
#endif
}

}  // namespace
}  // namespace morvane::testing
