#include "toolkit/keyboard.h"

#include <algorithm>

namespace morvane::ui {

namespace {

bool isStop(const Control& control) {
    return control.parent() && control.takesTabStop() && reachable(control);
}

// Every control in Tab order, stop or not: the order of the description, with a tab
// control's strip after its pages.
void inTabOrder(Control& control, std::vector<Control*>& order) {
    const bool after = control.stopsAfterChildren();
    if (!after) order.push_back(&control);
    for (const auto& child : control.children()) inTabOrder(*child, order);
    if (after) order.push_back(&control);
}

}  // namespace

std::vector<Control*> tabStops(Control& within) {
    std::vector<Control*> order;
    inTabOrder(within, order);
    std::vector<Control*> stops;
    for (Control* control : order) {
        if (isStop(*control)) stops.push_back(control);
    }
    return stops;
}

Control* firstTabStop(Control& within) {
    const std::vector<Control*> stops = tabStops(within);
    return stops.empty() ? nullptr : stops.front();
}

Control* nextTabStop(Control& window, const Control* from, bool forward) {
    std::vector<Control*> order;
    inTabOrder(window, order);
    const auto size = static_cast<std::ptrdiff_t>(order.size());
    const auto at = std::find(order.begin(), order.end(), from);
    // From nothing, forward starts before the first control and backward after the last.
    const std::ptrdiff_t start = at != order.end() ? at - order.begin() : (forward ? -1 : size);
    for (std::ptrdiff_t step = 1; step <= size; ++step) {
        const std::ptrdiff_t index = ((start + (forward ? step : -step)) % size + size) % size;
        Control* control = order[static_cast<size_t>(index)];
        if (isStop(*control)) return control;
    }
    return nullptr;
}

Control* moveFocus(Control& window, bool forward) {
    if (Control* next = nextTabStop(window, window.focused(), forward)) next->setFocus();
    return window.focused();
}

}  // namespace morvane::ui
