#pragma once

#include <map>

#include "toolkit/menu.h"
#include "win32/native_control.h"

namespace morvane::win32 {

// The menu bar of the main window: one plain item per visible menu item, in order.
class MenuBar : public NativeControl {
  public:
    MenuBar(ui::MainMenu& menu, ViewContext& context, ActionGate& actions)
        : NativeControl(menu, context), actions_(actions) {}
    ~MenuBar() override;
    void create(HWND parent) override;
    void update() override;
    void layout() override {}
    bool showsItems() const override { return true; }
    // The WM_COMMAND id of an item; 0 for anything else.
    UINT commandOf(const ui::Control& item) const;
    // A menu choice: runs the item's MenuItem::userClick; false when the id is none of its items.
    bool choose(UINT command);

  private:
    ActionGate& actions_;
    HWND owner_ = nullptr;
    HMENU menu_ = nullptr;
    std::map<const ui::Control*, UINT> commands_;
};

}  // namespace morvane::win32
