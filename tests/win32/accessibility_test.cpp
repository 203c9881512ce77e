// The program's window as a screen reader reads it: every control through the system's
// AccessibleObjectFromWindow, as a screen reader asks. What each object says (role, name, value,
// states, action, children) is the baseline golden/accessible_window.txt, which make golden
// rewrites; the tests here check what holds of every control and what the objects do.
#include "win32/accessibility.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../launch/worked_example.h"
#include "../support/golden.h"
#include "../support/shown_text.h"
#include "../support/user_actions.h"
#include "app/unit1.h"
#include "recording_platform.h"
#include "toolkit/combo_box.h"
#include "toolkit/tab_control.h"
#include "win32/view.h"
#include "win32/wide_text.h"
#include "win32/win32_platform.h"

namespace morvane::win32 {
namespace {

using testing::click;

// One reference to a COM object, released at the end.
template <typename T>
class Ref {
  public:
    Ref() = default;
    explicit Ref(T* object) : object_(object) {}
    ~Ref() {
        if (object_) object_->Release();
    }
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref&&) = delete;
    T* operator->() const { return object_; }
    T* get() const { return object_; }
    T** out() { return &object_; }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    T* object_ = nullptr;
};

VARIANT child(LONG id) {
    VARIANT variant{};
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}
constexpr LONG kSelf = CHILDID_SELF;

// A string property: nullopt when the object has none.
std::optional<std::wstring> text(const std::function<HRESULT(BSTR*)>& get) {
    BSTR value = nullptr;
    const HRESULT result = get(&value);
    if (result != S_OK || !value) {
        SysFreeString(value);
        return std::nullopt;
    }
    std::wstring copy(value, SysStringLen(value));
    SysFreeString(value);
    return copy;
}

// The object a screen reader gets for a window's client area.
Ref<IAccessible> objectOf(HWND hwnd) {
    Ref<IAccessible> object;
    const HRESULT result =
        AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(object.out()));
    EXPECT_EQ(result, S_OK);
    return object;
}

LONG numberOf(IAccessible& object, HRESULT (IAccessible::*get)(VARIANT, VARIANT*), LONG id) {
    VARIANT value{};
    if ((object.*get)(child(id), &value) != S_OK || value.vt != VT_I4) return -1;
    return value.lVal;
}

// What a screen reader reads out for one control or tab.
struct Reading {
    LONG role = -1;
    std::optional<std::wstring> name;
    std::optional<std::wstring> value;
    LONG state = 0;
    std::optional<std::wstring> action;
};

Reading read(IAccessible& object, LONG id) {
    Reading reading;
    reading.role = numberOf(object, &IAccessible::get_accRole, id);
    reading.name = text([&](BSTR* out) { return object.get_accName(child(id), out); });
    reading.value = text([&](BSTR* out) { return object.get_accValue(child(id), out); });
    reading.state = numberOf(object, &IAccessible::get_accState, id);
    reading.action = text([&](BSTR* out) { return object.get_accDefaultAction(child(id), out); });
    return reading;
}

RECT location(IAccessible& object, LONG id) {
    LONG left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(object.accLocation(&left, &top, &width, &height, child(id)), S_OK);
    return {left, top, left + width, top + height};
}

// The states a screen reader's tree shows: what the program and the system say of a control,
// not where the pointer or the scrolling happen to be.
constexpr LONG kStates = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE |
                         STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_CHECKED |
                         STATE_SYSTEM_MIXED | STATE_SYSTEM_READONLY | STATE_SYSTEM_DEFAULT |
                         STATE_SYSTEM_COLLAPSED | STATE_SYSTEM_EXPANDED | STATE_SYSTEM_SELECTED |
                         STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_PROTECTED;

std::wstring w(const std::string& text) { return widen(text); }

void collect(ui::Control& control, std::vector<ui::Control*>& into) {
    if (control.interactive()) into.push_back(&control);
    for (const auto& each : control.children()) collect(*each, into);
}

