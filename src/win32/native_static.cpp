#include "win32/native_static.h"

#include <oleacc.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

#include "win32/appearance.h"
#include "win32/control_windows.h"
#include "win32/view_context.h"
#include "win32/wide_text.h"

namespace morvane::win32 {

namespace {

// A group box's caption: one line, from the left.
constexpr UINT kGroupCaption = DT_LEFT | DT_SINGLELINE;

}  // namespace

// The caption may change its width.
void LabelView::update() {
    DrawnControl::update();
    layout();
}

// As a static control draws its text, with the format its style gives it (SS_LEFT wrapping,
// SS_LEFTNOWORDWRAP | SS_CENTERIMAGE one line), grey when disabled.
void LabelView::paint(HDC dc, HBRUSH /*background*/) {
    RECT rect = area();
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(dc, context_.appearance().font(model_.font));
    if (!enabled()) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const UINT format =
        DT_LEFT | DT_EXPANDTABS | (label_.wordWrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
    DrawTextW(dc, text().c_str(), static_cast<int>(text().size()), &rect, format);
}

std::wstring LabelView::name() const { return widen(ui::shownCaption(model_.caption())); }

LONG LabelView::role(LONG /*child*/) const { return ROLE_SYSTEM_STATICTEXT; }

LONG LabelView::state(LONG /*child*/) const { return STATE_SYSTEM_READONLY; }

// A one-line label ends with its text: labels are laid out as if transparent, and one that
// overlaps a neighbour is not to take the pointer (and its hint) from it.
RECT LabelView::placement() const {
    RECT rect = NativeControl::placement();
    if (label_.wordWrap) return rect;
    const int width = context_.appearance().textWidth(model_.font, caption());
    rect.right = std::min(rect.right, rect.left + width + context_.appearance().scale(2));
    return rect;
}

void PanelView::create(HWND parent) { createWindow(parent, kContainerClass, baseStyle()); }

// As the system's group box draws itself: the frame at half the caption's height, broken by the
// caption; in the visual style (in its font, where it names one), or in the system's colours,
// etched, with the caption on the background and embossed when disabled.
void GroupBoxView::paint(HDC dc, HBRUSH background) {
    const RECT box = area();
    IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
    HTHEME theme =
        context_.appearance().plainColours() ? nullptr : OpenThemeData(host(), L"Button");
    const int state = enabled() ? GBS_NORMAL : GBS_DISABLED;
    LOGFONTW themed{};
    HFONT own = theme && SUCCEEDED(GetThemeFont(theme, dc, BP_GROUPBOX, state, TMT_FONT, &themed))
                    ? CreateFontIndirectW(&themed)
                    : nullptr;
    SelectObject(dc, own ? own : context_.appearance().font(model_.font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT frame = box;
    frame.top += metrics.tmHeight / 2 - 1;
    const std::wstring& caption = text();
    const int length = static_cast<int>(caption.size());
    RECT label{box.left + 8, box.top, box.left + 8, box.top};
    if (length > 0) DrawTextW(dc, caption.c_str(), length, &label, kGroupCaption | DT_CALCRECT);
    if (theme) {
        const int saved = SaveDC(dc);
        if (length > 0) ExcludeClipRect(dc, label.left, label.top, label.right, label.bottom);
        if (IsThemeBackgroundPartiallyTransparent(theme, BP_GROUPBOX, state)) {
            RECT inside{};
            GetThemeBackgroundContentRect(theme, dc, BP_GROUPBOX, state, &frame, &inside);
            ExcludeClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
        }
        DrawThemeBackground(theme, dc, BP_GROUPBOX, state, &frame, nullptr);
        RestoreDC(dc, saved);
        CloseThemeData(theme);
    } else {
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        if (length > 0) {
            const RECT cleared{label.left - 1, label.top, label.right + 1, label.bottom + 1};
            FillRect(dc, &cleared, background);
        }
    }
    if (length > 0 && enabled()) {
        DrawTextW(dc, caption.c_str(), length, &label, kGroupCaption);
    } else if (length > 0) {
        DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(caption.c_str()),
                   static_cast<WPARAM>(length), label.left, label.top, label.right - label.left,
                   label.bottom - label.top, DST_PREFIXTEXT | DSS_DISABLED);
    }
    if (own) DeleteObject(SelectObject(dc, GetStockObject(SYSTEM_FONT)));
}

std::wstring GroupBoxView::name() const { return widen(ui::accessibleName(model_)); }

LONG GroupBoxView::role(LONG /*child*/) const { return ROLE_SYSTEM_GROUPING; }

}  // namespace morvane::win32
