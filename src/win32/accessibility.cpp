#include "win32/accessibility.h"

// oleacc.h needs the COM declarations of windows.h before it.
#include <oleacc.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "win32/accessible.h"
#include "win32/control_windows.h"
#include "win32/drawn_control.h"
#include "win32/native_control.h"
#include "win32/wide_text.h"
#include "win32/win32_platform.h"

namespace morvane::win32 {

namespace {

// The object id by which an IAccessible asks its window for the native control, at every call:
// a window that is gone, or that the view no longer shows a control in, answers nothing, so an
// object that outlives its control is disconnected instead of pointing into freed memory.
// Positive ids are the application's own.
constexpr LONG kNativeOfWindow = 0x4D6F7276;
// And the one by which an object of a drawn control asks the window it lies in for the view's
// windows, which find the control by its id.
constexpr LONG kWindowsOfHost = 0x4D6F7277;

// A function of a system DLL, loaded as the Platform loads the dialogs' and the shell's: from
// the system folder only.
template <typename Function>
Function procedure(const wchar_t* dll, const char* name) {
    const HMODULE module = loadSystemDll(dll);
    return module
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
}

// What a screen reader's requests need beyond user32. Loaded on the first request, so a start
// without a screen reader loads none of these libraries.
struct Libraries {
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&AccessibleObjectFromWindow) objectFromWindow = nullptr;
    decltype(&CreateStdAccessibleObject) standardObject = nullptr;
    decltype(&SysAllocStringLen) allocString = nullptr;
    decltype(&CoInitializeEx) initializeCom = nullptr;

