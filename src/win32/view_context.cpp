/*
 * Services shared by native controls: the message font scaled to a DPI, fonts and text widths
 * cached by key, the tooltip and its tools, a process-wide map from window handle to native
 * control, and the native controls by model control. Windows of the program's superclasses pass
 * every message through routeMessage, which uses that map to reach the control's hooks before and
 * after the system procedure. User actions go through userAction or commitAction: pending text is
 * committed, act counts the nesting and calls actionsDone when the outermost ends, then showAgain
 * refreshes the source under an Updating guard if it still belongs to its model.
 */
#include "win32/view_context.h"

#include <iterator>
#include <utility>

#include "toolkit/dispatch.h"
#include "win32/native_control.h"
#include "win32/win32_files.h"

namespace morvane::win32 {

namespace {

// SystemParametersInfoForDpi exists from Windows 10 1607 on; before, the system metrics are at
// the system DPI and get scaled.
LOGFONTW messageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    // Looked up once per process; nullptr where user32 does not export the function, which sends
    // every call down the scaling path.
    static const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        return metrics.lfMessageFont;
    }
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HDC screen = GetDC(nullptr);
    const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Example: a height of -12 at a system DPI of 96, asked for at 144, becomes MulDiv(-12, 144,
    // 96) = -18.
    metrics.lfMessageFont.lfHeight =
        MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), systemDpi);
    return metrics.lfMessageFont;
}

TTTOOLINFOW toolInfo(HWND tool, wchar_t* text) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    // With TTF_IDISHWND the id is the tool's own window and hwnd its parent; add, update, delete
    // and get-text must all pass the same pair to name one tool.
    info.uFlags = TTF_IDISHWND;
    info.hwnd = GetParent(tool);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text;
    return info;
}

// Every native control of every view, by window handle: the program's own classes find the
// control of a message here.
std::unordered_map<HWND, NativeControl*>& nativeWindows() {
    // A function-local static shared by every view; nativeAt and detach accept only entries whose
    // control belongs to the asking context.
    static std::unordered_map<HWND, NativeControl*> windows;
    return windows;
}

// A system class behind one of the program's own: its messages pass the view (before the
// system's procedure, and the control's afterMessage after it). No per-window subclass is
// needed, so a message costs no property lookup.
struct Superclass {
    const wchar_t* system;
    const wchar_t* own;
    WNDPROC base;
};
// base is filled by registerSuperclasses; it stays nullptr for a system class whose information
// could not be fetched, and ownClass then hands back the system class itself.
Superclass superclasses[] = {
    {WC_EDITW, L"MorvaneEdit", nullptr},
    {WC_BUTTONW, L"MorvaneButton", nullptr},
    {WC_COMBOBOXW, L"MorvaneComboBox", nullptr},
    {WC_TABCONTROLW, L"MorvaneTabs", nullptr},
};

LRESULT routeMessage(WNDPROC base, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto find = [hwnd]() -> NativeControl* {
        const auto found = nativeWindows().find(hwnd);
        return found == nativeWindows().end() ? nullptr : found->second;
    };
    // A result from the before hook takes the message, and the system procedure never sees it.
    if (NativeControl* native = find()) {
        const auto& before = native->context().controlMessage;
        if (before) {
            if (const auto result = before(*native, hwnd, message, wParam, lParam)) return *result;
        }
    }
    LRESULT result = CallWindowProcW(base, hwnd, message, wParam, lParam);
    // Looked up again rather than reused, since the entry may have been detached while the base
    // procedure ran.
    if (NativeControl* native = find()) {
        result = native->afterMessage(hwnd, message, wParam, lParam, result);
    }
    return result;
}

// One instantiation per index gives each superclass a procedure of its own that knows its base
// without any lookup.
template <size_t Index>
LRESULT CALLBACK superclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return routeMessage(superclasses[Index].base, hwnd, message, wParam, lParam);
}

template <size_t... Index>
void registerSuperclasses(HINSTANCE instance, std::index_sequence<Index...>) {
    const WNDPROC procedures[] = {&superclassProc<Index>...};
    for (size_t i = 0; i < sizeof...(Index); ++i) {
        WNDCLASSEXW info{};
        info.cbSize = sizeof info;
        // The common controls of the manifest's version, as the program would get them.
        if (!GetClassInfoExW(nullptr, superclasses[i].system, &info)) continue;
        superclasses[i].base = info.lpfnWndProc;
        info.lpfnWndProc = procedures[i];
        info.hInstance = instance;
        info.lpszClassName = superclasses[i].own;
        // Cleared so the copy is a class local to this module, not a global one.
        info.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
        RegisterClassExW(&info);
    }
}