// A tab strip's tabs, as simple elements of its object: one per page, in order, reached by
// navigation and, where the strip shows, by the pointer.
void expectTabs(IAccessible& strip, HWND hwnd, int pages) {
    LONG count = 0;
    EXPECT_EQ(strip.get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, pages);
    const bool shown = IsWindowVisible(hwnd);
    LONG visited = 0;
    VARIANT at{};
    for (HRESULT step = strip.accNavigate(NAVDIR_FIRSTCHILD, child(kSelf), &at); step == S_OK;
         step = strip.accNavigate(NAVDIR_NEXT, child(at.lVal), &at)) {
        ASSERT_EQ(at.vt, VT_I4);
        EXPECT_EQ(at.lVal, ++visited);
        Ref<IDispatch> object;
        EXPECT_EQ(strip.get_accChild(child(at.lVal), object.out()), S_FALSE);
        if (shown) {
            const RECT place = location(strip, at.lVal);
            const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
            EXPECT_EQ(WindowFromPoint(middle), hwnd);
            VARIANT hit{};
            EXPECT_EQ(strip.accHitTest(middle.x, middle.y, &hit), S_OK);
            EXPECT_EQ(hit.lVal, at.lVal);
        }
    }
    EXPECT_EQ(visited, count);
    VARIANT last{};
    EXPECT_EQ(strip.accNavigate(NAVDIR_LASTCHILD, child(kSelf), &last), count ? S_OK : S_FALSE);
    if (count) {
        EXPECT_EQ(last.lVal, count);
    }
    EXPECT_EQ(strip.accNavigate(NAVDIR_PREVIOUS, child(1), &last), S_FALSE);
    BSTR none = nullptr;
    EXPECT_EQ(strip.get_accName(child(count + 1), &none), E_INVALIDARG);
}

// A text of the tree on one line, quoted as a scenario quotes it, with the test's own folder
// (a temporary one) as <folder>.
std::string quoted(const std::wstring& text, const std::string& folder) {
    std::string line = narrow(text);
    for (size_t at = line.find(folder); !folder.empty() && at != std::string::npos;
         at = line.find(folder, at)) {
        line.replace(at, folder.size(), "<folder>");
    }
    return uiscript::showText(line);
}

// A reading as a screen reader speaks it, in the system's words for roles and states:
// `push button "Launch Miner" [focusable] (Press)`, a value after "=".
std::string spoken(const Reading& reading, const std::string& folder) {
    wchar_t word[128] = {};
    GetRoleTextW(static_cast<DWORD>(reading.role), word, 128);
    std::string line = narrow(word);
    line += reading.name ? " " + quoted(*reading.name, folder) : " (no name)";
    if (reading.value) line += " = " + quoted(*reading.value, folder);
    std::string states;
    for (LONG state = 1; state; state <<= 1) {
        if (!(reading.state & kStates & state)) continue;
        GetStateTextW(static_cast<DWORD>(state), word, 128);
        states += (states.empty() ? "" : ", ") + narrow(word);
    }
    if (!states.empty()) line += " [" + states + "]";
    if (reading.action) line += " (" + narrow(*reading.action) + ")";
    return line;
}

// The tree under `object` as a screen reader walks it, one object a line, each child indented
// under its parent. A child window (the system's object for its frame, which says little) stands
// as its client object, which is what is read of it.
void walk(IAccessible& object, int depth, const std::string& folder, std::string& out) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + spoken(read(object, kSelf), folder) +
           "\n";
    LONG count = 0;
    if (object.get_accChildCount(&count) != S_OK || count <= 0) return;
    HWND own = nullptr;
    WindowFromAccessibleObject(&object, &own);
    std::vector<VARIANT> children(static_cast<size_t>(count));
    LONG got = 0;
    EXPECT_EQ(AccessibleChildren(&object, 0, count, children.data(), &got), S_OK);
    for (LONG index = 0; index < got; ++index) {
        VARIANT& each = children[static_cast<size_t>(index)];
        if (each.vt == VT_I4) {  // a simple element, read through its parent
            out += std::string(static_cast<size_t>(depth + 1) * 2, ' ') +
                   spoken(read(object, each.lVal), folder) + "\n";
            continue;
        }
        Ref<IAccessible> inside;
        if (each.vt == VT_DISPATCH && each.pdispVal) {
            each.pdispVal->QueryInterface(__uuidof(IAccessible),
                                          reinterpret_cast<void**>(inside.out()));
        }
        VariantClear(&each);
        if (!inside) {
            ADD_FAILURE() << "child " << index + 1 << " is no object";
            continue;
        }
        HWND window = nullptr;
        if (WindowFromAccessibleObject(inside.get(), &window) == S_OK && window != own) {
            Ref<IAccessible> client = objectOf(window);
            if (client) walk(*client.get(), depth + 1, folder, out);
        } else {
            walk(*inside.get(), depth + 1, folder, out);
        }
    }
}

