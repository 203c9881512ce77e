// The token configuration page: the token configurations of the current configuration, with
// the values and search strings for the token miner's own settings file.
#include <string>

#include "app/records.h"
#include "app/unit1.h"
#include "pages/editor_steps.h"

namespace morvane {

using namespace records;
using editors::kAddNew;

namespace {

constexpr std::string_view kTokenListCaption = "Select Existing Token Config";

}  // namespace

void TForm1::AddTokenConfigs(Sender) {
    if (bUpdating) return;  // a save is replacing a record
    const size_t listed = editors::refillLists(*cbSelectTokenSave, *cbChooseTokenConfig, store_,
                                               tokenListSection(sCurrentConfig));
    Label31->setCaption(editors::countCaption(kTokenListCaption, listed));
}

void TForm1::LoadTokenForEditing(Sender) {
    const Table record = tokenRecord();
    if (cbSelectTokenSave->itemIndex() < 0) {
        // An empty text puts a spin box at its minimum; the bidding box keeps its state.
        for (const Field& field : record) empty(field, Reader::Editor, *this);
        return;
    }
    // "Add New" names no record: every field reads empty and bidding reads as on.
    loadRecord(record, recordSection(sCurrentConfig, cbSelectTokenSave->selectedText()),
               Reader::Editor);
}

void TForm1::SaveTokenData(Sender) {
    const std::string title = edTokenTitleSave->text();
    if (title.empty()) {
        MyErrorMessage(1, "Please enter a Token configuration title");
        return;
    }
    if (title == kAddNew) {
        MyErrorMessage(1, "Please enter a valid Token configuration title");
        return;
    }
    if (const auto refusal = launch::titleRefusal("token configuration title", title)) {
        MyErrorMessage(1, *refusal);
        return;
    }

    const std::string list = tokenListSection(sCurrentConfig);
    const auto entry =
        editors::giveOutEntry(store_, list, title, platform_, "Update existing Token file?");
    if (!entry) return;
    const editors::ReplacingTitle replacing(entry->replacing);

    store_.write(list, titleEntryKey(entry->number), title);
    saveRecord(tokenRecord(), recordSection(sCurrentConfig, title));

    if (!bUpdating) cbSelectTokenSave->add(title);
    bUpdating = false;
    Label31->setCaption(
        editors::countCaption(kTokenListCaption, editors::titlesListed(*cbSelectTokenSave)));
    MyErrorMessage(2, "Config Saved");
    TabControl1->setTabIndex(0);
}

}  // namespace morvane
