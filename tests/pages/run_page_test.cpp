// The run page's handlers as event-log tests: every list change with its selection, every
// committed edit, the spin boxes, check boxes, tabs and labels they set, and each rebuild of
// the preview, in the order they happen.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/event_log.h"
#include "../support/scripted_platform.h"
#include "../support/store_fixture.h"
#include "../support/user_actions.h"
#include "app/unit1.h"
#include "toolkit/family.h"

namespace morvane::testing {
namespace {

// What happens on the run page: the changes of its lists and the commits of its edits, and
// what the view is told of its memo, spin boxes, check marks, tabs and labels.
class RunPageLog : public EventLog {
  public:
    // Tests build the log after their setup choices, so only what follows is recorded. A non-empty
    // set of control names limits the entries to those controls, as the tests that pass one
    // expect. With the default empty set, entries from every observed control appear.
    explicit RunPageLog(TForm1& form, std::set<std::string> watched = {})
        : EventLog(std::move(watched)) {
        // These are the page's three lists: configurations, pool configurations and token
        // configurations. Each reports "name.change(index)", and a list that is emptied reports an
        // index of -1.
        for (ui::ComboBox* box :
             {form.cbBitstreams, form.cbChoosePoolConfig, form.cbChooseTokenConfig}) {
            logChanges(*box);
        }
        // Every edit under Panel2 reports "name.commit(text)". The bound-field test walks the same
        // panel to find its edits.
        logEditChanges(*form.Panel2, "commit");
        // These kinds report their new state, for example "SpinBox1=4", "TabItem8=disabled",
        // "Label21=caption" or "Memo3: text". A value that does not change produces no entry.
        observe(form, {ui::Kind::Memo, ui::Kind::SpinBox, ui::Kind::CheckBox, ui::Kind::RadioButton,
                       ui::Kind::TabPage, ui::Kind::TabControl, ui::Kind::Label});
    }
};

// Rig1 runs with pool configurations, Rig2 with token configurations; "Rig1 Copy" holds Rig1's
// values without any pool configuration. [PoolA] and [TokA] are what a reader would find
// without a configuration title in front.
const char* const kSettings =
    "[Configuration Titles]\r\nID1=Rig1\r\nID2=Rig2\r\nID3=Rig1 Copy\r\n"
    "[Rig1]\r\nBitstream=/*b1.bit*/\r\nMiner=/*m1.exe*/\r\nMiner Params Location=/*After "
    "Miner*/\r\n"
    "Miner Params=/*-i 20*/\r\nNextJTag Location=/*j.exe*/\r\nSet Voltage=/*Yes*/\r\n"
    "Voltage=/*0.75*/\r\nNumber BCUs=/*4*/\r\nFPGA Name Prefix=/*R1*/\r\n"
    "Miner Launch Delay=/*1*/\r\nRigname Offset=/*0*/\r\nHas Pool=/*1*/\r\nHas Token=/*0*/\r\n"
    "[Rig1 Pools]\r\nID1=PoolA\r\nID2=PoolB\r\nID3=PoolC\r\n"
    "[Rig1PoolA]\r\nConfig Title=PoolA\r\nPool URL=/*ua*/\r\nPool Port=/*:1*/\r\n"
    "Pool Wallet=/**/\r\nPool Rig Name=/**/\r\n"
    "[Rig1PoolB]\r\nConfig Title=PoolB\r\nPool URL=/*ub*/\r\nPool Port=/*:2*/\r\n"
    "Pool Wallet=/*wb*/\r\nPool Rig Name=/*.rb*/\r\n"
    "[Rig1 Copy]\r\nBitstream=/*b1.bit*/\r\nMiner=/*m1.exe*/\r\n"
    "Miner Params Location=/*After Miner*/\r\nMiner Params=/*-i 20*/\r\n"
    "NextJTag Location=/*j.exe*/\r\nSet Voltage=/*Yes*/\r\nVoltage=/*0.75*/\r\n"
    "Number BCUs=/*4*/\r\nFPGA Name Prefix=/*R1*/\r\nMiner Launch Delay=/*1*/\r\n"
    "Rigname Offset=/*0*/\r\nHas Pool=/*1*/\r\nHas Token=/*0*/\r\n"
    "[Rig2]\r\nBitstream=/*b2.bit*/\r\nMiner=/*m2.exe*/\r\nMiner Params Location=/*At End*/\r\n"
    "Miner Params=/**/\r\nNextJTag Location=/*j2.exe*/\r\nSet Voltage=/*No*/\r\n"
    "Voltage=/*0.80*/\r\nNumber BCUs=/*2*/\r\nFPGA Name Prefix=/*R2*/\r\n"
    "Miner Launch Delay=/*0*/\r\nRigname Offset=/*4*/\r\nHas Pool=/*0*/\r\nHas Token=/*1*/\r\n"
    "[Rig2 Tokens]\r\nID1=TokA\r\nID2=TokB\r\nID3=TokC\r\nID4=TokD\r\nID5=TokE\r\n"
    "[Rig2TokA]\r\nConfig Title=TokA\r\nToken File Location=/*C:\\tok\\miner.conf*/\r\n"
    "TokenHost=/*nodehost*/\r\nTokenHostSearch=/*Host=*/\r\nTokenRPCPort=/*8545*/\r\n"
    "TokenWallet=/*mywallet*/\r\nTokenContract=/*mycontract*/\r\nTokenSoloKey=/**/\r\n"
    "TokenGasPrice=/*5*/\r\nTokenGasPriceBidding=/*yes*/\r\nTokenMaxGasPrice=/*7*/\r\n"
    "TokenBidTop=/*3*/\r\nTokenChallangeFolder=/*C:\\ch*/\r\n"
    "[Rig2TokB]\r\nTokenGasPriceBidding=/*0*/\r\n"
    "[Rig2TokC]\r\nTokenGasPriceBidding=/*1*/\r\n"
    "[Rig2TokD]\r\nTokenHost=/*d*/\r\n"
    "[Rig2TokE]\r\nTokenGasPriceBidding=/**/\r\n"
    "[PoolA]\r\nPool URL=/*wrong*/\r\n"
    "[TokA]\r\nTokenHost=/*wrong*/\r\n";

// These are the label captions up to the " - " that the count follows. Before any configuration is
// chosen, the label shows only the text in front of the dash.
const std::string kPoolCount = "Label21=Choose a Pool Configuration (optional) - ";
const std::string kTokenCount = "Label45=Select Existing Token Config (optional) - ";

// Each test starts with kSettings in the store and Form1 started on a scripted platform.
class RunPage : public StoreTest {
  protected:
    // The platform works on the fixture's own file and code page stores.
    RunPage() : platform(files, codePages, "C:\\Launcher\\morvane.exe") {
        // The settings are written before startForm1, so anything the form reads while starting
        // already finds them.
        putIni(kSettings);
        form = startForm1(platform);
    }
    // At teardown, every scripted dialog must have been consumed; any left over fails the test.
    ~RunPage() override { EXPECT_TRUE(platform.unconsumedDialogs().empty()); }