// The program's window, started from a folder of its own holding the worked example's records.
class AccessibleWindow : public ::testing::Test {
  protected:
    AccessibleWindow()
        : folder_(std::filesystem::temp_directory_path() /
                  ("morvane-a11y-" + std::to_string(GetCurrentProcessId()))),
          platform(narrow(folder_.wstring())) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "Morvane.ini", std::ios::binary)
            << "[Configuration Titles]\r\nID1=Rig A\r\n" + testing::kWorkedExampleRecords;
        form = startForm1(platform);
        view = std::make_unique<Win32View>(*form, platform);
        platform.setOwner(view->window());
        view->show(SW_SHOWNORMAL);
        pump();
    }
    ~AccessibleWindow() override {
        if (view) platform.setOwner(nullptr);
        view.reset();
        form.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        CoUninitialize();
    }

    HWND h(const ui::Control& control) const { return view->hwnd(control); }

    // Where a control the window draws (a label, a group box) lies on the screen.
    RECT drawnPlace(const ui::Control& control) const {
        const auto drawn = view->drawn(control);
        EXPECT_TRUE(drawn) << control.name() << " is not drawn";
        if (!drawn) return {};
        RECT rect = drawn->place;
        MapWindowPoints(drawn->window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // The object a screen reader finds for a control the window draws: among the children of
    // the object of the window it lies in, or of the drawn group box around it, the one at its
    // place.
    Ref<IAccessible> drawnObjectOf(const ui::Control& control) {
        const auto drawn = view->drawn(control);
        if (!drawn) {
            ADD_FAILURE() << control.name() << " is not drawn";
            return {};
        }
        const bool inGroup = control.parent() && view->drawn(*control.parent());
        Ref<IAccessible> holder =
            inGroup ? drawnObjectOf(*control.parent()) : objectOf(drawn->window);
        const RECT place = drawnPlace(control);
        LONG count = 0;
        if (!holder || holder->get_accChildCount(&count) != S_OK) return {};
        for (LONG id = 1; id <= count; ++id) {
            Ref<IDispatch> child;
            if (holder->get_accChild(morvane::win32::child(id), child.out()) != S_OK) continue;
            Ref<IAccessible> object;
            child->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(object.out()));
            LONG left = 0, top = 0, width = 0, height = 0;
            if (!object || object->accLocation(&left, &top, &width, &height,
                                               morvane::win32::child(kSelf)) != S_OK) {
                continue;  // the window of a control, which the system answers for
            }
            const RECT found{left, top, left + width, top + height};
            if (EqualRect(&found, &place)) return object;
        }
        ADD_FAILURE() << "no object at the place of " << control.name();
        return {};
    }

    void pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) processMessage(*view, message);
    }
    // A screen reader's request runs from the message loop: the loop runs until `done`.
    void pumpUntil(const std::function<bool()>& done) {
        for (int round = 0; round < 100 && !done(); ++round) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            pump();
        }
    }
    // The user chooses an entry of a list.
    void choose(ui::ComboBox& box, int index) {
        HWND hwnd = h(box);
        SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(hwnd));
        pump();
    }

    std::filesystem::path folder_;
    testing::RecordingPlatform platform;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<Win32View> view;
};

