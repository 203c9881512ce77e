// The names a screen reader announces, beside the window description (form_layout.cpp).
#include "app/accessible_names.h"

namespace morvane {

namespace {

// Several fields of one page share their visible text ("Search String", and the voltage spin
// boxes, which have none): each is named by what it holds. The "..." buttons are named by what
// they choose, the memos by what they show.
constexpr AccessibleName kNames[] = {
    // Run page.
    {"Button4", "Launch Miner"},
    {"cbBitstreams", "Choose a Configuration"},
    {"edBitstreamRun", "Bitstream"},
    {"edMinerRun", "Miner"},
    {"edMinerParamsRun", "Miner Params (optional)"},
    {"rbParamsAfterMinerRun", "After Miner"},
    {"RadioButton2", "At the end"},
    {"edJTagRun", "NextJTag (optional)"},
    {"chkbxLoadBitstream", "Load Bitstream?"},
    {"chkbSetVoltageRun", "Set Voltage?"},
    {"sbSetVoltageValueRun", "Voltage"},
    {"SpinBox1", "Num FPGAs"},
    {"sbMinerLaunchDelayRun", "Loop Launch Delay"},
    {"sbLoopOffset", "Offset for Loops"},
    {"rbUseAllFpgas", "Use All FPGAs"},
    {"rbUseOneFpga", "Use 1 FPGA"},
    {"edRigNameRun", "Window Title"},
    {"chkbSeperateFilesRun", "Separate Instances (with Loop)"},
    {"Memo3", "Command Preview"},
    {"tcPoolOrToken", "Pool or Token Configuration"},
    {"cbChoosePoolConfig", "Choose a Pool Configuration (optional)"},
    {"edPoolURLRun", "Pool URL"},
    {"edPoolPortRun", "Port"},
    {"edPoolRigNameRun", "Rig Name Format (optional)"},
    {"edPoolWalletRun", "Wallet"},
    {"cbChooseTokenConfig", "Select Existing Token Config (optional)"},
    {"edTokenFileLocationRun", "Token File Location"},
    {"edTokenHostRun", "Host/Pool URL"},
    {"edTokenRPCPortRun", "RPCPort"},
    {"edTokenContractRun", "Token Contract ID"},
    {"edTokenWalletRun", "Wallet Address"},
    {"edTokenSosKeyRun", "Solo Private Key"},
    {"sbTokenGasPriceRun", "Gas Price"},
    {"sbTokenMaxGasPriceRun", "Max Gas Price"},
    {"cbTokenGasBiddingRun", "Gas Price Bidding"},
    {"sbTokenBidTopRun", "Bid Top"},
    {"edChallengeFolderRun", "Challenge Folder"},

    // Configuration page.
    {"Button8", "Save & Next"},
    {"cbAddConfigChoseConfig", "Edit Existing Configuration"},
    {"ebConfigTitle", "Configuration Title"},
    {"ebBitstream", "Bitstream Location"},
    {"Button1", "Browse for Bitstream Location"},
    {"ebMiner", "Miner Location"},
    {"Button2", "Browse for Miner Location"},
    {"ebNextJtTag", "NextJTag Location"},
    {"Button3", "Browse for NextJTag Location"},
    {"chkbSetVoltageSave", "Set Voltage?"},
    {"sbSetVoltageValueSave", "Voltage"},
    {"ebMinerParams", "Miner Params"},
    {"sbNoFpgas", "No. FPGAs"},
    {"rbConfSaveAfterMiner", "After Miner"},
    {"rbConfSaveAtTheEnd", "At the end"},
    {"sbMinerDelaySave", "Miner Launch Delay"},
    {"rbHasPool", "Has Pool Config"},
    {"rbHasToken", "Has Token Config"},
    {"ebFpgaNames", "Window Title"},
    {"sbLoopOffsetSave", "Offset for Loops"},

    // Pool configuration page.
    {"btnSavePoolData", "Save Data"},
    {"cbAddPoolChosePool", "Select Existing Pool Config"},
    {"ebPoolTitleSave", "Pool Config Title"},
    {"ebPoolURLSave", "Pool URL"},
    {"ebPoolPortSave", "Port"},
    {"ebPoolWalletSave", "Wallet"},
    {"ebPoolRignameSave", "Rig Name Format"},

    // Token configuration page.
    {"Button7", "Save Data"},
    {"cbSelectTokenSave", "Select Existing Token Config"},
    {"edTokenTitleSave", "Token Config Title"},
    {"edTokenFileLocationSave", "Token File Location"},
    {"btnFindTokenFile", "Browse for Token File Location"},
    {"edTokenHostSave", "Host/Pool URL"},
    {"edTokenHostSearchSave", "Search String for Host/Pool URL"},
    {"edTokenRPCPortSave", "RPCPort"},
    {"edTokenPortSearchSave", "Search String for RPCPort"},
    {"edTokenWalletSave", "Wallet Address"},
    {"edTokenMinerSearchSave", "Search String for Wallet Address"},
    {"edTokenContractSave", "Token Contract ID"},
    {"edTokenContractSearchSave", "Search String for Token Contract ID"},
    {"edTokenSoloKeySave", "Solo Private Key"},
    {"edTokenSoloKeySearchSave", "Search String for Solo Private Key"},
    {"sbTokenGasPriceSave", "Gas Price"},
    {"edTokenGasPriceSearchSave", "Search String for Gas Price"},
    {"CheckBox1", "Gas Price Bidding"},
    {"edTokenGasPriceBiddingSearchSave", "Search String for Gas Price Bidding"},
    {"sbTokenMaxGasPriceSave", "Max Gas Price"},
    {"edTokenMaxGasPriceSearchSave", "Search String for Max Gas Price"},
    {"sbTokenGasPriceBidTopSave", "Bid Top"},
    {"edTokenGasPriceBidTopSearchSave", "Search String for Bid Top"},
    {"edTokenChallengeFolderSave", "Challenge Folder Location"},
    {"Button6", "Browse for Challenge Folder Location"},
    {"edTokenChallengeFolderSearchSave", "Search String for Challenge Folder Location"},

    // Output page: the memos of the run-time tabs are named by their tab (accessibleName).
    {"Button5", "Launch Master File"},
    {"TabControl2", "Generated Scripts"},
    {"Memo1", "Master File"},

    // About page.
    {"Memo2", "About Morvane"},
};

}  // namespace

// Returns a view over the static name table, so the span stays valid for the whole run and no copy
// is made. Rows come in page order: Run, Configuration, Pool, Token, Output, then About.
std::span<const AccessibleName> accessibleNames() { return kNames; }

// Names controls by looking each table row up in `window` by its control name. A row whose control
// the window does not hold is skipped without any report, so a control renamed in the window
// description quietly keeps whatever name it had before.
void nameControls(ui::Control& window) {
    // Rows are applied in table order. If two rows named the same control, the later row's name
    // would be the one left on it.
    for (const AccessibleName& row : kNames) {
        // `find` yields null for a name the window lacks, and the `if` keeps that null from being
        // used. For example, if no "Memo3" is found, the "Command Preview" row has no effect and
        // the loop moves on.
        if (ui::Control* control = window.find(row.control)) control->setAccessibleName(row.name);
    }
}

}  // namespace morvane
