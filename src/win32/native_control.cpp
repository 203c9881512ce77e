/*
 * The shared base of controls that own windows. createWindow makes and registers each window, and
 * update, layout, followColours and destroy then act on every handle in handles_, the first of
 * which is handle_. A control inside a drawn group box takes its visibility, enabled state and
 * origin from that box. placement scales the model's 96-DPI bounds and can clip the right edge to
 * the parent's client width.
 */
#include "win32/native_control.h"

#include <uxtheme.h>

#include <algorithm>
#include <stdexcept>

#include "win32/appearance.h"
#include "win32/control_windows.h"
#include "win32/drawn_control.h"
#include "win32/native_registry.h"
#include "win32/tooltips.h"
#include "win32/view_context.h"
#include "win32/wide_text.h"

namespace morvane::win32 {

namespace {

// Edges may touch: equal rectangles cover each other.
bool covers(const ui::Rect& outer, const ui::Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

NativeControl::NativeControl(ui::Control& model, ViewContext& context)
    : context_(context), model_(model) {}

NativeControl::~NativeControl() {
    for (HWND hwnd : handles_) context_.windows().detach(hwnd);
}

void NativeControl::update() {
    for (HWND hwnd : handles_) {
        // Windows are changed only where they differ from the model, and SW_SHOWNA shows a window
        // without activating it.
        if (!!IsWindowEnabled(hwnd) != active()) EnableWindow(hwnd, active());
        const bool show = shown();
        if (!!(GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != show) {
            ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
        }
        context_.tooltips().set(hwnd, model_.hint());
    }
}

void NativeControl::layout() {
    place(handle_, placement());
    applyFont(handle_);
}

void NativeControl::place(HWND hwnd, const RECT& rect) {
    RECT now{};
    GetWindowRect(hwnd, &now);
    // GetWindowRect gives screen coordinates. Mapping both corners into the parent's client area
    // makes the rectangle comparable with the target, so an unchanged place skips SetWindowPos.
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&now), 2);
    if (EqualRect(&now, &rect)) return;
    SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void NativeControl::applyFont(HWND hwnd) {
    const auto font = reinterpret_cast<WPARAM>(context_.appearance().font(model_.font));
    // No redraw of its own: a new control is painted when shown, and a DPI change redraws all.
    if (static_cast<WPARAM>(SendMessageW(hwnd, WM_GETFONT, 0, 0)) != font) {
        SendMessageW(hwnd, WM_SETFONT, font, FALSE);
    }
}

void NativeControl::destroy() {
    for (HWND hwnd : handles_) context_.tooltips().drop(hwnd);
    for (HWND hwnd : handles_) {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
}

void NativeControl::followColours() {
    for (HWND hwnd : handles_) applyColours(hwnd);
}

// A blank name matches no part of the visual style, so the window draws itself in the system's
// colours, as its text does (an empty one is refused by some uxtheme versions, Wine's). Null
// names give the style back.
void NativeControl::applyColours(HWND hwnd) const {
    const wchar_t* style = context_.appearance().plainColours() ? L" " : nullptr;
    SetWindowTheme(hwnd, style, style);
}

bool NativeControl::shown() const {
    const DrawnControl* around = drawnAround();
    return model_.visible() && (!around || around->showing());
}

bool NativeControl::active() const {
    const DrawnControl* around = drawnAround();
    return model_.enabled() && (!around || around->enabled());
}

const DrawnControl* NativeControl::drawnAround() const {
    const NativeControl* parent =
        model_.parent() ? context_.natives().native(*model_.parent()) : nullptr;
    return parent ? parent->drawn() : nullptr;
}

RECT NativeControl::placement() const {
    const Appearance& appearance = context_.appearance();
    RECT rect = appearance.scale(model_.bounds);
    if (const NativeControl* parent =
            model_.parent() ? context_.natives().native(*model_.parent()) : nullptr) {
        const POINT origin = parent->childOrigin();
        OffsetRect(&rect, origin.x, origin.y);
    }
    // Example at 96 DPI: parent designed 400 wide, box at x=300 with width 80, so the margin is
    // 20. In a client area 350 wide, the right edge becomes min(380, 330) = 330, and it is never
    // left of rect.left.
    if (model_.narrowsWithParent && model_.parent()) {
        RECT parent{};
        GetClientRect(parentWindow(), &parent);
        const ui::Rect& box = model_.bounds;
        const int margin =
            appearance.scale(ui::designedWidth(*model_.parent()) - box.x - box.width);
        rect.right = std::max(rect.left, std::min(rect.right, parent.right - margin));
    }
    return rect;
}

DWORD NativeControl::baseStyle() const {
    return WS_CHILD | WS_CLIPSIBLINGS | (shown() ? WS_VISIBLE : 0) | (active() ? 0 : WS_DISABLED) |
           (model_.startsGroup() ? WS_GROUP : 0);
}

HWND NativeControl::createWindow(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle,
                                 const std::wstring& text, const RECT* rect) {
    parent_ = parent;
    const RECT where = rect ? *rect : placement();
    ControlWindows& windows = context_.windows();
    const UINT id = windows.newId();
    // A container name goes to createContainer for its creation parameter; any other class goes to
    // createControl, which may substitute a superclass.
    HWND hwnd = lstrcmpW(className, kContainerClass) == 0
                    ? windows.createContainer(parent, style, exStyle, id, where)
                    : windows.createControl(parent, className, style, exStyle, text, where, id);
    if (!hwnd) throw std::runtime_error("A control of the window could not be created.");
    // Only the first window becomes handle_ and may move in z-order; later ones are just recorded
    // and attached.
    if (!handle_) {
        handle_ = hwnd;
        // Later controls lie above earlier ones (the window's footer lies under the page
        // control); Win32's z-order is also the Tab order, so only a container that covers an
        // earlier sibling moves up.
        if (container() && model_.parent()) {
            for (const auto& sibling : model_.parent()->children()) {
                // Only siblings made before this control are compared.
                if (sibling.get() == &model_) break;
                if (covers(model_.bounds, sibling->bounds) || model_.bounds.width == 0) {
                    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                    break;
                }
            }
        }
    }
    handles_.push_back(hwnd);
    windows.attach(hwnd, *this);
    // A new window starts with the visual style; a later colour change reaches existing windows
    // through followColours.
    if (context_.appearance().plainColours()) applyColours(hwnd);
    return hwnd;
}

ui::ArrowKey NativeControl::arrowKey(WPARAM key) {
    switch (key) {
        case VK_LEFT:
            return model_.arrowKey(ui::Arrow::Left);
        case VK_UP:
            return model_.arrowKey(ui::Arrow::Up);
        case VK_RIGHT:
            return model_.arrowKey(ui::Arrow::Right);
        case VK_DOWN:
            return model_.arrowKey(ui::Arrow::Down);
        default:
            // Any key other than an arrow key yields a default-constructed ArrowKey.
            return {};
    }
}

std::wstring NativeControl::caption() const { return widen(model_.caption()); }

void NativeControl::setText(HWND hwnd, const std::wstring& text) {
    if (windowText(hwnd) != text) SetWindowTextW(hwnd, text.c_str());
}

void NativeControl::setStyle(HWND hwnd, DWORD bits, bool on) {
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    // For example, style 0x50010000 with WS_TABSTOP (0x00010000) turned off gives 0x50000000.
    // Nothing is written when the bits already match.
    const LONG_PTR wanted = on ? (style | bits) : (style & ~static_cast<LONG_PTR>(bits));
    if (wanted != style) SetWindowLongPtrW(hwnd, GWL_STYLE, wanted);
}

std::wstring windowText(HWND hwnd) {
    // One extra character leaves room for the terminating null. The string is then cut to the
    // count GetWindowTextW reports, which may be shorter.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace morvane::win32
