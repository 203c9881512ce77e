#include "win32/native_tabs.h"

#include <commctrl.h>
#include <oleacc.h>
#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "win32/action_gate.h"
#include "win32/appearance.h"
#include "win32/control_windows.h"
#include "win32/dib_canvas.h"
#include "win32/native_registry.h"
#include "win32/view_context.h"
#include "win32/wide_text.h"

namespace morvane::win32 {

namespace {

// Hides the other pages first, so two pages are never shown at once.
void updatePages(const ui::PagedControl& tabs, ViewContext& context) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < tabs.count(); ++i) {
            if ((i == tabs.tabIndex()) != (pass == 1)) continue;
            if (NativeControl* page = context.natives().native(*tabs.page(i))) {
                page->layout();
                page->update();
            }
        }
    }
}

}  // namespace

void PageControlView::create(HWND parent) {
    createWindow(parent, kContainerClass, baseStyle());
    updateScrollBars();
}

void PageControlView::update() {
    NativeControl::update();
    if (const ui::Control* page = pages_.page(pages_.tabIndex()); page != shownPage_) {
        shownPage_ = page;
        updateScrollBars();  // the page shown may narrow
        scrollTo(0, 0);
        host_.pageSwitched();
    }
    updatePages(pages_, context_);
}

// The part of the page control that lies in its parent's client area.
RECT PageControlView::placement() const {
    RECT client{};
    GetClientRect(parentWindow(), &client);
    if (model_.bounds.width <= 0 && model_.bounds.height <= 0) return client;
    RECT rect = NativeControl::placement();
    rect.right = std::max(rect.left, std::min(rect.right, client.right));
    rect.bottom = std::max(rect.top, std::min(rect.bottom, client.bottom));
    return rect;
}

void PageControlView::layout() {
    place(handle_, placement());
    updateScrollBars();
}

RECT PageControlView::pageArea() const {
    return {-position_.x, -position_.y, content_.cx - position_.x, content_.cy - position_.y};
}

SIZE PageControlView::contentFor(const RECT& client) const {
    if (model_.bounds.width <= 0 && model_.bounds.height <= 0) return {client.right, client.bottom};
    const Appearance& appearance = context_.appearance();
    SIZE content{appearance.scale(model_.bounds.width), appearance.scale(model_.bounds.height)};
    const ui::Control* shown = pages_.page(pages_.tabIndex());
    if (shown && shown->narrowsWithParent && client.right < content.cx) {
        content.cx = std::max<LONG>(client.right, appearance.scale(ui::narrowestWidth(*shown)));
    }
    return content;
}

