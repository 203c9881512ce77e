#pragma once

// The three record kinds as the window shows them: one table each, in the order the saves write
// the keys, and the only place a row is written; code that needs a row asks its table for it by
// key. A row holds a key with the controls that show its value on the editor page and on the run
// page, the labels the pages show it by, how the controls show the stored text, and the default
// each reader gives for an absent key. The window description makes each row's controls from the
// row (their class, name, label and a search string's text at start-up); the pages' loaders and
// saves and the token file rewrite walk the rows, and the launch takes its fields labelled by
// their rows (runText and its kin), so a new setting is its row, its controls' members and their
// places in the window description. Every key is stored wrapped except "Config Title", which is
// raw. Keys are found without regard to letter case; stored values are compared exactly, letter
// case included.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/unit1.h"
#include "launch/command_line.h"
#include "toolkit/check_box.h"
#include "toolkit/edit.h"
#include "toolkit/spin_box.h"
#include "toolkit/tab_control.h"

namespace morvane::records {

// The stored values the readers test for.
inline constexpr std::string_view kParamsAfterMiner = "After Miner";
inline constexpr std::string_view kParamsAtEnd = "At End";
inline constexpr std::string_view kYes = "Yes";
inline constexpr std::string_view kNo = "No";
inline constexpr std::string_view kOn = "1";
inline constexpr std::string_view kOff = "0";

inline constexpr std::string_view kConfigTitle = "Config Title";  // pool and token records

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
    // What each page shows it by: the caption above its field, or its check box's, radio
    // button's or tab's own caption; none where the control has none. The window description
    // makes each control with its row's label, so a control cannot show another's.
    std::string_view label{};
    std::string_view runLabel{};
    // What an absent key reads as.
    std::string_view editorDefault{};
    std::string_view runDefault{};
    bool raw = false;               // stored without the wrapping markers ("Config Title")
    std::string_view readAfter{};   // both pages read it right after this key, not in table order
    std::string_view searchedBy{};  // a token setting: the key of the search string that finds its
                                    // line in the token file
    std::string_view defaultSearch{};  // a search string: what its field shows at start-up
    // The configuration page's "Add New": what the field shows for a new record; nothing: the
    // control keeps what it shows.
    std::optional<std::string_view> fresh{};
};

using Table = std::span<const Field>;

// The row of `key` in `rows`. Asked for in a constant expression, as row() below does, a key no
// row has does not compile.
constexpr const Field& rowOf(Table rows, std::string_view key) {
    for (const Field& row : rows) {
        if (row.key == key) return row;
    }
    throw "no row of the table has this key";
}

// Whether no two rows of `rows` have one key, so that a key names one row.
constexpr bool keysAreOwn(Table rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = i + 1; j < rows.size(); ++j) {
            if (rows[i].key == rows[j].key) return false;
        }
    }
    return true;
}

// Whether every key a row names (readAfter, searchedBy) is a key of `rows`.
constexpr bool namesItsKeys(Table rows) {
    const auto known = [rows](std::string_view key) {
        for (const Field& row : rows) {
            if (row.key == key) return true;
        }
        return false;
    };
    for (const Field& row : rows) {
        if (!row.readAfter.empty() && !known(row.readAfter)) return false;
        if (!row.searchedBy.empty() && !known(row.searchedBy)) return false;
    }
    return true;
}

