// The Win32 view against a small window of its own: user actions go in through the native
// controls the way Windows delivers them, and what the model holds is read back from them.
#include "win32/view.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <uxtheme.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../launch/worked_example.h"
#include "app/unit1.h"
#include "recording_platform.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/dispatch.h"
#include "toolkit/edit.h"
#include "toolkit/family.h"
#include "toolkit/keyboard.h"
#include "toolkit/menu.h"
#include "toolkit/spin_box.h"
#include "toolkit/tab_control.h"
#include "win32/dib_canvas.h"
#include "win32/wide_text.h"
#include "win32/win32_platform.h"

namespace morvane::win32 {
namespace {

using Events = std::vector<std::string>;

using testing::RecordingPlatform;

template <typename T>
T* at(T* control, int x, int y, int width, int height, std::string caption = {}) {
    control->bounds = {x, y, width, height};
    if (!caption.empty()) control->setCaption(caption);
    return control;
}

struct TestForm : ui::Window {
    explicit TestForm(Events& events) : ui::Window("Form") {
        setCaption("View test");
        bounds = {0, 0, 640, 480};
        auto* menu = add<ui::MainMenu>("Menu");
        first = at(menu->add<ui::MenuItem>("First"), 0, 0, 0, 0, "First");
        at(menu->add<ui::MenuItem>("Hidden"), 0, 0, 0, 0, "Hidden")->setVisible(false);
        failing = at(menu->add<ui::MenuItem>("Failing"), 0, 0, 0, 0, "Fail && stop");

        pages = at(add<ui::PageControl>("Pages"), 0, 0, 640, 480);
        ui::TabPage* pageA = pages->addTab("PageA", "A");
        ui::TabPage* pageB = pages->addTab("PageB", "B");
        editB = at(pageB->add<ui::Edit>("EditB"), 16, 28, 200, 23);
        auto* panel = at(pageA->add<ui::Panel>("Panel"), 0, 40, 640, 440);
        label = at(panel->add<ui::Label>("Label"), 16, 8, 200, 17, "Name");
        edit = at(panel->add<ui::Edit>("Edit"), 16, 28, 200, 23);
        spin = panel->add<ui::SpinBox>("Spin", 0, 100, 1, 0, 4);
        at(spin, 16, 64, 80, 23);
        combo = at(panel->add<ui::ComboBox>("Combo"), 16, 100, 200, 23);
        for (const char* item : {"a", "b", "c"}) combo->add(item);
        check = at(panel->add<ui::CheckBox>("Check"), 16, 136, 200, 19, "Checked");
        group = at(panel->add<ui::GroupBox>("Group"), 16, 164, 200, 50, " Where ");
        group->setHint("Pick one");
        radio1 = at(group->add<ui::RadioButton>("Radio1", "g"), 8, 20, 90, 19, "Here");
        radio2 = at(group->add<ui::RadioButton>("Radio2", "g"), 104, 20, 90, 19, "There");
        radio1->setChecked(true);
        button = at(panel->add<ui::Button>("Button"), 16, 224, 120, 30, "Go");
        button->setHint("Press me");
        memo = at(panel->add<ui::Memo>("Memo"), 16, 264, 200, 100);
        memo->font = {"Courier New", 10};
        tabs = at(panel->add<ui::TabControl>("Tabs"), 240, 8, 380, 300);
        for (const char* name : {"One", "Two", "Three"}) tabs->addTab(name, name);
        tabs->page(1)->setEnabled(false);
        at(tabs->page(0)->add<ui::Label>("OnOne"), 8, 8, 200, 17, "On the first tab");

        edit->onChange = [this, &events] { events.push_back("edit.change(" + edit->text() + ")"); };
        combo->onChange = [this, &events] {
            events.push_back("combo.change(" + std::to_string(combo->itemIndex()) + ")");
        };
        tabs->onChange = [this, &events] {
            events.push_back("tabs.change(" + std::to_string(tabs->tabIndex()) + ")");
        };
        first->onClick = [this, &events] { events.push_back("first.click(" + edit->text() + ")"); };
        failing->onClick = [] { throw std::runtime_error("boom"); };
        button->onClick = [&events] { events.push_back("button.click"); };
    }

