// The floor of Morvane's start-up: the windows Morvane shows at its start, of the same system
// classes, styles, places and texts, made by a program that does nothing else. startup_bench
// records them from a running morvane.exe into a file (one window a line, parents before their
// children) and starts this program with that file. What Morvane takes beyond it is its own:
// the settings, the model of its window, the views of the controls; what this takes beyond the
// empty window is what the system's controls cost. Built with morvane.exe's manifest and DLLs,
// like the empty window.
//
// A line: parent owner class style exStyle x y width height text, tab-separated; parent and owner
// are earlier lines' numbers (-1: none), the place is in the parent's client area (the screen's
// for a window without parent) and the text has its line breaks as blanks.
#include <windows.h>
// commctrl.h needs windows.h before it.
#include <commctrl.h>
#include <uxtheme.h>

#include <cwchar>
#include <string>
#include <vector>

#include "bench_window.h"

// What morvane.exe imports beside the plain build's, so the loader maps the same DLLs (make
// bench compares the import tables).
extern "C" void* const kImports[] = {
    reinterpret_cast<void*>(&InitCommonControlsEx),
    reinterpret_cast<void*>(&OpenThemeData),
};

namespace {

constexpr wchar_t kPlainClass[] = L"SameWindowsPlain";

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY && !GetParent(hwnd)) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Morvane's own classes are the system's under other names, or plain windows.
const wchar_t* systemClass(const std::wstring& recorded) {
    if (recorded == L"MorvaneEdit") return WC_EDITW;
    if (recorded == L"MorvaneButton") return WC_BUTTONW;
    if (recorded == L"MorvaneComboBox") return WC_COMBOBOXW;
    if (recorded == L"MorvaneTabs") return WC_TABCONTROLW;
    if (recorded == L"MorvaneWindow" || recorded == L"MorvaneContainer") return kPlainClass;
    return nullptr;
}

std::wstring readAll(const wchar_t* path) {
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::wstring text(GetFileSize(file, nullptr) / sizeof(wchar_t), L'\0');
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, nullptr);
    CloseHandle(file);
    text.resize(read / sizeof(wchar_t));
    return text;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
    if (kImports[0] == nullptr) return 1;  // keeps the table, and so the imports
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS;
    InitCommonControlsEx(&controls);

    morvane::bench::registerPlainClass(instance, windowProc, kPlainClass);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const auto font = reinterpret_cast<WPARAM>(CreateFontIndirectW(&metrics.lfMessageFont));

    std::wstring path = commandLine;
    if (path.size() >= 2 && path.front() == L'"') path = path.substr(1, path.size() - 2);
    const std::wstring lines = readAll(path.c_str());
    std::vector<HWND> made;
    HWND main = nullptr;
    for (size_t at = 0; at < lines.size();) {
        size_t end = lines.find(L'\n', at);
        if (end == std::wstring::npos) end = lines.size();
        const std::wstring line = lines.substr(at, end - at);
        at = end + 1;
        int parent = -1, owner = -1, x = 0, y = 0, width = 0, height = 0;
        unsigned long style = 0, exStyle = 0;
        wchar_t recorded[64] = {};
        if (swscanf(line.c_str(), L"%d\t%d\t%63ls\t%lx\t%lx\t%d\t%d\t%d\t%d", &parent, &owner,
                    recorded, &style, &exStyle, &x, &y, &width, &height) != 9) {
            made.push_back(nullptr);
            continue;
        }
        size_t text = 0;
        for (int tabs = 0; text < line.size() && tabs < 9; ++text) tabs += line[text] == L'\t';
        const wchar_t* name = systemClass(recorded);
        const HWND around = parent >= 0 && parent < static_cast<int>(made.size()) ? made[parent]
                            : owner >= 0 && owner < static_cast<int>(made.size()) ? made[owner]
                                                                                  : nullptr;
        HMENU menu = nullptr;
        if (parent < 0 && owner < 0) {
            // The main window, shown once everything is in it, with Morvane's menu.
            style &= ~WS_VISIBLE;
            menu = morvane::bench::morvaneMenu();
        } else if (parent >= 0) {
            menu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100 + made.size()));
        }
        const HWND hwnd =
            CreateWindowExW(exStyle, name ? name : recorded, line.substr(text).c_str(), style, x, y,
                            width, height, around, menu, instance, nullptr);
        if (hwnd && parent >= 0) SendMessageW(hwnd, WM_SETFONT, font, FALSE);
        if (!main && parent < 0 && owner < 0) main = hwnd;
        made.push_back(hwnd);
    }
    if (!main) return 1;
    return morvane::bench::showAndRun(main, showCommand);
}
