#pragma once

#include <string>

#include "win32/drawn_control.h"

namespace morvane::win32 {

// A label: its caption, drawn by the window it lies in, vertically centred unless it wraps; it
// ends with its text. A screen reader reads it as static text.
class LabelView : public DrawnControl {
  public:
    LabelView(ui::Label& label, ViewContext& context)
        : DrawnControl(label, context), label_(label) {}
    void update() override;
    void paint(HDC dc, HBRUSH background) override;
    std::wstring name() const override;
    LONG role(LONG child) const override;
    LONG state(LONG child) const override;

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

// A group box: the framed caption, drawn by the window it lies in, as the system's group box
// looks (in the visual style, or in the system's colours). The controls inside it lie in that
// window too, and a screen reader finds them in the group.
class GroupBoxView : public DrawnControl {
  public:
    GroupBoxView(ui::GroupBox& box, ViewContext& context) : DrawnControl(box, context) {}
    void paint(HDC dc, HBRUSH background) override;
    std::wstring name() const override;
    LONG role(LONG child) const override;
    bool holdsControls() const override { return true; }
};

}  // namespace morvane::win32
