// The program's window under the real pointer: its clicks are made on the X display by xdotool
// (cmake/wine-run-pointer.sh serves the clicks this program asks for), so they reach the window
// as the system's own input does, and the system finds its double-clicks in them. Run through
// that script only.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../launch/worked_example.h"
#include "app/unit1.h"
#include "recording_platform.h"
#include "toolkit/dispatch.h"
#include "win32/view.h"
#include "win32/wide_text.h"

namespace morvane::win32 {
namespace {

// The recording platform, which also writes down what the shell was asked to open.
struct ShellRecordingPlatform : testing::RecordingPlatform {
    using RecordingPlatform::RecordingPlatform;
    std::vector<std::string> opened;
    void shellOpen(const std::string& path) override { opened.push_back(path); }
};

// The presses of the left button the window's message loop met, and how many releases.
struct Clicks {
    std::vector<MSG> presses;
    int releases = 0;
};

// How the second of two clicks comes after the first: at the same spot within the
// double-click time, at the same spot after the double-click time, or within the double-click
// time just outside the double-click rectangle.
enum class Second { Quick, Late, Apart };

// The program started from a folder of its own that holds the launch's worked example, its
// window shown, with the worked example's configuration and pool configuration chosen on the
// run page.
class DoubleClick : public ::testing::Test {
  public:
    DoubleClick()
        : folder_(std::filesystem::temp_directory_path() /
                  ("morvane-clicks-" + std::to_string(GetCurrentProcessId()))),
          platform(narrow(folder_.wstring())) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "Morvane.ini", std::ios::binary)
            << "[Configuration Titles]\r\nID1=Rig A\r\n" + testing::kWorkedExampleRecords;
        form = startForm1(platform);
        view = std::make_unique<Win32View>(*form, platform);
        view->show(SW_SHOWNORMAL);
        pump();
        act([&] { form->cbBitstreams->userSelect(0); });
        act([&] { form->cbChoosePoolConfig->userSelect(0); });
    }
    ~DoubleClick() override {
        view.reset();
        form.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    // The program's own message loop until the queue is empty; the left button's presses and
    // releases go into `clicks`.
    void pump(Clicks* clicks = nullptr) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (clicks &&
                (message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONDBLCLK)) {
                clicks->presses.push_back(message);
            }
            if (clicks && message.message == WM_LBUTTONUP) ++clicks->releases;
            processMessage(*view, message);
        }
    }
    // A user's action on the model, and what the window makes of it.
    void act(const std::function<void()>& action) {
        ui::dispatch(platform, action);
        pump();
    }

    // Two clicks of the left button, made on the X display: the first at the middle of the
    // control, the second as `second` says. Returns once the window has met both releases,
    // with the presses the window met.
    Clicks clickTwice(const ui::Control& control, Second second) {
        const char* folder = std::getenv("MORVANE_POINTER_FOLDER");
        if (!folder) {
            ADD_FAILURE() << "run through cmake/wine-run-pointer.sh";
            return {};
        }
        RECT rect{};
        GetWindowRect(view->hwnd(control), &rect);
        const POINT first{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        const POINT then{
            second == Second::Apart ? first.x + GetSystemMetrics(SM_CXDOUBLECLK) / 2 + 2 : first.x,
            first.y};
        const auto gap = second == Second::Late ? GetDoubleClickTime() + 400 : 100;
        const std::filesystem::path request = std::filesystem::path(widen(folder)) / L"click";
        const std::filesystem::path written = request.wstring() + L".new";
        std::ofstream(written) << first.x << ' ' << first.y << ' ' << then.x << ' ' << then.y << ' '
                               << gap << '\n';
        if (!MoveFileExW(written.c_str(), request.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            ADD_FAILURE() << "the clicks could not be asked for";
            return {};
        }
        Clicks clicks;
        const DWORD deadline = GetTickCount() + 30000;
        while ((clicks.releases < 2 || std::filesystem::exists(request)) &&
               static_cast<LONG>(deadline - GetTickCount()) > 0) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            pump(&clicks);
        }
        return clicks;
    }

    std::filesystem::path folder_;
    ShellRecordingPlatform platform;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<Win32View> view;
};

struct Case {
    const char* name;
    // What the user did before: the page shown and what is on it.
    std::function<void(DoubleClick&)> prepare;
    // The control clicked, first.
    std::function<const ui::Control&(TForm1&)> clicked;
    Second second;
    int pageAfter;
    size_t masterFileOpened;
    std::vector<std::string> dialogs;  // how each begins
};