    bool ready() const {
        return lresultFromObject && objectFromWindow && standardObject && allocString;
    }
};

const Libraries& libraries() {
    static const Libraries loaded = [] {
        Libraries result;
        result.lresultFromObject =
            procedure<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
        result.objectFromWindow = procedure<decltype(&AccessibleObjectFromWindow)>(
            L"oleacc.dll", "AccessibleObjectFromWindow");
        result.standardObject = procedure<decltype(&CreateStdAccessibleObject)>(
            L"oleacc.dll", "CreateStdAccessibleObject");
        result.allocString =
            procedure<decltype(&SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
        result.initializeCom = procedure<decltype(&CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        return result;
    }();
    return loaded;
}

// LresultFromObject marshals the object, which takes COM on this thread. The apartment stays as
// long as the thread: a screen reader may hold an object and call it at any time.
void enterApartment() {
    thread_local const bool entered = [] {
        if (libraries().initializeCom) {
            libraries().initializeCom(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        }
        return true;
    }();
    (void)entered;
}

HRESULT giveString(const std::wstring& text, BSTR* out) {
    *out = libraries().allocString(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// An optional property: S_FALSE and no string when the control has none.
HRESULT giveText(const std::string& text, BSTR* out) {
    if (text.empty()) return S_FALSE;
    return giveString(widen(text), out);
}

void setChild(VARIANT* variant, LONG child) {
    variant->vt = VT_I4;
    variant->lVal = child;
}

// The system's object for a window: OBJID_WINDOW for a window's frame (the parent of its client
// object), and for a child window.
HRESULT giveWindowObject(HWND hwnd, IDispatch** out) {
    return libraries().objectFromWindow(hwnd, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                        reinterpret_cast<void**>(out));
}

HRESULT setWindowObject(VARIANT* variant, HWND hwnd) {
    IDispatch* object = nullptr;
    const HRESULT result = giveWindowObject(hwnd, &object);
    if (FAILED(result)) return result;
    variant->vt = VT_DISPATCH;
    variant->pdispVal = object;
    return S_OK;
}

NativeControl* nativeOf(HWND hwnd) {
    if (!IsWindow(hwnd) || GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
        return nullptr;
    }
    return reinterpret_cast<NativeControl*>(SendMessageW(hwnd, WM_GETOBJECT, 0, kNativeOfWindow));
}

// Whether the user can act on the window: it and every window around it, up to the top-level
// window, are enabled. The top-level window itself is disabled only while a modal dialog is
// open, which does not make its controls unavailable.
bool usable(HWND hwnd) {
    const HWND top = GetAncestor(hwnd, GA_ROOT);
    for (HWND at = hwnd; at && at != top; at = GetParent(at)) {
        if (!IsWindowEnabled(at)) return false;
    }
    return true;
}

// What the user acts on: the families that answer a screen reader.
bool hasObject(const NativeControl& native) { return native.accessible() != nullptr; }

// The screen-reader answers of the control whose window `hwnd` is; nullptr where it is gone.
Accessible* answersOf(HWND hwnd) {
    NativeControl* native = nativeOf(hwnd);
    return native ? native->accessible() : nullptr;
}

// The view's windows, as a window that the view draws controls in answers; nullptr for any other
// window, and for one that is gone.
const ControlWindows* windowsOf(HWND host) {
    if (!IsWindow(host) || GetWindowThreadProcessId(host, nullptr) != GetCurrentThreadId()) {
        return nullptr;
    }
    return reinterpret_cast<const ControlWindows*>(
        SendMessageW(host, WM_GETOBJECT, 0, kWindowsOfHost));
}

// The drawn control `id` in `host`, or nullptr when it is gone.
DrawnControl* drawnOf(HWND host, UINT id) {
    const ControlWindows* windows = windowsOf(host);
    if (!windows) return nullptr;
    for (DrawnControl* drawn : windows->drawnIn(host)) {
        if (drawn->id() == id) return drawn;
    }
    return nullptr;
}

// Whether `control` comes before `other` in the window description (its tree, in pre-order).
bool precedes(const ui::Control& control, const ui::Control& other) {
    const auto path = [](const ui::Control& of) {
        std::vector<const ui::Control*> from;
        for (const ui::Control* at = &of; at; at = at->parent()) from.insert(from.begin(), at);
        return from;
    };
    const std::vector<const ui::Control*> one = path(control);
    const std::vector<const ui::Control*> two = path(other);
    size_t common = 0;
    while (common < one.size() && common < two.size() && one[common] == two[common]) ++common;
    if (common == one.size() || common == two.size()) return one.size() < two.size();
    for (const auto& child : one[common - 1]->children()) {
        if (child.get() == one[common]) return true;
        if (child.get() == two[common]) return false;
    }
    return false;
}

// The children a screen reader finds in a window that the view draws controls in, or in a drawn
// group box (`group`) there: the windows of controls and the drawn controls that lie directly in
// it, the windows in their order among the window's children, each drawn control before the
// first window of a control that comes after it in the window description.
struct Entry {
    HWND window = nullptr;
    const DrawnControl* drawn = nullptr;
};

// Where `native` lies, seen from `group` (nullptr: the host itself): directly in it (nullptr), in
// the drawn group box that is its child there, or not inside it at all (nullopt).
std::optional<const DrawnControl*> placeIn(const NativeControl& native, const DrawnControl* group) {
    const DrawnControl* child = nullptr;
    for (const DrawnControl* around = native.drawnAround(); around != group;
         around = around->drawnAround()) {
        if (!around) return std::nullopt;
        child = around;
    }
    return child;
}

std::vector<Entry> entriesOf(const ControlWindows& windows, HWND host, const DrawnControl* group) {
    std::vector<const DrawnControl*> drawn;
    for (const DrawnControl* control : windows.drawnIn(host)) {
        if (control->drawnAround() == group) drawn.push_back(control);
    }
    std::vector<Entry> entries;
    size_t next = 0;
    for (HWND child = GetWindow(host, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const NativeControl* native = windows.nativeAt(child);
        if (native && native->drawnAround() != group) continue;
        if (!native && group) continue;
        while (native && next < drawn.size() && precedes(drawn[next]->model(), native->model())) {
            entries.push_back({nullptr, drawn[next++]});
        }
        entries.push_back({child, nullptr});
    }
    while (next < drawn.size()) entries.push_back({nullptr, drawn[next++]});
    return entries;
}

// The entry of `group` (or of the host) under the point `client` of the host's client area: the
// shown window there, or the drawn group box holding it, else the drawn control painted last
// there. nullopt where there is none.
std::optional<Entry> entryAt(const ControlWindows& windows, HWND host, const DrawnControl* group,
                             POINT client) {
    const HWND child = ChildWindowFromPointEx(host, client, CWP_SKIPINVISIBLE);
    if (child && child != host) {
        const NativeControl* native = windows.nativeAt(child);
        const auto place = native ? placeIn(*native, group) : std::nullopt;
        if (!native && !group) return Entry{child, nullptr};
        if (place) return *place ? Entry{nullptr, *place} : Entry{child, nullptr};
    }
    const std::vector<DrawnControl*>& drawn = windows.drawnIn(host);
    for (auto at = drawn.rbegin(); at != drawn.rend(); ++at) {
        if ((*at)->drawnAround() == group && (*at)->showing() && PtInRect(&(*at)->area(), client)) {
            return Entry{nullptr, *at};
        }
    }
    return std::nullopt;
}

HRESULT giveDrawnObject(const DrawnControl& drawn, IDispatch** out);

HRESULT giveEntry(const Entry& entry, IDispatch** out) {
    return entry.drawn ? giveDrawnObject(*entry.drawn, out) : giveWindowObject(entry.window, out);
}

HRESULT setEntry(VARIANT* variant, const Entry& entry) {
    IDispatch* object = nullptr;
    const HRESULT result = giveEntry(entry, &object);
    if (FAILED(result)) return result;
    variant->vt = VT_DISPATCH;
    variant->pdispVal = object;
    return S_OK;
}

// The entry after or before (`step` 1 or -1) the one at `index`, in `variant`; S_FALSE at an end.
HRESULT setNeighbour(VARIANT* variant, const std::vector<Entry>& entries, size_t index, int step) {
    if ((step < 0 && index == 0) || (step > 0 && index + 1 >= entries.size())) return S_FALSE;
    return setEntry(variant, entries[step < 0 ? index - 1 : index + 1]);
}

// A default action or a selection asked for by a screen reader. It runs once the request has
// returned, from the message loop, as a click or key press would: a handler may open a modal
// dialog, which must not hold up the screen reader's call.
struct Request {
    HWND hwnd;
    LONG child;      // a tab of a tab strip, or CHILDID_SELF
    bool focusOnly;  // only the keyboard focus moves
};
std::vector<Request> requests;
UINT_PTR requestTimer = 0;

void perform(const Request& request) {
    NativeControl* native = nativeOf(request.hwnd);
    // The control may have gone, or a dialog opened over the window, since the request.
    if (!native || !usable(request.hwnd) || !IsWindowVisible(request.hwnd) ||
        !IsWindowEnabled(GetAncestor(request.hwnd, GA_ROOT))) {
        return;
    }
    if (request.focusOnly) {
        SetFocus(request.hwnd);
        return;
    }
    if (Accessible* answers = native->accessible()) answers->doDefaultAction(request.child);
}

void CALLBACK runRequests(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    requestTimer = 0;
    const std::vector<Request> pending = std::exchange(requests, {});
    for (const Request& request : pending) perform(request);
}

void queue(const Request& request) {
    requests.push_back(request);
    if (!requestTimer) requestTimer = SetTimer(nullptr, 0, 0, runRequests);
}

// What an object of the view's own answers beyond IAccessible: the window it stands for or lies
// in (WindowFromAccessibleObject), and IDispatch without type information, which screen readers
// do not use.
class AccessibleBase : public IAccessible, public IOleWindow {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
        } else if (iid == __uuidof(IOleWindow)) {
            *out = static_cast<IOleWindow*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // Names are the model's; text reaches a field as the user's typing, a screen reader's too.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

  protected:
    AccessibleBase() = default;
    virtual ~AccessibleBase() = default;

  private:
    LONG references_ = 1;
};

// The IAccessible of one native control, as its window's client object. It keeps only the
// window handle and finds the control again at every call.
class ControlAccessible final : public AccessibleBase {
  public:
    explicit ControlAccessible(HWND hwnd) : hwnd_(hwnd) {}

    // IOleWindow: the window this object stands for (WindowFromAccessibleObject).
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override {
        if (!hwnd) return E_POINTER;
        *hwnd = nativeOf(hwnd_) ? hwnd_ : nullptr;
        return *hwnd ? S_OK : E_FAIL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        const NativeControl* native = nativeOf(hwnd_);
        if (!native) return CO_E_OBJNOTCONNECTED;
        // Inside a drawn group box, the box holds it.
        if (const DrawnControl* group = native->drawnAround()) {
            return giveDrawnObject(*group, parent);
        }
        return giveWindowObject(hwnd_, parent);
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        const Accessible* answers = answersOf(hwnd_);
        if (!answers) return CO_E_OBJNOTCONNECTED;
        *count = answers->itemCount();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        const Accessible* answers = answersOf(hwnd_);
        if (!answers) return CO_E_OBJNOTCONNECTED;
        if (child.vt != VT_I4 || child.lVal < 1) return E_INVALIDARG;
        // An item is a simple element of its control, with no object of its own.
        return child.lVal <= answers->itemCount() ? S_FALSE : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name) return E_POINTER;
        *name = nullptr;
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        return giveText(ui::accessibleName(*target), name);
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        const auto shown = child.lVal == CHILDID_SELF ? answersOf(hwnd_)->value() : std::nullopt;
        return shown ? giveString(*shown, value) : DISP_E_MEMBERNOTFOUND;
    }

    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!description) return E_POINTER;
        *description = nullptr;
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        // The hint that the pointer shows; an item has none of its own.
        return giveText(child.lVal == CHILDID_SELF ? target->hint() : std::string(), description);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        role->vt = VT_EMPTY;
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        setChild(role, answersOf(hwnd_)->role(child.lVal));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_POINTER;
        state->vt = VT_EMPTY;
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        setChild(state, stateOf(child.lVal, *target));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        if (!help) return E_POINTER;
        *help = nullptr;
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        return S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = -1;
        return DISP_E_MEMBERNOTFOUND;
    }

    // No control has an access key.
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        if (!shortcut) return E_POINTER;
        *shortcut = nullptr;
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        return S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_POINTER;
        focus->vt = VT_EMPTY;
        const Accessible* answers = answersOf(hwnd_);
        if (!answers) return CO_E_OBJNOTCONNECTED;
        const HWND focused = GetFocus();
        if (focused == hwnd_) {
            // A focused strip has the focus on one of its tabs.
            const LONG item = answers->focusedItem();
            setChild(focus, item > 0 ? item : CHILDID_SELF);
            return S_OK;
        }
        return S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_POINTER;
        selection->vt = VT_EMPTY;
        const Accessible* answers = answersOf(hwnd_);
        if (!answers) return CO_E_OBJNOTCONNECTED;
        const std::optional<LONG> selected = answers->selectedItem();
        if (!selected) return DISP_E_MEMBERNOTFOUND;
        if (*selected <= 0) return S_FALSE;
        setChild(selection, *selected);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!action) return E_POINTER;
        *action = nullptr;
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        const wchar_t* const name = answersOf(hwnd_)->defaultAction(child.lVal);
        return name ? giveString(name, action) : DISP_E_MEMBERNOTFOUND;
    }

    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        if (child.lVal == CHILDID_SELF) {
            if (flags != SELFLAG_TAKEFOCUS || !target->interactive()) return DISP_E_MEMBERNOTFOUND;
            if (!usable(hwnd_) || !IsWindowVisible(hwnd_)) return E_FAIL;
            queue({hwnd_, CHILDID_SELF, true});
            return S_OK;
        }
        // Focusing or selecting a tab chooses it, as the keyboard does.
        if (flags == 0 || (flags & ~(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION))) {
            return E_INVALIDARG;
        }
        return doDefaultAction(child.lVal, *target);
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        RECT rect{};
        if (child.lVal == CHILDID_SELF) {
            GetWindowRect(hwnd_, &rect);
        } else {
            rect = answersOf(hwnd_)->itemRect(child.lVal);
        }
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        end->vt = VT_EMPTY;
        const Accessible* answers = answersOf(hwnd_);
        if (!answers) return CO_E_OBJNOTCONNECTED;
        if (start.vt != VT_I4) return E_INVALIDARG;
        const LONG tabs = answers->itemCount();
        if (start.lVal < 0 || start.lVal > tabs) return E_INVALIDARG;
        LONG to = 0;
        if (start.lVal == CHILDID_SELF) {
            // The siblings of a client object are the parts of its window's frame, which the
            // system's window object (accParent) navigates.
            if (direction == NAVDIR_FIRSTCHILD) to = tabs > 0 ? 1 : 0;
            if (direction == NAVDIR_LASTCHILD) to = tabs;
        } else if (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT) {
            to = start.lVal < tabs ? start.lVal + 1 : 0;
        } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT) {
            to = start.lVal - 1;
        }
        if (to <= 0) return S_FALSE;
        setChild(end, to);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        if (!hit) return E_POINTER;
        hit->vt = VT_EMPTY;
        const Accessible* answers = answersOf(hwnd_);
        if (!answers) return CO_E_OBJNOTCONNECTED;
        RECT rect{};
        GetWindowRect(hwnd_, &rect);
        POINT point{x, y};
        if (!PtInRect(&rect, point)) return S_FALSE;
        ScreenToClient(hwnd_, &point);
        setChild(hit, answers->itemAt(point));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        return doDefaultAction(child.lVal, *target);
    }

