// The names a screen reader announces, over the window's model: every control the user acts on
// has one, no two controls of a page share one, and each is the label a sighted user reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../support/scripted_platform.h"
#include "../support/store_fixture.h"
#include "../support/user_actions.h"
#include "app/unit1.h"

namespace morvane::testing {
namespace {

// A token configuration run with two instances: the launch adds two loop file tabs and the
// token file's tab to the output page, each with a memo made at run time.
const std::string kSettings =
    "[Configuration Titles]\r\nID1=Rig T\r\n"
    "[Rig T]\r\nMiner=/*C:\\Mining\\tokenminer.exe*/\r\nNumber BCUs=/*2*/\r\n"
    "Has Pool=/*0*/\r\nHas Token=/*1*/\r\n"
    "[Rig T Tokens]\r\nID1=TokA\r\n"
    "[Rig TTokA]\r\nConfig Title=TokA\r\nToken File Location=/*C:\\Tok\\miner.conf*/\r\n"
    "TokenHost=/*new*/\r\nTokenHostSearch=/*Host=*/\r\n";

// Every control of the window description that the user acts on, with the name a screen reader
// announces it by. Several fields of one page share their visible text ("Search String", and the
// voltage spin boxes, which have none): each is named by what it holds. The "..." buttons are
// named by what they choose, the memos by what they show.
const std::vector<std::pair<std::string, std::string>> kHeard = {
    // Run page.
    {"Button4", "Launch Miner"},
    {"cbBitstreams", "Choose a Configuration"},
    {"edBitstreamRun", "Bitstream"},
    {"edMinerRun", "Miner"},
    {"edMinerParamsRun", "Miner Params (optional)"},
    {"rbParamsAfterMinerRun", "After Miner"},
    {"RadioButton2", "At the end"},
    {"edJTagRun", "NextJTag (optional)"},
    {"chkbxLoadBitstream", "Load Bitstream?"},
    {"chkbSetVoltageRun", "Set Voltage?"},
    {"sbSetVoltageValueRun", "Voltage"},
    {"SpinBox1", "Num FPGAs"},
    {"sbMinerLaunchDelayRun", "Loop Launch Delay"},
    {"sbLoopOffset", "Offset for Loops"},
    {"rbUseAllFpgas", "Use All FPGAs"},
    {"rbUseOneFpga", "Use 1 FPGA"},
    {"edRigNameRun", "Window Title"},
    {"chkbSeperateFilesRun", "Separate Instances (with Loop)"},
    {"Memo3", "Command Preview"},
    {"tcPoolOrToken", "Pool or Token Configuration"},
    {"cbChoosePoolConfig", "Choose a Pool Configuration (optional)"},
    {"edPoolURLRun", "Pool URL"},
    {"edPoolPortRun", "Port"},
    {"edPoolRigNameRun", "Rig Name Format (optional)"},
    {"edPoolWalletRun", "Wallet"},
    {"cbChooseTokenConfig", "Select Existing Token Config (optional)"},
    {"edTokenFileLocationRun", "Token File Location"},
    {"edTokenHostRun", "Host/Pool URL"},
    {"edTokenRPCPortRun", "RPCPort"},
    {"edTokenContractRun", "Token Contract ID"},
    {"edTokenWalletRun", "Wallet Address"},
    {"edTokenSosKeyRun", "Solo Private Key"},
    {"sbTokenGasPriceRun", "Gas Price"},
    {"sbTokenMaxGasPriceRun", "Max Gas Price"},
    {"cbTokenGasBiddingRun", "Gas Price Bidding"},
    {"sbTokenBidTopRun", "Bid Top"},
    {"edChallengeFolderRun", "Challenge Folder"},

    // Configuration page.
    {"Button8", "Save & Next"},
    {"cbAddConfigChoseConfig", "Edit Existing Configuration"},
    {"ebConfigTitle", "Configuration Title"},
    {"ebBitstream", "Bitstream Location"},
    {"Button1", "Browse for Bitstream Location"},
    {"ebMiner", "Miner Location"},
    {"Button2", "Browse for Miner Location"},
    {"ebNextJtTag", "NextJTag Location"},
    {"Button3", "Browse for NextJTag Location"},
    {"chkbSetVoltageSave", "Set Voltage?"},
    {"sbSetVoltageValueSave", "Voltage"},
    {"ebMinerParams", "Miner Params"},
    {"sbNoFpgas", "No. FPGAs"},
    {"rbConfSaveAfterMiner", "After Miner"},
    {"rbConfSaveAtTheEnd", "At the end"},
    {"sbMinerDelaySave", "Miner Launch Delay"},
    {"rbHasPool", "Has Pool Config"},
    {"rbHasToken", "Has Token Config"},
    {"ebFpgaNames", "Window Title"},
    {"sbLoopOffsetSave", "Offset for Loops"},

    // Pool configuration page.
    {"btnSavePoolData", "Save Data"},
    {"cbAddPoolChosePool", "Select Existing Pool Config"},
    {"ebPoolTitleSave", "Pool Config Title"},
    {"ebPoolURLSave", "Pool URL"},
    {"ebPoolPortSave", "Port"},
    {"ebPoolWalletSave", "Wallet"},
    {"ebPoolRignameSave", "Rig Name Format"},

    // Token configuration page.
    {"Button7", "Save Data"},
    {"cbSelectTokenSave", "Select Existing Token Config"},
    {"edTokenTitleSave", "Token Config Title"},
    {"edTokenFileLocationSave", "Token File Location"},
    {"btnFindTokenFile", "Browse for Token File Location"},
    {"edTokenHostSave", "Host/Pool URL"},
    {"edTokenHostSearchSave", "Search String for Host/Pool URL"},
    {"edTokenRPCPortSave", "RPCPort"},
    {"edTokenPortSearchSave", "Search String for RPCPort"},
    {"edTokenWalletSave", "Wallet Address"},
    {"edTokenMinerSearchSave", "Search String for Wallet Address"},
    {"edTokenContractSave", "Token Contract ID"},
    {"edTokenContractSearchSave", "Search String for Token Contract ID"},
    {"edTokenSoloKeySave", "Solo Private Key"},
    {"edTokenSoloKeySearchSave", "Search String for Solo Private Key"},
    {"sbTokenGasPriceSave", "Gas Price"},
    {"edTokenGasPriceSearchSave", "Search String for Gas Price"},
    {"CheckBox1", "Gas Price Bidding"},
    {"edTokenGasPriceBiddingSearchSave", "Search String for Gas Price Bidding"},
    {"sbTokenMaxGasPriceSave", "Max Gas Price"},
    {"edTokenMaxGasPriceSearchSave", "Search String for Max Gas Price"},
    {"sbTokenGasPriceBidTopSave", "Bid Top"},
    {"edTokenGasPriceBidTopSearchSave", "Search String for Bid Top"},
    {"edTokenChallengeFolderSave", "Challenge Folder Location"},
    {"Button6", "Browse for Challenge Folder Location"},
    {"edTokenChallengeFolderSearchSave", "Search String for Challenge Folder Location"},

    // Output page: the memos of the run-time tabs are named by their tab (accessibleName).
    {"Button5", "Launch Master File"},
    {"TabControl2", "Generated Scripts"},
    {"Memo1", "Master File"},

    // About page.
    {"Memo2", "About Morvane"},
};

void collect(ui::Control& control, std::vector<ui::Control*>& into) {
    if (control.interactive()) into.push_back(&control);
    for (const auto& child : control.children()) collect(*child, into);
}

class AccessibleNames : public StoreTest {
  protected:
    AccessibleNames() : platform(files, codePages, "C:\\Launcher\\morvane.exe") {
        putIni(kSettings);
        std::filesystem::create_directories(sandbox.hostPath("C:\\Tok"));
        std::ofstream(sandbox.hostPath("C:\\Tok\\miner.conf"), std::ios::binary) << "Host=old\n";
        form = startForm1(platform);
    }