const wchar_t* ownClass(HINSTANCE instance, const wchar_t* system) {
    // The static initialiser registers the superclasses once per process, with the instance of the
    // first call.
    static const bool registered = [instance] {
        registerSuperclasses(instance, std::make_index_sequence<std::size(superclasses)>());
        return true;
    }();
    (void)registered;
    for (const Superclass& superclass : superclasses) {
        // Names are compared without case, and a superclass counts only if its registration found
        // a base.
        if (lstrcmpiW(superclass.system, system) == 0 && superclass.base) return superclass.own;
    }
    return system;
}

}  // namespace

ViewContext::ViewContext(ui::Control& form, ui::Platform& platform, Win32View& view)
    : form(form), platform(platform), view(view), instance(GetModuleHandleW(nullptr)) {}

ViewContext::~ViewContext() {
    // The native controls go first, so their teardown still finds the measuring DC, tooltip and
    // fonts.
    natives_.clear();
    if (measuring_) DeleteDC(measuring_);
    if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);
    for (const auto& [key, font] : fonts_) DeleteObject(font);
}

void ViewContext::setDpi(UINT dpi) {
    dpi_ = dpi;
    // Long hints wrap instead of running across the screen.
    if (tooltip_) SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, scale(400));
}

RECT ViewContext::scale(const ui::Rect& rect) const {
    return {scale(rect.x), scale(rect.y), scale(rect.x + rect.width), scale(rect.y + rect.height)};
}

HFONT ViewContext::font(const ui::Font& font) {
    // The DPI is part of the key, so after a DPI change new fonts are made while the old ones stay
    // cached until destruction.
    const auto key = std::make_tuple(font.name, font.size, font.fixedPitch, dpi_);
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    LOGFONTW logFont = messageFont(dpi_);
    if (!font.name.empty()) {
        const std::wstring face = widen(font.name);
        lstrcpynW(logFont.lfFaceName, face.c_str(), LF_FACESIZE);
        logFont.lfCharSet = DEFAULT_CHARSET;
        // Script text lines up only in a fixed-pitch face; the modern family is where the
        // font mapper looks for one when the named face is missing.
        logFont.lfPitchAndFamily = font.fixedPitch ? FIXED_PITCH | FF_MODERN : 0;
    }
    // Points to pixels: size 9 at 96 DPI gives -MulDiv(9, 96, 72) = -12, the negative height
    // asking for that character height.
    if (font.size > 0) logFont.lfHeight = -MulDiv(font.size, static_cast<int>(dpi_), 72);
    // Width 0 lets the font mapper choose the width for the height.
    logFont.lfWidth = 0;
    HFONT created = CreateFontIndirectW(&logFont);
    fonts_.emplace(key, created);
    return created;
}

int ViewContext::textWidth(const ui::Font& textFont, const std::wstring& text) {
    HFONT used = font(textFont);
    // Keyed by font handle and text, so the same text in another font or DPI is measured apart.
    const auto key = std::make_tuple(used, text);
    if (const auto found = widths_.find(key); found != widths_.end()) return found->second;
    // A memory DC of its own: the screen's would be fetched and released for every label.
    if (!measuring_) measuring_ = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(measuring_, used);
    RECT extent{0, 0, 0, 0};
    DrawTextW(measuring_, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_SINGLELINE);
    // The previous object is selected back so the cached font is not left selected in the DC.
    SelectObject(measuring_, previous);
    widths_.emplace(key, extent.right);
    return extent.right;
}

bool ViewContext::setPlainColours(bool plain) {
    // Returns whether anything changed; an unchanged setting touches no control.
    if (plain == plainColours_) return false;
    plainColours_ = plain;
    for (const auto& [model, native] : natives_) native->followColours();
    return true;
}

NativeControl* ViewContext::native(const ui::Control& control) const {
    const auto found = natives_.find(&control);
    return found == natives_.end() ? nullptr : found->second.get();
}

NativeControl* ViewContext::nativeAt(HWND hwnd) const {
    const auto found = nativeWindows().find(hwnd);
    if (found == nativeWindows().end() || &found->second->context() != this) return nullptr;
    return found->second;
}

bool ViewContext::holds(const ui::Control* model, const NativeControl* native) const {
    const auto found = natives_.find(model);
    return found != natives_.end() && found->second.get() == native;
}

NativeControl& ViewContext::add(std::unique_ptr<NativeControl> native) {
    NativeControl& added = *native;
    // Keyed by the model control: adding a second native for the same model replaces and destroys
    // the first.
    natives_[&added.model()] = std::move(native);
    return added;
}

void ViewContext::remove(const ui::Control& control) {
    const auto found = natives_.find(&control);
    if (found == natives_.end()) return;
    // Dropped from pending before it is destroyed, so the pending field never names a control that
    // is gone.
    forgetPending(*found->second);
    natives_.erase(found);
}

void ViewContext::attach(HWND hwnd, NativeControl& native) { nativeWindows()[hwnd] = &native; }

