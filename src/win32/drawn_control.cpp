/*
 * On create, a drawn control gets an id and a place in its host's drawn list. On each update or
 * layout it repaints its old and new state or area through the host and keeps its tooltip area in
 * step. The free functions paint a host's drawn controls over a dirty rectangle and find the one
 * under the pointer.
 */
#include "win32/drawn_control.h"

#include "win32/control_windows.h"
#include "win32/native_registry.h"
#include "win32/tooltips.h"
#include "win32/view_context.h"

namespace morvane::win32 {

void DrawnControl::create(HWND parent) {
    parent_ = parent;
    id_ = context_.windows().newId();
    context_.windows().attachDrawn(parent, *this);
}

void DrawnControl::update() {
    if (caption() != text_) {
        text_ = caption();
        redraw();
    }
    // The children's native controls take their shown and enabled state from this box, so they are
    // updated again after it changes.
    if (shown() != shown_ || active() != active_) {
        shown_ = shown();
        active_ = active();
        redraw();
        for (const auto& child : model_.children()) {
            context_.natives().forEachIn(*child, [](NativeControl& inside) { inside.update(); });
        }
    }
    // A hidden or disabled control takes no pointer, as its window would not.
    if (shown_ && active_) {
        context_.tooltips().setArea(parent_, id_, area_, model_.hint());
    } else {
        context_.tooltips().dropArea(parent_, id_);
    }
}

void DrawnControl::layout() {
    const RECT area = placement();
    if (EqualRect(&area, &area_)) return;
    // Invalidating the old area and then the new one repaints both where the control was and where
    // it is now.
    redraw();
    area_ = area;
    redraw();
    if (shown_ && active_) context_.tooltips().setArea(parent_, id_, area_, model_.hint());
    for (const auto& child : model_.children()) {
        context_.natives().forEachIn(*child, [](NativeControl& inside) { inside.layout(); });
    }
}

void DrawnControl::destroy() {
    context_.tooltips().dropArea(parent_, id_);
    redraw();
    context_.windows().detachDrawn(parent_, *this);
}

RECT DrawnControl::screenArea() const {
    RECT rect = area_;
    MapWindowPoints(parent_, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void DrawnControl::redraw() const {
    if (parent_ && !IsRectEmpty(&area_)) InvalidateRect(parent_, &area_, TRUE);
}

void paintDrawn(const std::vector<DrawnControl*>& drawn, HWND host, HDC dc, const RECT& dirty) {
    for (DrawnControl* control : drawn) {
        RECT meets{};
        if (!control->showing() || !IntersectRect(&meets, &control->area(), &dirty)) continue;
        // Saving and restoring the DC keeps one control's colours and objects from carrying over
        // into the next.
        const int saved = SaveDC(dc);
        // The colours the host gives a static control in it: its text colour, and on a themed
        // page the page's body as background.
        const auto background = reinterpret_cast<HBRUSH>(SendMessageW(
            host, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(host)));
        control->paint(dc, background ? background : GetSysColorBrush(COLOR_BTNFACE));
        RestoreDC(dc, saved);
    }
}

DrawnControl* drawnAt(const std::vector<DrawnControl*>& drawn, POINT client) {
    // Searched from the back, so where controls overlap, the last painted one, which lies on top,
    // wins.
    for (auto at = drawn.rbegin(); at != drawn.rend(); ++at) {
        if ((*at)->showing() && PtInRect(&(*at)->area(), client)) return *at;
    }
    return nullptr;
}

}  // namespace morvane::win32