// Each record's rows, in table order, and each row by its key: configuration::row("Miner").
namespace configuration {
inline constexpr Field kRows[] = {
    {.key = "Bitstream",
     .shown = Text{&TForm1::ebBitstream, &TForm1::edBitstreamRun},
     .label = "Bitstream Location",
     .runLabel = "Bitstream",
     .fresh = ""},
    {.key = "Miner",
     .shown = Text{&TForm1::ebMiner, &TForm1::edMinerRun},
     .label = "Miner Location",
     .runLabel = "Miner",
     .fresh = ""},
    {.key = "Miner Params Location",
     .shown = ParamsPlace{&TForm1::rbConfSaveAfterMiner, &TForm1::rbParamsAfterMinerRun},
     .label = "After Miner",
     .runLabel = "After Miner",
     .fresh = kParamsAtEnd},
    {.key = "Miner Params",
     .shown = Text{&TForm1::ebMinerParams, &TForm1::edMinerParamsRun},
     .label = "Miner Params",
     .runLabel = "Miner Params (optional)",
     .fresh = ""},
    {.key = "NextJTag Location",
     .shown = Text{&TForm1::ebNextJtTag, &TForm1::edJTagRun},
     .label = "NextJTag Location",
     .runLabel = "NextJTag (optional)",
     .fresh = ""},
    {.key = "Set Voltage",
     .shown = YesNo{&TForm1::chkbSetVoltageSave, &TForm1::chkbSetVoltageRun},
     .label = "Set Voltage?",
     .runLabel = "Set Voltage?",
     .fresh = kNo},
    // The voltage's spin boxes stand beside "Set Voltage?", without a label of their own.
    {.key = "Voltage",
     .shown = Number{&TForm1::sbSetVoltageValueSave, &TForm1::sbSetVoltageValueRun},
     .editorDefault = ".70",
     .runDefault = ".70",
     .fresh = ".70"},
    {.key = "Number BCUs",
     .shown = Number{&TForm1::sbNoFpgas, &TForm1::SpinBox1},
     .label = "No. FPGAs",
     .runLabel = "Num FPGAs",
     .editorDefault = "0",
     .runDefault = "0",
     .fresh = "1"},
    {.key = "FPGA Name Prefix",
     .shown = Text{&TForm1::ebFpgaNames, &TForm1::edRigNameRun},
     .label = "Window Title",
     .runLabel = "Window Title",
     .fresh = ""},
    {.key = "Miner Launch Delay",
     .shown = Number{&TForm1::sbMinerDelaySave, &TForm1::sbMinerLaunchDelayRun},
     .label = "Miner Launch Delay",
     .runLabel = "Loop Launch Delay",
     .editorDefault = "0",
     .runDefault = "0",
     .fresh = "0"},
    // A new record keeps the offset shown.
    {.key = "Rigname Offset",
     .shown = Number{&TForm1::sbLoopOffsetSave, &TForm1::sbLoopOffset},
     .label = "Offset for Loops",
     .runLabel = "Offset for Loops",
     .editorDefault = "0",
     .runDefault = "0"},
    // The configuration page's defaults equal none of the values it tests for; on the run page
    // neither "1" leaves the tabs as the configuration before left them.
    {.key = "Has Pool",
     .shown = Pick{&TForm1::rbHasPool, &TForm1::tcPoolOrToken, &TForm1::TabItem7},
     .label = "Has Pool Config",
     .runLabel = "Using Pool",
     .editorDefault = "xxx",
     .runDefault = "0",
     .fresh = kOn},
    {.key = "Has Token",
     .shown = Pick{&TForm1::rbHasToken, &TForm1::tcPoolOrToken, &TForm1::TabItem8},
     .label = "Has Token Config",
     .runLabel = "Using Token",
     .editorDefault = "xxxx",
     .runDefault = "0"},
};
consteval const Field& row(std::string_view key) { return rowOf(kRows, key); }
}  // namespace configuration

namespace pool {
inline constexpr Field kRows[] = {
    {.key = kConfigTitle,
     .shown = Text{&TForm1::ebPoolTitleSave},
     .label = "Pool Config Title",
     .raw = true},
    {.key = "Pool URL",
     .shown = Text{&TForm1::ebPoolURLSave, &TForm1::edPoolURLRun},
     .label = "Pool URL",
     .runLabel = "Pool URL"},
    // The port as typed, separator included: the launch joins it to the URL as it stands.
    {.key = "Pool Port",
     .shown = Text{&TForm1::ebPoolPortSave, &TForm1::edPoolPortRun},
     .label = "Port",
     .runLabel = "Port"},
    {.key = "Pool Wallet",
     .shown = Text{&TForm1::ebPoolWalletSave, &TForm1::edPoolWalletRun},
     .label = "Wallet",
     .runLabel = "Wallet",
     .readAfter = "Pool Rig Name"},
    {.key = "Pool Rig Name",
     .shown = Text{&TForm1::ebPoolRignameSave, &TForm1::edPoolRigNameRun},
     .label = "Rig Name Format",
     .runLabel = "Rig Name Format (optional)"},
};
consteval const Field& row(std::string_view key) { return rowOf(kRows, key); }
}  // namespace pool