  private:
    // The control or item a child id names: S_OK and `target` set; otherwise why not.
    HRESULT element(const VARIANT& child, ui::Control*& target) const {
        NativeControl* native = nativeOf(hwnd_);
        const Accessible* answers = native ? native->accessible() : nullptr;
        if (!answers) return CO_E_OBJNOTCONNECTED;
        if (child.vt != VT_I4) return E_INVALIDARG;
        if (child.lVal == CHILDID_SELF) {
            target = &native->model();
            return S_OK;
        }
        if (child.lVal < 1 || child.lVal > answers->itemCount()) return E_INVALIDARG;
        target = answers->item(child.lVal);
        return S_OK;
    }

    // Shown and available as the windows are, focusable and focused where the user acts on the
    // control; the family's states on top.
    LONG stateOf(LONG child, const ui::Control& target) const {
        LONG state = answersOf(hwnd_)->state(child);
        if (!IsWindowVisible(hwnd_)) state |= STATE_SYSTEM_INVISIBLE;
        if (!usable(hwnd_)) state |= STATE_SYSTEM_UNAVAILABLE;
        if (child == CHILDID_SELF && target.interactive()) {
            state |= STATE_SYSTEM_FOCUSABLE;
            if (GetFocus() == hwnd_) state |= STATE_SYSTEM_FOCUSED;
        }
        return state;
    }

