/*
 * Sets up the main window and handles its simpler events. startForm1 resets the program-wide
 * globals, copies the platform's number separators into the toolkit locale, builds the window,
 * publishes it through Form1 and then runs FormCreate, which fills the configuration lists from
 * the settings store. bindHandlers connects each control's click or change event to a TForm1
 * method, passing that control as the sender. The menu handlers only switch pages of TabControl1.
 * The picker handlers copy a chosen path into a field, and the ini helpers forward to the settings
 * store's wrapped values.
 */
#include "app/unit1.h"

#include "toolkit/spin_box.h"

namespace morvane {

TForm1* Form1 = nullptr;
bool bUpdating = false;
std::string sCurrentConfig;
std::string sLaunchFileName;

std::unique_ptr<TForm1> startForm1(ui::Platform& platform) {
    // Each start clears these, so a second startForm1 in the same process begins from the same
    // state as the first.
    bUpdating = false;
    sCurrentConfig.clear();
    sLaunchFileName.clear();
    ui::locale() = {platform.decimalSeparator(), platform.thousandsSeparator()};
    auto form = std::make_unique<TForm1>(platform);
    // Form1 is set before FormCreate runs, so any code FormCreate reaches through the global
    // already sees this window.
    Form1 = form.get();
    form->FormCreate(form.get());
    return form;
}

void TForm1::bindHandlers() {
    muLoadBitsream->onClick = [this] { muLoadBitsreamClick(muLoadBitsream); };
    muAddBitstream->onClick = [this] { muAddBitstreamClick(muAddBitstream); };
    muAddPool->onClick = [this] { muAddPoolClick(muAddPool); };
    MenuItem1->onClick = [this] { MenuItem1Click(MenuItem1); };
    Button1->onClick = [this] { LoadBitstream(Button1); };
    Button2->onClick = [this] { LoadMiner(Button2); };
    Button3->onClick = [this] { LoadNextJTage(Button3); };
    btnFindTokenFile->onClick = [this] { btnFindTokenFileClick(btnFindTokenFile); };
    Button6->onClick = [this] { Button6Click(Button6); };
    cbBitstreams->onChange = [this] { LoadConfig(cbBitstreams); };
    cbChoosePoolConfig->onChange = [this] { cbChoosePoolConfigChange(cbChoosePoolConfig); };
    cbChooseTokenConfig->onChange = [this] { LoadTokenForRun(cbChooseTokenConfig); };
    // ShowScript runs on every change to any of these five fields, so the command preview keeps up
    // with each edit.
    edBitstreamRun->onChange = [this] { ShowScript(edBitstreamRun); };
    edMinerRun->onChange = [this] { ShowScript(edMinerRun); };
    edJTagRun->onChange = [this] { ShowScript(edJTagRun); };
    edPoolRigNameRun->onChange = [this] { ShowScript(edPoolRigNameRun); };
    edPoolWalletRun->onChange = [this] { ShowScript(edPoolWalletRun); };
    cbAddConfigChoseConfig->onChange = [this] { LoadStrem2Edit(cbAddConfigChoseConfig); };
    Button8->onClick = [this] { btnSaveStreamClick(Button8); };
    cbAddPoolChosePool->onChange = [this] { LoadPoolForEditing(cbAddPoolChosePool); };
    btnSavePoolData->onClick = [this] { btnSavePoolDataClick(btnSavePoolData); };
    cbSelectTokenSave->onChange = [this] { LoadTokenForEditing(cbSelectTokenSave); };
    Button7->onClick = [this] { SaveTokenData(Button7); };
    Button4->onClick = [this] { RunCmd(Button4); };
    Button5->onClick = [this] { Button5Click(Button5); };
}

void TForm1::FormCreate(Sender) {
    LoadMasterConfigDropDown();
    TabItem1->setEnabled(true);
    TabItem5->setEnabled(true);
    TabControl1->setEnabled(true);
    // The loop offset starts at 0 on every start, whatever its design value.
    sbLoopOffset->setValue(0);
}

void TForm1::LoadMasterConfigDropDown() {
    cbBitstreams->clear();
    cbAddConfigChoseConfig->clear();
    // Titles go to both lists in the store's order, each line reduced to its title by
    // titleOfListing.
    for (const std::string& line : store_.list(kConfigurationTitles)) {
        const std::string title = titleOfListing(line);
        cbBitstreams->add(title);
        cbAddConfigChoseConfig->add(title);
    }
    // Only the editor's list gets the new-record entry, placed at index 0 after the titles.
    // Clearing both lists first keeps repeated calls from duplicating entries.
    cbAddConfigChoseConfig->insert(0, std::string(kAddNew));
}

void TForm1::muLoadBitsreamClick(Sender) { TabControl1->setTabIndex(kRunPage); }
void TForm1::muAddBitstreamClick(Sender) { TabControl1->setTabIndex(kConfigurationPage); }
void TForm1::muAddPoolClick(Sender) { TabControl1->setTabIndex(kPoolPage); }
void TForm1::MenuItem1Click(Sender) { TabControl1->setTabIndex(kAboutPage); }

// Types 2, 3 and 4 give information, warning and confirmation; 1 and any other number, such as 0
// or 7, show an error. The method returns true for every kind.
bool TForm1::MyErrorMessage(int iMsgType, const std::string& sMessage) {
    ui::MessageKind kind = ui::MessageKind::Error;
    if (iMsgType == 2) kind = ui::MessageKind::Information;
    if (iMsgType == 3) kind = ui::MessageKind::Warning;
    if (iMsgType == 4) kind = ui::MessageKind::Confirmation;
    platform_.showMessage(kind, sMessage);
    return true;
}

namespace {

// When the picker returns nothing, the field keeps its current text.
void pickInto(ui::Platform& platform, const std::string& title, ui::Edit* field) {
    if (const auto path = platform.pickFile(title)) field->setText(*path);
}

}  // namespace

void TForm1::LoadBitstream(Sender) { pickInto(platform_, "Locate Bitstream", ebBitstream); }
void TForm1::LoadMiner(Sender) { pickInto(platform_, "Locate Mining software", ebMiner); }
void TForm1::LoadNextJTage(Sender) { pickInto(platform_, "Locate NextJTag", ebNextJtTag); }
void TForm1::btnFindTokenFileClick(Sender) {
    pickInto(platform_, "Locate Token File", edTokenFileLocationSave);
}

void TForm1::Button6Click(Sender) {
    if (const auto folder = platform_.pickFolder("Select a directory", "C:\\")) {
        edTokenChallengeFolderSave->setText(*folder);
    }
}

// The method returns true whatever the store does, so callers cannot detect a failed write from
// it.
bool TForm1::MyWriteIniString(const std::string& sSection, const std::string& sIdent,
                              const std::string& sValue) {
    store_.writeWrapped(sSection, sIdent, sValue);
    return true;
}

std::string TForm1::MyReadIniString(const std::string& sSection, const std::string& sIdent,
                                    const std::string& sValue) {
    return store_.readWrapped(sSection, sIdent, sValue);
}

}  // namespace morvane
