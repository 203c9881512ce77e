#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/event_log.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/keyboard.h"
#include "toolkit/spin_box.h"
#include "toolkit/tab_control.h"

namespace morvane::ui {
namespace {

// Restores the default "." / "," locale after each test.
class Toolkit : public ::testing::Test {
  protected:
    ~Toolkit() override { locale() = {}; }
};

TEST_F(Toolkit, SpinBoxesCommitTextsByTheirRules) {
    struct Case {
        const char* decimal;
        const char* thousands;
        int decimals;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {".", ",", 0, "4", "4"},
        {".", ",", 0, "", "0"},
        {".", ",", 0, "150", "100"},
        {".", ",", 0, "-3", "0"},
        {".", ",", 0, "2.5", "2"},
        {".", ",", 0, "3.5", "4"},
        {".", ",", 0, "abc", "7"},
        {".", ",", 0, " 1\t2\xC2\xA0", "12"},
        {".", ",", 0, "2,5", "25"},
        {".", ",", 0, "1.2.3", "7"},
        {".", ",", 2, ".70", "0.70"},
        {".", ",", 2, "0", "0.68"},
        {".", ",", 2, "", "0.68"},
        {".", ",", 2, "1", "0.85"},
        {".", ",", 2, "0.756", "0.76"},
        {".", ",", 2, "0,75", "0.85"},
        {".", ",", 2, "0.9", "0.85"},
        {".", ",", 2, "+0.8", "0.80"},
        {",", ".", 2, "0,756", "0,76"},
        {",", ".", 2, ".70", "0,85"},
        {",", ".", 2, ",7", "0,70"},
        {",", ".", 0, "2,5", "2"},
        {",", "\xC2\xA0", 2, "0.7", "0,70"},
    };
    for (const Case& c : cases) {
        locale() = {c.decimal, c.thousands};
        SpinBox box("sb", c.decimals ? 0.68 : 0, c.decimals ? 0.85 : 100, 1, c.decimals,
                    c.decimals ? 0.75 : 7);
        box.setText(c.typed);
        EXPECT_EQ(box.text(), c.shown) << "typed \"" << c.typed << "\" with decimal " << c.decimal;
    }
}

TEST_F(Toolkit, SpinBoxKeyboardFilter) {
    SpinBox whole("w", 0, 100, 1, 0, 1);
    SpinBox decimal("d", 0.68, 0.85, 0.01, 2, 0.75);
    for (char32_t key : U"0123456789-+") {
        if (!key) break;
        EXPECT_TRUE(whole.acceptsKey(key));
        EXPECT_TRUE(decimal.acceptsKey(key));
    }
    for (char32_t key : {U'.', U',', U'a', U' ', U'e'}) EXPECT_FALSE(whole.acceptsKey(key));
    EXPECT_TRUE(decimal.acceptsKey(U'.'));
    EXPECT_TRUE(decimal.acceptsKey(U','));
    EXPECT_FALSE(decimal.acceptsKey(U'x'));
    whole.stepBy(150);
    EXPECT_EQ(whole.text(), "100");
    decimal.stepBy(2);
    EXPECT_EQ(decimal.text(), "0.77");
}

TEST_F(Toolkit, ListsChangeOnlyWhenASelectionIsLostOrMade) {
    ComboBox box("cbList");
    testing::EventLog log;
    log.logChanges(box);
    box.clear();  // nothing selected: no event
    box.add("Rig1");
    box.add("Rig2");
    box.insert(0, "Add New");  // no event
    box.userSelect(2);
    box.add("Rig3");  // keeps the selection
    EXPECT_EQ(box.selectedText(), "Rig2");
    box.insert(0, "Top");  // the selection follows its entry
    EXPECT_EQ(box.itemIndex(), 3);
    box.userSelect(3);  // the same entry again: no change
    box.clear();        // loses the selection: one event
    box.clear();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"cbList.change(2)", "cbList.change(-1)"}));
    EXPECT_TRUE(box.items().empty());
}

TEST_F(Toolkit, EditsChangeOnRealChangesOnly) {
    Edit edit("edMinerRun");
    testing::EventLog log;
    log.logChanges(edit);
    edit.setText("a");
    edit.setText("a");
    edit.setText("");
    EXPECT_EQ(log.entries(),
              (std::vector<std::string>{"edMinerRun.change(a)", "edMinerRun.change()"}));
}

