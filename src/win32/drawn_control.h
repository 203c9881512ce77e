#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win32/accessible.h"
#include "win32/native_control.h"

namespace morvane::win32 {

// A control that the window it lies in (its host: the main window, a panel or a page) draws,
// without a window of its own: a label or a group box, which only show a caption. Each window
// costs the start-up its making and its memory, and a page holds dozens of captions.
//
// The host paints it (paintDrawn), the tooltip shows its hint over its area, and a screen reader
// finds it among the host's children (accessibility.cpp). The controls inside a drawn group box
// lie in the host too, at the box's place (childOrigin), shown and enabled as the box is.
class DrawnControl : public NativeControl, public Accessible {
  public:
    DrawnControl(ui::Control& model, ViewContext& context) : NativeControl(model, context) {}
    Accessible* accessible() override { return this; }
    const Accessible* accessible() const override { return this; }
    DrawnControl* drawn() override { return this; }
    const DrawnControl* drawn() const override { return this; }

    void create(HWND parent) override;
    // Shows the model's state: the host paints what changed (its caption, visibility, enabled
    // state), and the controls inside follow a change of its visibility or enabled state.
    void update() override;
    // Its area for the current DPI; the controls inside follow where it moved.
    void layout() override;
    void destroy() override;
    HWND childParent() const override { return parent_; }
    POINT childOrigin() const override { return {area_.left, area_.top}; }

    // The id by which the tooltip and a screen reader's objects know it, unique in the view.
    UINT id() const { return id_; }
    HWND host() const { return parent_; }
    // Its place in the host's client area, and on the screen.
    const RECT& area() const { return area_; }
    RECT screenArea() const;
    // Shown and enabled, as the model and the drawn controls around it say (the host aside).
    bool showing() const { return shown(); }
    bool enabled() const { return active(); }
    // The caption as drawn.
    const std::wstring& text() const { return text_; }

    // Draws it into `dc`, the host's, whose text colours the host has set as for a static
    // control in it (WM_CTLCOLORSTATIC), which also gave `background`; the caller saves and
    // restores the DC.
    virtual void paint(HDC dc, HBRUSH background) = 0;
    // The name a screen reader reads: its caption as shown.
    virtual std::wstring name() const = 0;

  protected:
    // What it draws, beyond its area and state, changed: the host paints it again.
    void redraw() const;

  private:
    UINT id_ = 0;
    std::wstring text_;
    RECT area_{};
    bool shown_ = false;
    bool active_ = false;
};

// Paints the drawn controls of `host` that meet `dirty`, in the order they were made, into
// `dc`, the host's, over its background.
void paintDrawn(const std::vector<DrawnControl*>& drawn, HWND host, HDC dc, const RECT& dirty);

// The drawn control of `drawn` that the pointer at `client` (in the host's client area) rests
// on: the last painted of those shown there. nullptr if none.
DrawnControl* drawnAt(const std::vector<DrawnControl*>& drawn, POINT client);

}  // namespace morvane::win32