    // The platform is declared before form, so form is destroyed first and never outlives the
    // platform it was started on.
    uiscript::ScriptedPlatform platform;
    std::unique_ptr<TForm1> form;
};

// The voltage (0.75), the delay (1) and the offset (0) are read too, but already show their value,
// so nothing changes and nothing is reported.
TEST_F(RunPage, ChoosingAConfigurationFillsThePageInReadOrder) {
    TForm1& f = *form;
    // There is no filter, so every observed control appears in the entries below.
    RunPageLog log(f);
    choose(platform, f.cbBitstreams, "Rig1");
    // The miner params commit gives no preview line; the "-i 20" shows only at the rebuild after
    // edJTagRun. Likewise, "R1" enters the title only at the last rebuild, because edRigNameRun
    // does not rebuild the preview. The pool count is 3 because "[Rig1 Pools]" lists three IDs,
    // although only PoolA and PoolB have records.
    EXPECT_EQ(log.take(), (Log{
                              "cbBitstreams.change(0)",
                              "edBitstreamRun.commit(b1.bit)",
                              R"(Memo3: START "%i%" CMD /C "  ")",
                              "edMinerRun.commit(m1.exe)",
                              R"(Memo3: START "%i%" CMD /C "m1.exe  ")",
                              "edMinerParamsRun.commit(-i 20)",
                              "edJTagRun.commit(j.exe)",
                              R"(Memo3: START "%i%" CMD /C "m1.exe -i 20 ")",
                              "chkbSetVoltageRun=checked",
                              "SpinBox1=4",
                              "edRigNameRun.commit(R1)",
                              "TabItem8=disabled",
                              kPoolCount + "3 configs found",
                              kTokenCount + "0 configs found",
                              R"(Memo3: START "R1%i%" CMD /C "m1.exe -i 20 ")",
                          }));
    // The list holds the titles from "[Rig1 Pools]", including PoolC, which has no record.
    EXPECT_EQ(f.cbChoosePoolConfig->items(), (std::vector<std::string>{"PoolA", "PoolB", "PoolC"}));
    // The list is filled, but nothing in it is chosen yet.
    EXPECT_EQ(f.cbChoosePoolConfig->itemIndex(), -1);
    // Rig1 has no "[Rig1 Tokens]" section, so the token list stays empty.
    EXPECT_TRUE(f.cbChooseTokenConfig->items().empty());
}

// The pool records belong to the configuration chosen here, not to the one the configuration
// page works on.
TEST_F(RunPage, ChoosingAPoolConfigurationFillsItsTabThenRebuildsThePreview) {
    TForm1& f = *form;
    choose(platform, f.cbBitstreams, "Rig1");
    // The current configuration now points elsewhere. The entries below still come from
    // "[Rig1PoolB]", showing that the choice made on this page decides which record is read.
    sCurrentConfig = "Rig2";
    RunPageLog log(f);
    choose(platform, f.cbChoosePoolConfig, "PoolB");
    // The pool part of the preview is URL+port, a space, then wallet+rig name. After ".rb" it
    // reads "ub:2 .rb%i%"; after "wb" it reads "ub:2 wb.rb%i%". URL and port do not rebuild the
    // preview; they appear with the rig name's rebuild. The last line is the handler's own
    // rebuild.
    EXPECT_EQ(log.take(), (Log{
                              "cbChoosePoolConfig.change(1)",
                              "edPoolURLRun.commit(ub)",
                              "edPoolPortRun.commit(:2)",
                              "edPoolRigNameRun.commit(.rb)",
                              R"(Memo3: START "R1%i%" CMD /C "m1.exe -i 20 ub:2 .rb%i%")",
                              "edPoolWalletRun.commit(wb)",
                              R"(Memo3: START "R1%i%" CMD /C "m1.exe -i 20 ub:2 wb.rb%i%")",
                              R"(Memo3: START "R1%i%" CMD /C "m1.exe -i 20 ub:2 wb.rb%i%")",
                          }));
    // An empty stored rig name still commits and rebuilds. At that moment the wallet still shows
    // PoolB's "wb", giving "ua:1 wb%i%" until the wallet is emptied too.
    choose(platform, f.cbChoosePoolConfig, "PoolA");  // stored empty rig name and wallet
    EXPECT_EQ(log.take(), (Log{
                              "cbChoosePoolConfig.change(0)",
                              "edPoolURLRun.commit(ua)",
                              "edPoolPortRun.commit(:1)",
                              "edPoolRigNameRun.commit()",
                              R"(Memo3: START "R1%i%" CMD /C "m1.exe -i 20 ua:1 wb%i%")",
                              "edPoolWalletRun.commit()",
                              R"(Memo3: START "R1%i%" CMD /C "m1.exe -i 20 ua:1 %i%")",
                              R"(Memo3: START "R1%i%" CMD /C "m1.exe -i 20 ua:1 %i%")",
                          }));
    choose(platform, f.cbChoosePoolConfig, "PoolC");  // listed, but without a record
    // Only URL and port report a change, because rig name and wallet are already empty from PoolA.
    // The single preview line, with two spaces where URL and port were, is the handler's own
    // rebuild.
    EXPECT_EQ(log.take(), (Log{
                              "cbChoosePoolConfig.change(2)",
                              "edPoolURLRun.commit()",
                              "edPoolPortRun.commit()",
                              R"(Memo3: START "R1%i%" CMD /C "m1.exe -i 20  %i%")",
                          }));
}

// The record is read while the pool configuration is still chosen, so the preview keeps the
// pool form until the refill of the lists clears it.
TEST_F(RunPage, ChoosingAnotherConfigurationClearsTheChosenPoolConfiguration) {
    TForm1& f = *form;
    choose(platform, f.cbBitstreams, "Rig1");
    choose(platform, f.cbChoosePoolConfig, "PoolB");
    RunPageLog log(f);
    // The fields load one by one while PoolB is still chosen, so "ub:2 wb.rb%i%" and the "R1"
    // title stay in the preview. "At End" flips the radio buttons and moves the pool part before
    // the (now empty) params. Emptying the pool list then clears the fields, and the rig name and
    // wallet commits drop the pool part.
    choose(platform, f.cbBitstreams, "Rig2");
    EXPECT_EQ(log.take(), (Log{
                              "cbBitstreams.change(1)",
                              "edBitstreamRun.commit(b2.bit)",
                              R"(Memo3: START "R1%i%" CMD /C "m1.exe -i 20 ub:2 wb.rb%i%")",
                              "edMinerRun.commit(m2.exe)",
                              R"(Memo3: START "R1%i%" CMD /C "m2.exe -i 20 ub:2 wb.rb%i%")",
                              "rbParamsAfterMinerRun=unchecked",
                              "RadioButton2=checked",
                              "edMinerParamsRun.commit()",
                              "edJTagRun.commit(j2.exe)",
                              R"(Memo3: START "R1%i%" CMD /C "m2.exe ub:2 wb.rb%i% ")",
                              "chkbSetVoltageRun=unchecked",
                              "sbSetVoltageValueRun=0.80",
                              "SpinBox1=2",
                              "edRigNameRun.commit(R2)",
                              "sbMinerLaunchDelayRun=0",
                              "sbLoopOffset=4",
                              "TabItem7=disabled",
                              "TabItem8=enabled",
                              "tcPoolOrToken=1",
                              "cbChoosePoolConfig.change(-1)",
                              "edPoolURLRun.commit()",
                              "edPoolPortRun.commit()",
                              "edPoolRigNameRun.commit()",
                              R"(Memo3: START "R2%i%" CMD /C "m2.exe  ")",
                              "edPoolWalletRun.commit()",
                              R"(Memo3: START "R2%i%" CMD /C "m2.exe  ")",
                              kPoolCount + "0 configs found",
                              kTokenCount + "5 configs found",
                              R"(Memo3: START "R2%i%" CMD /C "m2.exe  ")",
                          }));
    // The refill leaves the pool list empty, with nothing chosen.
    EXPECT_EQ(f.cbChoosePoolConfig->itemIndex(), -1);
    // The token list now holds the five titles from "[Rig2 Tokens]".
    EXPECT_EQ(f.cbChooseTokenConfig->items(),
              (std::vector<std::string>{"TokA", "TokB", "TokC", "TokD", "TokE"}));
}

// With nothing chosen the pool handler only empties the fields; the preview follows only
// through the fields bound to it, so here (rig name and wallet already empty) it is rebuilt
// once, by the configuration's own load after the counts.
TEST_F(RunPage, ClearingThePoolListDoesNotRebuildThePreviewItself) {
    TForm1& f = *form;
    choose(platform, f.cbBitstreams, "Rig1");
    choose(platform, f.cbChoosePoolConfig, "PoolA");
    // The filter leaves out the configuration's own fields. Only the lists, the pool edits, the
    // preview and the two labels remain.
    RunPageLog log(
        f, {"cbBitstreams", "cbChoosePoolConfig", "cbChooseTokenConfig", "edPoolURLRun",
            "edPoolPortRun", "edPoolRigNameRun", "edPoolWalletRun", "Memo3", "Label21", "Label45"});
    // "Rig1 Copy" holds Rig1's values, so none of its fields change. It has no pool section, so
    // the count drops to 0. Rig name and wallet are already empty from PoolA, so they neither
    // commit nor rebuild. Label45 is not reported because it already shows 0.
    choose(platform, f.cbBitstreams, "Rig1 Copy");
    EXPECT_EQ(log.take(), (Log{
                              "cbBitstreams.change(2)",
                              "cbChoosePoolConfig.change(-1)",
                              "edPoolURLRun.commit()",
                              "edPoolPortRun.commit()",
                              kPoolCount + "0 configs found",
                              R"(Memo3: START "R1%i%" CMD /C "m1.exe -i 20 ")",
                          }));
}

TEST_F(RunPage, ChoosingATokenConfigurationFillsItsTabAndClearingEmptiesIt) {
    TForm1& f = *form;
    choose(platform, f.cbBitstreams, "Rig2");
    // The reads below still use "[Rig2TokA]"; the current configuration does not steer them.
    sCurrentConfig = "Rig1";
    RunPageLog log(
        f, {"cbBitstreams", "cbChooseTokenConfig", "edTokenFileLocationRun", "edTokenHostRun",
            "edTokenRPCPortRun", "edTokenWalletRun", "edTokenContractRun", "edTokenSosKeyRun",
            "sbTokenGasPriceRun", "sbTokenMaxGasPriceRun", "cbTokenGasBiddingRun",
            "sbTokenBidTopRun", "edChallengeFolderRun", "Memo3"});
    choose(platform, f.cbChooseTokenConfig, "TokA");
    // TokenSoloKey is stored empty and edTokenSosKeyRun already shows nothing, so it has no entry.
    // No preview line appears, because token fields do not rebuild the preview.
    EXPECT_EQ(log.take(), (Log{
                              "cbChooseTokenConfig.change(0)",
                              R"(edTokenFileLocationRun.commit(C:\tok\miner.conf))",
                              "edTokenHostRun.commit(nodehost)",
                              "edTokenRPCPortRun.commit(8545)",
                              "edTokenWalletRun.commit(mywallet)",
                              "edTokenContractRun.commit(mycontract)",
                              "sbTokenGasPriceRun=5",
                              "sbTokenMaxGasPriceRun=7",
                              "cbTokenGasBiddingRun=checked",
                              "sbTokenBidTopRun=3",
                              R"(edChallengeFolderRun.commit(C:\ch))",
                          }));
    // A key is typed here so that the clearing below has a value to empty and report.
    commit(platform, f.edTokenSosKeyRun, "typed");
    log.take();
    // Rig1 has no token section, so the token list empties and its handler clears every field. The
    // spin boxes return to 1, 1 and 0.
    choose(platform, f.cbBitstreams, "Rig1");
    const Log entries = log.take();
    const Log expected = {
        "cbBitstreams.change(0)",
        "cbChooseTokenConfig.change(-1)",
        "edTokenFileLocationRun.commit()",
        "edTokenHostRun.commit()",
        "edTokenRPCPortRun.commit()",
        "edTokenWalletRun.commit()",
        "edTokenContractRun.commit()",
        "edTokenSosKeyRun.commit()",
        "sbTokenGasPriceRun=1",
        "sbTokenMaxGasPriceRun=1",
        "sbTokenBidTopRun=0",
        "edChallengeFolderRun.commit()",
    };
    // Rig1's own load comes first (its preview lines); the token entries follow in this order.
    Log tokenEntries;
    // The configuration's preview lines come between the list change and the token entries, so
    // they are dropped before comparing.
    for (const auto& entry : entries)
        if (!entry.starts_with("Memo3")) tokenEntries.push_back(entry);
    EXPECT_EQ(tokenEntries, expected);
    // Clearing does not touch the bidding check box, so it keeps TokA's "yes".
    EXPECT_TRUE(f.cbTokenGasBiddingRun->checked());
}

// Only "0" (or no key) turns bidding off on the run page.
TEST_F(RunPage, GasPriceBiddingIsOffOnlyForZero) {
    TForm1& f = *form;
    choose(platform, f.cbBitstreams, "Rig2");
    // Each case pairs a token title with the check mark its stored TokenGasPriceBidding value
    // should give.
    const struct {
        const char* token;
        bool checked;
    } cases[] = {{"TokA", true},   // "yes"
                 {"TokB", false},  // "0"
                 {"TokC", true},   // "1"
                 {"TokD", false},  // absent
                 {"TokE", true}};  // stored empty
    // The order matters. TokE (stored empty) comes right after TokD (unchecked), so its true
    // result cannot be a leftover from the previous choice.
    for (const auto& c : cases) {
        choose(platform, f.cbChooseTokenConfig, c.token);
        EXPECT_EQ(f.cbTokenGasBiddingRun->checked(), c.checked) << c.token;
    }
}

TEST_F(RunPage, OnlyTheFiveBoundFieldsRebuildThePreview) {
    TForm1& f = *form;
    choose(platform, f.cbBitstreams, "Rig1");
    choose(platform, f.cbChoosePoolConfig, "PoolB");
    std::vector<std::string> bound;
    std::vector<ui::Edit*> edits;
    // The walk is depth-first over every descendant of Panel2. std::function lets the lambda call
    // itself.
    const std::function<void(ui::Control&)> collect = [&](ui::Control& parent) {
        for (const auto& child : parent.children()) {
            if (ui::Edit* edit = ui::as<ui::Edit>(*child)) edits.push_back(edit);
            collect(*child);
        }
    };
    collect(*f.Panel2);
    RunPageLog log(f, {"Memo3"});
    // Each edit gets a distinct text. A non-empty take() after a commit means that commit rebuilt
    // the preview, and take() also resets the log for the next edit.
    for (ui::Edit* edit : edits) {
        commit(platform, edit, "by hand " + edit->name());
        if (!log.take().empty()) bound.push_back(edit->name());
    }
    // The names appear in the order the walk found the edits.
    EXPECT_EQ(bound, (std::vector<std::string>{"edBitstreamRun", "edMinerRun", "edJTagRun",
                                               "edPoolRigNameRun", "edPoolWalletRun"}));
    // The unbound fields show at the next rebuild.
    EXPECT_EQ(f.Memo3->text(),
              "START \"by hand edRigNameRun%i%\" CMD /C \"by hand edMinerRun by hand "
              "edMinerParamsRun by hand edPoolURLRunby hand edPoolPortRun by hand "
              "edPoolWalletRunby hand edPoolRigNameRun%i%\"");
}

// An editor page's save can fill the pool and token lists while no configuration is chosen
// here: choosing from them then reads nothing and changes nothing.
TEST_F(RunPage, WithoutAConfigurationNothingIsReadAndThePreviewStays) {
    TForm1& f = *form;
    // The lists are filled by hand while no configuration has been chosen on this page.
    f.cbChoosePoolConfig->add("PoolA");
    f.cbChooseTokenConfig->add("TokA");
    // These marker texts would be overwritten if a record were read.
    f.edPoolURLRun->setText("shown");
    f.edTokenHostRun->setText("shown");
    RunPageLog log(f);
    choose(platform, f.cbChoosePoolConfig, "PoolA");
    choose(platform, f.cbChooseTokenConfig, "TokA");
    // Even bound fields log their commit here, yet no preview line follows.
    commit(platform, f.edMinerRun, "m.exe");
    commit(platform, f.edPoolWalletRun, "w");
    EXPECT_EQ(log.take(), (Log{"cbChoosePoolConfig.change(0)", "cbChooseTokenConfig.change(0)",
                               "edMinerRun.commit(m.exe)", "edPoolWalletRun.commit(w)"}));
    EXPECT_EQ(f.edPoolURLRun->text(), "shown");
    EXPECT_EQ(f.edTokenHostRun->text(), "shown");
    // The preview was never built, so the memo still has no lines.
    EXPECT_TRUE(f.Memo3->lines().empty());
}

TEST_F(RunPage, WhileASaveIsUpdatingChoosingAConfigurationChangesNothing) {
    TForm1& f = *form;
    // With this flag set, the configuration list's handler stops after the change event.
    bUpdating = true;
    RunPageLog log(f);
    choose(platform, f.cbBitstreams, "Rig1");
    bUpdating = false;
    EXPECT_EQ(log.take(), (Log{"cbBitstreams.change(0)"}));
    // The label has no count suffix, so the lists were never refilled.
    EXPECT_EQ(f.Label21->caption(), "Choose a Pool Configuration (optional)");
    EXPECT_TRUE(f.cbChoosePoolConfig->items().empty());
}

// Reads report no errors: an unreadable file gives the defaults, as an absent one does.
TEST_F(RunPage, AnUnreadableSettingsFileReadsAsAbsent) {
    TForm1& f = *form;
    choose(platform, f.cbBitstreams, "Rig2");
    // The token choice fills edTokenHostRun, so the later emptying can be seen.
    choose(platform, f.cbChooseTokenConfig, "TokA");
    files.error = FileError::AccessDenied;
    // From here on, every read fails with AccessDenied.
    files.failWhen = every("read");
    // Every value comes back as its default. The pool and token lists refill empty, which clears
    // the token fields.
    choose(platform, f.cbBitstreams, "Rig1");
    EXPECT_EQ(f.edBitstreamRun->text(), "");
    EXPECT_EQ(f.edMinerRun->text(), "");
    EXPECT_TRUE(f.rbParamsAfterMinerRun->checked());
    EXPECT_FALSE(f.chkbSetVoltageRun->checked());
    // With nothing read, the voltage shows 0.70 rather than Rig2's 0.80.
    EXPECT_EQ(f.sbSetVoltageValueRun->text(), "0.70");
    EXPECT_EQ(f.SpinBox1->text(), "0");
    EXPECT_EQ(f.sbMinerLaunchDelayRun->text(), "0");
    EXPECT_EQ(f.sbLoopOffset->text(), "0");
    EXPECT_EQ(f.edRigNameRun->text(), "");
    // No tab change: Rig2's token tab stays.
    EXPECT_EQ(f.tcPoolOrToken->tabIndex(), 1);
    // TabItem7 is still disabled from Rig2's load.
    EXPECT_FALSE(f.TabItem7->enabled());
    EXPECT_TRUE(f.cbChoosePoolConfig->items().empty());
    EXPECT_TRUE(f.cbChooseTokenConfig->items().empty());
    // The emptied token list cleared the host that TokA had filled.
    EXPECT_EQ(f.edTokenHostRun->text(), "");
    EXPECT_EQ(f.Label21->caption(), "Choose a Pool Configuration (optional) - 0 configs found");
    EXPECT_EQ(f.Label45->caption(), "Select Existing Token Config (optional) - 0 configs found");
    // With every field empty, the preview matches the first line of a fresh load, with a blank
    // title and two spaces.
    EXPECT_EQ(f.Memo3->text(), R"(START "%i%" CMD /C "  ")");
}

}  // namespace
}  // namespace morvane::testing
