// The Windows Platform's dialogs and shell, whose DLLs are loaded on first use: the real file and
// folder dialogs and the real shell under Wine, answered as a user would, on their first use and
// every use after, also when a DLL or one of its functions cannot be had.
#include <windows.h>
// dlgs.h and commctrl.h need windows.h before them.
#include <commctrl.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../support/put_file.h"
#include "app/unit1.h"
#include "old_system_loader.h"
#include "recording_platform.h"
#include "win32/view.h"
#include "win32/wide_text.h"
#include "win32/win32_files.h"
#include "win32/win32_platform.h"

namespace morvane::win32 {
namespace {

using Lines = std::vector<std::string>;

using morvane::testing::RecordingPlatform;

// The system's DLLs, except what `missing` names (a DLL or a function): that cannot be had, as
// on a system without it. Every load and find is written down.
struct FaultyDlls {
    std::set<std::string> missing;
    Lines asked;

    DllLoader loader() {
        const DllLoader system = systemDllLoader();
        return {
            [this, system](const wchar_t* dll) -> HMODULE {
                const std::string name = narrow(dll);
                asked.push_back("load " + name);
                if (missing.count(name)) {
                    SetLastError(ERROR_MOD_NOT_FOUND);
                    return nullptr;
                }
                return system.load(dll);
            },
            [this, system](HMODULE dll, const char* function) -> FARPROC {
                asked.push_back(std::string("find ") + function);
                if (missing.count(function)) {
                    SetLastError(ERROR_PROC_NOT_FOUND);
                    return nullptr;
                }
                return system.find(dll, function);
            },
        };
    }
};

// Answers the modal dialogs this thread opens, as a user would: `answer` gets each dialog once
// it is shown. A dialog runs its own message loop, which dispatches a thread timer's ticks.
class DialogAnswers {
  public:
    explicit DialogAnswers(std::function<void(HWND)> answer) : answer_(std::move(answer)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 50, tick);
    }
    ~DialogAnswers() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    // The titles of the dialogs answered, in order.
    Lines titles;

  private:
    static BOOL CALLBACK findDialog(HWND hwnd, LPARAM found) {
        wchar_t name[16] = {};
        GetClassNameW(hwnd, name, 16);
        if (!IsWindowVisible(hwnd) || lstrcmpW(name, L"#32770") != 0) return TRUE;
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }

    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        DialogAnswers* self = current_;
        if (!self) return;
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog || dialog == self->answered_) return;
        self->answered_ = dialog;
        wchar_t title[256] = {};
        GetWindowTextW(dialog, title, 256);
        self->titles.push_back(narrow(title));
        self->answer_(dialog);
    }

    static inline DialogAnswers* current_ = nullptr;
    std::function<void(HWND)> answer_;
    UINT_PTR timer_ = 0;
    HWND answered_ = nullptr;
};

// The file dialog's file name box (a combo box's edit, or an edit in older dialogs).
HWND fileNameBox(HWND dialog) {
    HWND box = GetDlgItem(dialog, cmb13);
    return box ? box : GetDlgItem(dialog, edt1);
}

std::string windowText(HWND hwnd) {
    wchar_t text[MAX_PATH] = {};
    GetWindowTextW(hwnd, text, MAX_PATH);
    return narrow(text);
}