    HRESULT doDefaultAction(LONG child, const ui::Control& target) {
        if (!answersOf(hwnd_)->defaultAction(child)) return DISP_E_MEMBERNOTFOUND;
        if (!usable(hwnd_) || !IsWindowVisible(hwnd_) || !target.enabled()) return E_FAIL;
        queue({hwnd_, child, false});
        return S_OK;
    }

    HWND hwnd_;
};

// The object of a drawn control (DrawnControl: a label, a group box), a child of the object of
// the window it lies in, or of the drawn group box around it. A label is static text; a group
// box a grouping that holds the controls inside it. It keeps the window and the control's id,
// and finds the control again at every call.
class DrawnAccessible final : public AccessibleBase {
  public:
    explicit DrawnAccessible(const DrawnControl& drawn) : host_(drawn.host()), id_(drawn.id()) {}

    HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override {
        if (!hwnd) return E_POINTER;
        *hwnd = drawnOf(host_, id_) ? host_ : nullptr;
        return *hwnd ? S_OK : E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        const DrawnControl* drawn = drawnOf(host_, id_);
        if (!drawn) return CO_E_OBJNOTCONNECTED;
        if (const DrawnControl* group = drawn->drawnAround()) {
            return giveDrawnObject(*group, parent);
        }
        return libraries().objectFromWindow(host_, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                            reinterpret_cast<void**>(parent));
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        const DrawnControl* drawn = drawnOf(host_, id_);
        if (!drawn) return CO_E_OBJNOTCONNECTED;
        *count = static_cast<LONG>(children(*drawn).size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        const DrawnControl* drawn = drawnOf(host_, id_);
        if (!drawn) return CO_E_OBJNOTCONNECTED;
        const std::vector<Entry> entries = children(*drawn);
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > static_cast<LONG>(entries.size())) {
            return E_INVALIDARG;
        }
        return giveEntry(entries[static_cast<size_t>(child.lVal - 1)], object);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name) return E_POINTER;
        *name = nullptr;
        const DrawnControl* drawn = self(child);
        if (!drawn) return failure();
        const std::wstring text = drawn->name();
        return text.empty() ? S_FALSE : giveString(text, name);
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        return self(child) ? DISP_E_MEMBERNOTFOUND : failure();
    }

    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!description) return E_POINTER;
        *description = nullptr;
        const DrawnControl* drawn = self(child);
        if (!drawn) return failure();
        return giveText(drawn->model().hint(), description);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        role->vt = VT_EMPTY;
        const DrawnControl* drawn = self(child);
        if (!drawn) return failure();
        setChild(role, drawn->role(CHILDID_SELF));
        return S_OK;
    }

    // Shown and available as the model and the window it lies in say; never focusable.
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_POINTER;
        state->vt = VT_EMPTY;
        const DrawnControl* drawn = self(child);
        if (!drawn) return failure();
        LONG states = drawn->state(CHILDID_SELF);
        if (!IsWindowVisible(host_) || !drawn->showing()) states |= STATE_SYSTEM_INVISIBLE;
        if (!usable(host_) || !drawn->enabled()) states |= STATE_SYSTEM_UNAVAILABLE;
        setChild(state, states);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        if (!help) return E_POINTER;
        *help = nullptr;
        return self(child) ? S_FALSE : failure();
    }

    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = -1;
        return DISP_E_MEMBERNOTFOUND;
    }

    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        if (!shortcut) return E_POINTER;
        *shortcut = nullptr;
        return self(child) ? S_FALSE : failure();
    }

    // A group box holds the focus when a control inside it has it.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_POINTER;
        focus->vt = VT_EMPTY;
        const DrawnControl* drawn = drawnOf(host_, id_);
        if (!drawn) return CO_E_OBJNOTCONNECTED;
        const HWND focused = GetFocus();
        for (const Entry& entry : children(*drawn)) {
            if (entry.window && entry.window == focused) return setWindowObject(focus, focused);
        }
        return S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_POINTER;
        selection->vt = VT_EMPTY;
        return drawnOf(host_, id_) ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!action) return E_POINTER;
        *action = nullptr;
        return self(child) ? DISP_E_MEMBERNOTFOUND : failure();
    }

    // Nothing drawn takes the focus or has an action.
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT child) override {
        return self(child) ? DISP_E_MEMBERNOTFOUND : failure();
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return self(child) ? DISP_E_MEMBERNOTFOUND : failure();
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        const DrawnControl* drawn = self(child);
        if (!drawn) return failure();
        const RECT rect = drawn->screenArea();
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }

    // Its children, first and last, and the objects beside it where it lies.
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        end->vt = VT_EMPTY;
        const DrawnControl* drawn = self(start);
        if (!drawn) return failure();
        if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
            const std::vector<Entry> entries = children(*drawn);
            if (entries.empty()) return S_FALSE;
            return setEntry(end, direction == NAVDIR_FIRSTCHILD ? entries.front() : entries.back());
        }
        const ControlWindows* windows = windowsOf(host_);
        const std::vector<Entry> siblings = entriesOf(*windows, host_, drawn->drawnAround());
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].drawn != drawn) continue;
            if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) {
                return setNeighbour(end, siblings, i, 1);
            }
            if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) {
                return setNeighbour(end, siblings, i, -1);
            }
        }
        return S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        if (!hit) return E_POINTER;
        hit->vt = VT_EMPTY;
        const DrawnControl* drawn = drawnOf(host_, id_);
        if (!drawn) return CO_E_OBJNOTCONNECTED;
        const RECT rect = drawn->screenArea();
        POINT point{x, y};
        if (!PtInRect(&rect, point)) return S_FALSE;
        ScreenToClient(host_, &point);
        if (drawn->holdsControls()) {
            if (const auto entry = entryAt(*windowsOf(host_), host_, drawn, point)) {
                return setEntry(hit, *entry);
            }
        }
        setChild(hit, CHILDID_SELF);
        return S_OK;
    }

  private:
    // The control, when `child` names it (CHILDID_SELF): it has no simple elements.
    const DrawnControl* self(const VARIANT& child) const {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF ? drawnOf(host_, id_) : nullptr;
    }
    // Why self() gave none: the control has gone, or the child named is none of it.
    HRESULT failure() const { return drawnOf(host_, id_) ? E_INVALIDARG : CO_E_OBJNOTCONNECTED; }
    std::vector<Entry> children(const DrawnControl& drawn) const {
        if (!drawn.holdsControls()) return {};
        return entriesOf(*windowsOf(host_), host_, &drawn);
    }

    HWND host_;
    UINT id_;
};

