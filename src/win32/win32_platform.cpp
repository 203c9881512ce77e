/*
 * Gives the Windows program its message boxes, file and folder dialogs, shell opening,
 * environment, console titles and locale text. Functions of comdlg32, shell32 and ole32 are
 * reached on first use through reach, which loads each DLL with the DllLoader, keeps the handle in
 * dlls_ and the address in each Function, and reports any failure through showMessage. Each action
 * calls reach first, then casts the kept address with as and calls it. loadSystemDll keeps loading
 * to the system folder, and useLibraryLoader lets a test swap the LoadLibraryExW beneath it.
 */
#include "win32/win32_platform.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <utility>

#include "win32/wide_text.h"

namespace morvane::win32 {

namespace {

// A found function as what it is (FARPROC stands for any).
template <typename F>
F as(FARPROC address) {
    // Goes through void (*)() so that the cast stays between function pointer types; F must be the
    // type the found function really has.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(address));
}

// " (error 126: The specified module could not be found)" for the code; "" for none.
std::string errorDetail(DWORD code) {
    // No code means no detail, so a failure that set no error shows no "(error 0)".
    if (code == ERROR_SUCCESS) return {};
    std::string detail = " (error " + std::to_string(code);
    wchar_t* text = nullptr;
    // The system allocates the text and stores its address in `text`, which LocalFree releases
    // below; language 0 lets the system choose.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length > 0 && text) {
        std::wstring wide(text, length);
        // Trims the trailing line break, spaces and period: "...could not be found.\r\n" becomes
        // "...could not be found", which the caller follows with ")" and its own ".".
        while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' ||
                                 wide.back() == L' ' || wide.back() == L'.')) {
            wide.pop_back();
        }
        if (!wide.empty()) detail += ": " + narrow(wide);
    }
    if (text) LocalFree(text);
    return detail + ")";
}

// The folder dialog's callback: once the dialog is ready, it selects the wide path that pickFolder
// passed as lParam.
int CALLBACK selectStart(HWND dialog, UINT message, LPARAM /*lParam*/, LPARAM start) {
    if (message == BFFM_INITIALIZED) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, start);
    return 0;
}

std::string localeText(LCTYPE type, const char* fallback) {
    wchar_t text[16] = {};
    // The buffer holds 16 wide characters with the terminator; any failure gives the fallback.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, 16) <= 0) return fallback;
    return narrow(text);
}

}  // namespace

namespace {
// The loader loadSystemDll calls; only useLibraryLoader changes it.
LibraryLoader libraryLoader = LoadLibraryExW;
}  // namespace

LibraryLoader useLibraryLoader(LibraryLoader loader) {
    return std::exchange(libraryLoader, loader ? loader : LoadLibraryExW);
}