// Each setting's value is searched for in the token file by the search string after it.
namespace token {
inline constexpr Field kRows[] = {
    {.key = kConfigTitle,
     .shown = Text{&TForm1::edTokenTitleSave},
     .label = "Token Config Title",
     .raw = true},
    {.key = "Token File Location",
     .shown = Text{&TForm1::edTokenFileLocationSave, &TForm1::edTokenFileLocationRun},
     .label = "Token File Location",
     .runLabel = "Token File Location"},
    {.key = "TokenHost",
     .shown = Text{&TForm1::edTokenHostSave, &TForm1::edTokenHostRun},
     .label = "Host/Pool URL",
     .runLabel = "Host/Pool URL",
     .searchedBy = "TokenHostSearch"},
    {.key = "TokenHostSearch",
     .shown = Text{&TForm1::edTokenHostSearchSave},
     .label = "Search String",
     .defaultSearch = "Host="},
    {.key = "TokenRPCPort",
     .shown = Text{&TForm1::edTokenRPCPortSave, &TForm1::edTokenRPCPortRun},
     .label = "RPCPort",
     .runLabel = "RPCPort",
     .searchedBy = "TokenRPCPortSearch"},
    {.key = "TokenRPCPortSearch",
     .shown = Text{&TForm1::edTokenPortSearchSave},
     .label = "Search String",
     .defaultSearch = "RPCPort="},
    {.key = "TokenWallet",
     .shown = Text{&TForm1::edTokenWalletSave, &TForm1::edTokenWalletRun},
     .label = "Wallet Address",
     .runLabel = "Wallet Address",
     .searchedBy = "TokenWalletSearch"},
    {.key = "TokenWalletSearch",
     .shown = Text{&TForm1::edTokenMinerSearchSave},
     .label = "Search String",
     .defaultSearch = "MinerAcct="},
    {.key = "TokenContract",
     .shown = Text{&TForm1::edTokenContractSave, &TForm1::edTokenContractRun},
     .label = "Token Contract ID",
     .runLabel = "Token Contract ID",
     .searchedBy = "TokenContractSearch"},
    {.key = "TokenContractSearch",
     .shown = Text{&TForm1::edTokenContractSearchSave},
     .label = "Search String",
     .defaultSearch = "TokenContract="},
    {.key = "TokenSoloKey",
     .shown = Text{&TForm1::edTokenSoloKeySave, &TForm1::edTokenSosKeyRun},
     .label = "Solo Private Key",
     .runLabel = "Solo Private Key",
     .searchedBy = "TokenSoloKeySearch"},
    {.key = "TokenSoloKeySearch",
     .shown = Text{&TForm1::edTokenSoloKeySearchSave},
     .label = "Search String",
     .defaultSearch = "Acctpk="},
    {.key = "TokenGasPrice",
     .shown = Number{&TForm1::sbTokenGasPriceSave, &TForm1::sbTokenGasPriceRun},
     .label = "Gas Price",
     .runLabel = "Gas Price",
     .searchedBy = "TokenGasPriceSearch"},
    {.key = "TokenGasPriceSearch",
     .shown = Text{&TForm1::edTokenGasPriceSearchSave},
     .label = "Search String",
     .defaultSearch = "GasPrice="},
    {.key = "TokenGasPriceBidding",
     .shown = OnOff{&TForm1::CheckBox1, &TForm1::cbTokenGasBiddingRun},
     .label = "Gas Price Bidding",
     .runLabel = "Gas Price Bidding",
     .editorDefault = kOn,
     .runDefault = kOff,
     .readAfter = "TokenMaxGasPrice",
     .searchedBy = "TokenGasPriceBiddingSearch"},
    {.key = "TokenGasPriceBiddingSearch",
     .shown = Text{&TForm1::edTokenGasPriceBiddingSearchSave},
     .label = "Search String",
     .defaultSearch = "GasPriceBidding="},
    {.key = "TokenMaxGasPrice",
     .shown = Number{&TForm1::sbTokenMaxGasPriceSave, &TForm1::sbTokenMaxGasPriceRun},
     .label = "Max Gas Price",
     .runLabel = "Max Gas Price",
     .searchedBy = "TokenMaxGasPriceSearch"},
    {.key = "TokenMaxGasPriceSearch",
     .shown = Text{&TForm1::edTokenMaxGasPriceSearchSave},
     .label = "Search String",
     .defaultSearch = "MaxGasPrice="},
    {.key = "TokenBidTop",
     .shown = Number{&TForm1::sbTokenGasPriceBidTopSave, &TForm1::sbTokenBidTopRun},
     .label = "Bid Top",
     .runLabel = "Bid Top",
     .searchedBy = "TokenBidTopSearch"},
    {.key = "TokenBidTopSearch",
     .shown = Text{&TForm1::edTokenGasPriceBidTopSearchSave},
     .label = "Search String",
     .defaultSearch = "BidTop="},
    {.key = "TokenChallangeFolder",
     .shown = Text{&TForm1::edTokenChallengeFolderSave, &TForm1::edChallengeFolderRun},
     .label = "Challenge Folder Location",
     .runLabel = "Challenge Folder",
     .searchedBy = "TokenChallangeFolderSearch"},
    {.key = "TokenChallangeFolderSearch",
     .shown = Text{&TForm1::edTokenChallengeFolderSearchSave},
     .label = "Search String",
     .defaultSearch = "ChallengeFolder="},
};
consteval const Field& row(std::string_view key) { return rowOf(kRows, key); }
}  // namespace token

