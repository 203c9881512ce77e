/*
 * Holds the text of edit boxes and the lines of memos; each setter tells the view, and an edit box
 * also runs onChange, only when the value really differs.
 */
#include "toolkit/edit.h"

#include "files/text_file.h"

namespace morvane::ui {

bool Edit::setText(std::string_view text) {
    if (text_ == text) return false;
    text_ = text;
    changed();
    if (onChange) onChange();
    return true;
}

std::string Memo::text() const { return joinLines(lines_, false); }

bool Memo::setText(std::string_view text) { return setLines(splitLines(text)); }

bool Memo::setLines(std::vector<std::string> lines) {
    if (lines_ == lines) return false;
    lines_ = std::move(lines);
    changed();
    return true;
}

// Appends even an empty or repeated line, so the view is told every time, unlike setLines.
void Memo::addLine(std::string line) {
    lines_.push_back(std::move(line));
    changed();
}

std::string Memo::defaultName() const {
    return parent() ? parent()->nameForContent() : std::string();
}

std::optional<std::string> Memo::stateText() const {
    if (lines_.empty()) return std::nullopt;
    return ": " + text();
}

}  // namespace morvane::ui
