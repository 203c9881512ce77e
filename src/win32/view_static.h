#pragma once

#include "win32/native_control.h"

namespace morvane::win32 {

// A label: a static text, vertically centred unless it wraps.
class LabelView : public NativeControl {
  public:
    LabelView(ui::Label& label, ViewContext& context)
        : NativeControl(label, context), label_(label) {}
    void create(HWND parent) override;
    void update() override;

  protected:
    RECT placement() const override;

  private:
    ui::Label& label_;
};

// A panel: a plain container.
class PanelView : public NativeControl {
  public:
    PanelView(ui::Panel& panel, ViewContext& context) : NativeControl(panel, context) {}
    void create(HWND parent) override;

  protected:
    bool container() const override { return true; }
};

// A group box: the framed caption, and the parent of the controls inside it, which a screen
// reader finds in it.
class GroupBoxView : public NativeControl {
  public:
    GroupBoxView(ui::GroupBox& box, ViewContext& context) : NativeControl(box, context) {}
    void create(HWND parent) override;
    void update() override;
    std::optional<LRESULT> message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    LONG role(LONG child) const override;
    bool holdsControls() const override { return true; }

  protected:
    bool container() const override { return true; }
};

}  // namespace morvane::win32
