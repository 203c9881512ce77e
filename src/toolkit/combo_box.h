#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace morvane::ui {

// A drop-down list. The program never selects an entry itself; a selection is the user's.
class ComboBox : public Control {
  public:
    explicit ComboBox(std::string name) : Control(Kind::ComboBox, std::move(name)) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }

    const std::vector<std::string>& items() const { return items_; }
    // -1 when nothing is selected.
    int itemIndex() const { return itemIndex_; }
    // The selected entry's text; empty when nothing is selected.
    std::string selectedText() const;

    // Removes every entry. If an entry was selected, nothing is afterwards and onChange runs
    // once.
    void clear();
    // Appends an entry; runs nothing and keeps the selection.
    void add(std::string item);
    // Inserts an entry; runs nothing. The selection keeps pointing at the same entry.
    void insert(size_t position, std::string item);

    // The user chooses entry `index`: the list takes the focus, and onChange runs when the
    // selection changes.
    void userSelect(int index);

    bool interactive() const override { return true; }
    // Down or Right (forward), Up or Left choose the next or previous entry, staying at either
    // end; from nothing the first. (An open list is the native list's own.)
    ArrowKey arrowKey(Arrow arrow) override;
    // A character chooses the next entry after the selected one that begins with it, either
    // case of an ASCII letter alike, wrapping; none does nothing. Space is the character " ".
    std::function<void()> typedAction(char32_t character) override;
    std::function<void()> keyAction(ActionKey key) override;
    std::optional<std::string> stateText() const override;

    std::function<void()> onChange;

  private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

}  // namespace morvane::ui