    ui::MenuItem* first;
    ui::MenuItem* failing;
    ui::PageControl* pages;
    ui::Edit* editB;
    ui::GroupBox* group;
    ui::Label* label;
    ui::Edit* edit;
    ui::SpinBox* spin;
    ui::ComboBox* combo;
    ui::CheckBox* check;
    ui::RadioButton* radio1;
    ui::RadioButton* radio2;
    ui::Button* button;
    ui::Memo* memo;
    ui::TabControl* tabs;
};

std::wstring textOf(HWND hwnd) {
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return text;
}

bool shown(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// The tooltip that `owner` owns, found among the thread's windows as any program could.
HWND tooltipOf(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(lParam);
            wchar_t name[64] = {};
            GetClassNameW(hwnd, name, 64);
            if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || GetWindow(hwnd, GW_OWNER) != search.owner)
                return TRUE;
            search.found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The tip the tooltip holds for a window, as the tooltip itself answers; "" if none.
std::wstring tipOf(HWND tooltip, HWND tool) {
    wchar_t text[INFOTIPSIZE] = {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = GetParent(tool);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, INFOTIPSIZE, reinterpret_cast<LPARAM>(&info));
    return text;
}

// The tip the tooltip shows at a point of a window's client area, as the tooltip itself answers;
// "" if none.
std::wstring tipAt(HWND tooltip, HWND window, POINT point) {
    wchar_t text[INFOTIPSIZE] = {};
    TTHITTESTINFOW hit{};
    hit.hwnd = window;
    hit.pt = point;
    hit.ti.cbSize = sizeof hit.ti;
    if (!SendMessageW(tooltip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) return {};
    hit.ti.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, INFOTIPSIZE, reinterpret_cast<LPARAM>(&hit.ti));
    return text;
}

POINT centreOf(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Where a control lies on the screen: its window, or the place the window it lies in draws it
// at.
RECT placeOnScreen(const Win32View& view, const ui::Control& control) {
    RECT rect{};
    if (const auto drawn = view.drawn(control)) {
        rect = drawn->place;
        MapWindowPoints(drawn->window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    } else {
        GetWindowRect(view.hwnd(control), &rect);
    }
    return rect;
}

// The window stays hidden unless a test needs it on screen: without a window manager, Wine
// takes seconds to take a shown window down.
class ViewTest : public ::testing::Test {
  protected:
    HWND h(const ui::Control& control) const { return view.hwnd(control); }
    // The hint the window's tooltip holds for the control: for its window, or where it is drawn.
    std::wstring tooltipText(const ui::Control& control) const {
        const HWND tooltip = tooltipOf(view.window());
        EXPECT_NE(tooltip, nullptr) << "the window has no tooltip";
        if (!tooltip) return {};
        if (const auto drawn = view.drawn(control)) {
            return tipAt(tooltip, drawn->window, centreOf(drawn->place));
        }
        return tipOf(tooltip, h(control));
    }

    // A notification as the control sends it to its parent.
    void notifyParent(const ui::Control& control, WORD code) const {
        HWND hwnd = h(control);
        SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code),
                     reinterpret_cast<LPARAM>(hwnd));
    }

    // The user replaces a field's text and leaves it.
    void type(const ui::Control& field, const wchar_t* text) const {
        SetFocus(h(field));
        SendMessageW(h(field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        SetFocus(h(*form.button));
    }

    // The program's own message loop, until the queue is empty.
    void pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) processMessage(view, message);
    }

    // A key as the keyboard delivers it to the focused window, with Shift held or not.
    void press(WORD key, bool shift = false) {
        BYTE state[256] = {};
        GetKeyboardState(state);
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        const auto target = [&] { return GetFocus() ? GetFocus() : view.window(); };
        PostMessageW(target(), WM_KEYDOWN, key, 1);
        pump();
        PostMessageW(target(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
        pump();
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
    }

    Events events;
    RecordingPlatform platform;
    TestForm form{events};
    Win32View view{form, platform};
};

TEST_F(ViewTest, ProgramChangesShowWithoutComingBackAsUserActions) {
    form.edit->setText("abc");
    form.label->setCaption("Fish && Chips");
    form.check->setChecked(true);
    form.radio2->setChecked(true);
    form.combo->insert(0, "first");
    form.memo->setLines({"one", "two"});
    form.button->setEnabled(false);
    form.spin->setValue(7);

    EXPECT_EQ(textOf(h(*form.edit)), L"abc");
    EXPECT_EQ(view.drawn(*form.label)->caption, L"Fish && Chips");
    EXPECT_EQ(SendMessageW(h(*form.check), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(h(*form.radio1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(h(*form.radio2), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(h(*form.combo), CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(textOf(h(*form.memo)), L"one\r\ntwo");
    EXPECT_FALSE(IsWindowEnabled(h(*form.button)));
    EXPECT_EQ(textOf(h(*form.spin)), L"7");

    // Focus passing through the fields commits nothing: their text is the model's.
    SetFocus(h(*form.edit));
    SetFocus(h(*form.spin));
    SetFocus(h(*form.memo));
    SetFocus(h(*form.check));
    EXPECT_EQ(events, Events{"edit.change(abc)"});
    EXPECT_TRUE(platform.dialogs.empty());

    form.combo->setFocus();
    EXPECT_EQ(GetFocus(), h(*form.combo));
}

TEST_F(ViewTest, TypedTextIsCommittedOnceWhenLeftOrOnEnter) {
    const std::vector<std::pair<const char*, std::function<void()>>> commits = {
        {"focus", [&] { SetFocus(h(*form.button)); }},
        {"enter", [&] { SendMessageW(h(*form.edit), WM_KEYDOWN, VK_RETURN, 0); }},
    };
    for (const auto& [how, commit] : commits) {
        SCOPED_TRACE(how);
        events.clear();
        form.edit->setText("");
        events.clear();
        SetFocus(h(*form.edit));
        SendMessageW(h(*form.edit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"typed"));
        EXPECT_EQ(form.edit->text(), "");
        commit();
        commit();
        EXPECT_EQ(form.edit->text(), "typed");
        EXPECT_EQ(events, Events{"edit.change(typed)"});
    }
    // A memo takes what was typed into it the same way.
    type(*form.memo, L"x\r\ny");
    EXPECT_EQ(form.memo->lines(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(ViewTest, SpinBoxShowsItsTextFormAfterACommit) {
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> cases = {
        {L"2.5", L"2"}, {L"150", L"100"}, {L"abc", L"100"}, {L"", L"0"}, {L" 1,2 ", L"12"},
    };
    for (const auto& [typed, shown] : cases) {
        type(*form.spin, typed);
        EXPECT_EQ(textOf(h(*form.spin)), shown) << "typed: " << ::testing::PrintToString(typed);
    }
    // The arrows (here through the keyboard) step the model.
    SetFocus(h(*form.spin));
    SendMessageW(h(*form.spin), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(form.spin->value(), 13);
    EXPECT_EQ(textOf(h(*form.spin)), L"13");
    // Keys the spin box does not accept never reach the text.
    SendMessageW(h(*form.spin), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    for (wchar_t key : {L'x', L'5', L'.', L'6'}) SendMessageW(h(*form.spin), WM_CHAR, key, 0);
    EXPECT_EQ(textOf(h(*form.spin)), L"56");
    ASSERT_NE(view.spinButton(*form.spin), nullptr);
    EXPECT_EQ(view.controlOf(view.spinButton(*form.spin)), form.spin);
}

TEST_F(ViewTest, ListChoiceRunsUserSelectAndClearingShowsEmpty) {
    SendMessageW(h(*form.combo), CB_SETCURSEL, 1, 0);
    notifyParent(*form.combo, CBN_SELCHANGE);
    EXPECT_EQ(form.combo->itemIndex(), 1);

    form.combo->clear();
    EXPECT_EQ(SendMessageW(h(*form.combo), CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(h(*form.combo), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(events, (Events{"combo.change(1)", "combo.change(-1)"}));
}

// Keys in an open list move its choice, and the list stays open until Enter closes it: showing
// the choice must not close it behind the user's back (the list's window would then keep the
// mouse, and the next click anywhere would open it again).
TEST_F(ViewTest, AnOpenListStaysOpenWhileTheKeyboardChoosesInIt) {
    view.show(SW_SHOWNORMAL);
    pump();
    HWND combo = h(*form.combo);
    SetFocus(combo);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    pump();
    ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    press(VK_DOWN);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    press(VK_DOWN);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(form.combo->itemIndex(), 1);
    press(VK_RETURN);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(form.combo->itemIndex(), 1);
    EXPECT_EQ(events, (Events{"combo.change(0)", "combo.change(1)"}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ViewTest, DisabledTabCannotBeChosen) {
    HWND strip = h(*form.tabs);
    SendMessageW(strip, TCM_SETCURFOCUS, 1, 0);
    EXPECT_EQ(SendMessageW(strip, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(form.tabs->tabIndex(), 0);

    SendMessageW(strip, TCM_SETCURFOCUS, 2, 0);
    EXPECT_EQ(form.tabs->tabIndex(), 2);
    EXPECT_TRUE(shown(h(*form.tabs->page(2))));
    EXPECT_FALSE(shown(h(*form.tabs->page(0))));

    // A selection that got past TCN_SELCHANGING is refused by the model and undone.
    SendMessageW(strip, TCM_SETCURSEL, 1, 0);
    NMHDR header{strip, static_cast<UINT_PTR>(GetDlgCtrlID(strip)),
                 static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(GetParent(strip), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(SendMessageW(strip, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(events, Events{"tabs.change(2)"});
}

TEST_F(ViewTest, PageControlShowsOnePageWithoutTabs) {
    EXPECT_TRUE(shown(h(*form.pages->page(0))));
    form.pages->setTabIndex(1);
    EXPECT_FALSE(shown(h(*form.pages->page(0))));
    EXPECT_TRUE(shown(h(*form.pages->page(1))));
    EXPECT_EQ(FindWindowExW(h(*form.pages), nullptr, WC_TABCONTROLW, nullptr), nullptr);
}

// The controls on a page get their windows when the page is first shown, or when one of them is
// asked for before; they then show the model as it stands, and they are made only once.
TEST_F(ViewTest, APageGetsItsControlsWindowsWhenFirstNeeded) {
    const auto children = [](HWND parent) {
        int count = 0;
        for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            ++count;
        return count;
    };
    ui::TabPage& pageB = *form.pages->page(1);
    EXPECT_EQ(children(h(pageB)), 0);
    form.editB->setText("set while hidden");
    ui::Label* late = at(pageB.add<ui::Label>("Late"), 16, 60, 200, 17, "Added while hidden");
    EXPECT_EQ(children(h(pageB)), 0);
    form.pages->setTabIndex(1);
    // The edit box's window; the page draws the label.
    EXPECT_EQ(children(h(pageB)), 1);
    EXPECT_EQ(textOf(h(*form.editB)), L"set while hidden");
    const auto drawn = view.drawn(*late);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->window, h(pageB));
    EXPECT_EQ(drawn->caption, L"Added while hidden");
    EXPECT_TRUE(drawn->shown);
    EXPECT_EQ(GetFocus(), h(*form.editB));
    form.pages->setTabIndex(0);
    form.pages->setTabIndex(1);
    EXPECT_EQ(children(h(pageB)), 1);

    // Asked for on a tab not shown yet: the tab's windows come at once, hidden with it.
    form.pages->setTabIndex(0);
    ui::TabPage& three = *form.tabs->page(2);
    ui::Edit* field = at(three.add<ui::Edit>("OnThree"), 8, 8, 200, 23);
    field->setText("on three");
    const HWND fieldHwnd = h(*field);
    ASSERT_NE(fieldHwnd, nullptr);
    EXPECT_EQ(GetParent(fieldHwnd), h(three));
    EXPECT_EQ(textOf(fieldHwnd), L"on three");
    EXPECT_FALSE(shown(h(three)));
    form.tabs->setTabIndex(2);
    EXPECT_TRUE(shown(h(three)));
    EXPECT_EQ(h(*field), fieldHwnd);
    EXPECT_EQ(children(h(three)), 1);
}

// The page control keeps within the client area as the user resizes the window, and takes its
// size again when the window does.
TEST_F(ViewTest, PagesFollowTheClientAreaAsTheWindowIsResized) {
    const auto size = [](HWND hwnd) {
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        return std::make_pair(rect.right - rect.left, rect.bottom - rect.top);
    };
    const auto client = [&] {
        RECT rect{};
        GetClientRect(view.window(), &rect);
        return std::make_pair(rect.right, rect.bottom);
    };
    const auto resize = [&](std::pair<LONG, LONG> frame) {
        SetWindowPos(view.window(), nullptr, 0, 0, frame.first, frame.second,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const auto designed = size(h(*form.pages));
    EXPECT_EQ(designed, client());
    const auto frame = size(view.window());
    resize({frame.first / 2, frame.second / 2});
    EXPECT_EQ(size(h(*form.pages)), client());
    EXPECT_LT(client().first, designed.first);
    resize(frame);
    EXPECT_EQ(size(h(*form.pages)), designed);
    resize({frame.first + 40, frame.second + 40});
    EXPECT_EQ(size(h(*form.pages)), designed);
}

// On a window too small for its pages the focus brings a control into view, all of it where it
// fits; a control larger than the page area that shows in part leaves the page where it is.
TEST_F(ViewTest, FocusScrollsThePagesOnlyAsFarAsAControlFits) {
    RECT frame{};
    GetWindowRect(view.window(), &frame);
    SetWindowPos(view.window(), nullptr, 0, 0, (frame.right - frame.left) / 2,
                 (frame.bottom - frame.top) / 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT area{};
    GetClientRect(h(*form.pages), &area);
    MapWindowPoints(h(*form.pages), HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
    const auto place = [&](const ui::Control& control) {
        RECT rect{};
        GetWindowRect(h(control), &rect);
        return rect;
    };
    ASSERT_GT(place(*form.tabs).right - place(*form.tabs).left, area.right - area.left);
    ASSERT_GT(place(*form.button).top, area.bottom);

    form.button->setFocus();
    RECT button = place(*form.button), seen{};
    IntersectRect(&seen, &button, &area);
    EXPECT_TRUE(EqualRect(&seen, &button));
    const RECT before = place(*form.tabs);
    form.tabs->setFocus();
    const RECT after = place(*form.tabs);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(GetFocus(), h(*form.tabs));
}

// Which scroll bars a window shows: vertical, horizontal.
std::pair<bool, bool> scrollBars(HWND hwnd) {
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    return {(style & WS_VSCROLL) != 0, (style & WS_HSCROLL) != 0};
}

// A memo shows a scroll bar only where its text does not fit, whether the program or the user
// put the text there.
TEST_F(ViewTest, AMemoShowsAScrollBarOnlyWhereItsTextDoesNotFit) {
    const std::string wide(200, 'x');
    // A line just over 65536 pixels wide: measured in 16 bits it would fit.
    HDC dc = GetDC(h(*form.memo));
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(h(*form.memo), WM_GETFONT, 0, 0)));
    SIZE x{};
    GetTextExtentPoint32W(dc, L"x", 1, &x);
    SelectObject(dc, previous);
    ReleaseDC(h(*form.memo), dc);
    ASSERT_GT(x.cx, 0);
    const std::string widest(static_cast<size_t>((65536 + x.cx) / x.cx), 'x');
    const struct {
        const char* text;
        std::vector<std::string> lines;
        std::pair<bool, bool> bars;
    } cases[] = {
        {"one short line", {"a"}, {false, false}},
        {"many lines", std::vector<std::string>(30, "line"), {true, false}},
        {"a long line", {wide}, {false, true}},
        {"many long lines", std::vector<std::string>(30, wide), {true, true}},
        {"a line of 64 K pixels", {widest}, {false, true}},
        {"nothing", {}, {false, false}},
    };
    for (const auto& each : cases) {
        form.memo->setLines(each.lines);
        EXPECT_EQ(scrollBars(h(*form.memo)), each.bars) << each.text;
    }
    SetFocus(h(*form.memo));
    for (int line = 0; line < 30; ++line) {
        SendMessageW(h(*form.memo), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"typed\r\n"));
    }
    EXPECT_EQ(scrollBars(h(*form.memo)), std::make_pair(true, false)) << "typed lines";
    SendMessageW(h(*form.memo), EM_SETSEL, 0, -1);
    SendMessageW(h(*form.memo), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"typed over"));
    EXPECT_EQ(scrollBars(h(*form.memo)), std::make_pair(false, false)) << "all typed over";
}

// Whether a window's font is of fixed pitch: four i as wide as four W, and GetTextMetrics says
// so (its TMPF_FIXED_PITCH bit is set for a font of variable pitch, despite the name).
bool fixedPitch(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE narrow{}, wide{};
    GetTextExtentPoint32W(dc, L"iiii", 4, &narrow);
    GetTextExtentPoint32W(dc, L"WWWW", 4, &wide);
    SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
    return !(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) && narrow.cx == wide.cx;
}

// A font that asks for fixed pitch gets it where its face is missing; one that does not gets
// whatever the font mapper finds.
TEST_F(ViewTest, AFixedPitchFontStandsInForAMissingFace) {
    const struct {
        const char* name;
        bool fixed;
    } cases[] = {{"FixedMemo", true}, {"AnyMemo", false}};
    for (const auto& each : cases) {
        ui::Memo* memo = at(form.pages->page(1)->add<ui::Memo>(each.name), 16, 60, 200, 60);
        memo->font = {.name = "Morvane Missing Face", .size = 10, .fixedPitch = each.fixed};
        memo->setLines({"iiii", "WWWW"});
    }
    EXPECT_TRUE(fixedPitch(h(*form.find("FixedMemo"))));
    EXPECT_FALSE(fixedPitch(h(*form.find("AnyMemo"))));
}

TEST_F(ViewTest, KeyboardVisitsTheFieldsInOrderAndEnterPressesAButton) {
    const auto tabOrder = [&] {
        Events names;
        const HWND first = GetNextDlgTabItem(view.window(), nullptr, FALSE);
        for (HWND at = first; at && names.size() < 20;) {
            const ui::Control* control = view.controlOf(at);
            names.push_back(control ? control->name() : "?");
            at = GetNextDlgTabItem(view.window(), at, FALSE);
            if (at == first) break;
        }
        return names;
    };
    EXPECT_EQ(tabOrder(),
              (Events{"Edit", "Spin", "Combo", "Check", "Radio1", "Button", "Memo", "Tabs"}));
    form.radio2->setChecked(true);
    EXPECT_EQ(tabOrder().at(4), "Radio2");

    // The Tab key itself, as the message loop hands it to IsDialogMessage.
    SetFocus(h(*form.edit));
    MSG key{h(*form.edit), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(IsDialogMessageW(view.window(), &key));
    EXPECT_EQ(GetFocus(), h(*form.spin));
    EXPECT_EQ(form.focused(), form.spin);

    SetFocus(h(*form.button));
    key = {h(*form.button), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(IsDialogMessageW(view.window(), &key));
    EXPECT_EQ(events, Events{"button.click"});
}

TEST_F(ViewTest, TabAndShiftTabLeaveAMemo) {
    SetFocus(h(*form.memo));
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), h(*form.tabs));
    EXPECT_EQ(form.focused(), form.tabs);

    SetFocus(h(*form.memo));
    press(VK_TAB, true);
    EXPECT_EQ(GetFocus(), h(*form.button));
    EXPECT_EQ(form.focused(), form.button);
}

// Tab is a user action like a click: the typed text reaches the model first, while the field
// still has the focus, and the field reached has its text selected.
TEST_F(ViewTest, TabCommitsTheTypedTextBeforeTheFocusMoves) {
    form.edit->onChange = [this] {
        const ui::Control* focused = form.focused();
        events.push_back("edit.change(" + form.edit->text() + ") in " +
                         (focused ? focused->name() : "nothing"));
    };
    SetFocus(h(*form.edit));
    SendMessageW(h(*form.edit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"typed"));
    press(VK_TAB);
    EXPECT_EQ(events, Events{"edit.change(typed) in Edit"});
    EXPECT_EQ(form.focused(), form.spin);
    EXPECT_EQ(GetFocus(), h(*form.spin));
    DWORD start = 1, end = 0;
    SendMessageW(h(*form.spin), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 1u);  // "4"
}

TEST_F(ViewTest, PageSwitchMovesTheFocusOntoThePageShown) {
    SetFocus(h(*form.spin));
    form.pages->setTabIndex(1);
    EXPECT_EQ(form.focused(), form.editB);
    EXPECT_EQ(GetFocus(), h(*form.editB));
    // Keys reach the page shown, never the spin box on the hidden one.
    press(VK_UP);
    press(VK_SPACE);
    EXPECT_EQ(form.spin->value(), 4);
    EXPECT_EQ(textOf(h(*form.editB)), L" ");

    // A handler that names a control has the last word.
    form.pages->onChange = [this] {
        if (form.pages->tabIndex() == 0) form.button->setFocus();
    };
    form.pages->setTabIndex(0);
    EXPECT_EQ(form.focused(), form.button);
    EXPECT_EQ(GetFocus(), h(*form.button));
}

TEST_F(ViewTest, ArrowKeysMoveAndCheckWithinARadioGroup) {
    SetFocus(h(*form.radio1));
    const struct {
        WORD key;
        ui::RadioButton* checked;
    } steps[] = {{VK_RIGHT, form.radio2},
                 {VK_DOWN, form.radio1},
                 {VK_UP, form.radio2},
                 {VK_LEFT, form.radio1}};
    for (const auto& step : steps) {
        press(step.key);
        ui::RadioButton* other = step.checked == form.radio1 ? form.radio2 : form.radio1;
        EXPECT_TRUE(step.checked->checked()) << step.checked->name();
        EXPECT_FALSE(other->checked());
        EXPECT_EQ(SendMessageW(h(*step.checked), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(SendMessageW(h(*other), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(GetFocus(), h(*step.checked));
        EXPECT_EQ(form.focused(), step.checked);
    }
}

// Counts the messages a native control receives.
LRESULT CALLBACK countMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR counts) {
    ++(*reinterpret_cast<std::map<UINT, int>*>(counts))[message];
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

TEST_F(ViewTest, AListRefillAndAMemoLoadReachTheirControlsAsOneUpdate) {
    std::map<UINT, int> list, memo;
    SetWindowSubclass(h(*form.combo), countMessages, 1, reinterpret_cast<DWORD_PTR>(&list));
    SetWindowSubclass(h(*form.memo), countMessages, 1, reinterpret_cast<DWORD_PTR>(&memo));
    form.button->onClick = [this] {
        form.combo->clear();
        for (int i = 0; i < 200; ++i) form.combo->add("entry " + std::to_string(i));
        form.memo->clear();
        for (int i = 0; i < 200; ++i) form.memo->addLine("line " + std::to_string(i));
    };
    SendMessageW(h(*form.button), BM_CLICK, 0, 0);
    EXPECT_EQ(list[CB_RESETCONTENT], 1);
    EXPECT_EQ(list[CB_ADDSTRING], 200);
    EXPECT_EQ(list[CB_GETLBTEXT], 0);
    EXPECT_EQ(list[WM_SETREDRAW], 2);
    EXPECT_EQ(memo[WM_SETTEXT], 1);
    EXPECT_EQ(SendMessageW(h(*form.combo), CB_GETCOUNT, 0, 0), 200);
    EXPECT_EQ(SendMessageW(h(*form.memo), EM_GETLINECOUNT, 0, 0), 200);

    // Appending to a list adds only the new entry.
    list.clear();
    form.combo->add("one more");
    EXPECT_EQ(list[CB_RESETCONTENT], 0);
    EXPECT_EQ(list[CB_ADDSTRING], 1);
    RemoveWindowSubclass(h(*form.combo), countMessages, 1);
    RemoveWindowSubclass(h(*form.memo), countMessages, 1);
}

// A list laid out again where nothing has moved leaves its field as it is: no new item height,
// no resize.
TEST_F(ViewTest, AListLaidOutAgainLeavesItsFieldAsItIs) {
    std::map<UINT, int> list;
    RECT before{};
    GetWindowRect(h(*form.combo), &before);
    SetWindowSubclass(h(*form.combo), countMessages, 1, reinterpret_cast<DWORD_PTR>(&list));
    form.combo->add("d");
    form.combo->setHint("Choose");
    EXPECT_EQ(SendMessageW(h(*form.combo), CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(list[CB_SETITEMHEIGHT], 0);
    EXPECT_EQ(list[WM_WINDOWPOSCHANGING], 0);
    RemoveWindowSubclass(h(*form.combo), countMessages, 1);
    RECT after{};
    GetWindowRect(h(*form.combo), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

// A modal dialog disables its owner before it shows: the window then shows the model as the
// handler left it so far.
TEST_F(ViewTest, AModalDialogSeesTheModelAsItStands) {
    std::wstring behind;
    form.button->onClick = [this, &behind] {
        form.edit->setText("before the dialog");
        EnableWindow(view.window(), FALSE);
        behind = textOf(h(*form.edit));
        EnableWindow(view.window(), TRUE);
        form.edit->setText("after it");
    };
    SendMessageW(h(*form.button), BM_CLICK, 0, 0);
    EXPECT_EQ(behind, L"before the dialog");
    EXPECT_EQ(textOf(h(*form.edit)), L"after it");
}

TEST_F(ViewTest, MenuShowsVisibleItemsAndAChoiceCommitsTypedTextFirst) {
    HMENU menu = GetMenu(view.window());
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    wchar_t caption[64] = {};
    GetMenuStringW(menu, 1, caption, 64, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"Fail && stop");

    SetFocus(h(*form.edit));
    SendMessageW(h(*form.edit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"typed"));
    SendMessageW(view.window(), WM_COMMAND, view.menuCommand(*form.first), 0);
    EXPECT_EQ(events, (Events{"edit.change(typed)", "first.click(typed)"}));
}

// Escape in a memo has the edit control ask its parent to close: only the window itself
// closes, and what was typed and not yet committed reaches no handler as it goes.
TEST_F(ViewTest, OnlyTheWindowClosesAndItsCloseCommitsNothing) {
    const HWND panel = GetParent(h(*form.memo));
    SetFocus(h(*form.memo));
    press(VK_ESCAPE);
    SendMessageW(panel, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(panel));
    EXPECT_TRUE(IsWindow(view.window()));

    SetFocus(h(*form.edit));
    SendMessageW(h(*form.edit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"typed"));
    SendMessageW(view.window(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(view.window()));
    EXPECT_EQ(form.edit->text(), "");
    EXPECT_TRUE(events.empty());
}

TEST_F(ViewTest, UncaughtErrorIsShownAndTheWindowGoesOn) {
    SendMessageW(view.window(), WM_COMMAND, view.menuCommand(*form.failing), 0);
    EXPECT_EQ(platform.dialogs, Events{"failure boom"});
    SendMessageW(h(*form.button), BM_CLICK, 0, 0);
    SendMessageW(h(*form.check), BM_CLICK, 0, 0);
    SendMessageW(h(*form.radio2), BM_CLICK, 0, 0);
    EXPECT_EQ(events, Events{"button.click"});
    EXPECT_TRUE(form.check->checked());
    EXPECT_EQ(SendMessageW(h(*form.radio1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ViewTest, RunTimeTabsAndMemosComeAndGo) {
    ui::TabPage* page = form.tabs->addTab("Four", "Four");
    auto* memo = page->add<ui::Memo>("Mymemo1", true);
    form.tabs->setTabIndex(3);
    HWND memoHwnd = h(*memo);
    EXPECT_EQ(SendMessageW(h(*form.tabs), TCM_GETITEMCOUNT, 0, 0), 4);
    // It fills the tab from the start, before it holds any text.
    RECT pageArea{}, memoArea{};
    GetClientRect(h(*page), &pageArea);
    GetClientRect(memoHwnd, &memoArea);
    EXPECT_GT(memoArea.right, pageArea.right / 2);
    EXPECT_GT(memoArea.bottom, pageArea.bottom / 2);
    memo->setLines({"x", "y"});
    EXPECT_EQ(textOf(memoHwnd), L"x\r\ny");
    EXPECT_TRUE(shown(memoHwnd));

    form.tabs->removeTab(3);
    EXPECT_EQ(SendMessageW(h(*form.tabs), TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_FALSE(IsWindow(memoHwnd));
    EXPECT_EQ(view.controlOf(memoHwnd), nullptr);
}

// The strip changes only where the model did; its texts stay the model's wherever that is.
TEST_F(ViewTest, TabStripFollowsTabsAddedAndRemovedAnywhere) {
    const auto strip = [&] {
        std::vector<std::wstring> texts;
        for (int i = 0; i < SendMessageW(h(*form.tabs), TCM_GETITEMCOUNT, 0, 0); ++i) {
            wchar_t text[64] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 64;
            SendMessageW(h(*form.tabs), TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
            texts.push_back(text);
        }
        return texts;
    };
    for (const char* name : {"Two", "Two", "Five"}) form.tabs->addTab(name, name);
    form.tabs->setTabIndex(4);
    form.tabs->removeTab(1);
    form.tabs->page(0)->setCaption("Uno");
    EXPECT_EQ(strip(), (std::vector<std::wstring>{L"Uno", L"Three", L"Two", L"Two", L"Five"}));
    EXPECT_EQ(SendMessageW(h(*form.tabs), TCM_GETCURSEL, 0, 0), 3);
    while (form.tabs->count() > 1) form.tabs->removeTab(1);
    EXPECT_EQ(strip(), std::vector<std::wstring>{L"Uno"});
}

// A page removed before the one shown: the strip selects the shown page under its new index, and
// that page and its controls keep their windows and stay shown, the other pages hidden.
TEST_F(ViewTest, RemovingATabBeforeTheOneShownKeepsThatPageShown) {
    ui::TabPage* four = form.tabs->addTab("Four", "Four");
    auto* label = at(four->add<ui::Label>("OnFour"), 8, 8, 200, 17, "On the fourth tab");
    form.tabs->setTabIndex(3);
    const HWND pageHwnd = h(*four);
    events.clear();
    for (const int index : {2, 1, 0}) {  // "One", "Two" and "Three" in turn, each before "Four"
        form.tabs->removeTab(0);
        ASSERT_EQ(form.tabs->page(index), four);
        EXPECT_EQ(form.tabs->tabIndex(), index);
        EXPECT_EQ(SendMessageW(h(*form.tabs), TCM_GETCURSEL, 0, 0), index);
        EXPECT_EQ(h(*four), pageHwnd);
        EXPECT_TRUE(shown(pageHwnd)) << index;
        // The page draws its label, still.
        const auto drawn = view.drawn(*label);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->window, pageHwnd);
        EXPECT_TRUE(drawn->shown) << index;
        for (int other = 0; other < index; ++other) {
            EXPECT_FALSE(shown(h(*form.tabs->page(other)))) << other << " of " << index;
        }
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(ViewTest, HintsShowInTooltipsAndTheWindowCanBePictured) {
    EXPECT_EQ(tooltipText(*form.button), L"Press me");
    EXPECT_EQ(tooltipText(*form.edit), L"");
    EXPECT_EQ(textOf(view.window()), L"View test");

    // Kept beside the test program: a look at the window tells more than any check.
    view.show(SW_SHOWNORMAL);
    pump();
    const auto centre = [&](const ui::Control& control) {
        RECT rect{};
        GetWindowRect(h(control), &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    };
    EXPECT_EQ(view.hintAt(centre(*form.button)), L"Press me");
    EXPECT_EQ(view.hintAt(centre(*form.edit)), L"");
    // A group box's hint shows on its caption and inside its frame, and its radio buttons keep
    // their own (none).
    const RECT box = placeOnScreen(view, *form.group);
    EXPECT_EQ(view.hintAt({box.left + 12, box.top + 4}), L"Pick one");
    EXPECT_EQ(view.hintAt({box.right - 4, box.bottom - 4}), L"Pick one");
    EXPECT_EQ(view.hintAt(centre(*form.radio1)), L"");
    EXPECT_EQ(GetFocus(), h(*form.edit));  // the first control Tab reaches
    ASSERT_TRUE(saveWindowImage(view.window(), L"view_test.bmp"));
    std::ifstream image("view_test.bmp", std::ios::binary);
    char magic[2] = {};
    image.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "BM");
}

// A hint the program changes, removes or gives later reaches the tooltip.
TEST_F(ViewTest, HintsFollowTheModelInTheTooltip) {
    form.button->setHint("Press again");
    EXPECT_EQ(tooltipText(*form.button), L"Press again");
    form.button->setHint("");
    EXPECT_EQ(tooltipText(*form.button), L"");
    form.edit->setHint("Type here");
    form.spin->setHint("A number");
    EXPECT_EQ(tooltipText(*form.edit), L"Type here");
    EXPECT_EQ(tooltipText(*form.spin), L"A number");
    form.button->setHint("Press me");
    form.edit->setHint("");
    EXPECT_EQ(tooltipText(*form.button), L"Press me");
    EXPECT_EQ(tooltipText(*form.edit), L"");
    EXPECT_EQ(tooltipText(*form.spin), L"A number");
    EXPECT_EQ(tooltipText(*form.group), L"Pick one");
}

// A label drawn inside a group box shows its own hint over itself, and the box's shows around it;
// a hidden label, or one whose hint is gone, leaves the box's.
TEST_F(ViewTest, ALabelInsideAGroupBoxShowsItsOwnHint) {
    ui::Label* inside = at(form.group->add<ui::Label>("Inside"), 8, 40, 80, 9, "Inside");
    inside->setHint("Read me");
    EXPECT_EQ(tooltipText(*inside), L"Read me");
    EXPECT_EQ(tooltipText(*form.group), L"Pick one");
    inside->setVisible(false);
    EXPECT_EQ(tooltipText(*inside), L"Pick one");
    inside->setVisible(true);
    EXPECT_EQ(tooltipText(*inside), L"Read me");
    inside->setHint("");
    EXPECT_EQ(tooltipText(*inside), L"Pick one");
}

// The program's window on its monitor: its client area as designed wherever that fits the work
// area; where it does not, the window takes the work area and the pages scroll, so that every
// control can still be brought into view. Run at 96 DPI and, as view_tests_144dpi, at 144.
TEST(ProgramWindow, FitsTheWorkAreaOfItsMonitorAndEveryControlCanBeReached) {
    RecordingPlatform platform;
    const std::unique_ptr<TForm1> form = startForm1(platform);
    Win32View view(*form, platform);
    view.show(SW_SHOWNORMAL);
    const auto pump = [&] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) processMessage(view, message);
    };
    pump();
    const int dpi = static_cast<int>(GetDpiForWindow(view.window()));
    if (const char* expected = std::getenv("MORVANE_TEST_DPI")) {
        EXPECT_EQ(dpi, std::atoi(expected));
    }

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(view.window(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    RECT frame{};
    GetWindowRect(view.window(), &frame);
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
    EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
    EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);

    RECT designed{0, 0, MulDiv(1125, dpi, 96), MulDiv(675, dpi, 96)};
    AdjustWindowRectExForDpi(&designed,
                             static_cast<DWORD>(GetWindowLongW(view.window(), GWL_STYLE)), TRUE, 0,
                             static_cast<UINT>(dpi));
    const bool fits = designed.right - designed.left <= work.right - work.left &&
                      designed.bottom - designed.top <= work.bottom - work.top;
    HWND pages = view.hwnd(*form->TabControl1);
    const LONG pageStyle = GetWindowLongW(pages, GWL_STYLE);
    if (fits) {
        RECT client{};
        GetClientRect(view.window(), &client);
        EXPECT_EQ(client.right, MulDiv(1125, dpi, 96));
        EXPECT_EQ(client.bottom, MulDiv(675, dpi, 96));
        EXPECT_FALSE(pageStyle & (WS_HSCROLL | WS_VSCROLL));
    } else {
        EXPECT_EQ(frame.right - frame.left, work.right - work.left);
        EXPECT_EQ(frame.bottom - frame.top, work.bottom - work.top);
        EXPECT_TRUE(pageStyle & (WS_HSCROLL | WS_VSCROLL));
    }

    // Each control the keyboard reaches, on every page and tab, comes into the page area once
    // it has the focus, and the pointer finds it there: all of it where it fits, else reaching
    // across the area. The one that has the focus as its page opens shows at least in part
    // (the page opens at its top-left).
    const auto visit = [&](ui::Control& page) {
        for (ui::Control* control : ui::tabStops(page)) {
            const bool opening = form->focused() == control;
            control->setFocus();
            pump();
            HWND hwnd = view.hwnd(*control);
            RECT area{}, rect{}, seen{};
            GetClientRect(pages, &area);
            MapWindowPoints(pages, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
            GetWindowRect(hwnd, &rect);
            IntersectRect(&seen, &rect, &area);
            const auto inView = [&](LONG seenLow, LONG seenHigh, LONG low, LONG high, LONG areaLow,
                                    LONG areaHigh) {
                if (opening) return seenHigh > seenLow;
                if (high - low <= areaHigh - areaLow) return seenLow == low && seenHigh == high;
                return seenHigh > seenLow && (seenLow == areaLow || seenHigh == areaHigh);
            };
            EXPECT_TRUE(inView(seen.left, seen.right, rect.left, rect.right, area.left, area.right))
                << control->name() << " is cut off sideways at " << dpi << " DPI";
            EXPECT_TRUE(inView(seen.top, seen.bottom, rect.top, rect.bottom, area.top, area.bottom))
                << control->name() << " is cut off at " << dpi << " DPI";
            rect = seen;
            // A tab control is reached at its tabs: its pages cover the rest.
            if (control->kind() == ui::Kind::TabControl) {
                SendMessageW(hwnd, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
                MapWindowPoints(hwnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
            }
            const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            const HWND hit = WindowFromPoint(middle);
            const ui::Control* found = view.controlOf(hit);
            EXPECT_EQ(hit, hwnd) << control->name() << " is covered by "
                                 << (found ? found->name() : "another window");
        }
    };
    for (int index = 0; index < form->TabControl1->count(); ++index) {
        form->TabControl1->setTabIndex(index);
        pump();
        if (index == 0) {
            for (int tab = 0; tab < form->tcPoolOrToken->count(); ++tab) {
                form->tcPoolOrToken->page(tab)->setEnabled(true);
                form->tcPoolOrToken->setTabIndex(tab);
                visit(*form->TabControl1->page(index));
            }
        } else {
            visit(*form->TabControl1->page(index));
        }
    }
}

// The program started from a folder of its own that holds the launch's worked example, its
// window shown.
class ProgramFolder : public ::testing::Test {
  protected:
    ProgramFolder()
        : folder_(std::filesystem::temp_directory_path() /
                  ("morvane-view-" + std::to_string(GetCurrentProcessId()))),
          platform(narrow(folder_.wstring())) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "Morvane.ini", std::ios::binary)
            << "[Configuration Titles]\r\nID1=Rig A\r\n" + testing::kWorkedExampleRecords;
        form = startForm1(platform);
        view = std::make_unique<Win32View>(*form, platform);
        view->show(SW_SHOWNORMAL);
        pump();
        if (const char* dpi = std::getenv("MORVANE_TEST_DPI")) {
            EXPECT_EQ(GetDpiForWindow(view->window()), static_cast<UINT>(std::atoi(dpi)));
        }
    }
    ~ProgramFolder() override {
        view.reset();
        form.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    void pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) processMessage(*view, message);
    }
    // A user's action on the model, and what the window makes of it.
    void act(const std::function<void()>& action) {
        ui::dispatch(platform, action);
        pump();
    }
    // How far the shown page lies scrolled in the page area: {0, 0} at its top-left.
    POINT scrolled() const {
        HWND pages = view->hwnd(*form->TabControl1);
        RECT area{}, page{};
        GetClientRect(pages, &area);
        MapWindowPoints(pages, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
        GetWindowRect(view->hwnd(*form->TabControl1->page(form->TabControl1->tabIndex())), &page);
        return {area.left - page.left, area.top - page.top};
    }
    // Tab, as the keyboard delivers it to the focused window.
    void pressTab() {
        const HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        PostMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
        PostMessageW(focus, WM_KEYUP, VK_TAB, static_cast<LPARAM>(0xC0000001));
        pump();
    }
    // The focus on the last control Tab reaches on the shown page: on a small screen the page
    // scrolls to it.
    void focusLastStop() {
        const std::vector<ui::Control*> stops =
            ui::tabStops(*form->TabControl1->page(form->TabControl1->tabIndex()));
        ASSERT_FALSE(stops.empty());
        stops.back()->setFocus();
        pump();
    }

    std::filesystem::path folder_;
    RecordingPlatform platform;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<Win32View> view;
};

// Every page opens at its top-left, however far the page before was scrolled, the output page
// after a launch too. Run at 96 DPI and, as view_tests_144dpi and view_tests_192dpi, at 144 and
// 192, where the pages scroll.
TEST_F(ProgramFolder, PagesOpenAtTheirTopLeft) {
    const auto at = [](POINT point) {
        return std::to_string(point.x) + "," + std::to_string(point.y);
    };
    act([&] { form->cbBitstreams->userSelect(0); });
    act([&] { form->cbChoosePoolConfig->userSelect(0); });
    focusLastStop();
    act([&] { form->Button4->userClick(); });
    ASSERT_EQ(form->TabControl1->tabIndex(), 4);
    ASSERT_EQ(form->TabControl2->count(), 3);
    EXPECT_EQ(at(scrolled()), "0,0") << "the output page after the launch";

    for (int page : {0, 1, 2, 3, 5, 4}) {
        focusLastStop();
        form->TabControl1->setTabIndex(page);
        pump();
        EXPECT_EQ(at(scrolled()), "0,0") << "page " << page;
    }
}

// Tab from "Launch Master File" goes into the master file and on to the scripts' tab strip
// without moving the page sideways: the page opens with both in view. Run at 96 DPI and, as
// view_tests_144dpi and view_tests_192dpi, at 144 and 192, where the pages scroll.
TEST_F(ProgramFolder, TabIntoTheScriptsLeavesThePageWhereItIsSideways) {
    act([&] { form->cbBitstreams->userSelect(0); });
    act([&] { form->cbChoosePoolConfig->userSelect(0); });
    act([&] { form->Button4->userClick(); });
    ASSERT_EQ(form->TabControl1->tabIndex(), 4);
    ASSERT_EQ(form->focused(), form->Button5);
    for (const ui::Control* next :
         std::initializer_list<const ui::Control*>{form->Memo1, form->TabControl2}) {
        pressTab();
        ASSERT_EQ(form->focused(), next);
        EXPECT_EQ(scrolled().x, 0) << "Tab into " << next->name();
    }
}

// The About page's text can be read without scrolling sideways: as the page opens, every line
// lies within the memo and within the part of the page in view. Run at 96 DPI and, as
// view_tests_144dpi and view_tests_192dpi, at 144 and 192, where the pages scroll.
TEST_F(ProgramFolder, TheAboutTextIsReadWithoutScrollingSideways) {
    form->TabControl1->setTabIndex(5);
    pump();
    EXPECT_EQ(scrolled().x, 0);
    const HWND memo = view->hwnd(*form->Memo2);
    const HWND pages = view->hwnd(*form->TabControl1);
    RECT area{}, box{};
    GetClientRect(pages, &area);
    MapWindowPoints(pages, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
    GetClientRect(memo, &box);
    MapWindowPoints(memo, HWND_DESKTOP, reinterpret_cast<POINT*>(&box), 2);
    const LONG left = std::max(area.left, box.left);
    const LONG right = std::min(area.right, box.right);

    const std::wstring text = textOf(memo);
    HDC dc = GetDC(memo);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(memo, WM_GETFONT, 0, 0)));
    const auto lines = static_cast<int>(SendMessageW(memo, EM_GETLINECOUNT, 0, 0));
    int shown = 0;
    for (int line = 0; line < lines; ++line) {
        const auto start = static_cast<int>(SendMessageW(memo, EM_LINEINDEX, line, 0));
        std::wstring shownText =
            text.substr(static_cast<size_t>(start),
                        static_cast<size_t>(SendMessageW(memo, EM_LINELENGTH, start, 0)));
        while (!shownText.empty() && shownText.back() == L' ') shownText.pop_back();
        if (shownText.empty()) continue;
        ++shown;
        const auto at = static_cast<DWORD>(SendMessageW(memo, EM_POSFROMCHAR, start, 0));
        SIZE extent{};
        GetTextExtentPoint32W(dc, shownText.c_str(), static_cast<int>(shownText.size()), &extent);
        POINT ends[2] = {{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))},
                         {static_cast<short>(LOWORD(at)) + extent.cx, 0}};
        MapWindowPoints(memo, HWND_DESKTOP, ends, 2);
        EXPECT_GE(ends[0].x, left) << narrow(shownText);
        EXPECT_LE(ends[1].x, right) << narrow(shownText);
    }
    SelectObject(dc, previous);
    ReleaseDC(memo, dc);
    EXPECT_GE(shown, 7);
}

// A colour as GDI gives it (0x00BBGGRR) or as a 32-bit DIB holds it (0x00RRGGBB), as red, green
// and blue.
struct Colour {
    BYTE red, green, blue;
};
Colour fromGdi(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}
Colour fromDib(DWORD pixel) {
    return {static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
            static_cast<BYTE>(pixel)};
}

// The contrast ratio of two colours, 1 to 21, as the web's accessibility guidelines define it.
double contrast(Colour one, Colour other) {
    const auto luminance = [](Colour colour) {
        const auto linear = [](BYTE channel) {
            const double value = channel / 255.0;
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
               0.0722 * linear(colour.blue);
    };
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// What `hwnd` shows at `rect` (client coordinates) once repainted, row by row.
std::vector<DWORD> pixelsOf(HWND hwnd, const RECT& rect) {
    RedrawWindow(hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC source = GetDC(hwnd);
    std::vector<DWORD> pixels;
    {
        DibCanvas canvas(source, width, height);
        if (canvas.ready()) {
            BitBlt(canvas.dc(), 0, 0, width, height, source, rect.left, rect.top, SRCCOPY);
            GdiFlush();
            pixels = canvas.pixels();
        }
    }
    ReleaseDC(hwnd, source);
    return pixels;
}

// The colour most of the pixels have.
DWORD mostCommon(const std::vector<DWORD>& pixels) {
    std::map<DWORD, int> counts;
    for (DWORD pixel : pixels) ++counts[pixel & 0xFFFFFF];
    if (counts.empty()) return 0;
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// How far text stands out from its background: the pixels that a picture with the text and one
// without differ in (a group box's frame goes on behind an empty caption, so not all of them are
// text), set against the colour most of the picture has. 1 when the text changes nothing or
// nothing shows.
double changedContrast(const std::vector<DWORD>& with, const std::vector<DWORD>& without) {
    const Colour background = fromDib(mostCommon(with));
    double best = 1;
    for (size_t i = 0; i < with.size() && i < without.size(); ++i) {
        if (with[i] != without[i]) best = std::max(best, contrast(fromDib(with[i]), background));
    }
    return best;
}

// How far the text of a window stands out: the window pictured with its text and without.
double textContrast(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const std::wstring text = textOf(hwnd);
    const std::vector<DWORD> with = pixelsOf(hwnd, client);
    SetWindowTextW(hwnd, L"");
    const std::vector<DWORD> without = pixelsOf(hwnd, client);
    SetWindowTextW(hwnd, text.c_str());
    return changedContrast(with, without);
}

// How far the caption of a control that the window draws (a label, a group box) stands out: its
// place pictured with the caption and, the caption emptied in the model for a moment, without.
double drawnTextContrast(const Win32View& view, ui::Control& control) {
    const DrawnState drawn = *view.drawn(control);
    const std::vector<DWORD> with = pixelsOf(drawn.window, drawn.place);
    const std::string caption = control.caption();
    control.setCaption("");
    UpdateWindow(drawn.window);
    const std::vector<DWORD> without = pixelsOf(drawn.window, drawn.place);
    control.setCaption(caption);
    UpdateWindow(drawn.window);
    return changedContrast(with, without);
}

// How far a tab's caption stands out: the middle of the tab (its caption, away from its edges)
// against the colour most of it has.
double tabContrast(HWND strip, int index) {
    RECT tab{};
    SendMessageW(strip, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&tab));
    const LONG width = tab.right - tab.left;
    const LONG height = tab.bottom - tab.top;
    const RECT middle{tab.left + width / 4, tab.top + height / 3, tab.right - width / 4,
                      tab.bottom - height / 3};
    const std::vector<DWORD> pixels = pixelsOf(strip, middle);
    const Colour background = fromDib(mostCommon(pixels));
    double best = 1;
    for (DWORD pixel : pixels) best = std::max(best, contrast(fromDib(pixel), background));
    return best;
}

// The run of view_tests_high_contrast, in a prefix whose scheme is white on black.
bool highContrastRun() { return std::getenv("MORVANE_TEST_HIGH_CONTRAST") != nullptr; }

// The text of every control the window shows, on every page and tab of the run page, stands out
// from its background by at least 4.5:1 (disabled text aside). Run in the build's prefix and,
// as view_tests_high_contrast, under a high-contrast scheme that leaves the visual style on, as
// Wine does (cmake/wine-high-contrast-prefix.sh).
TEST_F(ProgramFolder, TextStandsOutFromItsBackground) {
    if (highContrastRun()) {
        ASSERT_GT(contrast(fromGdi(GetSysColor(COLOR_WINDOWTEXT)), fromGdi(RGB(0, 0, 0))), 15.0)
            << "the prefix's scheme is not white on black";
    }
    act([&] { form->cbBitstreams->userSelect(0); });
    act([&] { form->cbChoosePoolConfig->userSelect(0); });
    act([&] { form->Button4->userClick(); });  // the output page's tabs
    form->tcPoolOrToken->page(1)->setEnabled(true);

    std::vector<ui::Control*> controls;
    const std::function<void(ui::Control&)> collect = [&](ui::Control& control) {
        controls.push_back(&control);
        for (const auto& child : control.children()) collect(*child);
    };
    collect(*form);
    const auto check = [&](const std::string& where) {
        int checked = 0;
        for (ui::Control* control : controls) {
            if (ui::TabControl* tabs = ui::as<ui::TabControl>(*control)) {
                const HWND strip = view->hwnd(*control);
                if (!IsWindowVisible(strip)) continue;
                for (int i = 0; i < tabs->count(); ++i) {
                    if (!tabs->page(i)->enabled()) continue;
                    EXPECT_GE(tabContrast(strip, i), 4.5)
                        << "the tab " << tabs->page(i)->caption() << where;
                    ++checked;
                }
            } else if (ui::as<ui::Label>(*control) || ui::as<ui::GroupBox>(*control)) {
                const auto drawn = view->drawn(*control);
                const RECT rect = placeOnScreen(*view, *control);
                const bool covered = view->controlAt({rect.left + 1, rect.top + 1}) != control;
                if (!drawn || !drawn->shown || !drawn->enabled || !IsWindowVisible(drawn->window) ||
                    covered || drawn->caption.empty())
                    continue;
                EXPECT_GE(drawnTextContrast(*view, *control), 4.5) << control->name() << where;
                ++checked;
            } else if (ui::as<ui::Checkable>(*control) || ui::as<ui::Button>(*control) ||
                       ui::textField(*control)) {
                const HWND hwnd = view->hwnd(*control);
                RECT rect{};
                GetWindowRect(hwnd, &rect);
                const bool covered = WindowFromPoint({rect.left + 1, rect.top + 1}) != hwnd;
                if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd) || covered ||
                    textOf(hwnd).empty())
                    continue;
                EXPECT_GE(textContrast(hwnd), 4.5) << control->name() << where;
                ++checked;
            }
        }
        return checked;
    };
    int checked = 0;
    for (int page = 0; page < form->TabControl1->count(); ++page) {
        form->TabControl1->setTabIndex(page);
        pump();
        if (page != 0) {
            checked += check(" on page " + std::to_string(page));
            continue;
        }
        for (int tab = 0; tab < form->tcPoolOrToken->count(); ++tab) {
            form->tcPoolOrToken->setTabIndex(tab);
            pump();
            checked += check(" on the run page's tab " + std::to_string(tab));
        }
    }
    EXPECT_GT(checked, 100);
    // Kept beside the test program: the "Using Token" tab, as the scheme shows it.
    form->TabControl1->setTabIndex(0);
    pump();
    EXPECT_TRUE(saveWindowImage(view->window(),
                                highContrastRun() ? L"high_contrast.bmp" : L"readable_text.bmp"));
}
// The scheme changes while the window is open, high contrast going off and on again: the
// controls follow, taking the visual style back and leaving it again, and their text stays
// readable. It changes the colours of its Wine session, so it runs only as
// view_tests_high_contrast, in that run's own prefix.
TEST_F(ProgramFolder, ControlsFollowAChangeOfTheColourScheme) {
    if (!highContrastRun()) GTEST_SKIP() << "changes the colour scheme; view_tests_high_contrast";
    act([&] { form->cbBitstreams->userSelect(0); });
    act([&] { form->cbChoosePoolConfig->userSelect(0); });
    const HWND strip = view->hwnd(*form->tcPoolOrToken);
    const auto readable = [&](const char* scheme) {
        EXPECT_GE(drawnTextContrast(*view, *form->Label21), 4.5) << scheme;
        EXPECT_GE(tabContrast(strip, 0), 4.5) << scheme;
    };
    static constexpr int kElements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE,
                                        COLOR_BTNTEXT};
    constexpr COLORREF kLight[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(245, 245, 245),
                                   RGB(0, 0, 0)};
    struct Scheme {
        COLORREF colours[std::size(kElements)];
        Scheme() {
            for (size_t i = 0; i < std::size(kElements); ++i)
                colours[i] = GetSysColor(kElements[i]);
        }
        ~Scheme() { SetSysColors(std::size(kElements), kElements, colours); }
    } scheme;

    EXPECT_EQ(GetWindowTheme(strip), nullptr);
    readable("high contrast");
    ASSERT_TRUE(SetSysColors(std::size(kElements), kElements, kLight));
    pump();
    EXPECT_NE(GetWindowTheme(strip), nullptr);
    readable("light");
    ASSERT_TRUE(SetSysColors(std::size(kElements), kElements, scheme.colours));
    pump();
    EXPECT_EQ(GetWindowTheme(strip), nullptr);
    readable("high contrast again");
}
// The preview and the master file show script text in a fixed-pitch face: their own where it
// is installed, another where it is missing (as under Wine).
TEST_F(ProgramFolder, ScriptTextIsInAFixedPitchFace) {
    for (const ui::Memo* memo : {form->Memo3, form->Memo1}) {
        EXPECT_TRUE(fixedPitch(view->hwnd(*memo))) << memo->name();
    }
}
// The About page's twelve lines fit its memo: no scroll bar, until it holds more than it shows.
TEST_F(ProgramFolder, TheAboutPageShowsNoNeedlessScrollBar) {
    form->TabControl1->setTabIndex(5);
    pump();
    const HWND memo = view->hwnd(*form->Memo2);
    ASSERT_EQ(form->Memo2->lines().size(), 12u);
    EXPECT_EQ(scrollBars(memo), std::make_pair(false, false));
    form->Memo2->setLines(std::vector<std::string>(100, "Happy Mining"));
    EXPECT_EQ(scrollBars(memo), std::make_pair(true, false));
}
}  // namespace
}  // namespace morvane::win32