// The window as a screen reader reads it, with each page of the window shown in turn: every
// object's role, name, value, states and default action, and its children, as the baseline
// golden/accessible_window.txt says (make golden writes it anew). The labels and group boxes the
// window draws are among the children of the window they lie in, the controls inside a group box
// among its own. Run at 96 DPI and, as view_tests_144dpi, at 144, with the same baseline.
TEST_F(AccessibleWindow, TheWindowReadsAsTheBaselineSays) {
    choose(*form->cbBitstreams, 0);  // "Rig A": a pool configuration, the token tab disabled
    choose(*form->cbChoosePoolConfig, 0);
    click(platform, form->Button4);  // the output page's tabs
    pump();
    ASSERT_EQ(form->TabControl2->count(), 3);
    const std::string folder = narrow(folder_.wstring());
    std::string tree;
    for (int page = 0; page < form->TabControl1->count(); ++page) {
        form->TabControl1->setTabIndex(page);
        pump();
        tree += "== " + ui::accessibleName(*form->TabControl1->page(page)) + " ==\n";
        Ref<IAccessible> window = objectOf(view->window());
        ASSERT_TRUE(window);
        walk(*window.get(), 0, folder, tree);
    }
    EXPECT_GOLDEN(tree, "accessible_window.txt");
}

// Every control the user acts on, on every page: named, by a name no other control of the page
// shown has, with a parent; on the page shown the pointer finds each where its object says it
// is; a tab strip's tabs are its simple elements, and no other control has any. Run at 96 DPI
// and, as view_tests_144dpi, at 144.
TEST_F(AccessibleWindow, EveryControlIsNamedAndFoundWhereItIs) {
    if (const char* dpi = std::getenv("MORVANE_TEST_DPI")) {
        EXPECT_EQ(GetDpiForWindow(view->window()), static_cast<UINT>(std::atoi(dpi)));
    }
    choose(*form->cbBitstreams, 0);
    choose(*form->cbChoosePoolConfig, 0);
    click(platform, form->Button4);
    pump();
    ASSERT_EQ(form->TabControl2->count(), 3);

    const std::map<const ui::Control*, const ui::PagedControl*> strips = {
        {form->TabControl1, form->TabControl1},
        {form->tcPoolOrToken, form->tcPoolOrToken},
        {form->TabControl2, form->TabControl2},
    };
    std::vector<ui::Control*> controls;
    collect(*form, controls);
    for (int page = 0; page < form->TabControl1->count(); ++page) {
        form->TabControl1->setTabIndex(page);
        pump();
        std::map<std::wstring, std::string> heard;  // the page's names, and whose they are
        for (ui::Control* control : controls) {
            SCOPED_TRACE(control->name() + " with page " + std::to_string(page) + " shown");
            if (ui::reachable(*control)) {
                control->setFocus();  // brings it into view where the window is too small
                pump();
            }
            const HWND hwnd = h(*control);
            const bool onPage = IsWindowVisible(hwnd);
            Ref<IAccessible> object = objectOf(hwnd);
            ASSERT_TRUE(object);
            const Reading reading = read(*object.get(), kSelf);
            ASSERT_TRUE(reading.name);
            EXPECT_FALSE(reading.name->empty());
            Ref<IDispatch> parent;
            EXPECT_EQ(object->get_accParent(parent.out()), S_OK);
            EXPECT_TRUE(parent);
            const auto strip = strips.find(control);
            if (onPage) {
                const auto [at, added] = heard.emplace(*reading.name, control->name());
                EXPECT_TRUE(added) << "named as " << at->second;
                const RECT place = location(*object.get(), kSelf);
                // A tab strip's pages cover all of it but its tabs (see expectTabs).
                if (strip == strips.end()) {
                    const POINT middle{(place.left + place.right) / 2,
                                       (place.top + place.bottom) / 2};
                    EXPECT_EQ(WindowFromPoint(middle), hwnd);
                    VARIANT hit{};
                    EXPECT_EQ(object->accHitTest(middle.x, middle.y, &hit), S_OK);
                    EXPECT_EQ(hit.vt, VT_I4);
                    EXPECT_EQ(hit.lVal, kSelf);
                }
            }
            if (strip != strips.end()) {
                expectTabs(*object.get(), hwnd, strip->second->count());
            } else {
                LONG count = -1;
                EXPECT_EQ(object->get_accChildCount(&count), S_OK);
                EXPECT_EQ(count, 0);
                VARIANT first{};
                EXPECT_EQ(object->accNavigate(NAVDIR_FIRSTCHILD, child(kSelf), &first), S_FALSE);
                EXPECT_EQ(first.vt, VT_EMPTY);
            }
        }
    }
}