// The user types `path` into the file dialog and presses Open.
std::function<void(HWND)> chooseFile(const std::string& path, std::string* shown = nullptr) {
    return [path, shown](HWND dialog) {
        if (shown) *shown = windowText(fileNameBox(dialog));
        SetWindowTextW(fileNameBox(dialog), widen(path).c_str());
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
}

// The user takes the folder the dialog shows selected.
void pressOk(HWND dialog) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

// A folder of the test's own with two files to choose and a script for the shell to open, which
// appends a line to opened.txt each time it runs.
class Files {
  public:
    Files() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder = narrow(temp) + "morvane-platform-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryW(widen(folder).c_str(), nullptr);
        bitstream = folder + "\\bits.bit";
        miner = folder + "\\miner.exe";
        script = folder + "\\open me.cmd";
        opened = folder + "\\opened.txt";
        Win32Files files;
        morvane::testing::putFile(files, bitstream, "bits");
        morvane::testing::putFile(files, miner, "miner");
        morvane::testing::putFile(files, script, "@echo opened>>\"" + opened + "\"\r\n");
    }
    ~Files() {
        for (const std::string* file : {&bitstream, &miner, &script, &opened}) {
            DeleteFileW(widen(*file).c_str());
        }
        RemoveDirectoryW(widen(folder).c_str());
    }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // How often the script has run, once it has run `expected` times or a minute has passed.
    size_t runs(size_t expected) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        size_t count = 0;
        for (;;) {
            std::string bytes;
            Win32Files().readFile(opened, bytes);
            count = 0;
            for (size_t at = 0; (at = bytes.find("opened", at)) != std::string::npos; at += 6) {
                ++count;
            }
            if (count >= expected || std::chrono::steady_clock::now() > deadline) return count;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    std::string folder, bitstream, miner, script, opened;
};

enum class Use { File, Folder, Shell };

struct Fault {
    Use use;
    std::string missing;  // a DLL or a function
    std::string message;  // how the message starts
};

// One use: the path a picker returned (nothing for the shell), and the titles of the dialogs
// that opened.
std::optional<std::string> useOnce(RecordingPlatform& platform, Use use, const Files& files,
                                   Lines& dialogs) {
    std::optional<std::string> picked;
    if (use == Use::Shell) {
        platform.shellOpen(files.script);
        return picked;
    }
    DialogAnswers answers(use == Use::File ? chooseFile(files.bitstream) : pressOk);
    picked = use == Use::File ? platform.pickFile("Locate Bitstream")
                              : platform.pickFolder("Select a directory", files.folder);
    dialogs.insert(dialogs.end(), answers.titles.begin(), answers.titles.end());
    return picked;
}

// A DLL or function that cannot be had: a clear message, nothing opens, and each later use tries
// again; once it can be had, the use works then and every time after, and what was found is
// kept.
TEST(Win32Platform, ADllThatCannotBeLoadedIsReportedAndTriedAgainOnTheNextUse) {
    const Files files;
    const std::string shell = "The shell cannot open " + files.script + ": ";
    const Fault faults[] = {
        {Use::File, "comdlg32.dll",
         "The file dialog cannot be opened: the system library comdlg32.dll could not be loaded "
         "(error 126"},
        {Use::File, "GetOpenFileNameW",
         "The file dialog cannot be opened: the function GetOpenFileNameW was not found in "
         "comdlg32.dll (error 127"},
        {Use::Folder, "ole32.dll",
         "The folder dialog cannot be opened: the system library ole32.dll could not be loaded "
         "(error 126"},
        {Use::Folder, "shell32.dll",
         "The folder dialog cannot be opened: the system library shell32.dll could not be loaded "
         "(error 126"},
        {Use::Folder, "SHBrowseForFolderW",
         "The folder dialog cannot be opened: the function SHBrowseForFolderW was not found in "
         "shell32.dll (error 127"},
        {Use::Shell, "shell32.dll",
         shell + "the system library shell32.dll could not be loaded (error 126"},
        {Use::Shell, "ShellExecuteW",
         shell + "the function ShellExecuteW was not found in shell32.dll (error 127"},
    };
    size_t runs = 0;  // of the script, by the shell
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.missing);
        FaultyDlls dlls;
        dlls.missing = {fault.missing};
        RecordingPlatform platform({}, dlls.loader());
        Lines dialogs;

        for (int attempt = 0; attempt < 2; ++attempt) {
            const size_t asked = dlls.asked.size();
            EXPECT_EQ(useOnce(platform, fault.use, files, dialogs), std::nullopt);
            ASSERT_EQ(platform.dialogs.size(), 1u);
            ASSERT_TRUE(platform.dialogs[0].starts_with("message ")) << platform.dialogs[0];
            const std::string message = platform.dialogs[0].substr(8);
            EXPECT_EQ(message.substr(0, fault.message.size()), fault.message) << message;
            EXPECT_TRUE(message.ends_with(").")) << message;
            EXPECT_EQ(dialogs, Lines{});
            EXPECT_EQ(files.runs(0), runs);
            const Lines tried(dlls.asked.begin() + static_cast<long>(asked), dlls.asked.end());
            const std::string retry =
                (fault.missing.ends_with(".dll") ? "load " : "find ") + fault.missing;
            EXPECT_NE(std::find(tried.begin(), tried.end(), retry), tried.end())
                << "not tried again";
            platform.dialogs.clear();
        }

        dlls.missing.clear();
        for (int use = 0; use < 2; ++use) {
            const size_t asked = dlls.asked.size();
            const auto picked = useOnce(platform, fault.use, files, dialogs);
            switch (fault.use) {
                case Use::File:
                    EXPECT_EQ(picked, files.bitstream);
                    break;
                case Use::Folder:
                    EXPECT_EQ(picked, files.folder);
                    break;
                case Use::Shell:
                    ++runs;
                    EXPECT_EQ(files.runs(runs), runs);
                    break;
            }
            if (use == 1) {
                EXPECT_EQ(dlls.asked.size(), asked) << "what was found is sought again";
            }
        }
        EXPECT_EQ(platform.dialogs, Lines{});
        EXPECT_EQ(dialogs.size(), fault.use == Use::Shell ? 0u : 2u);
    }
}

