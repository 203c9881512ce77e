#pragma once

// The three record kinds as the window shows them: one table each, in the order the saves write
// the keys, with the controls that show each value on the editor page and on the run page, how
// they show the stored text, and the default each reader gives for an absent key. The pages'
// loaders and saves and the token file rewrite all walk these tables, so a new setting is one
// row. Every key is stored wrapped except "Config Title", which is raw. Keys are found without
// regard to letter case; stored values are compared exactly, letter case included.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "toolkit/check_box.h"
#include "toolkit/edit.h"
#include "toolkit/spin_box.h"
#include "toolkit/tab_control.h"

namespace morvane {
class TForm1;
}

namespace morvane::records {

// The stored values the readers test for.
inline constexpr std::string_view kParamsAfterMiner = "After Miner";
inline constexpr std::string_view kParamsAtEnd = "At End";
inline constexpr std::string_view kYes = "Yes";
inline constexpr std::string_view kNo = "No";
inline constexpr std::string_view kOn = "1";
inline constexpr std::string_view kOff = "0";

inline constexpr std::string_view kConfigTitle = "Config Title";  // pool and token records
inline constexpr std::string_view kTokenFileLocation = "Token File Location";

// What the token file rewrite reads for an absent search string: no line's key part (empty, or
// ending in "=") can equal it.
inline constexpr std::string_view kSearchAbsent = "xxxx";

// A control of the window, named by the TForm1 member that points to it: the tables are fixed
// data, made before any window is.
template <typename T>
using Member = T* TForm1::*;

// How a row's controls show a stored text, and which text the editor page's control stores: one
// type for each way, taking exactly the controls it works with. A run control left out (null):
// the run page does not show the value.

// An edit box: its text.
struct Text {
    Member<ui::Edit> editor;
    Member<ui::Edit> run = nullptr;
};

// A spin box: its text. A two-decimal spin box reads a default's "." as the locale's decimal
// separator, so that ".70" is 0.70 in every locale.
struct Number {
    Member<ui::SpinBox> editor;
    Member<ui::SpinBox> run = nullptr;
};

// A check box, checked by "Yes" only; stores "Yes" or "No".
struct YesNo {
    Member<ui::CheckBox> editor;
    Member<ui::CheckBox> run;
};

// The "After Miner" radio button: "At End" checks its partner, anything else it; stores
// "After Miner" when it is checked, else "At End".
struct ParamsPlace {
    Member<ui::RadioButton> editor;
    Member<ui::RadioButton> run;
};

// A check box storing "1" or "0": the editor page checks it for "1" only, the run page unchecks
// it for "0" only.
struct OnOff {
    Member<ui::CheckBox> editor;
    Member<ui::CheckBox> run;
};

// "1" picks: it checks the editor page's radio button; on the run page it enables the tab,
// disables the other tabs of its tab control and selects it. Anything else changes nothing.
// Stores "1" when the radio button is checked, else "0".
struct Pick {
    Member<ui::RadioButton> editor;
    Member<ui::TabControl> tabs;
    Member<ui::TabPage> run;
};

using Shown = std::variant<Text, Number, YesNo, ParamsPlace, OnOff, Pick>;

// Who reads a record: the editor page of its kind, or the run page.
enum class Reader { Editor, Run };

// One key of a record.
struct Field {
    std::string_view key;
    Shown shown;  // on the configuration, pool or token configuration page, and the run page
    // What an absent key reads as.
    std::string_view editorDefault{};
    std::string_view runDefault{};
    bool raw = false;               // stored without the wrapping markers ("Config Title")
    std::string_view readAfter{};   // both pages read it right after this key, not in table order
    std::string_view searchedBy{};  // a token setting: the key of the search string that finds its
                                    // line in the token file
    // The configuration page's "Add New": what the field shows for a new record; nothing: the
    // control keeps what it shows.
    std::optional<std::string_view> fresh{};
};

using Table = std::span<const Field>;

Table configurationRecord();
Table poolRecord();
Table tokenRecord();

// The fields `reader` shows, in the order it reads them: table order, each row that names
// another in readAfter right after that one. Every row has its place: a readAfter that names no
// key of the table, or rows that name each other, are asserted.
std::vector<const Field*> readOrder(Table table, Reader reader);

// The control of `field` that `reader` shows it in; nullptr where that reader does not show it.
ui::Control* controlOf(const Field& field, Reader reader, const TForm1& form);

// `text` in the form the reader's control takes it (the default and "Add New" texts).
std::string controlsForm(const Field& field, Reader reader, const TForm1& form,
                         std::string_view text);

// Shows a stored text in the reader's control.
void show(const Field& field, Reader reader, TForm1& form, const std::string& stored);

// Empties the reader's edit box or spin box (a spin box then shows its minimum); a check box or
// radio button keeps its state.
void empty(const Field& field, Reader reader, TForm1& form);

// What the editor page's control stores.
std::string stored(const Field& field, const TForm1& form);

}  // namespace morvane::records