HRESULT giveDrawnObject(const DrawnControl& drawn, IDispatch** out) {
    *out = new DrawnAccessible(drawn);
    return S_OK;
}

// The client object of a window that the view draws controls in: the system's, with the drawn
// controls among its children (entriesOf) in place of the windows they hold. Everything else is
// the system's answer.
class HostAccessible final : public AccessibleBase {
  public:
    HostAccessible(HWND host, IAccessible* system) : host_(host), system_(system) {}

    HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override {
        if (!hwnd) return E_POINTER;
        *hwnd = windowsOf(host_) ? host_ : nullptr;
        return *hwnd ? S_OK : E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return system_->get_accParent(parent);
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        const ControlWindows* windows = windowsOf(host_);
        if (!windows) return CO_E_OBJNOTCONNECTED;
        *count = static_cast<LONG>(entriesOf(*windows, host_, nullptr).size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        const ControlWindows* windows = windowsOf(host_);
        if (!windows) return CO_E_OBJNOTCONNECTED;
        const std::vector<Entry> entries = entriesOf(*windows, host_, nullptr);
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > static_cast<LONG>(entries.size())) {
            return E_INVALIDARG;
        }
        return giveEntry(entries[static_cast<size_t>(child.lVal - 1)], object);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return own(child) ? system_->get_accName(child, name) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return own(child) ? system_->get_accValue(child, value) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return own(child) ? system_->get_accDescription(child, description) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return own(child) ? system_->get_accRole(child, role) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return own(child) ? system_->get_accState(child, state) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return own(child) ? system_->get_accHelp(child, help) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return own(child) ? system_->get_accHelpTopic(file, child, topic) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return own(child) ? system_->get_accKeyboardShortcut(child, shortcut) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return system_->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return system_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return own(child) ? system_->get_accDefaultAction(child, action) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return own(child) ? system_->accSelect(flags, child) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return own(child) ? system_->accLocation(left, top, width, height, child) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return own(child) ? system_->accDoDefaultAction(child) : E_INVALIDARG;
    }

