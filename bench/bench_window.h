#pragma once

#include <windows.h>

namespace morvane::bench {

// A window class of the start-up yardsticks: the arrow cursor and the dialogs' face colour, as
// Morvane's windows have.
inline void registerPlainClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* name) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

// Morvane's menu bar as it shows at the start (three of its four choices are visible).
inline HMENU morvaneMenu() {
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Load/Run Bitstream");
    AppendMenuW(menu, MF_STRING, 2, L"Add/Edit Bitstream Config");
    AppendMenuW(menu, MF_STRING, 3, L"About Morvane");
    return menu;
}

// The start-up yardsticks' main windows: shown and painted as morvane.exe shows its own, then
// run with the dialog keys until closed.
inline int showAndRun(HWND window, int showCommand) {
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}

}  // namespace morvane::bench