// Each text field takes a text in its own way, and tells the view and its caller of a change of
// what it shows only: a spin box given its own value in another form, or a text that is no
// number, changes nothing.
TEST_F(Toolkit, TextFieldsReportOnlyRealChanges) {
    Window window("Form1");
    auto* edit = window.add<Edit>("ed");
    auto* spin = window.add<SpinBox>("sb", 0, 100, 1, 0, 4);
    auto* memo = window.add<Memo>("Memo");
    testing::EventLog log;
    log.observe(window, {Kind::Edit, Kind::SpinBox, Kind::Memo});
    const struct {
        TextField* field;
        const char* text;
        bool changes;
    } steps[] = {
        {edit, "a", true},      {edit, "a", false},    {spin, "4", false},  {spin, " 4.0", false},
        {spin, "abc", false},   {spin, "5", true},     {spin, "150", true}, {spin, "200", false},
        {memo, "x\r\ny", true}, {memo, "x\ny", false},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(step.field->setText(step.text), step.changes) << step.text;
    }
    EXPECT_EQ(log.entries(), (testing::Log{"ed=a", "sb=5", "sb=100", "Memo: x\r\ny"}));
}

// Check marks and pages, like texts, say whether a setter changed them, and only a change
// reaches the view.
TEST_F(Toolkit, ChecksAndPagesReportOnlyRealChanges) {
    Window window("Form1");
    auto* check = window.add<CheckBox>("chkb");
    auto* radio = window.add<RadioButton>("rb", "g");
    auto* tabs = window.add<TabControl>("tc");
    tabs->addTab("t0", "A");
    tabs->addTab("t1", "B");
    check->setFocus();
    testing::EventLog log;
    log.observe(window, {Kind::CheckBox, Kind::RadioButton, Kind::TabControl});
    const struct {
        const char* what;
        std::function<bool()> set;
        bool changes;
    } steps[] = {
        {"check", [&] { return check->setChecked(true); }, true},
        {"check again", [&] { return check->setChecked(true); }, false},
        {"uncheck", [&] { return check->setChecked(false); }, true},
        {"check radio", [&] { return radio->setChecked(true); }, true},
        {"check radio again", [&] { return radio->setChecked(true); }, false},
        {"page 1", [&] { return tabs->setTabIndex(1); }, true},
        {"page 1 again", [&] { return tabs->setTabIndex(1); }, false},
        {"no page 2", [&] { return tabs->setTabIndex(2); }, false},
        {"no page -1", [&] { return tabs->setTabIndex(-1); }, false},
    };
    for (const auto& step : steps) EXPECT_EQ(step.set(), step.changes) << step.what;
    EXPECT_EQ(log.entries(),
              (testing::Log{"chkb=checked", "chkb=unchecked", "rb=checked", "tc=1"}));
}

TEST_F(Toolkit, RadioButtonsUncheckTheirGroupAcrossTheWindow) {
    Window window("Form1");
    auto* left = window.add<Panel>("left");
    auto* right = window.add<Panel>("right");
    auto* a = left->add<RadioButton>("a", "1");
    auto* b = right->add<RadioButton>("b", "1");
    auto* other = right->add<RadioButton>("other", "5");
    a->setChecked(true);
    other->setChecked(true);
    b->userClick();
    EXPECT_FALSE(a->checked());
    EXPECT_TRUE(b->checked());
    EXPECT_TRUE(other->checked());
}

TEST_F(Toolkit, TabsCanBeDisabledAndRemovedSafely) {
    TabControl tabs("tcPoolOrToken");
    tabs.addTab("TabItem7", "Using Pool");
    tabs.addTab("TabItem8", "Using Token")->setEnabled(false);
    EXPECT_FALSE(tabs.userSelect(1));
    EXPECT_EQ(tabs.tabIndex(), 0);
    tabs.removeTab(5);
    tabs.removeTab(-1);
    EXPECT_EQ(tabs.count(), 2);
    tabs.page(1)->setEnabled(true);
    EXPECT_TRUE(tabs.userSelect(1));
    tabs.removeTab(1);
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.tabIndex(), 0);
}

