#include "win32/accessibility.h"

// oleacc.h needs the COM declarations of windows.h before it.
#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

#include "win32/native_control.h"
#include "win32/win32_files.h"
#include "win32/win32_platform.h"

namespace morvane::win32 {

namespace {

// The object id by which an IAccessible asks its window for the native control, at every call:
// a window that is gone, or that the view no longer shows a control in, answers nothing, so an
// object that outlives its control is disconnected instead of pointing into freed memory.
// Positive ids are the application's own.
constexpr LONG kNativeOfWindow = 0x4D6F7276;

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
    decltype(&SysAllocStringLen) allocString = nullptr;
    decltype(&CoInitializeEx) initializeCom = nullptr;

    bool ready() const { return lresultFromObject && objectFromWindow && allocString; }
};

const Libraries& libraries() {
    static const Libraries loaded = [] {
        Libraries result;
        result.lresultFromObject =
            procedure<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
        result.objectFromWindow = procedure<decltype(&AccessibleObjectFromWindow)>(
            L"oleacc.dll", "AccessibleObjectFromWindow");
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

// What the user acts on, and the group boxes around it: the families with a role.
bool hasObject(const NativeControl& native) { return native.role(CHILDID_SELF) != 0; }

std::vector<HWND> childWindows(HWND hwnd) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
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
    native->doDefaultAction(request.child);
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

// The IAccessible of one native control, as its window's client object. It keeps only the
// window handle and finds the control again at every call.
class ControlAccessible final : public IAccessible, public IOleWindow {
  public:
    explicit ControlAccessible(HWND hwnd) : hwnd_(hwnd) {}

    // IUnknown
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

    // IDispatch: screen readers call IAccessible directly; no type information.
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

    // IOleWindow: the window this object stands for (WindowFromAccessibleObject).
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override {
        if (!hwnd) return E_POINTER;
        *hwnd = nativeOf(hwnd_) ? hwnd_ : nullptr;
        return *hwnd ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        if (!nativeOf(hwnd_)) return CO_E_OBJNOTCONNECTED;
        return giveWindowObject(hwnd_, parent);
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        NativeControl* native = nativeOf(hwnd_);
        if (!native) return CO_E_OBJNOTCONNECTED;
        *count = native->holdsControls() ? static_cast<LONG>(childWindows(hwnd_).size())
                                         : native->itemCount();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        NativeControl* native = nativeOf(hwnd_);
        if (!native) return CO_E_OBJNOTCONNECTED;
        if (child.vt != VT_I4 || child.lVal < 1) return E_INVALIDARG;
        if (native->holdsControls()) {
            const std::vector<HWND> children = childWindows(hwnd_);
            if (child.lVal > static_cast<LONG>(children.size())) return E_INVALIDARG;
            return giveWindowObject(children[static_cast<size_t>(child.lVal - 1)], object);
        }
        // An item is a simple element of its control, with no object of its own.
        return child.lVal <= native->itemCount() ? S_FALSE : E_INVALIDARG;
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
        const auto shown = child.lVal == CHILDID_SELF ? nativeOf(hwnd_)->value() : std::nullopt;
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
        setChild(role, nativeOf(hwnd_)->role(child.lVal));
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
        NativeControl* native = nativeOf(hwnd_);
        if (!native) return CO_E_OBJNOTCONNECTED;
        const HWND focused = GetFocus();
        if (focused == hwnd_) {
            // A focused strip has the focus on one of its tabs.
            const LONG item = native->focusedItem();
            setChild(focus, item > 0 ? item : CHILDID_SELF);
            return S_OK;
        }
        if (focused && IsChild(hwnd_, focused)) {
            HWND child = focused;
            while (GetParent(child) != hwnd_) child = GetParent(child);
            return setWindowObject(focus, child);
        }
        return S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_POINTER;
        selection->vt = VT_EMPTY;
        NativeControl* native = nativeOf(hwnd_);
        if (!native) return CO_E_OBJNOTCONNECTED;
        const std::optional<LONG> selected = native->selectedItem();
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
        const wchar_t* const name = nativeOf(hwnd_)->defaultAction(child.lVal);
        return name ? giveString(name, action) : DISP_E_MEMBERNOTFOUND;
    }

    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        if (child.lVal == CHILDID_SELF) {
            if (flags != SELFLAG_TAKEFOCUS || !ui::actedOn(*target)) return DISP_E_MEMBERNOTFOUND;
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
            rect = nativeOf(hwnd_)->itemRect(child.lVal);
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
        NativeControl* native = nativeOf(hwnd_);
        if (!native) return CO_E_OBJNOTCONNECTED;
        if (start.vt != VT_I4) return E_INVALIDARG;
        if (native->holdsControls()) {
            if (start.lVal != CHILDID_SELF) return E_INVALIDARG;
            const std::vector<HWND> children = childWindows(hwnd_);
            if (children.empty()) return S_FALSE;
            if (direction == NAVDIR_FIRSTCHILD) return setWindowObject(end, children.front());
            if (direction == NAVDIR_LASTCHILD) return setWindowObject(end, children.back());
            return S_FALSE;
        }
        const LONG tabs = native->itemCount();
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
        NativeControl* native = nativeOf(hwnd_);
        if (!native) return CO_E_OBJNOTCONNECTED;
        RECT rect{};
        GetWindowRect(hwnd_, &rect);
        POINT point{x, y};
        if (!PtInRect(&rect, point)) return S_FALSE;
        ScreenToClient(hwnd_, &point);
        if (native->holdsControls()) {
            const HWND child = ChildWindowFromPointEx(hwnd_, point, CWP_SKIPINVISIBLE);
            if (child && child != hwnd_) return setWindowObject(hit, child);
        }
        setChild(hit, native->itemAt(point));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        ui::Control* target = nullptr;
        if (const HRESULT checked = element(child, target); checked != S_OK) return checked;
        return doDefaultAction(child.lVal, *target);
    }

    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    // Text reaches a field as the user's typing; a screen reader types too.
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

  private:
    ~ControlAccessible() = default;

    // The control or item a child id names: S_OK and `target` set; otherwise why not.
    HRESULT element(const VARIANT& child, ui::Control*& target) const {
        NativeControl* native = nativeOf(hwnd_);
        if (!native) return CO_E_OBJNOTCONNECTED;
        if (child.vt != VT_I4) return E_INVALIDARG;
        if (child.lVal == CHILDID_SELF) {
            target = &native->model();
            return S_OK;
        }
        if (child.lVal < 1 || child.lVal > native->itemCount()) return E_INVALIDARG;
        target = native->item(child.lVal);
        return S_OK;
    }

    // Shown and available as the windows are, focusable and focused where the user acts on the
    // control; the family's states on top.
    LONG stateOf(LONG child, const ui::Control& target) const {
        LONG state = nativeOf(hwnd_)->state(child);
        if (!IsWindowVisible(hwnd_)) state |= STATE_SYSTEM_INVISIBLE;
        if (!usable(hwnd_)) state |= STATE_SYSTEM_UNAVAILABLE;
        if (child == CHILDID_SELF && ui::actedOn(target)) {
            state |= STATE_SYSTEM_FOCUSABLE;
            if (GetFocus() == hwnd_) state |= STATE_SYSTEM_FOCUSED;
        }
        return state;
    }

    HRESULT doDefaultAction(LONG child, const ui::Control& target) {
        if (!nativeOf(hwnd_)->defaultAction(child)) return DISP_E_MEMBERNOTFOUND;
        if (!usable(hwnd_) || !IsWindowVisible(hwnd_) || !target.enabled()) return E_FAIL;
        queue({hwnd_, child, false});
        return S_OK;
    }

    LONG references_ = 1;
    HWND hwnd_;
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

}  // namespace morvane::win32