void PrintTo(const Case& test, std::ostream* out) { *out << test.name; }

class TwoClicks : public DoubleClick, public ::testing::WithParamInterface<Case> {};

// A double-click on a button whose click shows another page, where another button lies under
// the pointer: the second click does not press that button, which the user never aimed at.
// Clicks farther apart than the double-click time, and a double-click that leaves the page as
// it is, press what lies under the pointer at each click.
TEST_P(TwoClicks, PressWhatLiesUnderThePointerUnlessAPageSwitchPutItThere) {
    const Case& test = GetParam();
    test.prepare(*this);
    pump();
    platform.dialogs.clear();
    const Clicks clicks = clickTwice(test.clicked(*form), test.second);
    ASSERT_EQ(clicks.releases, 2) << "the clicks did not reach the window";
    ASSERT_EQ(clicks.presses.size(), 2u);
    const MSG& first = clicks.presses[0];
    const MSG& then = clicks.presses[1];
    // The system's own measure of the two presses: a double-click, or not.
    const bool inTime = then.time - first.time <= GetDoubleClickTime();
    const bool nearby = std::abs(then.pt.x - first.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                        std::abs(then.pt.y - first.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    ASSERT_EQ(inTime, test.second != Second::Late)
        << "the presses came " << then.time - first.time << " ms apart";
    ASSERT_EQ(nearby, test.second != Second::Apart);
    EXPECT_EQ(form->TabControl1->tabIndex(), test.pageAfter);
    EXPECT_EQ(platform.opened.size(), test.masterFileOpened);
    // Each dialog begins as the case says (a question names the time of day).
    ASSERT_EQ(platform.dialogs.size(), test.dialogs.size())
        << ::testing::PrintToString(platform.dialogs);
    for (size_t i = 0; i < test.dialogs.size(); ++i) {
        EXPECT_TRUE(platform.dialogs[i].starts_with(test.dialogs[i])) << platform.dialogs[i];
    }
}

// The configuration page with the worked example's configuration loaded under a new title.
void newConfiguration(DoubleClick& test) {
    test.form->TabControl1->setTabIndex(1);
    test.act([&] { test.form->cbAddConfigChoseConfig->userSelect(1); });
    test.act([&] { test.form->ebConfigTitle->setText("Rig B"); });
}

// The pool configuration page with the worked example's pool configuration loaded under a new
// title.
void newPoolConfiguration(DoubleClick& test) {
    test.form->TabControl1->setTabIndex(1);
    test.act([&] { test.form->cbAddConfigChoseConfig->userSelect(1); });
    test.form->AddNewPoolTitles(test.form.get());
    test.act([&] { test.form->cbAddPoolChosePool->userSelect(1); });
    test.act([&] { test.form->ebPoolTitleSave->setText("OtherPool"); });
    test.form->TabControl1->setTabIndex(2);
}

INSTANTIATE_TEST_SUITE_P(
    RealPointer, TwoClicks,
    ::testing::Values(Case{"DoubleClickOnLaunchMiner",
                           [](DoubleClick&) {},
                           [](TForm1& form) -> const ui::Control& { return *form.Button4; },
                           Second::Quick,
                           4,
                           0,
                           {}},
                      Case{"LaunchMinerThenAClickAfterTheDoubleClickTime",
                           [](DoubleClick&) {},
                           [](TForm1& form) -> const ui::Control& { return *form.Button4; },
                           Second::Late,
                           4,
                           1,
                           {}},
                      Case{"LaunchMinerThenAClickOutsideTheDoubleClickRectangle",
                           [](DoubleClick&) {},
                           [](TForm1& form) -> const ui::Control& { return *form.Button4; },
                           Second::Apart,
                           4,
                           1,
                           {}},
                      Case{"DoubleClickOnLaunchMasterFile",
                           [](DoubleClick& test) {
                               test.act([&] { test.form->Button4->userClick(); });
                           },
                           [](TForm1& form) -> const ui::Control& { return *form.Button5; },
                           Second::Quick,
                           4,
                           2,
                           {}},
                      Case{"DoubleClickOnSaveAndNext",
                           newConfiguration,
                           [](TForm1& form) -> const ui::Control& { return *form.Button8; },
                           Second::Quick,
                           2,
                           0,
                           {"message Config Saved"}},
                      Case{"DoubleClickOnThePoolConfigurationsSave",
                           newPoolConfiguration,
                           [](TForm1& form) -> const ui::Control& { return *form.btnSavePoolData; },
                           Second::Quick,
                           0,
                           0,
                           {"message Config Saved"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::win32