// A page removed before the one shown moves the shown page's index down: the same page stays
// shown with the focus where it was, and no change of page runs onChange.
TEST_F(Toolkit, RemovingATabBeforeTheOneShownKeepsThatPageShown) {
    Window window("Form1");
    auto* tabs = window.add<TabControl>("tabs");
    std::vector<TabPage*> pages;
    for (const char* name : {"p0", "p1", "p2", "p3"}) pages.push_back(tabs->addTab(name, name));
    Edit* field = pages[2]->add<Edit>("field");
    tabs->setTabIndex(2);
    field->setFocus();
    int changes = 0;
    tabs->onChange = [&] { ++changes; };

    tabs->removeTab(1);
    EXPECT_EQ(tabs->tabIndex(), 1);
    EXPECT_EQ(tabs->page(1), pages[2]);
    EXPECT_TRUE(pages[2]->pageShown());
    EXPECT_FALSE(pages[0]->pageShown());
    EXPECT_FALSE(pages[3]->pageShown());
    EXPECT_EQ(window.focused(), field);

    tabs->removeTab(0);
    EXPECT_EQ(tabs->tabIndex(), 0);
    EXPECT_EQ(tabs->page(0), pages[2]);
    EXPECT_TRUE(pages[2]->pageShown());
    EXPECT_FALSE(pages[3]->pageShown());
    EXPECT_EQ(window.focused(), field);
    EXPECT_EQ(changes, 0);
}

// A window with a page control, a panel, a radio group split by a label, a memo and a tab
// control, as the keyboard meets them.
struct KeyboardWindow {
    KeyboardWindow() {
        outside = window.add<Button>("outside");
        pages = window.add<PageControl>("pages");
        TabPage* page0 = pages->addTab("page0", "");
        TabPage* page1 = pages->addTab("page1", "");
        b0 = page0->add<Button>("b0");
        auto* panel = page0->add<Panel>("panel");
        e1 = panel->add<Edit>("e1");
        group = panel->add<GroupBox>("group");
        r1 = group->add<RadioButton>("r1", "g");
        group->add<Label>("between");
        r2 = group->add<RadioButton>("r2", "g");
        r3 = group->add<RadioButton>("r3", "g");
        e2 = panel->add<Edit>("e2");
        memo = panel->add<Memo>("memo");
        tabs = panel->add<TabControl>("tabs");
        ea = tabs->addTab("tabA", "A")->add<Edit>("ea");
        eb = tabs->addTab("tabB", "B")->add<Edit>("eb");
        label1 = page1->add<Label>("label1");
        f1 = page1->add<Edit>("f1");
        f2 = page1->add<Button>("f2");
    }
    std::vector<std::string> stops() {
        std::vector<std::string> names;
        for (const Control* stop : tabStops(window)) names.push_back(stop->name());
        return names;
    }

    Window window{"Form1"};
    Button* outside;
    PageControl* pages;
    Button* b0;
    Edit* e1;
    GroupBox* group;
    RadioButton *r1, *r2, *r3;
    Edit* e2;
    Memo* memo;
    TabControl* tabs;
    Edit *ea, *eb;
    Label* label1;
    Edit* f1;
    Button* f2;
};

using Names = std::vector<std::string>;

TEST_F(Toolkit, TabOrderIsTheDescriptionsOrderOfReachableStops) {
    KeyboardWindow w;
    EXPECT_EQ(w.stops(), (Names{"outside", "b0", "e1", "r1", "e2", "memo", "ea", "tabs"}));
    w.r2->setChecked(true);  // a radio group is entered at its checked button
    w.e2->setEnabled(false);
    w.tabs->setTabIndex(1);
    EXPECT_EQ(w.stops(), (Names{"outside", "b0", "e1", "r2", "memo", "eb", "tabs"}));
    w.pages->setTabIndex(1);
    EXPECT_EQ(w.stops(), (Names{"outside", "f1", "f2"}));

    // Tab and Shift+Tab wrap around; from nothing, or from a control that is no stop, they go
    // on from where it stands.
    EXPECT_EQ(nextTabStop(w.window, w.f2, true), w.outside);
    EXPECT_EQ(nextTabStop(w.window, w.outside, false), w.f2);
    EXPECT_EQ(nextTabStop(w.window, nullptr, true), w.outside);
    EXPECT_EQ(nextTabStop(w.window, nullptr, false), w.f2);
    EXPECT_EQ(nextTabStop(w.window, w.label1, true), w.f1);
    EXPECT_EQ(nextTabStop(w.window, w.label1, false), w.outside);
    w.f1->setFocus();
    EXPECT_EQ(moveFocus(w.window, true), w.f2);
    EXPECT_EQ(w.window.focused(), w.f2);
}