// Scroll bars only where the pages do not fit: at the designed size nothing changes. A bar
// that appears takes room from the other direction, and a page that narrows follows the room
// left, hence more rounds.
void PageControlView::updateScrollBars() {
    const auto bar = [this](int which, LONG size, LONG page) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMax = size - 1;
        info.nPage = static_cast<UINT>(std::max<LONG>(page, 0));
        SetScrollInfo(handle_, which, &info, TRUE);
    };
    RECT client{};
    for (int round = 0; round < 3; ++round) {
        GetClientRect(handle_, &client);
        const SIZE content = contentFor(client);
        const bool needed = content.cx > client.right || content.cy > client.bottom ||
                            (GetWindowLongW(handle_, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
        if (!needed) break;
        bar(SB_HORZ, content.cx, client.right);
        bar(SB_VERT, content.cy, client.bottom);
    }
    GetClientRect(handle_, &client);
    const SIZE content = contentFor(client);
    const bool resized = content.cx != content_.cx || content.cy != content_.cy;
    content_ = content;
    const POINT limit{std::max<LONG>(0, content.cx - client.right),
                      std::max<LONG>(0, content.cy - client.bottom)};
    const POINT wanted{std::min(position_.x, limit.x), std::min(position_.y, limit.y)};
    if (resized || wanted.x != position_.x || wanted.y != position_.y) {
        position_ = {-1, -1};
        scrollTo(wanted.x, wanted.y);
    }
    if (!resized) return;
    // The controls that narrow with the page shown follow its new width.
    const ui::Control* shown = pages_.page(pages_.tabIndex());
    if (!shown) return;
    ActionGate::Updating guard(actions_);
    context_.natives().forEachIn(*shown, [](NativeControl& native) { native.layout(); });
}

void PageControlView::scrollTo(int x, int y) {
    RECT client{};
    GetClientRect(handle_, &client);
    x = std::clamp<int>(x, 0, std::max<int>(0, content_.cx - client.right));
    y = std::clamp<int>(y, 0, std::max<int>(0, content_.cy - client.bottom));
    if (x == position_.x && y == position_.y) return;
    position_ = {x, y};
    if (GetWindowLongW(handle_, GWL_STYLE) & WS_HSCROLL) SetScrollPos(handle_, SB_HORZ, x, TRUE);
    if (GetWindowLongW(handle_, GWL_STYLE) & WS_VSCROLL) SetScrollPos(handle_, SB_VERT, y, TRUE);
    ActionGate::Updating guard(actions_);
    for (const auto& page : model_.children()) {
        if (NativeControl* native = context_.natives().native(*page)) native->layout();
    }
}

void PageControlView::onScroll(int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(handle_, bar, &info);
    int position = info.nPos;
    const int line = context_.appearance().scale(24);
    switch (request) {
        case SB_LINEUP:
            position -= line;
            break;
        case SB_LINEDOWN:
            position += line;
            break;
        case SB_PAGEUP:
            position -= static_cast<int>(info.nPage);
            break;
        case SB_PAGEDOWN:
            position += static_cast<int>(info.nPage);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            position = info.nTrackPos;
            break;
        case SB_TOP:
            position = 0;
            break;
        case SB_BOTTOM:
            position = info.nMax;
            break;
        default:
            return;
    }
    if (bar == SB_HORZ) {
        scrollTo(position, position_.y);
    } else {
        scrollTo(position_.x, position);
    }
}

void PageControlView::reveal(HWND hwnd, HWND from) {
    if (!IsChild(handle_, hwnd)) return;
    const ui::Control* shown = pages_.page(pages_.tabIndex());
    const NativeControl* page = shown ? context_.natives().native(*shown) : nullptr;
    const bool arriving = !from || !page || !IsChild(page->handle(), from);
    RECT rect{}, client{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(HWND_DESKTOP, handle_, reinterpret_cast<POINT*>(&rect), 2);
    GetClientRect(handle_, &client);
    const auto shift = [arriving](LONG low, LONG high, LONG size) -> LONG {
        const bool larger = high - low > size;
        if ((larger || arriving) && low < size && high > 0) return 0;
        if (larger || low < 0) return low;
        if (high > size) return high - size;
        return 0;
    };
    scrollTo(position_.x + shift(rect.left, rect.right, client.right),
             position_.y + shift(rect.top, rect.bottom, client.bottom));
}

std::optional<LRESULT> PageControlView::message(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM /*lParam*/) {
    if (hwnd != handle_) return std::nullopt;
    switch (message) {
        case WM_HSCROLL:
            onScroll(SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_VSCROLL:
            onScroll(SB_VERT, LOWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL: {
            if (!(GetWindowLongW(handle_, GWL_STYLE) & WS_VSCROLL)) return std::nullopt;
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            scrollTo(position_.x, position_.y - notches * 3 * context_.appearance().scale(24));
            return 0;
        }
        default:
            return std::nullopt;
    }
}

void TabControlView::create(HWND parent) {
    createWindow(
        parent, WC_TABCONTROLW,
        baseStyle() | WS_TABSTOP | WS_CLIPSIBLINGS | TCS_OWNERDRAWFIXED | TCS_FOCUSONBUTTONDOWN);
}

void TabControlView::update() {
    NativeControl::update();
    const ui::TabControl& tabs = tabs_;
    std::vector<std::wstring> wanted;
    wanted.reserve(static_cast<size_t>(tabs.count()));
    for (int i = 0; i < tabs.count(); ++i) wanted.push_back(widen(tabs.page(i)->caption()));
    // Only the items that differ change: a launch adds or removes tabs one at a time, and
    // rebuilding the whole strip each time costs a hundred tabs seconds.
    size_t first = 0;
    while (first < items_.size() && first < wanted.size() && items_[first] == wanted[first]) {
        ++first;
    }
    size_t last = 0;
    while (last < items_.size() - first && last < wanted.size() - first &&
           items_[items_.size() - 1 - last] == wanted[wanted.size() - 1 - last]) {
        ++last;
    }
    for (size_t i = items_.size() - last; i-- > first;) {
        SendMessageW(handle_, TCM_DELETEITEM, i, 0);
    }
    for (size_t i = first; i < wanted.size() - last; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = wanted[i].data();
        SendMessageW(handle_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    items_ = std::move(wanted);
    if (SendMessageW(handle_, TCM_GETCURSEL, 0, 0) != tabs.tabIndex()) {
        SendMessageW(handle_, TCM_SETCURSEL, tabs.tabIndex(), 0);
    }
    // The grey of disabled tabs is drawn by the view, so any change may alter it.
    InvalidateRect(handle_, nullptr, TRUE);
    std::vector<std::pair<const ui::Control*, bool>> enabled;
    enabled.reserve(static_cast<size_t>(tabs.count()));
    for (int i = 0; i < tabs.count(); ++i)
        enabled.emplace_back(tabs.page(i), tabs.page(i)->enabled());
    for (size_t i = 0; i < enabled.size() && i < enabled_.size(); ++i) {
        if (enabled[i].first == enabled_[i].first && enabled[i].second != enabled_[i].second) {
            NotifyWinEvent(EVENT_OBJECT_STATECHANGE, handle_, OBJID_CLIENT,
                           static_cast<LONG>(i + 1));
        }
    }
    enabled_ = std::move(enabled);
    updatePages(tabs, context_);
}

std::optional<LRESULT> TabControlView::notify(const NMHDR& header) {
    if (header.hwndFrom != handle_ || actions_.updating()) return std::nullopt;
    if (header.code == TCN_SELCHANGING) {
        const ui::TabPage* target = tabs_.page(targetTab());
        return (target && !target->enabled()) ? TRUE : FALSE;
    }
    if (header.code == TCN_SELCHANGE) {
        const int index = static_cast<int>(SendMessageW(handle_, TCM_GETCURSEL, 0, 0));
        // A refused choice (the keyboard can get here) is undone by showing the model again.
        actions_.userAction(*this, [&tabs = tabs_, index] { tabs.userSelect(index); });
        return 0;
    }
    return std::nullopt;
}

// Focusing a tab selects it; some tab controls (Wine's) select it even when TCN_SELCHANGING
// refused, so a disabled tab is turned away before. A button press remembers its tab for
// TCN_SELCHANGING, which does not say which tab is wanted.
std::optional<LRESULT> TabControlView::message(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_PAINT && !wParam) {
        paintInParts(hwnd);
        return 0;
    }
    if (message == WM_LBUTTONDOWN) {
        TCHITTESTINFO hit{};
        hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        clickedTab_ =
            static_cast<int>(SendMessageW(handle_, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        return std::nullopt;
    }
    if (message != TCM_SETCURFOCUS || actions_.updating()) return std::nullopt;
    const ui::TabPage* target = tabs_.page(static_cast<int>(wParam));
    if (target && !target->enabled()) return 0;
    return std::nullopt;
}

// The strip draws its frame as the visual style's pane stretched over all of it, and the system
// stretches it through a bitmap the size of what is drawn: the size of the strip, though the
// pages lie over all of it but its tabs and edges. Painted in parts, the tabs and each edge of
// the frame whole, the strip draws the same for a fraction of that memory, which start-up holds
// at its peak; the inside of the frame, where no page covers it, in bands.
void TabControlView::paintInParts(HWND hwnd) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(hwnd, &paint);
    const auto part = [&](const RECT& rect) {
        RECT drawn{};
        if (!IntersectRect(&drawn, &rect, &paint.rcPaint)) return;
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, drawn.left, drawn.top, drawn.right, drawn.bottom);
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        RestoreDC(dc, saved);
    };
    RECT client{};
    GetClientRect(hwnd, &client);
    RECT inside = client;
    SendMessageW(hwnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inside));
    if (RectVisible(dc, &inside)) {
        const int band = context_.appearance().scale(kPaintBand);
        for (LONG top = inside.top; top < inside.bottom; top += band) {
            part({inside.left, top, inside.right, std::min(top + band, inside.bottom)});
        }
    }
    // The edges last, each drawn whole along the frame's stretch.
    part({client.left, client.top, client.right, inside.top});
    part({client.left, inside.bottom, client.right, client.bottom});
    part({client.left, client.top, inside.left, client.bottom});
    part({inside.right, client.top, client.right, client.bottom});
    EndPaint(hwnd, &paint);
}

LRESULT TabControlView::afterMessage(HWND /*hwnd*/, UINT message, WPARAM /*wParam*/,
                                     LPARAM /*lParam*/, LRESULT result) {
    if (message == WM_LBUTTONDOWN) clickedTab_ = -1;
    return result;
}

// A click's tab is the one pressed; the keyboard's (and TCM_SETCURFOCUS's) has the focus.
int TabControlView::targetTab() const {
    if (clickedTab_ >= 0) return clickedTab_;
    return static_cast<int>(SendMessageW(handle_, TCM_GETCURFOCUS, 0, 0));
}

void TabControlView::drawItem(const DRAWITEMSTRUCT& item) {
    const ui::TabPage* page = tabs_.page(static_cast<int>(item.itemID));
    if (!page) return;
    const std::wstring text = widen(page->caption());
    const bool enabled = page->enabled() && tabs_.enabled();
    const int savedDc = SaveDC(item.hDC);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    SelectObject(item.hDC, context_.appearance().font(model_.font));
    RECT rect = item.rcItem;
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RestoreDC(item.hDC, savedDc);
}

RECT TabControlView::pageArea() const {
    RECT area{};
    GetWindowRect(handle_, &area);
    MapWindowPoints(HWND_DESKTOP, GetParent(handle_), reinterpret_cast<POINT*>(&area), 2);
    SendMessageW(handle_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

LONG TabControlView::role(LONG child) const {
    return child == CHILDID_SELF ? ROLE_SYSTEM_PAGETABLIST : ROLE_SYSTEM_PAGETAB;
}

LONG TabControlView::state(LONG child) const {
    if (child == CHILDID_SELF) return 0;
    LONG state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (!tabs_.page(static_cast<int>(child - 1))->enabled()) state |= STATE_SYSTEM_UNAVAILABLE;
    if (tabs_.tabIndex() == child - 1) state |= STATE_SYSTEM_SELECTED;
    if (GetFocus() == handle_ && SendMessageW(handle_, TCM_GETCURFOCUS, 0, 0) == child - 1) {
        state |= STATE_SYSTEM_FOCUSED;
    }
    return state;
}

const wchar_t* TabControlView::defaultAction(LONG child) const {
    return child == CHILDID_SELF ? nullptr : L"Switch";
}

void TabControlView::doDefaultAction(LONG child) {
    const int index = static_cast<int>(child) - 1;
    actions_.userAction(*this, [&tabs = tabs_, index] { tabs.userSelect(index); });
}

ui::Control* TabControlView::item(LONG child) const {
    return tabs_.page(static_cast<int>(child - 1));
}

RECT TabControlView::itemRect(LONG child) const {
    RECT rect{};
    SendMessageW(handle_, TCM_GETITEMRECT, static_cast<WPARAM>(child - 1),
                 reinterpret_cast<LPARAM>(&rect));
    MapWindowPoints(handle_, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LONG TabControlView::itemAt(POINT client) const {
    TCHITTESTINFO test{};
    test.pt = client;
    const LRESULT tab = SendMessageW(handle_, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&test));
    return tab >= 0 ? static_cast<LONG>(tab) + 1 : CHILDID_SELF;
}

LONG TabControlView::focusedItem() const {
    return static_cast<LONG>(SendMessageW(handle_, TCM_GETCURFOCUS, 0, 0)) + 1;
}

TabPageView::~TabPageView() { dropBody(); }

void TabPageView::create(HWND parent) {
    createWindow(parent, kContainerClass, baseStyle());
    if (!page_.owner().showsTabs()) return;
    // Just above the strip in z-order, so the page is drawn over the display area.
    HWND strip = context_.natives().native(page_.owner())->handle();
    HWND above = GetWindow(strip, GW_HWNDPREV);
    SetWindowPos(handle_, above ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TabPageView::update() {
    if (!filled_ && shown()) fill();
    NativeControl::update();
}

void TabPageView::fill() {
    if (filled_) return;
    filled_ = true;
    host_.createChildren(model_);
}

RECT TabPageView::placement() const { return context_.natives().native(page_.owner())->pageArea(); }

bool TabPageView::shown() const {
    const ui::PagedControl& owner = page_.owner();
    return page_.visible() && page_.pageShown() && (!owner.showsTabs() || owner.visible());
}

bool TabPageView::active() const {
    const ui::PagedControl& owner = page_.owner();
    return page_.enabled() && (!owner.showsTabs() || owner.enabled());
}

void TabPageView::dropBody() {
    if (body_) DeleteObject(body_);
    body_ = nullptr;
    bodyMade_ = false;
}

namespace {

// The contrast ratio of two colours (1 to 21), from their relative luminance.
double contrast(COLORREF one, COLORREF other) {
    const auto luminance = [](COLORREF colour) {
        const auto linear = [](BYTE channel) {
            const double value = channel / 255.0;
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
               0.0722 * linear(GetBValue(colour));
    };
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

HBRUSH patternOf(HBITMAP bitmap) {
    HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    return brush;
}

}  // namespace

bool textShowsOnTabBody(HWND window) {
    HTHEME theme = OpenThemeData(window, L"TAB");
    if (!theme) return true;
    constexpr int kSize = 32;
    COLORREF body = GetSysColor(COLOR_BTNFACE);
    HDC screen = GetDC(window);
    {
        DibCanvas canvas(screen, kSize, kSize);
        if (canvas.ready()) {
            const RECT rect{0, 0, kSize, kSize};
            DrawThemeBackground(theme, canvas.dc(), TABP_BODY, 0, &rect, nullptr);
            GdiFlush();
            const DWORD pixel = canvas.pixel(kSize / 2, kSize / 2);  // 0x00RRGGBB
            body = RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel));
        }
    }
    ReleaseDC(window, screen);
    CloseThemeData(theme);
    // Text needs at least 3:1 against its background to be read at all.
    constexpr double kReadable = 3.0;
    return contrast(body, GetSysColor(COLOR_WINDOWTEXT)) >= kReadable &&
           contrast(body, GetSysColor(COLOR_BTNTEXT)) >= kReadable;
}

// The body as a brush the size of the page: it fills the page, and controls on it paint their
// background with it from their own offset. A body whose every row is of one colour (a plain
// or a top-to-bottom shade) is kept as one column that the brush repeats, which costs a page's
// height instead of its area.
//
// Whether the rows are plain shows at any width no narrower than the part's image, every column
// of which is then drawn: the body is drawn at that width (a few pixels in the styles seen, Wine's
// image being 10 x 600) rather than the page's, in bands of a bounded size.
HBRUSH TabPageView::body() {
    if (bodyMade_) return body_;
    if (!page_.owner().showsTabs()) {
        bodyMade_ = true;
        return nullptr;
    }
    RECT client{};
    GetClientRect(handle_, &client);
    if (client.right <= 0 || client.bottom <= 0) return nullptr;
    bodyMade_ = true;
    HTHEME theme = OpenThemeData(context_.natives().native(page_.owner())->handle(), L"TAB");
    if (!theme) return nullptr;
    const int width = client.right;
    const int height = client.bottom;
    HDC screen = GetDC(handle_);
    {
        constexpr int kNarrowest = 16;
        constexpr int kBandPixels = 32768;
        SIZE image{};
        const bool known =
            SUCCEEDED(GetThemePartSize(theme, screen, TABP_BODY, 0, nullptr, TS_TRUE, &image)) &&
            image.cx > 0;
        const int probe = known ? std::min<int>(width, std::max<int>(image.cx, kNarrowest)) : width;
        const int rows = std::max(1, kBandPixels / probe);
        std::vector<DWORD> column(static_cast<size_t>(height));
        bool rowsPlain = true;
        DibCanvas band(screen, probe, rows);
        for (int top = 0; rowsPlain && band.ready() && top < height; top += rows) {
            const RECT body{0, -top, probe, height - top};
            const RECT clip{0, 0, probe, rows};
            DrawThemeBackground(theme, band.dc(), TABP_BODY, 0, &body, &clip);
            GdiFlush();
            for (int y = 0; rowsPlain && y < rows && top + y < height; ++y) {
                column[static_cast<size_t>(top + y)] = band.pixel(0, y);
                for (int x = 1; rowsPlain && x < probe; ++x)
                    rowsPlain = band.pixel(x, y) == band.pixel(0, y);
            }
        }
        if (band.ready() && rowsPlain) {
            DibCanvas strip(screen, 1, height);
            if (strip.ready()) {
                for (int y = 0; y < height; ++y) {
                    strip.bits()[y] = column[static_cast<size_t>(y)];
                }
                body_ = patternOf(strip.release());
            }
        } else {
            DibCanvas whole(screen, width, height);
            if (whole.ready()) {
                DrawThemeBackground(theme, whole.dc(), TABP_BODY, 0, &client, nullptr);
                GdiFlush();
                body_ = patternOf(whole.release());
            }
        }
    }
    ReleaseDC(handle_, screen);
    CloseThemeData(theme);
    return body_;
}

std::optional<LRESULT> TabPageView::message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
        case WM_THEMECHANGED:
            dropBody();
            InvalidateRect(hwnd, nullptr, TRUE);
            return std::nullopt;
        case WM_ERASEBKGND:
        case WM_PRINTCLIENT: {
            HBRUSH brush = body();
            if (!brush) return std::nullopt;
            RECT client{};
            GetClientRect(hwnd, &client);
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            FillRect(dc, &client, brush);
            return TRUE;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            HBRUSH brush = body();
            if (!brush) return std::nullopt;
            const auto dc = reinterpret_cast<HDC>(wParam);
            POINT origin{0, 0};
            MapWindowPoints(reinterpret_cast<HWND>(lParam), hwnd, &origin, 1);
            SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(brush);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace morvane::win32