// A group box's object holds the windows of the controls inside it, as children a screen reader
// reaches by index and by navigation, and the pointer on one of them finds its window.
TEST_F(AccessibleWindow, GroupBoxesHoldTheirRadioButtons) {
    for (ui::GroupBox* group : {form->gbParamsLocationRun, form->gbLoopSettings}) {
        SCOPED_TRACE(group->name());
        Ref<IAccessible> object = drawnObjectOf(*group);
        ASSERT_TRUE(object);
        LONG count = 0;
        EXPECT_EQ(object->get_accChildCount(&count), S_OK);
        EXPECT_GT(count, 0);
        for (LONG id = 1; id <= count; ++id) {
            Ref<IDispatch> inside;
            EXPECT_EQ(object->get_accChild(child(id), inside.out()), S_OK);
            EXPECT_TRUE(inside);
        }
        Ref<IDispatch> beyond;
        EXPECT_EQ(object->get_accChild(child(count + 1), beyond.out()), E_INVALIDARG);
        for (const LONG direction : {NAVDIR_FIRSTCHILD, NAVDIR_LASTCHILD}) {
            VARIANT end{};
            EXPECT_EQ(object->accNavigate(direction, child(kSelf), &end), S_OK);
            EXPECT_EQ(end.vt, VT_DISPATCH);
            VariantClear(&end);
        }

        // The pointer on a radio button finds its window.
        const HWND radio = h(*group->children().front());
        RECT place{};
        GetWindowRect(radio, &place);
        VARIANT hit{};
        EXPECT_EQ(object->accHitTest((place.left + place.right) / 2, (place.top + place.bottom) / 2,
                                     &hit),
                  S_OK);
        EXPECT_EQ(hit.vt, VT_DISPATCH);
        VariantClear(&hit);
    }
}
// Every label and group box is found, on every page, though the window draws them without
// windows of their own: a screen reader finds each among the children of the window it lies in
// (or of its group box), its object stands for that window, and the pointer finds it where it is
// drawn. What each is read as is the baseline's. Run at 96 DPI and, as view_tests_144dpi, at 144.
TEST_F(AccessibleWindow, EveryLabelAndGroupBoxIsFoundWhereItIsDrawn) {
    choose(*form->cbBitstreams, 0);  // the pool list's label counts the configurations
    std::vector<ui::Control*> captions;
    const std::function<void(ui::Control&)> collect = [&](ui::Control& control) {
        if (view->drawn(control)) captions.push_back(&control);
        for (const auto& each : control.children()) collect(*each);
    };
    collect(*form);
    const std::vector<const ui::Control*> expected{form->gbLoopSettings, form->Label21};
    for (const ui::Control* drawn : expected) {
        EXPECT_NE(std::find(captions.begin(), captions.end(), drawn), captions.end());
    }
    int pointed = 0;  // the captions the pointer found
    for (int page = 0; page < form->TabControl1->count(); ++page) {
        form->TabControl1->setTabIndex(page);
        pump();
        for (ui::Control* control : captions) {
            SCOPED_TRACE(control->name() + " with page " + std::to_string(page) + " shown");
            Ref<IAccessible> object = drawnObjectOf(*control);
            ASSERT_TRUE(object);
            const Reading reading = read(*object.get(), kSelf);
            Ref<IDispatch> parent;
            EXPECT_EQ(object->get_accParent(parent.out()), S_OK);
            ASSERT_TRUE(parent);
            HWND window = nullptr;
            EXPECT_EQ(WindowFromAccessibleObject(object.get(), &window), S_OK);
            EXPECT_EQ(window, view->drawn(*control)->window);

            // Where nothing covers it (the footer lies under the pages), the pointer finds it,
            // from the object that holds it.
            const POINT middle{(drawnPlace(*control).left + drawnPlace(*control).right) / 2,
                               (drawnPlace(*control).top + drawnPlace(*control).bottom) / 2};
            if ((reading.state & STATE_SYSTEM_INVISIBLE) || view->controlAt(middle) != control) {
                continue;
            }
            Ref<IAccessible> holder;
            parent->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(holder.out()));
            ASSERT_TRUE(holder);
            VARIANT hit{};
            EXPECT_EQ(holder->accHitTest(middle.x, middle.y, &hit), S_OK);
            ASSERT_EQ(hit.vt, VT_DISPATCH);
            Ref<IAccessible> found;
            hit.pdispVal->QueryInterface(__uuidof(IAccessible),
                                         reinterpret_cast<void**>(found.out()));
            VariantClear(&hit);
            ASSERT_TRUE(found);
            EXPECT_EQ(read(*found.get(), kSelf).name, reading.name);
            ++pointed;
        }
    }
    EXPECT_GT(pointed, 0);
}

