#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::ui {

// Position and size in the parent's client area, in pixels at 96 DPI.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Font {
    std::string name;  // empty: the system's message font
    int size = 0;      // in points; 0: the default size
    // Where the named face is missing, any face of fixed pitch stands in.
    bool fixedPitch = false;
};

enum class Kind {
    Window,
    MainMenu,
    MenuItem,
    PageControl,
    TabControl,
    TabPage,
    Panel,
    GroupBox,
    Label,
    Button,
    Edit,
    SpinBox,
    ComboBox,
    CheckBox,
    RadioButton,
    Memo,
};

class Control;
class Window;
class MainMenu;
class MenuItem;
class PageControl;
class TabControl;
class TabPage;
class Panel;
class GroupBox;
class Label;
class Button;
class Edit;
class SpinBox;
class ComboBox;
class CheckBox;
class RadioButton;
class Memo;
class TextField;

// One visit per control family: a control calls the one of its own class (Control::accept), so
// code that differs by family gets the control as its class without a cast, and a visitor that
// lacks the visit of a new family does not compile.
class ControlVisitor {
  public:
    virtual void visit(Window& window) = 0;
    virtual void visit(MainMenu& menu) = 0;
    virtual void visit(MenuItem& item) = 0;
    virtual void visit(PageControl& pages) = 0;
    virtual void visit(TabControl& tabs) = 0;
    virtual void visit(TabPage& page) = 0;
    virtual void visit(Panel& panel) = 0;
    virtual void visit(GroupBox& group) = 0;
    virtual void visit(Label& label) = 0;
    virtual void visit(Button& button) = 0;
    virtual void visit(Edit& edit) = 0;
    virtual void visit(SpinBox& spin) = 0;
    virtual void visit(ComboBox& box) = 0;
    virtual void visit(CheckBox& box) = 0;
    virtual void visit(RadioButton& radio) = 0;
    virtual void visit(Memo& memo) = 0;

  protected:
    ~ControlVisitor() = default;
};

// An arrow key.
enum class Arrow { Left, Up, Right, Down };

// What an arrow key does on the control that has the focus, by the window's keyboard rules; the
// view and the scenario runner's keyboard both follow it.
struct ArrowKey {
    // False where the key is the control's own (an edit box moves its caret): the rules take
    // nothing.
    bool taken = false;
    // The user action the key is; empty where the key does nothing (a button, a list at its
    // end).
    std::function<void()> action;
};

// Space or Enter, the keys that act on a control beside the arrows and Tab.
enum class ActionKey { Space, Enter };

// The view: told about every change of a control's state, whoever made it.
class ViewObserver {
  public:
    virtual ~ViewObserver() = default;
    virtual void controlChanged(Control& control) = 0;
    // A control is about to be destroyed (a run-time tab and its memo).
    virtual void controlRemoved(Control& control) = 0;
    // A control was created at run time.
    virtual void controlAdded(Control& control) = 0;
};

// A control of the window: plain state, handler fields and its children, which it owns.
// Setters report a change to the view only when the state really changed.
class Control {
  public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Control* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Control>>& children() const { return children_; }

    // Creates a child control owned by this one.
    template <typename T, typename... Args>
    T* add(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = child.get();
        adopt(std::move(child));
        return raw;
    }
    // Destroys a child (and its children), telling the view first.
    void destroyChild(Control* child);

    // Caption of a label, button, check box, radio button, group box, tab page or menu item;
    // the window's caption. A doubled "&" stands for one "&" on screen.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view caption);

    Rect bounds;
    Font font;
    // Where its parent is narrower than designed (a window smaller than its design, on a small
    // screen or at a high DPI), the control keeps its margins to both sides of the parent and
    // narrows with it, rather than reaching past the parent's edge; it is never wider than
    // designed. The parent narrows no further than its other controls need (narrowestWidth).
    bool narrowsWithParent = false;

    const std::string& hint() const { return hint_; }
    void setHint(std::string_view hint);

    // The name a screen reader announces, where the window description gives one; see
    // ui::accessibleName for the name announced.
    const std::string& givenName() const { return givenName_; }
    void setAccessibleName(std::string_view name) { givenName_ = name; }

    // A control that the user can no longer reach by a change of these loses the keyboard
    // focus: the window then has none.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);

    // The window this control belongs to (the root of the tree).
    Control& root();
    // The first control of that name in this subtree.
    Control* find(std::string_view name);
    // Whether `control` is this control or lies in its subtree; false for nullptr.
    bool contains(const Control* control) const;

    void setObserver(ViewObserver* observer) { observer_ = observer; }

    // Gives this control the keyboard focus (the window remembers which control has it).
    void setFocus();
    // The control with the keyboard focus in this control's window, or nullptr.
    Control* focused() { return root().focused_; }

    // Calls the visit of the control's own class.
    virtual void accept(ControlVisitor& visitor) = 0;

    // What differs by family, each answered by the family itself.

