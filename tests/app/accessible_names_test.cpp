// The names a screen reader announces, over the window's model: every control the user acts on
// has one, no two controls of a page share one, and each is the label a sighted user reads.
#include "app/accessible_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../store/store_fixture.h"
#include "app/unit1.h"
#include "toolkit/dispatch.h"
#include "tools/uiscript/scripted_platform.h"

namespace morvane::testing {
namespace {

// A token configuration run with two instances: the launch adds two loop file tabs and the
// token file's tab to the output page, each with a memo made at run time.
const std::string kSettings =
    "[Configuration Titles]\r\nID1=Rig T\r\n"
    "[Rig T]\r\nMiner=/*C:\\Mining\\tokenminer.exe*/\r\nNumber BCUs=/*2*/\r\n"
    "Has Pool=/*0*/\r\nHas Token=/*1*/\r\n"
    "[Rig T Tokens]\r\nID1=TokA\r\n"
    "[Rig TTokA]\r\nConfig Title=TokA\r\nToken File Location=/*C:\\Tok\\miner.conf*/\r\n";

void collect(ui::Control& control, std::vector<ui::Control*>& into) {
    if (ui::actedOn(control)) into.push_back(&control);
    for (const auto& child : control.children()) collect(*child, into);
}

class AccessibleNames : public StoreTest {
  protected:
    AccessibleNames() : platform(files, "C:\\Launcher\\morvane.exe") {
        putIni(kSettings);
        std::filesystem::create_directories(files.hostPath("C:\\Tok"));
        std::ofstream(files.hostPath("C:\\Tok\\miner.conf"), std::ios::binary) << "Host=old\n";
        form = startForm1(platform);
    }

    // "Launch Miner" with the token configuration chosen, as the user would.
    void launch() {
        ui::dispatch(platform, [&] { form->cbBitstreams->userSelect(0); });
        ui::dispatch(platform, [&] { form->cbChooseTokenConfig->userSelect(0); });
        ui::dispatch(platform, [&] { form->Button4->userClick(); });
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
    ui::Control& control(const std::string& name) const {
        ui::Control* found = form->find(name);
        if (!found) throw std::runtime_error("no control " + name);
        return *found;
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
    EXPECT_EQ(total, std::size(accessibleNames()) + 3);
}

TEST_F(AccessibleNames, EveryRowOfTheTableNamesAControlTheUserActsOn) {
    std::set<std::string_view> rows;
    for (const AccessibleName& row : accessibleNames()) {
        EXPECT_TRUE(rows.insert(row.control).second) << row.control << " has two rows";
        const ui::Control* named = form->find(row.control);
        ASSERT_NE(named, nullptr) << row.control << " is not a control of the window";
        EXPECT_TRUE(ui::actedOn(*named)) << row.control;
        EXPECT_EQ(ui::accessibleName(*named), row.name);
    }
}

// A button, check box or radio button by its caption as shown ("..." says nothing and is named
// by what it chooses); a field or list by the label above it, qualified after it where needed.
TEST_F(AccessibleNames, NamesAreTheTextsASightedUserReads) {
    // The lists whose label gets a count appended at run time: named by its text at start.
    const std::map<std::string, std::string> countedLabels = {
        {"cbChoosePoolConfig", "Label21"},
        {"cbChooseTokenConfig", "Label45"},
        {"cbAddPoolChosePool", "lbPoolConfTitle"},
        {"cbSelectTokenSave", "Label31"},
    };
    // The voltage spin boxes stand beside "Set Voltage?" without a label of their own.
    const std::set<std::string> unlabelled = {"sbSetVoltageValueRun", "sbSetVoltageValueSave"};
    for (const auto& page : pages()) {
        for (const ui::Control* each : page) {
            const std::string name = ui::accessibleName(*each);
            switch (each->kind()) {
                case ui::Kind::Button:
                case ui::Kind::CheckBox:
                case ui::Kind::RadioButton:
                    if (each->caption() != "...") {
                        EXPECT_EQ(name, ui::shownCaption(each->caption())) << each->name();
                    }
                    break;
                case ui::Kind::Edit:
                case ui::Kind::SpinBox:
                case ui::Kind::ComboBox: {
                    const auto counted = countedLabels.find(each->name());
                    const ui::Control* label = form->find(
                        counted != countedLabels.end() ? counted->second : each->name() + "Label");
                    if (!label) {
                        EXPECT_TRUE(unlabelled.contains(each->name())) << each->name();
                        break;
                    }
                    EXPECT_EQ(name.rfind(ui::shownCaption(label->caption()), 0), 0u)
                        << each->name() << " is named \"" << name << "\" beside its label \""
                        << label->caption() << "\"";
                    break;
                }
                default:
                    break;
            }
        }
    }

    // What a user hears, spelled out.
    const std::map<std::string, std::string> heard = {
        {"ebBitstream", "Bitstream Location"},
        {"Button8", "Save & Next"},
        {"Button1", "Browse for Bitstream Location"},
        {"Button6", "Browse for Challenge Folder Location"},
        {"sbSetVoltageValueRun", "Voltage"},
        {"edTokenHostSearchSave", "Search String for Host/Pool URL"},
        {"edTokenChallengeFolderSearchSave", "Search String for Challenge Folder Location"},
        {"Memo3", "Command Preview"},
        {"tcPoolOrToken", "Pool or Token Configuration"},
    };
    for (const auto& [name, expected] : heard)
        EXPECT_EQ(ui::accessibleName(control(name)), expected);
}

TEST_F(AccessibleNames, MemosMadeAtRunTimeAreNamedByTheirTab) {
    launch();
    std::vector<std::string> names;
    for (int index = 0; index < form->TabControl2->count(); ++index) {
        const ui::TabPage* tab = form->TabControl2->page(index);
        ASSERT_EQ(tab->children().size(), 1u);
        names.push_back(ui::accessibleName(*tab->children().front()));
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Master File", "TokA-1.cmd", "TokA-2.cmd", "Token File"}));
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

}  // namespace
}  // namespace morvane::testing