TEST_F(Toolkit, APageSwitchPutsTheFocusOnThePageShown) {
    KeyboardWindow w;
    w.e1->setFocus();
    w.pages->setTabIndex(1);
    EXPECT_EQ(w.window.focused(), w.f1);
    // A handler run by the switch may name another control.
    w.pages->onChange = [&] {
        if (w.pages->tabIndex() == 1) w.f2->setFocus();
    };
    w.pages->setTabIndex(0);
    EXPECT_EQ(w.window.focused(), w.b0);
    w.pages->setTabIndex(1);
    EXPECT_EQ(w.window.focused(), w.f2);
    // A focus outside the pages stays where it is.
    w.outside->setFocus();
    w.pages->setTabIndex(0);
    EXPECT_EQ(w.window.focused(), w.outside);

    // A tab control likewise, and a click on its strip keeps the focus on the strip.
    w.ea->setFocus();
    w.tabs->setTabIndex(1);
    EXPECT_EQ(w.window.focused(), w.eb);
    EXPECT_TRUE(w.tabs->userSelect(0));
    EXPECT_EQ(w.window.focused(), w.tabs);
    w.tabs->page(1)->setEnabled(false);
    EXPECT_FALSE(w.tabs->userSelect(1));
    EXPECT_EQ(w.window.focused(), w.tabs);

    // A control made unreachable loses the focus.
    w.e1->setFocus();
    w.e1->parent()->setEnabled(false);
    EXPECT_EQ(w.window.focused(), nullptr);
}

// A removed tab takes the focus with it only when the focused control lay on it.
TEST_F(Toolkit, RemovingATabDropsTheFocusOnlyFromWhatLayOnIt) {
    KeyboardWindow w;
    EXPECT_TRUE(w.tabs->contains(w.tabs));
    EXPECT_TRUE(w.tabs->contains(w.eb));
    EXPECT_TRUE(w.window.contains(w.eb));
    EXPECT_FALSE(w.tabs->contains(w.e2));
    EXPECT_FALSE(w.eb->contains(w.tabs));
    EXPECT_FALSE(w.tabs->contains(nullptr));

    w.ea->setFocus();
    w.tabs->removeTab(1);
    EXPECT_EQ(w.window.focused(), w.ea);
    w.tabs->removeTab(0);
    EXPECT_EQ(w.window.focused(), nullptr);
}

TEST_F(Toolkit, ClicksFocusWhatTheyClickAndArrowsWalkARadioGroup) {
    KeyboardWindow w;
    ComboBox* box = w.window.add<ComboBox>("box");
    box->add("x");
    CheckBox* check = w.window.add<CheckBox>("check");
    const std::vector<std::pair<Control*, std::function<void()>>> clicks = {
        {w.b0, [&] { w.b0->userClick(); }},
        {box, [&] { box->userSelect(0); }},
        {check, [&] { check->userClick(); }},
        {w.r3, [&] { w.r3->userClick(); }},
    };
    for (const auto& [control, click] : clicks) {
        click();
        EXPECT_EQ(w.window.focused(), control) << control->name();
    }

    EXPECT_EQ(&w.r3->neighbour(true), w.r1);
    EXPECT_EQ(&w.r1->neighbour(false), w.r3);
    w.r2->setEnabled(false);
    EXPECT_EQ(&w.r1->neighbour(true), w.r3);
    w.r3->setVisible(false);
    EXPECT_EQ(&w.r1->neighbour(true), w.r1);
    EXPECT_TRUE(w.r1->startsGroup());
    EXPECT_FALSE(w.r3->startsGroup());
    EXPECT_TRUE(w.e2->startsGroup());
}

