#pragma once

#include "toolkit/edit.h"
#include "toolkit/spin_box.h"
#include "win32/accessible.h"
#include "win32/native_control.h"

namespace morvane::win32 {

// What edit boxes, spin boxes and memos share: typed text is the model's only once committed,
// when the field loses the focus, on Enter (one-line fields), or before any other user action,
// through the field's setText; the field then shows the model's text again.
class TextFieldView : public NativeControl, public Accessible {
  public:
    TextFieldView(ui::TextField& field, ViewContext& context, ActionGate& actions)
        : NativeControl(field, context), field_(field), actions_(actions) {}
    Accessible* accessible() override { return this; }
    const Accessible* accessible() const override { return this; }
    void update() override;
    void commit() override;
    void command(WORD code) override;
    std::optional<LRESULT> message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT afterMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT result) override;

    // A spin box, too, is announced as the edit box it is: screen readers read and edit text
    // fields well, and its arrows stay the system's up-down control beside it, whose own object
    // is a spin button. Its value is what it shows, typed text included.
    LONG role(LONG child) const override;
    LONG state(LONG child) const override;
    std::optional<std::wstring> value() const override;

  protected:
    // The edit box, at `rect` (by default the control's placement).
    HWND createEdit(HWND parent, DWORD style, const std::string& text, const RECT* rect = nullptr);
    virtual bool commitsOnEnter() const { return true; }
    // The keyboard filter for typed characters (not for pasted text).
    virtual bool acceptsKey(wchar_t /*key*/) const { return true; }

    ui::TextField& field_;
    ActionGate& actions_;
};

// A one-line edit box.
class EditView : public TextFieldView {
  public:
    EditView(ui::Edit& edit, ViewContext& context, ActionGate& actions)
        : TextFieldView(edit, context, actions) {}
    void create(HWND parent) override;
};

// A spin box: an edit box with an up-down control beside it. Its arrows and the Up and Down
// keys step the model (SpinBox::userStep); typed text is committed through SpinBox::setText and
// the edit box then shows the model's text form. The arrows have no buddy: the Up and Down keys
// reach the edit box, and step as the model's rule says (SpinBox::arrowKey).
class SpinBoxView : public TextFieldView {
  public:
    SpinBoxView(ui::SpinBox& spin, ViewContext& context, ActionGate& actions)
        : TextFieldView(spin, context, actions), spin_(spin) {}
    HWND spinButton() const override { return arrows_; }
    void create(HWND parent) override;
    void layout() override;
    std::optional<LRESULT> notify(const NMHDR& header) override;
    std::optional<LRESULT> message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    bool acceptsKey(wchar_t key) const override;

  private:
    // The edit box and the arrows in the control's rectangle.
    std::pair<RECT, RECT> parts() const;
    void step(int count);

    ui::SpinBox& spin_;
    HWND arrows_ = nullptr;
};

// A multi-line text box; one that fills its parent takes the parent's client area. It shows a
// scroll bar only where its text does not fit.
class MemoView : public TextFieldView {
  public:
    MemoView(ui::Memo& memo, ViewContext& context, ActionGate& actions)
        : TextFieldView(memo, context, actions), memo_(memo) {}
    void create(HWND parent) override;
    void update() override;
    void layout() override;
    void commit() override;
    void command(WORD code) override;

  protected:
    RECT placement() const override;
    bool commitsOnEnter() const override { return false; }

  private:
    // Shows the scroll bars the text needs, and hides the others.
    void fitScrollBars();

    ui::Memo& memo_;
};

}  // namespace morvane::win32
