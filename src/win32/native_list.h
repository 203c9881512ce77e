#pragma once

#include <string>
#include <vector>

#include "toolkit/combo_box.h"
#include "win32/accessible.h"
#include "win32/native_control.h"

namespace morvane::win32 {

// A drop-down list: shows the model's entries and selection; CBN_SELCHANGE runs
// ComboBox::userSelect. The view keeps the entries it gave the native list, so showing the
// model's again needs no reading back: appended entries are added, anything else refills the
// list in one go with redrawing off.
class ComboBoxView : public NativeControl, public Accessible {
  public:
    ComboBoxView(ui::ComboBox& box, ViewContext& context, ActionGate& actions)
        : NativeControl(box, context), box_(box), actions_(actions) {}
    Accessible* accessible() override { return this; }
    const Accessible* accessible() const override { return this; }
    void create(HWND parent) override;
    void update() override;
    void layout() override;
    void command(WORD code) override;
    // An open list's arrows are its own.
    ui::ArrowKey arrowKey(WPARAM key) override;

    // Expanded or collapsed, its value the entry shown; the default action opens or closes the
    // list.
    LONG role(LONG child) const override;
    LONG state(LONG child) const override;
    std::optional<std::wstring> value() const override;
    const wchar_t* defaultAction(LONG child) const override;
    void doDefaultAction(LONG child) override;

  protected:
    RECT placement() const override;

  private:
    // An item height asked of the field, and the item and window heights it had afterwards.
    struct HeightRequest {
        LRESULT wanted = 0;
        LRESULT item = 0;
        LONG height = 0;
        bool operator==(const HeightRequest&) const = default;
    };

    bool dropped() const;

    ui::ComboBox& box_;
    ActionGate& actions_;
    std::vector<std::string> shown_;
    HeightRequest asked_;
};

}  // namespace morvane::win32