// The one arrow-key rule the view and the scenario runner follow: each family says whether it
// takes an arrow and what the arrow does; what it leaves is the field's own (its caret).
TEST_F(Toolkit, ArrowKeysFollowEachFamilysRule) {
    KeyboardWindow w;
    auto* box = w.window.add<ComboBox>("box");
    for (const char* item : {"x", "y"}) box->add(item);
    auto* empty = w.window.add<ComboBox>("empty");
    auto* check = w.window.add<CheckBox>("check");
    auto* spin = w.window.add<SpinBox>("spin", 0, 10, 1, 0, 5);
    w.r1->setChecked(true);
    using enum Arrow;
    const auto selected = [&] { return std::to_string(box->itemIndex()); };
    const auto tab = [&] { return std::to_string(w.tabs->tabIndex()); };
    const auto radio = [&] { return w.r1->checked() ? "r1" : w.r2->checked() ? "r2" : "r3"; };
    const struct {
        Control* control;
        Arrow arrow;
        bool taken;
        std::function<std::string()> state;
        std::string after;  // the state once the action, if any, has run
    } cases[] = {
        {box, Down, true, selected, "0"},  // from nothing the first
        {box, Right, true, selected, "1"},
        {box, Down, true, selected, "1"},  // stays at the end
        {box, Up, true, selected, "0"},
        {box, Left, true, selected, "0"},
        {empty, Down, true, [] { return std::string(); }, ""},
        {w.tabs, Right, true, tab, "1"},
        {w.tabs, Right, true, tab, "1"},  // none after the last
        {w.tabs, Down, true, tab, "1"},   // up and down do nothing on a strip
        {w.tabs, Left, true, tab, "0"},
        {w.r1, Down, true, radio, "r2"},
        {w.r2, Right, true, radio, "r3"},
        {w.r3, Down, true, radio, "r1"},  // wrapping
        {w.r1, Up, true, radio, "r3"},
        {spin, Up, true, [&] { return spin->text(); }, "6"},
        {spin, Down, true, [&] { return spin->text(); }, "5"},
        {spin, Left, false, [&] { return spin->text(); }, "5"},
        {w.b0, Down, true, [] { return std::string(); }, ""},
        {check, Right, true, [&] { return std::string(check->checked() ? "1" : "0"); }, "0"},
        {w.e1, Left, false, [] { return std::string(); }, ""},
        {w.memo, Down, false, [] { return std::string(); }, ""},
        {w.pages, Right, false, [&] { return std::to_string(w.pages->tabIndex()); }, "0"},
        {w.label1, Down, false, [] { return std::string(); }, ""},
    };
    for (const auto& c : cases) {
        const ArrowKey key = c.control->arrowKey(c.arrow);
        EXPECT_EQ(key.taken, c.taken) << c.control->name();
        if (key.action) key.action();
        EXPECT_EQ(c.state(), c.after)
            << c.control->name() << " arrow " << static_cast<int>(c.arrow);
    }
    EXPECT_FALSE(empty->arrowKey(Down).action);
    EXPECT_FALSE(w.b0->arrowKey(Down).action);
}

TEST_F(Toolkit, MemoLinesSplitAtAnyLineEnd) {
    Memo memo("Memo1");
    memo.setText("a\r\nb\nc\rd");
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(memo.text(), "a\r\nb\r\nc\r\nd");
}

// A page narrows as far as what it holds allows: a control that narrows with it keeps its
// margins and narrows as far as its own controls allow; any other keeps its box. A page has the
// width of its page control as designed.
TEST_F(Toolkit, APageNarrowsNoFurtherThanItsControlsAllow) {
    Window form("Form");
    auto* pages = form.add<PageControl>("Pages");
    pages->bounds = {0, 0, 600, 400};
    TabPage* page = pages->addTab("Page", "Page");
    auto* button = page->add<Button>("Button");
    button->bounds = {40, 8, 200, 40};
    auto* panel = page->add<Panel>("Panel");
    panel->bounds = {0, 90, 600, 300};
    panel->narrowsWithParent = true;
    auto* memo = panel->add<Memo>("Memo");
    memo->bounds = {30, 0, 540, 280};
    memo->narrowsWithParent = true;
    EXPECT_EQ(designedWidth(*page), 600);
    EXPECT_EQ(narrowestWidth(*page), 240) << "the button's right edge";

    auto* label = panel->add<Label>("Label");
    label->bounds = {300, 0, 200, 17};
    EXPECT_EQ(narrowestWidth(*page), 500) << "the label's right edge, in the panel";
    memo->narrowsWithParent = false;
    EXPECT_EQ(narrowestWidth(*page), 570) << "the memo's right edge, in the panel";
    panel->narrowsWithParent = false;
    EXPECT_EQ(narrowestWidth(*page), 600) << "the panel's right edge";
}

}  // namespace
}  // namespace morvane::ui
