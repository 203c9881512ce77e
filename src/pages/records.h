#pragma once

// The three record kinds as the window shows them: one table each, in the order the saves write
// the keys, with the control that shows each value on the editor page and on the run page, how
// a control shows the stored text, and the default each reader gives for an absent key. The
// pages' loaders and saves and the token file rewrite all walk these tables, so a new setting is
// one row. Every key is stored wrapped except "Config Title", which is raw. Keys are found
// without regard to letter case; stored values are compared exactly, letter case included.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/control.h"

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

// How a control shows a stored text, and which text it stores.
enum class Shown {
    Text,         // an edit box or spin box: its text
    YesNo,        // a check box, checked by "Yes" only; stores "Yes" or "No"
    ParamsPlace,  // the "After Miner" radio button: "At End" checks its partner, anything else
                  // it; stores "After Miner" when it is checked, else "At End"
    OnOff,        // a check box storing "1" or "0": the editor page checks it for "1" only, the
                  // run page unchecks it for "0" only
    Pick,         // "1" picks the control (checks a radio button; enables a tab, disables the
                  // other tabs of its tab control and selects it), anything else changes nothing;
                  // stores "1" when the radio button is checked, else "0"
};

// Who reads a record: the editor page of its kind, or the run page.
enum class Reader { Editor, Run };

// One key of a record.
struct Field {
    std::string_view key{};
    Shown shown = Shown::Text;
    ui::Control* editor = nullptr;  // on the configuration, pool or token configuration page
    ui::Control* run = nullptr;     // on the run page; none: the run page does not show it
    // What an absent key reads as. A two-decimal spin box reads a default's "." as the locale's
    // decimal separator, so that ".70" is 0.70 in every locale.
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

using Table = std::vector<Field>;

Table configurationRecord(TForm1& form);
Table poolRecord(TForm1& form);
Table tokenRecord(TForm1& form);

// The fields `reader` shows, in the order it reads them.
std::vector<const Field*> readOrder(const Table& table, Reader reader);

// The control of `field` that `reader` shows it in.
ui::Control& controlOf(const Field& field, Reader reader);

// `text` in the form the control takes it (the default and "Add New" texts).
std::string controlsForm(const ui::Control& control, std::string_view text);

// Shows a stored text in the reader's control.
void show(const Field& field, Reader reader, const std::string& stored);

// What the editor page's control stores.
std::string stored(const Field& field);

}  // namespace morvane::records