HMODULE loadSystemDll(const wchar_t* name) {
    if (HMODULE dll = libraryLoader(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return dll;
    // Only a refused flag leads on to the full path; any other failure is returned with its own
    // error.
    if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // A result of MAX_PATH or more is the size needed, not a path, so it counts as a failure like
    // 0.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    // The DLLs it needs are then sought in the system folder too, before the program's.
    return libraryLoader(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

DllLoader systemDllLoader() {
    return {
        loadSystemDll,
        [](HMODULE dll, const char* function) { return GetProcAddress(dll, function); },
    };
}

// The dialog's path buffer: 32768 zeroed wide characters, so the first picker starts with an empty
// name.
Win32Platform::Win32Platform(DllLoader loader)
    : fileName_(32768, L'\0'), loader_(std::move(loader)) {}

// The DLLs stay loaded: what a dialog or the shell left behind may still run from them.
Win32Platform::~Win32Platform() {
    // Only a successful CoInitializeEx is paired with CoUninitialize.
    if (comInitialised_) as<decltype(&CoUninitialize)>(coUninitialize_.address)();
}

bool Win32Platform::reach(const std::string& action, std::initializer_list<Function*> functions) {
    for (Function* function : functions) {
        if (function->address) continue;
        // operator[] adds a null entry for a DLL not seen before.
        HMODULE& dll = dlls_[function->dll];
        if (!dll) {
            // Cleared so that a loader failing without setting an error gives code 0 and no
            // detail.
            SetLastError(ERROR_SUCCESS);
            dll = loader_.load(function->dll);
            if (!dll) {
                const DWORD error = GetLastError();
                // The null entry goes, so dlls_ holds only loaded DLLs and the next call loads
                // again.
                dlls_.erase(function->dll);
                showMessage(ui::MessageKind::Error,
                            action + ": the system library " + narrow(function->dll) +
                                " could not be loaded" + errorDetail(error) + ".");
                return false;
            }
        }
        SetLastError(ERROR_SUCCESS);
        // Functions found earlier in the list stay found even if a later one fails.
        function->address = loader_.find(dll, function->name);
        if (!function->address) {
            const DWORD error = GetLastError();
            showMessage(ui::MessageKind::Error, action + ": the function " + function->name +
                                                    " was not found in " + narrow(function->dll) +
                                                    errorDetail(error) + ".");
            return false;
        }
    }
    return true;
}

void Win32Platform::showMessage(ui::MessageKind kind, const std::string& text) {
    const wchar_t* caption = L"Error";
    UINT type = MB_OK | MB_ICONERROR;
    switch (kind) {
        case ui::MessageKind::Error:
            break;
        case ui::MessageKind::Information:
            caption = L"Information";
            type = MB_OK | MB_ICONINFORMATION;
            break;
        case ui::MessageKind::Warning:
            caption = L"Warning";
            type = MB_OK | MB_ICONWARNING;
            break;
        case ui::MessageKind::Confirmation:
            caption = L"Confirm";
            type = MB_YESNO | MB_ICONQUESTION;
            break;
    }
    // owner_ is null until setOwner, which leaves the box without an owner.
    MessageBoxW(owner_, widen(text).c_str(), caption, type);
}

int Win32Platform::askYesNo(const std::string& text) {
    // Anything but IDYES, including a failed box (0), counts as no.
    return MessageBoxW(owner_, widen(text).c_str(), L"Confirm", MB_YESNO | MB_ICONQUESTION) == IDYES
               ? ui::kAnswerYes
               : ui::kAnswerNo;
}

void Win32Platform::showFailure(const std::string& text) {
    MessageBoxW(owner_, widen(text).c_str(), L"Error", MB_OK | MB_ICONERROR);
}

std::optional<std::string> Win32Platform::pickFile(const std::string& title) {
    if (!reach("The file dialog cannot be opened", {&getOpenFileName_})) return std::nullopt;
    const std::wstring wideTitle = widen(title);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_;
    dialog.lpstrFile = fileName_.data();
    dialog.nMaxFile = static_cast<DWORD>(fileName_.size());
    dialog.lpstrTitle = wideTitle.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    // The path as it stood, up to its first null, to restore if the dialog fails.
    const std::wstring before(fileName_.data());
    if (!as<decltype(&GetOpenFileNameW)>(getOpenFileName_.address)(&dialog)) {
        // A cancelled dialog leaves the last chosen path for the next one.
        std::fill(fileName_.begin(), fileName_.end(), L'\0');
        std::copy(before.begin(), before.end(), fileName_.begin());
        return std::nullopt;
    }
    // The chosen path stays in fileName_, and the next picker starts from it.
    return narrow(fileName_.data());
}

std::optional<std::string> Win32Platform::pickFolder(const std::string& caption,
                                                     const std::string& start) {
    if (!reach("The folder dialog cannot be opened",
               {&coInitializeEx_, &coUninitialize_, &coTaskMemFree_, &browseForFolder_,
                &pathFromIdList_})) {
        return std::nullopt;
    }
    // The dialog's new style needs COM on this thread.
    if (!comInitialised_) {
        // A failure leaves comInitialised_ false, so the next pick tries again; the dialog is
        // shown either way.
        comInitialised_ = SUCCEEDED(as<decltype(&CoInitializeEx)>(coInitializeEx_.address)(
            nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    }
    const std::wstring wideCaption = widen(caption);
    const std::wstring wideStart = widen(start);
    BROWSEINFOW browse{};
    browse.hwndOwner = owner_;
    browse.lpszTitle = wideCaption.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    browse.lpfn = selectStart;
    // wideStart outlives the modal SHBrowseForFolderW call, so the callback's pointer stays valid.
    browse.lParam = reinterpret_cast<LPARAM>(wideStart.c_str());
    PIDLIST_ABSOLUTE chosen = as<decltype(&SHBrowseForFolderW)>(browseForFolder_.address)(&browse);
    if (!chosen) return std::nullopt;
    std::wstring path(MAX_PATH, L'\0');
    const bool found =
        as<decltype(&SHGetPathFromIDListW)>(pathFromIdList_.address)(chosen, path.data());
    // The ID list is freed whether or not a path came of it.
    as<decltype(&CoTaskMemFree)>(coTaskMemFree_.address)(chosen);
    if (!found) return std::nullopt;
    // Cuts the buffer at the first null.
    path.resize(wcslen(path.c_str()));
    return narrow(path);
}

void Win32Platform::shellOpen(const std::string& path) {
    if (!reach("The shell cannot open " + path, {&shellExecute_})) return;
    as<decltype(&ShellExecuteW)>(shellExecute_.address)(nullptr, L"open", widen(path).c_str(),
                                                        nullptr, nullptr, SW_SHOWNORMAL);
}

std::optional<std::string> Win32Platform::environmentVariable(const std::string& name) const {
    const std::wstring wide = widen(name);
    std::wstring value(64, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length =
            GetEnvironmentVariableW(wide.c_str(), value.data(), static_cast<DWORD>(value.size()));
        // 0 means no such variable (nullopt), or an empty value or another failure (empty string).
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        // A length that fits excludes the terminator; otherwise it is the size needed with it. A
        // 100-character value returns 101 from the 64-character buffer, the buffer grows to 101,
        // and the next call returns 100.
        if (length < value.size()) {
            value.resize(length);
            return narrow(value);
        }
        value.resize(length);
    }
}

std::vector<std::string> Win32Platform::consoleTitles() const {
    std::vector<std::string> titles;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            wchar_t kind[64] = {};
            // Longer class names are cut to 63 characters, which still tells the three names below
            // apart.
            GetClassNameW(window, kind, 64);
            const std::wstring_view name = kind;
            if (name != L"ConsoleWindowClass" && name != L"CASCADIA_HOSTING_WINDOW_CLASS" &&
                name != L"WineConsoleClass") {
                return TRUE;
            }
            // One more for the terminator; the resize keeps what GetWindowTextW actually copied,
            // which may be less.
            std::wstring title(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
            title.resize(static_cast<size_t>(
                GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
            // The LPARAM is the address of `titles`, passed to EnumWindows.
            reinterpret_cast<std::vector<std::string>*>(found)->push_back(narrow(title));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&titles));
    return titles;
}

std::string Win32Platform::timeOfDay() const {
    wchar_t text[64] = {};
    if (GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, text, 64) == 0) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        // If the locale's format fails, the local time is written as hours and minutes, such as
        // "09:05".
        swprintf(text, 64, L"%02u:%02u", now.wHour, now.wMinute);
    }
    return narrow(text);
}

// "." where the locale cannot be read.
std::string Win32Platform::decimalSeparator() const { return localeText(LOCALE_SDECIMAL, "."); }

// "," where the locale cannot be read.
std::string Win32Platform::thousandsSeparator() const { return localeText(LOCALE_STHOUSAND, ","); }

}  // namespace morvane::win32