    // "Launch Miner" with the token configuration chosen, as the user would.
    void launch() {
        choose(platform, form->cbBitstreams, 0);
        choose(platform, form->cbChooseTokenConfig, 0);
        click(platform, form->Button4);
        ASSERT_EQ(form->TabControl2->count(), 4);
    }
    // The controls the user acts on, page by page.
    std::vector<std::vector<ui::Control*>> pages() const {
        std::vector<std::vector<ui::Control*>> result;
        for (int index = 0; index < form->TabControl1->count(); ++index) {
            collect(*form->TabControl1->page(index), result.emplace_back());
        }
        return result;
    }

    uiscript::ScriptedPlatform platform;
    std::unique_ptr<TForm1> form;
};

// Independent of any session: it fails as soon as a control is added without a name, or with
// one that another control of its page already has.
TEST_F(AccessibleNames, EveryControlOfAPageHasANameOfItsOwn) {
    launch();
    size_t total = 0;
    for (const auto& page : pages()) {
        std::map<std::string, std::string> owners;  // name -> the control named so
        for (const ui::Control* each : page) {
            const std::string name = ui::accessibleName(*each);
            EXPECT_FALSE(name.empty()) << each->name() << " has no name";
            const auto [at, added] = owners.emplace(name, each->name());
            EXPECT_TRUE(added || name.empty())
                << each->name() << " and " << at->second << " are both named \"" << name << "\"";
        }
        total += page.size();
    }
    // The window description's controls and the three memos the launch made.
    EXPECT_EQ(total, kHeard.size() + 3);
}

TEST_F(AccessibleNames, EveryControlTheUserActsOnIsHeardByItsName) {
    std::set<std::string> acted;
    for (const auto& page : pages()) {
        for (const ui::Control* each : page) acted.insert(each->name());
    }
    std::set<std::string> listed;
    for (const auto& [name, heard] : kHeard) {
        EXPECT_TRUE(listed.insert(name).second) << name << " is listed twice";
        const ui::Control* named = form->find(name);
        ASSERT_NE(named, nullptr) << name << " is not a control of the window";
        EXPECT_TRUE(named->interactive()) << name;
        EXPECT_TRUE(acted.contains(name)) << name << " is on no page";
        EXPECT_EQ(ui::accessibleName(*named), heard) << name;
    }
    EXPECT_EQ(listed, acted);
}

// A control with a caption (a button, check box or radio button) is named by its caption as
// shown ("..." says nothing and is named by what it chooses); one with a label (a field or list)
// by the label, qualified after it where needed. What each is called is kHeard's.
TEST_F(AccessibleNames, NamesAreTheTextsASightedUserReads) {
    // The lists whose label gets a count appended at run time: named by its text at start.
    const std::map<std::string, std::string> countedLabels = {
        {"cbChoosePoolConfig", "Label21"},
        {"cbChooseTokenConfig", "Label45"},
        {"cbAddPoolChosePool", "lbPoolConfTitle"},
        {"cbSelectTokenSave", "Label31"},
    };
    // Named by neither: the voltage spin boxes stand beside "Set Voltage?" without a label of
    // their own, the memos and tab strips show what they hold.
    const std::set<std::string> namedOtherwise = {
        "sbSetVoltageValueRun", "sbSetVoltageValueSave", "Memo1", "Memo2", "Memo3", "tcPoolOrToken",
        "TabControl2"};
    for (const auto& page : pages()) {
        for (const ui::Control* each : page) {
            const std::string name = ui::accessibleName(*each);
            const auto counted = countedLabels.find(each->name());
            const ui::Control* label = form->find(
                counted != countedLabels.end() ? counted->second : each->name() + "Label");
            if (!each->caption().empty()) {
                if (each->caption() != "...") {
                    EXPECT_EQ(name, ui::shownCaption(each->caption())) << each->name();
                }
            } else if (label) {
                EXPECT_EQ(name.rfind(ui::shownCaption(label->caption()), 0), 0u)
                    << each->name() << " is named \"" << name << "\" beside its label \""
                    << label->caption() << "\"";
            } else {
                EXPECT_TRUE(namedOtherwise.contains(each->name())) << each->name();
            }
        }
    }
}

// The memos of the tabs a launch adds after the master file's (Memo1, in kHeard).
TEST_F(AccessibleNames, MemosMadeAtRunTimeAreNamedByTheirTab) {
    launch();
    std::vector<std::string> names;
    for (int index = 1; index < form->TabControl2->count(); ++index) {
        const ui::TabPage* tab = form->TabControl2->page(index);
        ASSERT_EQ(tab->children().size(), 1u);
        names.push_back(ui::accessibleName(*tab->children().front()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"TokA-1.cmd", "TokA-2.cmd", "Token File"}));
}

TEST(ShownCaption, AmpersandsAreShownAsTheScreenShowsThem) {
    const std::pair<std::string, std::string> cases[] = {
        {"Save && Next", "Save & Next"},
        {"Load Bitstream && Pool", "Load Bitstream & Pool"},
        {"&Open", "Open"},
        {"a&&&b", "a&b"},
        {"end&", "end"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto& [caption, shown] : cases)
        EXPECT_EQ(ui::shownCaption(caption), shown) << caption;
}

TEST(AccessibleName, GroupBoxesAndTabsAreNamedByTheirCaptionAsShown) {
    ui::Window window("Form");
    auto* group = window.add<ui::GroupBox>("Group");
    group->setCaption(" Location of Params ");
    auto* tabs = window.add<ui::TabControl>("Tabs");
    ui::TabPage* tab = tabs->addTab("Tab", "Fish && Chips");
    auto* label = window.add<ui::Label>("Label");
    label->setCaption("Name");
    EXPECT_EQ(ui::accessibleName(*group), "Location of Params");
    EXPECT_EQ(ui::accessibleName(*tab), "Fish & Chips");
    EXPECT_EQ(ui::accessibleName(*label), "");  // the system names static texts
    EXPECT_EQ(ui::accessibleName(*tabs), "");   // given no name
}

TEST(AccessibleName, ButtonsCheckBoxesAndRadioButtonsAreNamedByTheirCaptionUnlessGivenOne) {
    ui::Window window("Form");
    auto* button = window.add<ui::Button>("Button");
    button->setCaption("Save && Next");
    auto* check = window.add<ui::CheckBox>("Check");
    check->setCaption("&Set Voltage?");
    auto* radio = window.add<ui::RadioButton>("Radio", "1");
    radio->setCaption("At the end");
    auto* browse = window.add<ui::Button>("Browse");
    browse->setCaption("...");
    browse->setAccessibleName("Browse for Miner Location");
    EXPECT_EQ(ui::accessibleName(*button), "Save & Next");
    EXPECT_EQ(ui::accessibleName(*check), "Set Voltage?");
    EXPECT_EQ(ui::accessibleName(*radio), "At the end");
    EXPECT_EQ(ui::accessibleName(*browse), "Browse for Miner Location");
}

}  // namespace
}  // namespace morvane::testing