    // Its first and last children are the entries'; the rest (its siblings, the parts of the
    // window's frame) the system's.
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        end->vt = VT_EMPTY;
        const bool child = direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD;
        if (!child || start.vt != VT_I4 || start.lVal != CHILDID_SELF) {
            return system_->accNavigate(direction, start, end);
        }
        const ControlWindows* windows = windowsOf(host_);
        if (!windows) return CO_E_OBJNOTCONNECTED;
        const std::vector<Entry> entries = entriesOf(*windows, host_, nullptr);
        if (entries.empty()) return S_FALSE;
        return setEntry(end, direction == NAVDIR_FIRSTCHILD ? entries.front() : entries.back());
    }

    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        if (!hit) return E_POINTER;
        hit->vt = VT_EMPTY;
        const ControlWindows* windows = windowsOf(host_);
        if (!windows) return CO_E_OBJNOTCONNECTED;
        POINT point{x, y};
        ScreenToClient(host_, &point);
        RECT client{};
        GetClientRect(host_, &client);
        if (PtInRect(&client, point)) {
            if (const auto entry = entryAt(*windows, host_, nullptr, point)) {
                return setEntry(hit, *entry);
            }
        }
        return system_->accHitTest(x, y, hit);
    }

  private:
    ~HostAccessible() override { system_->Release(); }

    // Its children are objects of their own, which answer for themselves: no child id names
    // anything of it but itself.
    static bool own(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }

    HWND host_;
    IAccessible* system_;
};

}  // namespace

