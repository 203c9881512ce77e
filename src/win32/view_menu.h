#pragma once

#include <map>

#include "toolkit/menu.h"
#include "win32/native_control.h"

namespace morvane::win32 {

// The menu bar of the main window: one plain item per visible menu item, in order.
class MenuBar : public NativeControl {
  public:
    MenuBar(ui::MainMenu& menu, ViewContext& context) : NativeControl(menu, context) {}
    ~MenuBar() override;
    void create(HWND parent) override;
    void update() override;
    void layout() override {}
    bool showsItems() const override { return true; }
    UINT commandOf(const ui::Control& item) const override;
    // Runs the item's MenuItem::userClick.
    bool choose(UINT command) override;

  private:
    HWND owner_ = nullptr;
    HMENU menu_ = nullptr;
    std::map<const ui::Control*, UINT> commands_;
};

}  // namespace morvane::win32
