/*
 * Builds the main window for a form model and keeps the native controls in step with the model.
 * The constructor registers the two window classes, creates the window, and settles the DPI,
 * colours, icon and tooltip. It then creates natives for the form's children depth first, and only
 * afterwards observes the form. Model notifications arrive as controlChanged, controlAdded and
 * controlRemoved. Changes made during a user action wait in changed_ until flush; other changes
 * are mirrored at once. Controls on a page whose controls have no windows yet get them when the
 * page fills, which nativeOf forces on demand. Every native change the view makes runs under
 * ActionGate::Updating, so it does not come back as a user action.
 */
#include "win32/view.h"

#include <stdexcept>

#include "win32/drawn_control.h"
#include "win32/native_control.h"
#include "win32/native_factory.h"
#include "win32/native_menu.h"
#include "win32/native_tabs.h"
#include "win32/wide_text.h"

namespace morvane::win32 {

namespace {

// If SystemParametersInfoW fails, this counts as high contrast being off.
bool highContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

// Each class is registered only if the instance lacks it, so a second view does not fail on an
// existing class. The container class differs only in its procedure, its icon and its name.
void registerClasses(HINSTANCE instance, WNDPROC mainProcedure, WNDPROC containerProcedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = mainProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus one stands for that colour's brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = classIcon(instance);
    windowClass.lpszClassName = kWindowClass;
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExW(instance, kWindowClass, &existing)) RegisterClassExW(&windowClass);
    windowClass.lpfnWndProc = containerProcedure;
    windowClass.hIcon = nullptr;
    windowClass.lpszClassName = kContainerClass;
    if (!GetClassInfoExW(instance, kContainerClass, &existing)) RegisterClassExW(&windowClass);
}

}  // namespace

Win32View::Win32View(ui::Control& form, ui::Platform& platform)
    : form_(form),
      windows_(GetModuleHandleW(nullptr), *this, this),
      actions_(natives_, platform, *this),
      context_(appearance_, tooltips_, windows_, natives_) {
    registerClasses(windows_.instance(), mainWindowProc, containerProc);
    // window_ is set at WM_NCCREATE, so the window's first messages already find it.
    if (!CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, widen(form.caption()).c_str(),
                         kFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                         nullptr, nullptr, windows_.instance(), this)) {
        // Without a window there is no view.
        throw std::runtime_error("The window could not be created.");
    }
    // DPI and colours are settled before the icons, the tooltip and the controls, which take them
    // from appearance_.
    appearance_.setDpi(windowDpi());
    appearance_.setPlainColours(wantsPlainColours());
    icons_.show(window_, windows_.instance(), appearance_.dpi());
    tooltips_.create(window_, windows_.instance(), appearance_.dpi());
    // Placed before the controls exist, so each is created where it stays.
    RECT at{};
    GetWindowRect(window_, &at);
    placeWindow(at);
    {
        // The guard covers disabling the window and creating every control, so nothing they cause
        // is taken for a user action.
        ActionGate::Updating guard(actions_);
        if (!form.enabled()) EnableWindow(window_, FALSE);
        for (const auto& child : form.children()) createNatives(*child);
        relayout();  // what fills its parent follows the client size the menu bar leaves
    }
    // Observing starts only once every native exists.
    form.setObserver(this);
}

Win32View::~Win32View() {
    // Observing stops before the natives go, so a model change during teardown reaches no
    // destroyed control.
    form_.setObserver(nullptr);
    actions_.close();
    if (IsWindow(window_)) DestroyWindow(window_);
}

void Win32View::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

HWND Win32View::window() const { return window_; }

HWND Win32View::hwnd(const ui::Control& control) const {
    if (&control == &form_) return window_;
    // nativeOf may fill a page to give the control its window.
    const NativeControl* native = nativeOf(control);
    return native ? native->handle() : nullptr;
}

std::optional<DrawnState> Win32View::drawn(const ui::Control& control) const {
    const NativeControl* native = nativeOf(control);
    const DrawnControl* drawn = native ? native->drawn() : nullptr;
    if (!drawn) return std::nullopt;
    return DrawnState{drawn->host(), drawn->area(), drawn->text(), drawn->showing(),
                      drawn->enabled()};
}

