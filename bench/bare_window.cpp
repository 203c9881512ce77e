// The yardsticks for Morvane's start-up: a bare window of the same client size with a menu and
// 150 edit controls. Built four times: plain (only the system's core DLLs); importing the DLLs
// morvane.exe imports, with its manifest (BARE_WITH_MORVANE_DLLS); importing only what showing
// Morvane's window needs, comctl32 and uxtheme, with its manifest (BARE_WITH_WINDOW_DLLS); and
// the empty window (EMPTY_WINDOW): the same window with its menu but no controls, importing the
// DLLs morvane.exe imports, with its manifest, which is what any window of Morvane's costs before
// its first control. The gap between the plain build and the others is what those DLLs cost, and
// the rest is Morvane's own. Like Morvane it reads no argument and no environment variable; it
// runs until it is closed.
#include <windows.h>

#include "bench_window.h"

#ifdef EMPTY_WINDOW
#define BARE_WITH_MORVANE_DLLS
#endif

#if defined(BARE_WITH_MORVANE_DLLS) || defined(BARE_WITH_WINDOW_DLLS)
#define BARE_IMPORTS
#include <commctrl.h>
#include <uxtheme.h>

// One function of every DLL imported beyond the plain build's, so the loader maps them all;
// none is called. morvane.exe imports today just what showing its window needs (it loads the
// dialogs', the shell's and COM's DLLs when first used), so both builds import the same. make
// bench checks each import table: a DLL that morvane.exe comes to import goes here, for
// BARE_WITH_MORVANE_DLLS alone.
extern "C" void* const kImports[] = {
    reinterpret_cast<void*>(&InitCommonControlsEx),
    reinterpret_cast<void*>(&OpenThemeData),
#ifdef EMPTY_WINDOW
    // gdi32, which the others import for their edit controls' font.
    reinterpret_cast<void*>(&GetStockObject),
#endif
};
#endif

namespace {

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
#ifdef BARE_IMPORTS
    // Keeps the table (and so the imports) in the program.
    if (kImports[0] == nullptr) return 1;
#endif
    morvane::bench::registerPlainClass(instance, windowProc, L"BareWindow");

    HMENU menu = morvane::bench::morvaneMenu();
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    RECT frame{0, 0, 1125, 675};
    AdjustWindowRectEx(&frame, style, TRUE, 0);
    HWND window = CreateWindowExW(0, L"BareWindow", L"Bare window", style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, menu, instance, nullptr);
#ifndef EMPTY_WINDOW
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < 150; ++i) {
        HWND edit = CreateWindowExW(
            WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
            16 + (i % 6) * 184, 16 + (i / 6) * 26, 170, 23, window,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100 + i)), instance, nullptr);
        SendMessageW(edit, WM_SETFONT, font, FALSE);
    }
#endif
    return morvane::bench::showAndRun(window, showCommand);
}