std::optional<LRESULT> answerGetObject(NativeControl& native, HWND hwnd, WPARAM wParam,
                                       LPARAM lParam) {
    if (hwnd != native.handle()) return std::nullopt;
    const auto id = static_cast<LONG>(static_cast<DWORD>(lParam));
    if (id == kNativeOfWindow) {
        // Only for this thread's own objects: another program learns no address.
        return InSendMessageEx(nullptr) == ISMEX_NOSEND ? reinterpret_cast<LRESULT>(&native) : 0;
    }
    if (id != OBJID_CLIENT || !hasObject(native) || !libraries().ready()) {
        return std::nullopt;
    }
    enterApartment();
    auto* object = new ControlAccessible(hwnd);
    const LRESULT result = libraries().lresultFromObject(__uuidof(IAccessible), wParam,
                                                         static_cast<IAccessible*>(object));
    object->Release();
    return result;
}

std::optional<LRESULT> answerHostObject(const ControlWindows& windows, HWND host, WPARAM wParam,
                                        LPARAM lParam) {
    const auto id = static_cast<LONG>(static_cast<DWORD>(lParam));
    if (id == kWindowsOfHost) {
        // Only for this thread's own objects: another program learns no address.
        return InSendMessageEx(nullptr) == ISMEX_NOSEND ? reinterpret_cast<LRESULT>(&windows) : 0;
    }
    if (id != OBJID_CLIENT || windows.drawnIn(host).empty() || !libraries().ready()) {
        return std::nullopt;
    }
    enterApartment();
    IAccessible* system = nullptr;
    if (FAILED(libraries().standardObject(host, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&system)))) {
        return std::nullopt;
    }
    auto* object = new HostAccessible(host, system);
    const LRESULT result = libraries().lresultFromObject(__uuidof(IAccessible), wParam,
                                                         static_cast<IAccessible*>(object));
    object->Release();
    return result;
}

}  // namespace morvane::win32