HWND Win32View::spinButton(const ui::Control& spinBox) const {
    const NativeControl* native = nativeOf(spinBox);
    return native ? native->spinButton() : nullptr;
}

UINT Win32View::menuCommand(const ui::Control& menuItem) const {
    return menuBar_ ? menuBar_->commandOf(menuItem) : 0;
}

ui::Control* Win32View::controlOf(HWND hwnd) const {
    // The null check keeps a null handle from mapping to the form.
    if (hwnd && hwnd == window_) return &form_;
    const NativeControl* native = windows_.nativeAt(hwnd);
    return native ? &native->model() : nullptr;
}

ui::Control* Win32View::controlAt(POINT screen) const {
    const HWND hit = WindowFromPoint(screen);
    if (!hit) return nullptr;
    POINT client = screen;
    ScreenToClient(hit, &client);
    // A control drawn inside the hit window wins over that window itself.
    if (DrawnControl* drawn = drawnAt(windows_.drawnIn(hit), client)) return &drawn->model();
    return controlOf(hit);
}

std::wstring Win32View::hintAt(POINT screen) const {
    const HWND hit = WindowFromPoint(screen);
    if (!hit) return {};
    POINT client = screen;
    ScreenToClient(hit, &client);
    return tooltips_.textAt(hit, client);
}

// During a user action the change is shown once the action is over.
void Win32View::controlChanged(ui::Control& control) {
    // Outside a user action the change shows at once.
    if (!actions_.inAction()) return mirror(control);
    // Because insert reports whether the control is new, each control is queued once, in the order
    // of its first change.
    if (changedSet_.insert(&control).second) changed_.push_back(&control);
}

void Win32View::flush() {
    while (!changed_.empty()) {
        // Mirroring can queue more changes, so the queue is moved out and cleared and the loop
        // runs until nothing new arrives. The clear is needed because a moved-from vector is left
        // in an unspecified state.
        const std::vector<ui::Control*> changed = std::move(changed_);
        changed_.clear();
        changedSet_.clear();
        for (ui::Control* control : changed) mirror(*control);
    }
    // The focus is settled once, after all the changes.
    showFocus();
}

void Win32View::controlAdded(ui::Control& control) {
    if (natives_.native(control)) return;
    // On a page whose controls have no windows yet, it gets them with the others.
    if (const ui::Control* parent = control.parent(); parent && parent != &form_) {
        const NativeControl* holder = natives_.native(*parent);
        // A parent without a native, or one that is not yet filled, makes the control wait for its
        // page's fill.
        if (!holder || !holder->filled()) return;
    }
    ActionGate::Updating guard(actions_);
    createNatives(control);
}

void Win32View::controlRemoved(ui::Control& control) {
    ActionGate::Updating guard(actions_);
    removeNatives(control);
    // Queued changes for the removed control or anything it contains are dropped, so flush mirrors
    // no removed control.
    std::erase_if(changed_, [&](ui::Control* changed) {
        if (!control.contains(changed)) return false;
        changedSet_.erase(changed);
        return true;
    });
}

// The model changed: the native control shows it again. What the view sends here must not come
// back as a user action, hence the guard.
void Win32View::mirror(ui::Control& control) {
    ActionGate::Updating guard(actions_);
    ui::Control& form = form_;
    if (&control == &form) {
        const std::wstring caption = widen(form.caption());
        if (windowText(window_) != caption) SetWindowTextW(window_, caption.c_str());
        // The double negation turns the BOOL into a bool for the comparison; an unchanged state
        // sends nothing.
        if (!!IsWindowEnabled(window_) != form.enabled()) EnableWindow(window_, form.enabled());
    } else if (NativeControl* owner =
                   control.parent() ? natives_.native(*control.parent()) : nullptr;
               owner && owner->showsItems()) {
        // An item's caption and state live in its menu bar or tab strip.
        if (NativeControl* native = natives_.native(control)) native->update();
        // The owner is laid out and updated again because the item's change shows in the owner.
        owner->layout();
        owner->update();
    } else if (NativeControl* native = natives_.native(control)) {
        native->layout();
        native->update();
    }
    showFocus();
}