// Windows 7 and Server 2008 R2 without update KB2533623 refuse the search flag: there each DLL
// comes by its full path in the system folder, and the pickers and the shell work as anywhere.
TEST(SystemDlls, WhereTheSearchFlagIsRefusedComeByTheirFullPathInTheSystemFolder) {
    using testing::OldSystemLoader;
    const testing::OnOldSystem oldSystem;
    for (const std::string name :
         {"comdlg32.dll", "shell32.dll", "ole32.dll", "oleacc.dll", "oleaut32.dll"}) {
        SCOPED_TRACE(name);
        OldSystemLoader::calls.clear();
        const HMODULE dll = loadSystemDll(widen(name).c_str());
        ASSERT_NE(dll, nullptr);
        const std::string path = testing::systemFolder() + "\\" + name;
        EXPECT_EQ(OldSystemLoader::calls, (Lines{name + " 800", path + " 8"}));
        wchar_t file[MAX_PATH] = {};
        GetModuleFileNameW(dll, file, MAX_PATH);
        EXPECT_EQ(testing::lowered(narrow(file)), testing::lowered(path));
    }

    const Files files;
    RecordingPlatform platform;
    Lines dialogs;
    EXPECT_EQ(useOnce(platform, Use::File, files, dialogs), files.bitstream);
    EXPECT_EQ(useOnce(platform, Use::Folder, files, dialogs), files.folder);
    useOnce(platform, Use::Shell, files, dialogs);
    EXPECT_EQ(files.runs(1), 1u);
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(platform.dialogs, Lines{});
}

// A DLL beside the program, where a plain LoadLibrary would find it, is never taken for a
// system DLL, whether the system honours the search flag or not.
TEST(SystemDlls, ADllBesideTheProgramIsNotLoaded) {
    const wchar_t* const planted = L"morvane_planted.dll";
    const HMODULE reachable = LoadLibraryW(planted);
    ASSERT_NE(reachable, nullptr) << "the planted DLL is not beside the test";
    FreeLibrary(reachable);

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(loadSystemDll(planted), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    const testing::OnOldSystem oldSystem;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(loadSystemDll(planted), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

// The program's window, as the user meets it: each picker's "..." button opens the real dialog
// on its first use and every use after, and the file dialog opens where the last pick left it.
TEST(ProgramPickers, WorkOnTheirFirstUseAndEveryUseAfter) {
    const Files files;
    RecordingPlatform platform;
    const std::unique_ptr<TForm1> form = startForm1(platform);
    Win32View view(*form, platform);
    platform.setOwner(view.window());
    const auto pump = [&] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) processMessage(view, message);
    };
    const auto click = [&](int page, ui::Button& button, std::function<void(HWND)> answer) {
        form->TabControl1->setTabIndex(page);
        pump();
        DialogAnswers answers(std::move(answer));
        SendMessageW(view.hwnd(button), BM_CLICK, 0, 0);
        pump();
        return answers.titles;
    };

    EXPECT_EQ(click(1, *form->Button1, chooseFile(files.bitstream)), Lines{"Locate Bitstream"});
    EXPECT_EQ(form->ebBitstream->text(), files.bitstream);
    std::string shown;
    EXPECT_EQ(click(1, *form->Button2, chooseFile(files.miner, &shown)),
              Lines{"Locate Mining software"});
    EXPECT_EQ(form->ebMiner->text(), files.miner);
    EXPECT_NE(shown.find("bits.bit"), std::string::npos) << shown;
    EXPECT_EQ(click(3, *form->btnFindTokenFile, chooseFile(files.bitstream)),
              Lines{"Locate Token File"});
    EXPECT_EQ(form->edTokenFileLocationSave->text(), files.bitstream);

    for (int use = 0; use < 2; ++use) {
        form->edTokenChallengeFolderSave->setText("D:\\elsewhere");
        EXPECT_EQ(click(3, *form->Button6, pressOk).size(), 1u);
        EXPECT_EQ(form->edTokenChallengeFolderSave->text(), "C:\\");
    }
    EXPECT_EQ(platform.dialogs, Lines{});
    platform.setOwner(nullptr);
}

}  // namespace
}  // namespace morvane::win32