// A screen reader reads a page in the order of the window description: each field's label just
// before the field, a group box before what follows it.
TEST_F(AccessibleWindow, ThePageIsReadInTheOrderOfTheWindowDescription) {
    Ref<IAccessible> panel = objectOf(h(*form->Panel2));
    ASSERT_TRUE(panel);
    LONG count = 0;
    ASSERT_EQ(panel->get_accChildCount(&count), S_OK);
    std::vector<VARIANT> children(static_cast<size_t>(count));
    LONG got = 0;
    ASSERT_EQ(AccessibleChildren(panel.get(), 0, count, children.data(), &got), S_OK);
    ASSERT_EQ(got, count);
    // Each child's control among the panel's own (a page of its tab control counts as the tab
    // control), once for the windows of one control (a spin box's edit box and arrows).
    std::vector<const ui::Control*> read;
    for (VARIANT& each : children) {
        ASSERT_EQ(each.vt, VT_DISPATCH);
        Ref<IAccessible> object;
        each.pdispVal->QueryInterface(__uuidof(IAccessible),
                                      reinterpret_cast<void**>(object.out()));
        VariantClear(&each);
        ASSERT_TRUE(object);
        HWND window = nullptr;
        ASSERT_EQ(WindowFromAccessibleObject(object.get(), &window), S_OK);
        const ui::Control* control = window == h(*form->Panel2) ? nullptr : view->controlOf(window);
        if (!control) {  // a drawn one: the control drawn at its place
            const RECT place = location(*object.get(), kSelf);
            for (const auto& child : form->Panel2->children()) {
                const auto drawn = view->drawn(*child);
                if (!drawn) continue;
                RECT at = drawn->place;
                MapWindowPoints(drawn->window, HWND_DESKTOP, reinterpret_cast<POINT*>(&at), 2);
                if (EqualRect(&at, &place)) control = child.get();
            }
        }
        ASSERT_NE(control, nullptr);
        while (control->parent() != form->Panel2) control = control->parent();
        if (read.empty() || read.back() != control) read.push_back(control);
    }
    std::vector<const ui::Control*> described;
    for (const auto& child : form->Panel2->children()) described.push_back(child.get());
    EXPECT_EQ(read, described);
}

// The controls inside a group box have the group as their parent, so the group's caption is read
// with them.
TEST_F(AccessibleWindow, AControlInAGroupBoxHasTheGroupAsItsParent) {
    for (ui::GroupBox* group : {form->gbParamsLocationRun, form->gbLoopSettings}) {
        for (const auto& inside : group->children()) {
            SCOPED_TRACE(inside->name());
            Ref<IAccessible> object = objectOf(h(*inside));
            ASSERT_TRUE(object);
            Ref<IDispatch> parent;
            ASSERT_EQ(object->get_accParent(parent.out()), S_OK);
            Ref<IAccessible> holder;
            parent->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(holder.out()));
            ASSERT_TRUE(holder);
            const Reading reading = read(*holder.get(), kSelf);
            EXPECT_EQ(reading.role, ROLE_SYSTEM_GROUPING);
            EXPECT_EQ(reading.name, w(ui::accessibleName(*group)));
        }
    }
}

