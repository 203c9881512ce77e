#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/text_field.h"

namespace morvane::ui {

// A one-line edit box. Its change handler runs when a changed text is committed: at once when
// the program sets a different text, and when the user leaves the field or presses Enter after
// typing (the view then commits the typed text through setText). Setting the same text runs
// nothing.
class Edit : public TextField {
  public:
    explicit Edit(std::string name) : TextField(Kind::Edit, std::move(name)) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }

    std::string text() const override { return text_; }
    bool setText(std::string_view text) override;

    std::function<void()> onChange;

  private:
    std::string text_;
};

// A multi-line text box holding a list of lines.
class Memo : public TextField {
  public:
    // A memo created at run time fills its parent from the start, so the view creates it so.
    explicit Memo(std::string name, bool fillsParent = false)
        : TextField(Kind::Memo, std::move(name)), fillParent(fillsParent) {}
    void accept(ControlVisitor& visitor) override { visitor.visit(*this); }

    const std::vector<std::string>& lines() const { return lines_; }
    // The lines joined by CR LF.
    std::string text() const override;
    // Splits at CR LF, LF or CR.
    bool setText(std::string_view text) override;
    bool setLines(std::vector<std::string> lines);
    void clear() { setLines({}); }
    void addLine(std::string line);

    bool centred = false;     // every line centred horizontally
    bool fillParent = false;  // aligned to fill its parent's client area

    // A design value, as centred: setting it tells the view nothing.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const override { return readOnly_; }
    bool multiLine() const override { return true; }
    // Its tab's caption, when it fills a tab page.
    std::string defaultName() const override;
    // ": " and the lines joined by CR LF; nothing without lines.
    std::optional<std::string> stateText() const override;

  private:
    std::vector<std::string> lines_;
    bool readOnly_ = false;
};

}  // namespace morvane::ui
