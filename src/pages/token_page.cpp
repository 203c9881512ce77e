// The token configuration page: the token configurations of the current configuration, with
// the values and search strings for the token miner's own settings file.
#include <string>

#include "app/records.h"
#include "app/unit1.h"
#include "pages/editor_steps.h"

namespace morvane {

using namespace records;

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
        for (const Field& field : record) clearControl(field, Reader::Editor, *this);
        return;
    }
    // "Add New" names no record: every field reads empty and bidding reads as on.
    loadRecord(record, recordSection(sCurrentConfig, cbSelectTokenSave->selectedText()),
               Reader::Editor);
}

void TForm1::SaveTokenData(Sender) {
    saveListedRecord({.title = edTokenTitleSave,
                      .noTitle = "Please enter a Token configuration title",
                      .invalidTitle = "Please enter a valid Token configuration title",
                      .titleKind = "token configuration title",
                      .check = nullptr,
                      .listSection = tokenListSection(sCurrentConfig),
                      .record = tokenRecord(),
                      .question = "Update existing Token file?",
                      .list = cbSelectTokenSave,
                      .caption = Label31,
                      .captionPrefix = kTokenListCaption,
                      .reportBeforeList = false});
}

}  // namespace morvane