// The rows in table order.
constexpr Table configurationRecord() { return configuration::kRows; }
constexpr Table poolRecord() { return pool::kRows; }
constexpr Table tokenRecord() { return token::kRows; }

static_assert(keysAreOwn(configurationRecord()) && keysAreOwn(poolRecord()) &&
                  keysAreOwn(tokenRecord()),
              "two rows of a record have one key");
static_assert(namesItsKeys(configurationRecord()) && namesItsKeys(poolRecord()) &&
                  namesItsKeys(tokenRecord()),
              "a row reads after, or is searched by, a key its record has no row of");

// A row's control as the window description makes it: the TForm1 member it is kept in, the name
// it is made with, and the row of its table that the reader shows in it.
template <typename T>
struct RowControl {
    Member<T> member;
    std::string_view name;
    const Field* row;
    Table table;
    Reader reader;

    // What the reader shows it by (Field::label).
    constexpr std::string_view label() const {
        return reader == Reader::Editor ? row->label : row->runLabel;
    }
};

// The row control kept in `member`, to be made with `name`. Asked for in a constant expression,
// as the window description does, a member no row shows, or one that two rows show, does not
// compile.
template <typename T>
consteval RowControl<T> rowControl(Member<T> member, std::string_view name) {
    RowControl<T> found{};
    bool shown = false;
    for (const Table table : {configurationRecord(), poolRecord(), tokenRecord()}) {
        for (const Field& row : table) {
            const auto take = [&]<typename In>(In shownIn, Reader reader) {
                if constexpr (std::is_same_v<In, Member<T>>) {
                    if (shownIn != member) return;
                    if (shown) throw "two rows show this control";
                    found = {member, name, &row, table, reader};
                    shown = true;
                }
            };
            std::visit(
                [&](const auto& way) {
                    take(way.editor, Reader::Editor);
                    take(way.run, Reader::Run);
                },
                row.shown);
        }
    }
    if (!shown) throw "no row shows this control";
    return found;
}

// The fields `reader` shows, in the order it reads them: table order, each row that names
// another in readAfter right after that one. Every row has its place: a readAfter that names no
// key of the table, or rows that name each other, are asserted.
std::vector<const Field*> readOrder(Table table, Reader reader);

// The control of `field` that `reader` shows it in; nullptr where that reader does not show it.
ui::Control* controlOf(const Field& field, Reader reader, const TForm1& form);

// `text` in the form the reader's control takes it (the default and "Add New" texts).
std::string textForControl(const Field& field, Reader reader, const TForm1& form,
                           std::string_view text);

// Shows a stored text in the reader's control.
void show(const Field& field, Reader reader, TForm1& form, const std::string& stored);

// Clears the reader's edit box or spin box (a spin box then shows its minimum); a check box or
// radio button keeps its state.
void clearControl(const Field& field, Reader reader, TForm1& form);

// What the editor page's control stores.
std::string stored(const Field& field, const TForm1& form);

// What a launch takes from the run page's control of `field`, with the label the run page shows
// it by: the text of its edit box or spin box, the whole number of its whole-number spin box,
// whether its check box is checked. The run page shows the field in such a control (asserted).
launch::Labelled<std::string> runText(const Field& field, const TForm1& form);
launch::Labelled<int> runWholeNumber(const Field& field, const TForm1& form);
launch::Labelled<bool> runChecked(const Field& field, const TForm1& form);

}  // namespace morvane::records