void ViewContext::detach(HWND hwnd) {
    const auto found = nativeWindows().find(hwnd);
    if (found != nativeWindows().end() && &found->second->context() == this) {
        nativeWindows().erase(found);
    }
}

HWND ViewContext::createContainer(HWND parent, DWORD style, DWORD exStyle, UINT id,
                                  const RECT& rect) {
    // WS_EX_CONTROLPARENT lets the dialog manager step into the container's children; the view
    // passed as creation data is what the container procedure picks up at WM_NCCREATE.
    return CreateWindowExW(exStyle | WS_EX_CONTROLPARENT, kContainerClass, L"",
                           WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | style, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, &view);
}

HWND ViewContext::createControl(HWND parent, const wchar_t* systemClass, DWORD style, DWORD exStyle,
                                const std::wstring& text, const RECT& rect, UINT id) {
    // ownClass swaps a system class for its superclass where one was registered, so the window's
    // messages pass routeMessage.
    return CreateWindowExW(exStyle, ownClass(instance, systemClass), text.c_str(), style, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
}

void ViewContext::createTooltip(HWND owner) {
    tooltip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
    // Reapplies the maximum tip width now that a tooltip exists.
    setDpi(dpi_);
}

void ViewContext::setTip(HWND tool, const std::string& hint) {
    if (!tooltip_ || !tool) return;
    if (hint.empty()) {
        dropTip(tool);
        return;
    }
    std::wstring text = widen(hint);
    const auto known = tips_.find(tool);
    // The same text again sends the tooltip nothing.
    if (known != tips_.end() && known->second == text) return;
    TTTOOLINFOW info = toolInfo(tool, text.data());
    if (known != tips_.end()) {
        SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
        known->second = std::move(text);
    } else if (SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) {
        tips_.emplace(tool, std::move(text));
    }
}

void ViewContext::dropTip(HWND tool) {
    // erase returns 0 for a tool never added, which then sends no message.
    if (!tooltip_ || !tool || tips_.erase(tool) == 0) return;
    TTTOOLINFOW info = toolInfo(tool, nullptr);
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

std::wstring ViewContext::tipText(HWND tool) const {
    if (!tooltip_ || !tool) return {};
    wchar_t text[INFOTIPSIZE] = {};
    TTTOOLINFOW info = toolInfo(tool, text);
    SendMessageW(tooltip_, TTM_GETTEXTW, INFOTIPSIZE, reinterpret_cast<LPARAM>(&info));
    return text;
}

std::wstring ViewContext::tipTextAt(HWND window, POINT point) const {
    if (!tooltip_) return {};
    wchar_t text[INFOTIPSIZE] = {};
    TTHITTESTINFOW hit{};
    hit.hwnd = window;
    hit.pt = point;
    hit.ti.cbSize = sizeof hit.ti;
    hit.ti.lpszText = text;
    // The hit test fills in the tool's owner and id under the point; the text is then fetched with
    // them.
    if (!SendMessageW(tooltip_, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) return {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = hit.ti.hwnd;
    info.uId = hit.ti.uId;
    info.lpszText = text;
    text[0] = L'\0';
    SendMessageW(tooltip_, TTM_GETTEXTW, INFOTIPSIZE, reinterpret_cast<LPARAM>(&info));
    return text;
}

void ViewContext::commitPending() {
    if (NativeControl* field = pending_) {
        // Cleared before the commit, so a commit that reaches commitPending again finds nothing
        // pending.
        pending_ = nullptr;
        field->commit();
    }
}

void ViewContext::userAction(NativeControl& source, const std::function<void()>& action) {
    const ui::Control* model = &source.model();
    commitPending();
    // The commit may have changed the model so that this native was removed or replaced; the
    // action is then dropped.
    if (!holds(model, &source)) return;
    act(action);
    // The source is shown again from the model after the action, even if nothing was reported
    // changed.
    showAgain(model, source);
}

void ViewContext::userAction(const std::function<void()>& action) {
    commitPending();
    // With no source control there is no native to refresh.
    act(action);
}

void ViewContext::commitAction(NativeControl& field, const std::function<void()>& action) {
    const ui::Control* model = &field.model();
    // This action is itself the field's commit, so the pending mark is dropped rather than
    // committed.
    forgetPending(field);
    act(action);
    showAgain(model, field);
}

// ui::dispatch lets no exception out, so the depth always comes down again.
void ViewContext::act(const std::function<void()>& action) {
    // Nested actions only raise the depth: 1, 2, back to 1, and only the return to 0 calls
    // actionsDone.
    ++actionDepth_;
    ui::dispatch(platform, action);
    if (--actionDepth_ == 0 && actionsDone) actionsDone();
}

void ViewContext::showAgain(const ui::Control* model, NativeControl& native) {
    if (!holds(model, &native)) return;
    // The guard marks the refresh as the view's own write, so the notifications it causes count as
    // echoes.
    Updating guard(*this);
    native.update();
}

}  // namespace morvane::win32
