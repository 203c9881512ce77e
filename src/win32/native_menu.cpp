/*
 * Builds the main window's menu bar from the model's children and turns WM_COMMAND ids back into
 * item clicks. create stores the owner, makes the menu, fills it through update and only then
 * attaches it. update empties and refills the bar each time. Each item's id is allotted once and
 * kept in commands_ even while the item is hidden, so its id stays the same across updates. choose
 * maps an id back to its item and runs the click through the action gate.
 */
#include "win32/native_menu.h"

#include "win32/action_gate.h"
#include "win32/control_windows.h"
#include "win32/view_context.h"
#include "win32/wide_text.h"

namespace morvane::win32 {

MenuBar::~MenuBar() {
    // The menu is detached before it is destroyed, and only while the owner still shows it.
    if (owner_ && IsWindow(owner_) && GetMenu(owner_) == menu_) {
        SetMenu(owner_, nullptr);
        DestroyMenu(menu_);
    }
}

void MenuBar::create(HWND parent) {
    owner_ = parent;
    menu_ = CreateMenu();
    update();
    SetMenu(owner_, menu_);
}

void MenuBar::update() {
    while (GetMenuItemCount(menu_) > 0) DeleteMenu(menu_, 0, MF_BYPOSITION);
    for (const auto& item : model_.children()) {
        // try_emplace keeps an item's existing id; only a newly seen item gets one from newId.
        auto [entry, fresh] = commands_.try_emplace(item.get(), 0);
        if (fresh) entry->second = context_.windows().newId();
        if (!item->visible()) continue;
        AppendMenuW(menu_, MF_STRING | (item->enabled() ? MF_ENABLED : MF_GRAYED), entry->second,
                    widen(item->caption()).c_str());
    }
    // Skipped during create's first update, which runs before SetMenu attaches the menu.
    if (GetMenu(owner_) == menu_) DrawMenuBar(owner_);
}

UINT MenuBar::commandOf(const ui::Control& item) const {
    const auto found = commands_.find(&item);
    return found == commands_.end() ? 0 : found->second;
}

bool MenuBar::choose(UINT command) {
    for (const auto& item : model_.children()) {
        if (commandOf(*item) != command) continue;
        // A hidden or greyed item's id is refused without running a click.
        if (!item->visible() || !item->enabled()) return false;  // not on the bar
        actions_.userAction(*this, [&menuItem = *item] { menuItem.userClick(); });
        return true;
    }
    return false;
}

}  // namespace morvane::win32