    // Whether the user acts on the control: a button, check box, radio button, edit box, spin
    // box, drop-down list, tab strip or memo (not the hidden tabs of a page control).
    virtual bool interactive() const { return false; }
    // Whether Tab stops at the control where the user can reach it: at what the user acts on,
    // except the radio buttons of a group after the one Tab enters it at.
    virtual bool takesTabStop() const { return interactive(); }
    // Whether Tab reaches the control after the controls inside it (a tab control's strip after
    // its pages) rather than before them.
    virtual bool stopsAfterChildren() const { return false; }
    // Whether the control and the controls after it of the same parent form one arrow-key
    // group: true for everything but a radio button that follows one of the same group name.
    virtual bool startsGroup() const { return true; }
    // False for a page of a tab or page control that is not the one shown.
    virtual bool pageShown() const { return true; }
    // What an arrow key does on the control when it has the focus.
    virtual ArrowKey arrowKey(Arrow /*arrow*/) { return {}; }
    // What Space or Enter does on the control when it has the focus (a button is clicked); empty
    // where the key does nothing, and for a text field, which takes its keys as typing.
    virtual std::function<void()> keyAction(ActionKey /*key*/) { return {}; }
    // What typing `character` does on a control other than a text field (which takes it as
    // text) when it has the focus: a drop-down list goes to an entry; empty where it does
    // nothing.
    virtual std::function<void()> typedAction(char32_t /*character*/) { return {}; }
    // The name a screen reader announces where the window description gives none (see
    // accessibleName); "" where the system names the control.
    virtual std::string defaultName() const { return {}; }
    // The name a control filling this one takes from it where it has none of its own: a tab
    // page's caption as shown; "" for anything else.
    virtual std::string nameForContent() const { return {}; }
    // The family's own state in words, as a log of what the view is told writes it after the
    // control's name: "=[A,B]" (a list's entries), "=text" (an edit or spin box), "=checked",
    // "=caption" (a label), "=page 2" (a page control's page shown), "=1" (a tab control's
    // tab), "=disabled" (a tab page), ": line1\r\nline2" (a memo's lines). Nothing for a family
    // without a state of its own beyond caption, place and hint, and for a memo without lines (a
    // refill clears it first; the lines it then gets are what changed).
    virtual std::optional<std::string> stateText() const { return std::nullopt; }
    // The user clicks a button, check box, radio button or menu item: it acts as its family
    // says. A click on any other control means nothing to the model beyond the focus, which
    // the view tells.
    virtual void userClick() {}
    // The radio button this control is, when it is one of group `group`; nullptr otherwise.
    virtual RadioButton* radioInGroup(std::string_view /*group*/) { return nullptr; }
    virtual const RadioButton* radioInGroup(std::string_view /*group*/) const { return nullptr; }
    // The text field this control is (an edit box, spin box or memo), or nullptr.
    virtual TextField* asTextField() { return nullptr; }
    virtual const TextField* asTextField() const { return nullptr; }

  protected:
    // Each family passes its own kind, and only a family makes a control, so the kind names the
    // control's class.
    Control(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

    void changed();
    ViewObserver* observer();
    // Drops the window's focus when the user cannot reach the focused control any more.
    void dropUnreachableFocus();

  private:
    void adopt(std::unique_ptr<Control> child);

    Kind kind_;
    std::string name_;
    Control* parent_ = nullptr;
    std::vector<std::unique_ptr<Control>> children_;
    std::string caption_;
    std::string hint_;
    std::string givenName_;
    bool enabled_ = true;
    bool visible_ = true;
    ViewObserver* observer_ = nullptr;  // set on the root only
    Control* focused_ = nullptr;        // kept on the root only
};

// Plain containers and captions.
class Window : public Control {
  public:
    explicit Window(std::string name) : Control(Kind::Window, std::move(name)) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }
};

class Panel : public Control {
  public:
    explicit Panel(std::string name) : Control(Kind::Panel, std::move(name)) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }
};

class GroupBox : public Control {
  public:
    explicit GroupBox(std::string name) : Control(Kind::GroupBox, std::move(name)) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }
    // Its caption as shown, without the blanks around it.
    std::string defaultName() const override;
};

class Label : public Control {
  public:
    explicit Label(std::string name) : Control(Kind::Label, std::move(name)) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }
    bool wordWrap = false;
    std::optional<std::string> stateText() const override { return "=" + caption(); }
};

class Button : public Control {
  public:
    explicit Button(std::string name) : Control(Kind::Button, std::move(name)) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }
    std::function<void()> onClick;
    // The button takes the focus, then onClick runs.
    void userClick() override;

    bool interactive() const override { return true; }
    // Arrows do nothing on a button; Space and Enter click it.
    ArrowKey arrowKey(Arrow /*arrow*/) override { return {true, {}}; }
    std::function<void()> keyAction(ActionKey key) override;
    // Its caption as shown.
    std::string defaultName() const override;
};

// Whether the user can reach the control: it and every container it lies in are visible and
// enabled, and it lies on the page shown of every page control and tab control around it.
bool reachable(const Control& control);

// The name a screen reader announces for `control`: the name the window description gave it;
// without one, the family's (Control::defaultName): for a button, check box or radio button its
// caption as shown; for a memo (one made at run time on a tab) its tab's caption; for a group
// box or a tab page its caption as shown, without the blanks around it. "" for anything else
// (the window, menus, panels, labels, which the system names).
std::string accessibleName(const Control& control);

// The width a control was designed with: its own, or for a page, which has none of its own,
// that of the control it belongs to.
int designedWidth(const Control& control);

// The least width, at 96 DPI, the control narrows to: each child that narrows with it keeps its
// margins and narrows as far as its own children allow; every other child keeps its place and
// size.
int narrowestWidth(const Control& control);

// A caption as the screen shows it: "&&" is one "&", and a single "&" (which marks the access
// key) is not shown. "Save && Next" gives "Save & Next".
std::string shownCaption(std::string_view caption);
// shownCaption without the blanks around it.
std::string trimmedCaption(std::string_view caption);

}  // namespace morvane::ui