// A screen reader's default action is the user's click or key press: it runs once the request
// has returned, through the view's user actions, on controls the user can reach.
TEST_F(AccessibleWindow, DefaultActionsAreTheUsersClicksAndKeys) {
    const auto doDefault = [&](ui::Control& control, LONG id = kSelf) {
        Ref<IAccessible> object = objectOf(h(control));
        return object ? object->accDoDefaultAction(child(id)) : E_FAIL;
    };
    const auto actionOf = [&](ui::Control& control, LONG id = kSelf) {
        Ref<IAccessible> object = objectOf(h(control));
        return text([&](BSTR* out) { return object->get_accDefaultAction(child(id), out); });
    };

    // A check box, with the text typed into a field before it committed first, as for a click.
    HWND miner = h(*form->edMinerRun);
    SetFocus(miner);
    SendMessageW(miner, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"C:\\typed.exe"));
    EXPECT_EQ(doDefault(*form->chkbxLoadBitstream), S_OK);
    EXPECT_FALSE(form->chkbxLoadBitstream->checked());  // not while the request is running
    pumpUntil([&] { return form->chkbxLoadBitstream->checked(); });
    EXPECT_TRUE(form->chkbxLoadBitstream->checked());
    EXPECT_EQ(form->edMinerRun->text(), "C:\\typed.exe");
    EXPECT_EQ(form->focused(), form->chkbxLoadBitstream);
    EXPECT_EQ(actionOf(*form->chkbxLoadBitstream), L"Uncheck");

    // A radio button checks itself and unchecks its group.
    EXPECT_EQ(doDefault(*form->RadioButton2), S_OK);
    pumpUntil([&] { return form->RadioButton2->checked(); });
    EXPECT_TRUE(form->RadioButton2->checked());
    EXPECT_FALSE(form->rbParamsAfterMinerRun->checked());

    // A drop-down list opens and closes.
    EXPECT_EQ(doDefault(*form->cbBitstreams), S_OK);
    pumpUntil([&] { return SendMessageW(h(*form->cbBitstreams), CB_GETDROPPEDSTATE, 0, 0); });
    EXPECT_EQ(actionOf(*form->cbBitstreams), L"Close");
    EXPECT_EQ(doDefault(*form->cbBitstreams), S_OK);
    pumpUntil([&] { return !SendMessageW(h(*form->cbBitstreams), CB_GETDROPPEDSTATE, 0, 0); });
    EXPECT_EQ(actionOf(*form->cbBitstreams), L"Open");

    // A button on a hidden page cannot be pressed; on the page shown it runs its handler.
    EXPECT_EQ(doDefault(*form->Button8), E_FAIL);
    form->TabControl1->setTabIndex(1);
    pump();
    EXPECT_EQ(doDefault(*form->Button8), S_OK);
    pumpUntil([&] { return !platform.dialogs.empty(); });
    EXPECT_EQ(platform.dialogs,
              (std::vector<std::string>{"message Must have a Config Title",
                                        "message Bitstream location not specified.\r"
                                        "You may not need this, so you can ignore "
                                        "this warning, if not needd.",
                                        "message Miner program location not specified",
                                        "message NextJTag location not completed"}));

    // A tab is chosen as by the keyboard; a disabled one is refused.
    form->TabControl1->setTabIndex(0);
    form->tcPoolOrToken->page(1)->setEnabled(false);
    pump();
    EXPECT_EQ(doDefault(*form->tcPoolOrToken, 2), E_FAIL);
    form->tcPoolOrToken->page(1)->setEnabled(true);
    pump();
    EXPECT_EQ(actionOf(*form->tcPoolOrToken, 2), L"Switch");
    EXPECT_EQ(doDefault(*form->tcPoolOrToken, 2), S_OK);
    pumpUntil([&] { return form->tcPoolOrToken->tabIndex() == 1; });
    EXPECT_EQ(form->tcPoolOrToken->tabIndex(), 1);
    EXPECT_EQ(SendMessageW(h(*form->tcPoolOrToken), TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(form->focused(), form->tcPoolOrToken);
    {
        Ref<IAccessible> strip = objectOf(h(*form->tcPoolOrToken));
        VARIANT focus{};
        EXPECT_EQ(strip->get_accFocus(&focus), S_OK);
        EXPECT_EQ(focus.lVal, 2);
        EXPECT_EQ(strip->accSelect(SELFLAG_TAKESELECTION, child(1)), S_OK);
        pumpUntil([&] { return form->tcPoolOrToken->tabIndex() == 0; });
        EXPECT_EQ(form->tcPoolOrToken->tabIndex(), 0);
        VARIANT selection{};
        EXPECT_EQ(strip->get_accSelection(&selection), S_OK);
        EXPECT_EQ(selection.lVal, 1);
    }

    // Focusing a field moves the keyboard focus there, nothing more; a field has no default
    // action.
    Ref<IAccessible> field = objectOf(h(*form->edRigNameRun));
    EXPECT_EQ(field->accSelect(SELFLAG_TAKEFOCUS, child(kSelf)), S_OK);
    pumpUntil([&] { return form->focused() == form->edRigNameRun; });
    EXPECT_EQ(GetFocus(), h(*form->edRigNameRun));
    EXPECT_EQ(field->accDoDefaultAction(child(kSelf)), DISP_E_MEMBERNOTFOUND);
}

// A screen reader may keep an object after its control is gone: the object then answers that it
// is no longer connected.
TEST_F(AccessibleWindow, AnObjectThatOutlivesItsControlIsDisconnected) {
    choose(*form->cbBitstreams, 0);
    choose(*form->cbChoosePoolConfig, 0);
    click(platform, form->Button4);
    pump();
    ASSERT_EQ(form->TabControl2->count(), 3);
    Ref<IAccessible> memo = objectOf(h(*form->TabControl2->page(1)->children().front()));
    ASSERT_TRUE(memo);
    EXPECT_EQ(read(*memo.get(), kSelf).name, L"MyPool-11.cmd");
    Ref<IAccessible> button = objectOf(h(*form->Button5));
    ASSERT_TRUE(button);

    // The next launch has no loop files: their tabs and memos go.
    form->SpinBox1->setValue(0);
    click(platform, form->Button4);
    pump();
    ASSERT_EQ(form->TabControl2->count(), 1);
    BSTR name = nullptr;
    EXPECT_EQ(memo->get_accName(child(kSelf), &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(name, nullptr);
    VARIANT role{};
    EXPECT_EQ(memo->get_accRole(child(kSelf), &role), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(memo->accDoDefaultAction(child(kSelf)), CO_E_OBJNOTCONNECTED);
    Ref<IDispatch> parent;
    EXPECT_EQ(memo->get_accParent(parent.out()), CO_E_OBJNOTCONNECTED);

    // And so are all once the window is gone, those of controls it drew too.
    EXPECT_EQ(read(*button.get(), kSelf).name, L"Launch Master File");
    Ref<IAccessible> label = drawnObjectOf(*form->Label21);
    ASSERT_TRUE(label);
    EXPECT_EQ(read(*label.get(), kSelf).role, ROLE_SYSTEM_STATICTEXT);
    view.reset();
    EXPECT_EQ(button->get_accName(child(kSelf), &name), CO_E_OBJNOTCONNECTED);
    LONG count = -1;
    EXPECT_EQ(button->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    HWND window = nullptr;
    EXPECT_TRUE(FAILED(WindowFromAccessibleObject(button.get(), &window)));
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(label->get_accName(child(kSelf), &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(label->get_accRole(child(kSelf), &role), CO_E_OBJNOTCONNECTED);
    EXPECT_TRUE(FAILED(WindowFromAccessibleObject(label.get(), &window)));
}

// The state changes of the window's client objects, as a screen reader hears of them.
std::vector<std::pair<HWND, LONG>> stateChanges;
void CALLBACK recordStateChange(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG id, DWORD,
                                DWORD) {
    if (object == OBJID_CLIENT) stateChanges.emplace_back(hwnd, id);
}

// The grey of a disabled tab is the view's own drawing: the view announces it, since the system
// cannot.
TEST_F(AccessibleWindow, ATabThatTheProgramDisablesIsAnnounced) {
    const HWND strip = h(*form->tcPoolOrToken);
    stateChanges.clear();
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE, nullptr,
                        recordStateChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    const auto heard = [&](LONG tab) {
        return std::find(stateChanges.begin(), stateChanges.end(), std::make_pair(strip, tab)) !=
               stateChanges.end();
    };
    choose(*form->cbBitstreams, 0);  // a pool configuration: the "Using Token" tab is disabled
    pumpUntil([&] { return heard(2); });
    UnhookWinEvent(hook);
    EXPECT_TRUE(heard(2));
    EXPECT_FALSE(heard(1));  // "Using Pool" stays as it was
    Ref<IAccessible> object = objectOf(strip);
    EXPECT_TRUE(read(*object.get(), 2).state & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_FALSE(read(*object.get(), 1).state & STATE_SYSTEM_UNAVAILABLE);
}

}  // namespace
}  // namespace morvane::win32
