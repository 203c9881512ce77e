/*
 * Loads, shows and saves the rows of a record table on TForm1's controls. Every step dispatches on
 * a row's Field::shown with std::visit and applies the chosen member pointer to the form.
 * loadRecord walks readOrder for one reader, reads each key with that reader's default (put into
 * the control's form by textForControl) and hands the text to show. saveRecord walks the table in
 * table order and writes what the editor page's control holds. The launch reads the run page
 * through runText, runWholeNumber and runChecked, each paired with the row's runLabel.
 */
#include "app/records.h"

#include <algorithm>
#include <cassert>

#include "app/unit1.h"
#include "toolkit/keyboard.h"

namespace morvane::records {

namespace {

// Joins several lambdas into one visitor, so each alternative of Shown gets its own lambda; a
// generic lambda in the set catches the alternatives not named.
template <typename... Ways>
struct Overloaded : Ways... {
    using Ways::operator()...;
};
// Clang before 17 deduces an aggregate's template arguments only through a guide.
template <typename... Ways>
Overloaded(Ways...) -> Overloaded<Ways...>;

// The reader's member of a row whose two controls are of one type.
template <typename Way>
auto memberFor(const Way& way, Reader reader) {
    // Returns the member pointer, not the control, so the caller applies form.*. Both branches
    // must have one type, which rules out Pick, whose editor is a radio button and whose run is a
    // tab page.
    return reader == Reader::Editor ? way.editor : way.run;
}

// Whether the reader shows a row.
bool shows(const Field& field, Reader reader) {
    return std::visit(
        [reader](const auto& way) {
            // A row whose run member is null, such as a record's "Config Title", is not shown on
            // the run page.
            return reader == Reader::Editor ? way.editor != nullptr : way.run != nullptr;
        },
        field.shown);
}

}  // namespace

// Placing is depth-first from each row with an empty readAfter; a row's followers come straight
// after it, in table order. Pool example: Config Title, URL, Port and Rig Name are roots, and
// Wallet follows Rig Name. The run reader skips Config Title, so it gets URL, Port, Rig Name,
// Wallet.
std::vector<const Field*> readOrder(Table table, Reader reader) {
    std::vector<const Field*> order;
    // Unshown rows are also recorded, so their followers are still placed and the size check below
    // counts every row.
    std::vector<const Field*> placed;  // shown by the reader or not
    // The lambda takes itself as a parameter because it cannot name itself to recurse.
    const auto place = [&](const Field& field, auto& placeRef) -> void {
        const bool again = std::find(placed.begin(), placed.end(), &field) != placed.end();
        assert(!again && "a row is read after itself: its readAfter goes round");
        // With asserts off, this return stops a readAfter cycle from recursing without end.
        if (again) return;
        placed.push_back(&field);
        if (shows(field, reader)) order.push_back(&field);
        for (const Field& later : table) {
            if (later.readAfter == field.key) placeRef(later, placeRef);
        }
    };
    for (const Field& field : table) {
        if (field.readAfter.empty()) place(field, place);
    }
    // Rows that only name each other are never reached from a root, so placed comes up short.
    assert(placed.size() == table.size() &&
           "a row has no place to be read: its readAfter names no key of the table, or rows "
           "name each other");
    return order;
}

ui::Control* controlOf(const Field& field, Reader reader, const TForm1& form) {
    // Checked first so a null member pointer is never applied to the form.
    if (!shows(field, reader)) return nullptr;
    return std::visit(
        [&](const auto& way) -> ui::Control* {
            if (reader == Reader::Editor) return form.*way.editor;
            return form.*way.run;
        },
        field.shown);
}

std::string textForControl(const Field& field, Reader reader, const TForm1& form,
                           std::string_view text) {
    std::string shown(text);
    const auto* number = std::get_if<Number>(&field.shown);
    // Only a spin box with decimals takes a locale separator; "Number BCUs" and its "0" are left
    // alone.
    if (number && (form.*memberFor(*number, reader))->decimals() > 0) {
        // Only the first '.' is replaced. Example: ".70" becomes ",70" where the locale's decimal
        // is ",".
        if (const size_t point = shown.find('.'); point != std::string::npos) {
            shown.replace(point, 1, ui::locale().decimal);
        }
    }
    return shown;
}

void show(const Field& field, Reader reader, TForm1& form, const std::string& stored) {
    const bool editor = reader == Reader::Editor;
    std::visit(
        Overloaded{
            [&](const Text& way) { (form.*memberFor(way, reader))->setText(stored); },
            [&](const Number& way) { (form.*memberFor(way, reader))->setText(stored); },
            [&](const YesNo& way) { (form.*memberFor(way, reader))->setChecked(stored == kYes); },
            [&](const ParamsPlace& way) {
                ui::RadioButton& afterMiner = *(form.*memberFor(way, reader));
                // Any text but "At End" checks this button, the empty string included.
                if (stored != kParamsAtEnd) {
                    afterMiner.setChecked(true);
                    return;
                }
                // "At End" is shown by checking the other buttons of the group instead.
                for (ui::RadioButton* partner : ui::radioGroup(afterMiner)) {
                    if (partner != &afterMiner) partner->setChecked(true);
                }
            },
            [&](const OnOff& way) {
                (form.*memberFor(way, reader))->setChecked(editor ? stored == kOn : stored != kOff);
            },
            [&](const Pick& way) {
                // A "0" or any other text leaves the controls untouched, so of "Has Pool" and "Has
                // Token" only the row holding "1" sets the tabs.
                if (stored != kOn) return;
                if (editor) {
                    (form.*way.editor)->setChecked(true);
                    return;
                }
                ui::TabControl& tabs = *(form.*way.tabs);
                const ui::TabPage* tab = form.*way.run;
                int picked = -1;
                for (int i = 0; i < tabs.count(); ++i) {
                    // Only the picked page stays enabled, so the run page cannot switch to the
                    // other kind.
                    tabs.page(i)->setEnabled(tabs.page(i) == tab);
                    if (tabs.page(i) == tab) picked = i;
                }
                assert(picked >= 0 && "a Pick's tab is a page of its tab control");
                tabs.setTabIndex(picked);
            },
        },
        field.shown);
}

void clearControl(const Field& field, Reader reader, TForm1& form) {
    // Check boxes and radio buttons fall to the generic lambda and keep their state.
    std::visit(Overloaded{
                   [&](const Text& way) { (form.*memberFor(way, reader))->setText(""); },
                   [&](const Number& way) { (form.*memberFor(way, reader))->setText(""); },
                   [](const auto&) {},
               },
               field.shown);
}

std::string stored(const Field& field, const TForm1& form) {
    // Always reads the editor member; run controls are never saved.
    return std::visit(Overloaded{
                          [&](const Text& way) { return (form.*way.editor)->text(); },
                          [&](const Number& way) { return (form.*way.editor)->text(); },
                          [&](const YesNo& way) {
                              return std::string((form.*way.editor)->checked() ? kYes : kNo);
                          },
                          // Neither button checked (the state at start-up) stores "At End".
                          [&](const ParamsPlace& way) {
                              return std::string((form.*way.editor)->checked() ? kParamsAfterMiner
                                                                               : kParamsAtEnd);
                          },
                          [&](const OnOff& way) {
                              return std::string((form.*way.editor)->checked() ? kOn : kOff);
                          },
                          [&](const Pick& way) {
                              return std::string((form.*way.editor)->checked() ? kOn : kOff);
                          },
                      },
                      field.shown);
}

launch::Labelled<std::string> runText(const Field& field, const TForm1& form) {
    // Only edit boxes and spin boxes give text; other kinds assert and yield "".
    std::string text = std::visit(Overloaded{
                                      [&](const Text& way) { return (form.*way.run)->text(); },
                                      [&](const Number& way) { return (form.*way.run)->text(); },
                                      [](const auto&) -> std::string {
                                          assert(!"runText of a field shown by no text");
                                          return "";
                                      },
                                  },
                                  field.shown);
    return {std::move(text), std::string(field.runLabel)};
}

launch::Labelled<int> runWholeNumber(const Field& field, const TForm1& form) {
    // get_if yields null for any alternative but Number, which the assert catches.
    const auto* number = std::get_if<Number>(&field.shown);
    assert(number && (form.*number->run)->decimals() == 0 &&
           "runWholeNumber of a field shown by no whole-number spin box");
    // A whole-number spin box holds a whole number of its range.
    return {static_cast<int>((form.*number->run)->value()), std::string(field.runLabel)};
}

launch::Labelled<bool> runChecked(const Field& field, const TForm1& form) {
    // Only YesNo and OnOff rows qualify; radio-button and tab rows assert and yield false.
    const bool checked =
        std::visit(Overloaded{
                       [&](const YesNo& way) { return (form.*way.run)->checked(); },
                       [&](const OnOff& way) { return (form.*way.run)->checked(); },
                       [](const auto&) {
                           assert(!"runChecked of a field shown by no check box");
                           return false;
                       },
                   },
                   field.shown);
    return {checked, std::string(field.runLabel)};
}

}  // namespace morvane::records

namespace morvane {

void TForm1::loadRecord(records::Table table, const std::string& section, records::Reader reader) {
    // Rows the reader does not show are skipped entirely, so their controls keep what they show.
    for (const records::Field* field : records::readOrder(table, reader)) {
        const std::string_view fallback =
            reader == records::Reader::Editor ? field->editorDefault : field->runDefault;
        // The converted default is used only when the key is absent; a stored value reaches show
        // unchanged.
        records::show(*field, reader, *this,
                      MyReadIniString(section, std::string(field->key),
                                      records::textForControl(*field, reader, *this, fallback)));
    }
}

void TForm1::saveRecord(records::Table table, const std::string& section,
                        const std::function<bool(const records::Field&)>& which) {
    for (const records::Field& field : table) {
        // An empty `which` saves every row.
        if (which && !which(field)) continue;
        // Raw rows, the "Config Title" of the pool and token tables, go through store_ without the
        // wrapping the other path gives.
        if (field.raw) {
            store_.write(section, field.key, records::stored(field, *this));
        } else {
            MyWriteIniString(section, std::string(field.key), records::stored(field, *this));
        }
    }
}

}  // namespace morvane
