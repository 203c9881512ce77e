/*
 * Builds the three record tables from the window's controls and works with them. readOrder orders
 * a table's rows for one reader, show puts a stored text into a control the way its row says, and
 * stored reads the editor control's value back. TForm1::loadRecord walks the read order and reads
 * each key, using the reader's default in the control's form as the fallback. TForm1::saveRecord
 * writes every chosen row in table order, raw rows through the store and the others through
 * MyWriteIniString.
 */
#include "pages/records.h"

#include "app/unit1.h"
#include "toolkit/check_box.h"
#include "toolkit/keyboard.h"
#include "toolkit/spin_box.h"
#include "toolkit/tab_control.h"

namespace morvane::records {

// The "Voltage" defaults go through controlsForm before they are shown, so a two-decimal spin box
// gets its locale's separator; "Number BCUs" reads "0" when absent but shows "1" for a new record.
Table configurationRecord(TForm1& f) {
    return {
        {.key = "Bitstream", .editor = f.ebBitstream, .run = f.edBitstreamRun, .fresh = ""},
        {.key = "Miner", .editor = f.ebMiner, .run = f.edMinerRun, .fresh = ""},
        {.key = "Miner Params Location",
         .shown = Shown::ParamsPlace,
         .editor = f.rbConfSaveAfterMiner,
         .run = f.rbParamsAfterMinerRun,
         .fresh = kParamsAtEnd},
        {.key = "Miner Params", .editor = f.ebMinerParams, .run = f.edMinerParamsRun, .fresh = ""},
        {.key = "NextJTag Location", .editor = f.ebNextJtTag, .run = f.edJTagRun, .fresh = ""},
        {.key = "Set Voltage",
         .shown = Shown::YesNo,
         .editor = f.chkbSetVoltageSave,
         .run = f.chkbSetVoltageRun,
         .fresh = kNo},
        {.key = "Voltage",
         .editor = f.sbSetVoltageValueSave,
         .run = f.sbSetVoltageValueRun,
         .editorDefault = ".70",
         .runDefault = ".70",
         .fresh = ".70"},
        {.key = "Number BCUs",
         .editor = f.sbNoFpgas,
         .run = f.SpinBox1,
         .editorDefault = "0",
         .runDefault = "0",
         .fresh = "1"},
        {.key = "FPGA Name Prefix", .editor = f.ebFpgaNames, .run = f.edRigNameRun, .fresh = ""},
        {.key = "Miner Launch Delay",
         .editor = f.sbMinerDelaySave,
         .run = f.sbMinerLaunchDelayRun,
         .editorDefault = "0",
         .runDefault = "0",
         .fresh = "0"},
        // A new record keeps the offset shown.
        {.key = "Rigname Offset",
         .editor = f.sbLoopOffsetSave,
         .run = f.sbLoopOffset,
         .editorDefault = "0",
         .runDefault = "0"},
        // The configuration page's defaults equal none of the values it tests for; on the run
        // page neither "1" leaves the tabs as the configuration before left them.
        {.key = "Has Pool",
         .shown = Shown::Pick,
         .editor = f.rbHasPool,
         .run = f.TabItem7,
         .editorDefault = "xxx",
         .runDefault = "0",
         .fresh = kOn},
        {.key = "Has Token",
         .shown = Shown::Pick,
         .editor = f.rbHasToken,
         .run = f.TabItem8,
         .editorDefault = "xxxx",
         .runDefault = "0"},
    };
}

// Pool Wallet is read after Pool Rig Name. The editor reads Config Title, Pool URL, Pool Port,
// Pool Rig Name, then Pool Wallet, and the run page reads the same without the title, while the
// save keeps table order.
Table poolRecord(TForm1& f) {
    return {
        {.key = kConfigTitle, .editor = f.ebPoolTitleSave, .raw = true},
        {.key = "Pool URL", .editor = f.ebPoolURLSave, .run = f.edPoolURLRun},
        // The port as typed, separator included: the launch joins it to the URL as it stands.
        {.key = "Pool Port", .editor = f.ebPoolPortSave, .run = f.edPoolPortRun},
        {.key = "Pool Wallet",
         .editor = f.ebPoolWalletSave,
         .run = f.edPoolWalletRun,
         .readAfter = "Pool Rig Name"},
        {.key = "Pool Rig Name", .editor = f.ebPoolRignameSave, .run = f.edPoolRigNameRun},
    };
}

Table tokenRecord(TForm1& f) {
    // A setting's value, searched for by the key after it.
    const auto setting = [](std::string_view key, ui::Control* editor, ui::Control* run,
                            std::string_view search) {
        // Each value row names its search key in searchedBy, which the token file rewrite uses to
        // find the value's line.
        return Field{.key = key, .editor = editor, .run = run, .searchedBy = search};
    };
    const auto search = [](std::string_view key, ui::Control* editor) {
        // A search string has an editor control only, so the run page neither shows nor reads it.
        return Field{.key = key, .editor = editor};
    };
    // In read order the bidding flag comes after TokenMaxGasPrice; the save still writes it
    // before.
    return {
        {.key = kConfigTitle, .editor = f.edTokenTitleSave, .raw = true},
        {.key = kTokenFileLocation,
         .editor = f.edTokenFileLocationSave,
         .run = f.edTokenFileLocationRun},
        setting("TokenHost", f.edTokenHostSave, f.edTokenHostRun, "TokenHostSearch"),
        search("TokenHostSearch", f.edTokenHostSearchSave),
        setting("TokenRPCPort", f.edTokenRPCPortSave, f.edTokenRPCPortRun, "TokenRPCPortSearch"),
        search("TokenRPCPortSearch", f.edTokenPortSearchSave),
        setting("TokenWallet", f.edTokenWalletSave, f.edTokenWalletRun, "TokenWalletSearch"),
        search("TokenWalletSearch", f.edTokenMinerSearchSave),
        setting("TokenContract", f.edTokenContractSave, f.edTokenContractRun,
                "TokenContractSearch"),
        search("TokenContractSearch", f.edTokenContractSearchSave),
        setting("TokenSoloKey", f.edTokenSoloKeySave, f.edTokenSosKeyRun, "TokenSoloKeySearch"),
        search("TokenSoloKeySearch", f.edTokenSoloKeySearchSave),
        setting("TokenGasPrice", f.sbTokenGasPriceSave, f.sbTokenGasPriceRun,
                "TokenGasPriceSearch"),
        search("TokenGasPriceSearch", f.edTokenGasPriceSearchSave),
        {.key = "TokenGasPriceBidding",
         .shown = Shown::OnOff,
         .editor = f.CheckBox1,
         .run = f.cbTokenGasBiddingRun,
         .editorDefault = kOn,
         .runDefault = kOff,
         .readAfter = "TokenMaxGasPrice",
         .searchedBy = "TokenGasPriceBiddingSearch"},
        search("TokenGasPriceBiddingSearch", f.edTokenGasPriceBiddingSearchSave),
        setting("TokenMaxGasPrice", f.sbTokenMaxGasPriceSave, f.sbTokenMaxGasPriceRun,
                "TokenMaxGasPriceSearch"),
        search("TokenMaxGasPriceSearch", f.edTokenMaxGasPriceSearchSave),
        setting("TokenBidTop", f.sbTokenGasPriceBidTopSave, f.sbTokenBidTopRun,
                "TokenBidTopSearch"),
        search("TokenBidTopSearch", f.edTokenGasPriceBidTopSearchSave),
        setting("TokenChallangeFolder", f.edTokenChallengeFolderSave, f.edChallengeFolderRun,
                "TokenChallangeFolderSearch"),
        search("TokenChallangeFolderSearch", f.edTokenChallengeFolderSearchSave),
    };
}

std::vector<const Field*> readOrder(const Table& table, Reader reader) {
    std::vector<const Field*> order;
    // A row counts for a reader only when it has that reader's control.
    const auto shows = [reader](const Field& field) {
        return (reader == Reader::Editor ? field.editor : field.run) != nullptr;
    };
    // The lambda takes itself as a parameter to recurse, since a lambda cannot name itself. A row
    // is placed, then every row naming it in readAfter, each followed in turn by its own
    // followers.
    const auto place = [&](const Field& field, auto& placeRef) -> void {
        // A row the reader does not show still places the rows read after it.
        if (shows(field)) order.push_back(&field);
        for (const Field& later : table) {
            if (later.readAfter == field.key) placeRef(later, placeRef);
        }
    };
    for (const Field& field : table) {
        // Only rows with no readAfter start a chain; the others come in through the row they name.
        if (field.readAfter.empty()) place(field, place);
    }
    return order;
}

ui::Control& controlOf(const Field& field, Reader reader) {
    // Dereferences without a test; loadRecord passes only rows from readOrder, each having that
    // reader's control.
    return *(reader == Reader::Editor ? field.editor : field.run);
}

std::string controlsForm(const ui::Control& control, std::string_view text) {
    std::string form(text);
    const auto* spin = dynamic_cast<const ui::SpinBox*>(&control);
    // Only a spin box with decimals changes, and only its first "."; ".70" becomes ",70" where the
    // locale's separator is ","; any other control gets the text unchanged.
    if (spin && spin->decimals() > 0) {
        if (const size_t point = form.find('.'); point != std::string::npos) {
            form.replace(point, 1, ui::locale().decimal);
        }
    }
    return form;
}

void show(const Field& field, Reader reader, const std::string& stored) {
    ui::Control& control = controlOf(field, reader);
    switch (field.shown) {
        case Shown::Text:
            ui::textField(control)->setText(stored);
            return;
        case Shown::YesNo:
            static_cast<ui::CheckBox&>(control).setChecked(stored == kYes);
            return;
        case Shown::ParamsPlace: {
            auto& afterMiner = static_cast<ui::RadioButton&>(control);
            // Any value but "At End", empty included, checks After Miner; "At End" checks every
            // other button of its radio group.
            if (stored != kParamsAtEnd) {
                afterMiner.setChecked(true);
                return;
            }
            for (ui::RadioButton* partner : ui::radioGroup(afterMiner)) {
                if (partner != &afterMiner) partner->setChecked(true);
            }
            return;
        }
        case Shown::OnOff:
            static_cast<ui::CheckBox&>(control).setChecked(
                reader == Reader::Editor ? stored == kOn : stored != kOff);
            return;
        case Shown::Pick:
            // Anything but "1" leaves the control as it was, so an earlier pick stays.
            if (stored != kOn) return;
            if (control.kind() == ui::Kind::RadioButton) {
                static_cast<ui::RadioButton&>(control).setChecked(true);
                return;
            }
            {
                // On the run page the row's control is a tab page; its parent tab control keeps
                // only that page enabled and selects it.
                auto& tabs = static_cast<ui::TabControl&>(*control.parent());
                int picked = 0;
                for (int i = 0; i < tabs.count(); ++i) {
                    tabs.page(i)->setEnabled(tabs.page(i) == &control);
                    if (tabs.page(i) == &control) picked = i;
                }
                tabs.setTabIndex(picked);
            }
            return;
    }
}

std::string stored(const Field& field) {
    // Reads the editor page's control whatever the row's run control holds.
    const ui::Control& control = *field.editor;
    switch (field.shown) {
        case Shown::Text:
            return ui::textField(control)->text();
        case Shown::YesNo:
            return std::string(static_cast<const ui::CheckBox&>(control).checked() ? kYes : kNo);
        case Shown::ParamsPlace:
            // Neither button checked (the state at start-up) stores "At End".
            return std::string(static_cast<const ui::RadioButton&>(control).checked()
                                   ? kParamsAfterMiner
                                   : kParamsAtEnd);
        case Shown::OnOff:
            return std::string(static_cast<const ui::CheckBox&>(control).checked() ? kOn : kOff);
        case Shown::Pick:
            // A Pick row stores its radio button's state, never the run page's tab.
            return std::string(static_cast<const ui::RadioButton&>(control).checked() ? kOn : kOff);
    }
    // Reached only for a kind outside the listed ones, and stores empty text.
    return {};
}

}  // namespace morvane::records

namespace morvane {

void TForm1::loadRecord(const records::Table& table, const std::string& section,
                        records::Reader reader) {
    for (const records::Field* field : records::readOrder(table, reader)) {
        // The fallback is the reader's own default, put in the control's form; MyReadIniString
        // gives it back for an absent key, so a spin box default like ".70" arrives in the
        // locale's form.
        const std::string_view fallback =
            reader == records::Reader::Editor ? field->editorDefault : field->runDefault;
        records::show(
            *field, reader,
            MyReadIniString(section, std::string(field->key),
                            records::controlsForm(records::controlOf(*field, reader), fallback)));
    }
}

void TForm1::saveRecord(const records::Table& table, const std::string& section,
                        const std::function<bool(const records::Field&)>& which) {
    // Walks table order, not read order, so a save writes keys in the order of the table; a null
    // `which` writes every row.
    for (const records::Field& field : table) {
        if (which && !which(field)) continue;
        // Raw rows, such as "Config Title", go straight to the store; the rest go through
        // MyWriteIniString.
        if (field.raw) {
            store_.write(section, field.key, records::stored(field));
        } else {
            MyWriteIniString(section, std::string(field.key), records::stored(field));
        }
    }
}

}  // namespace morvane