void Win32View::showFocus() {
    const ui::Control* focused = form_.focused();
    // Only a change of the model's focus moves the native focus.
    if (focused == focusShown_) return;
    focusShown_ = focused;
    const HWND target = focused ? hwnd(*focused) : nullptr;
    if (target && GetFocus() != target) {
        ActionGate::Updating guard(actions_);
        SetFocus(target);
    }
}

void Win32View::createNatives(ui::Control& control) {
    // A control with no native still gets its children created, each under the nearest native
    // parent's childParent or under the main window. A menu bar, if made, is remembered for
    // menuCommand.
    auto [made, menuBar] = makeNative(control, context_, actions_, *this);
    if (menuBar) menuBar_ = menuBar;
    if (made) {
        NativeControl& native = natives_.add(std::move(made));
        const ui::Control* parent = control.parent();
        const NativeControl* container = parent ? natives_.native(*parent) : nullptr;
        native.create(container ? container->childParent() : window_);
        native.layout();
        native.update();
        // A page that fills itself stops the descent; its controls get windows later, in fill.
        if (native.fillsItself()) return;
    }
    for (const auto& child : control.children()) createNatives(*child);
}

void Win32View::createChildren(ui::Control& control) {
    ActionGate::Updating guard(actions_);
    for (const auto& child : control.children()) createNatives(*child);
}

NativeControl* Win32View::nativeOf(const ui::Control& control) const {
    NativeControl* native = natives_.native(control);
    // One fill may create the windows of inner pages that are still unfilled. For a control on
    // page B inside hidden page A, the first pass fills A, which gives B a window, and the second
    // pass fills B, which gives the control its native.
    while (!native) {
        // The page around it that has a window but no controls yet; the pages inside that one
        // have no windows yet either.
        NativeControl* page = nullptr;
        for (const ui::Control* at = control.parent(); at && !page; at = at->parent()) {
            NativeControl* around = natives_.native(*at);
            if (around && !around->filled()) page = around;
        }
        // No unfilled page lies around the control, so it has no native at all.
        if (!page) return nullptr;
        page->fill();
        native = natives_.native(control);
    }
    return native;
}

void Win32View::removeNatives(ui::Control& control) {
    // Cleared, so menuCommand never reaches a removed menu bar.
    if (menuBar_ && control.contains(&menuBar_->model())) menuBar_ = nullptr;
    // Every window in the subtree is destroyed before any native is forgotten by the gate or
    // removed.
    natives_.forEachIn(control, [](NativeControl& native) { native.destroy(); });
    natives_.forEachIn(control, [this](NativeControl& native) { actions_.forgetPending(native); });
    natives_.removeIn(control);
    // Cleared, so showFocus does not compare against a removed control.
    if (control.contains(focusShown_)) focusShown_ = nullptr;
}

// In high contrast the controls leave the visual style and show the system's colours, as they
// do where the style would paint light surfaces under light text.
bool Win32View::wantsPlainColours() const {
    return highContrastOn() || !textShowsOnTabBody(window_);
}

// The common controls keep the system's colours until told; high contrast turned on or off
// changes how every control draws.
void Win32View::onColoursChanged(UINT message) {
    if (message == WM_SYSCOLORCHANGE) {
        // Child windows do not get WM_SYSCOLORCHANGE on their own, so each descendant is told.
        EnumChildWindows(
            window_,
            [](HWND child, LPARAM) -> BOOL {
                SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
                return TRUE;
            },
            0);
    }
    // Controls follow the new colours, and the window repaints with its frame and children, only
    // when setPlainColours reports a change.
    if (appearance_.setPlainColours(wantsPlainColours())) {
        natives_.forEachIn(form_, [](NativeControl& native) { native.followColours(); });
        RedrawWindow(window_, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

}  // namespace morvane::win32
