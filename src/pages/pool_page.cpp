// The pool configuration page: the pool configurations of the current configuration, listed,
// loaded for editing, checked and saved.
#include <string>

#include "app/records.h"
#include "app/unit1.h"
#include "pages/editor_steps.h"

namespace morvane {

using namespace records;

namespace {

// Shared by the refill and the save, so both give the same caption form.
constexpr std::string_view kPoolListCaption = "Select Existing Pool Config";

}  // namespace

// Skipped during a replacing save, whose own list step leaves the list as it is.
void TForm1::AddNewPoolTitles(Sender) {
    if (bUpdating) return;  // a save is replacing a record
    // The title list read is the one of the current configuration.
    const size_t listed = editors::refillLists(*cbAddPoolChosePool, *cbChoosePoolConfig, store_,
                                               poolListSection(sCurrentConfig));
    lbPoolConfTitle->setCaption(editors::countCaption(kPoolListCaption, listed));
}

void TForm1::LoadPoolForEditing(Sender) {
    const Table record = poolRecord();
    // With no chosen entry, every pool field of the editor page is emptied, in the editor's read
    // order.
    if (cbAddPoolChosePool->itemIndex() < 0) {
        for (const Field* field : readOrder(record, Reader::Editor)) {
            clearControl(*field, Reader::Editor, *this);
        }
        return;
    }
    // "Add New" names no record, so it empties the fields as well.
    loadRecord(record, recordSection(sCurrentConfig, cbAddPoolChosePool->selectedText()),
               Reader::Editor);
}

// Tests all three values and reports each one that is missing, not just the first; a true result
// refuses the save.
bool TForm1::CheckB4SavePool() {
    bool refused = false;
    if (ebPoolURLSave->text().empty()) {
        MyErrorMessage(1, "Pool not specified");
        refused = true;
    }
    if (ebPoolPortSave->text().empty()) {
        MyErrorMessage(1, "Pool Port not specified");
        refused = true;
    }
    if (ebPoolWalletSave->text().empty()) {
        MyErrorMessage(1, "Wallet not specified");
        refused = true;
    }
    return refused;
}

void TForm1::btnSavePoolDataClick(Sender) {
    // The pool page reports "Config Saved" before the list gains the title; its check runs after
    // the title checks and before the replace question.
    saveListedRecord({.title = ebPoolTitleSave,
                      .noTitle = "Please enter a pool configuration title",
                      .invalidTitle = "Please enter a valid pool configuration title",
                      .titleKind = "pool configuration title",
                      .check = &TForm1::CheckB4SavePool,
                      .listSection = poolListSection(sCurrentConfig),
                      .record = poolRecord(),
                      .question = "Update existing Pool config?",
                      .list = cbAddPoolChosePool,
                      .caption = lbPoolConfTitle,
                      .captionPrefix = kPoolListCaption,
                      .reportBeforeList = true});
}

}  // namespace morvane
