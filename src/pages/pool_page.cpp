// The pool configuration page: the pool configurations of the current configuration, listed,
// loaded for editing, checked and saved.
#include <string>

#include "app/records.h"
#include "app/unit1.h"
#include "pages/editor_steps.h"

namespace morvane {

using namespace records;
using editors::kAddNew;

namespace {

constexpr std::string_view kPoolListCaption = "Select Existing Pool Config";

}  // namespace

void TForm1::AddNewPoolTitles(Sender) {
    if (bUpdating) return;  // a save is replacing a record
    const size_t listed = editors::refillLists(*cbAddPoolChosePool, *cbChoosePoolConfig, store_,
                                               poolListSection(sCurrentConfig));
    lbPoolConfTitle->setCaption(editors::countCaption(kPoolListCaption, listed));
}

void TForm1::LoadPoolForEditing(Sender) {
    const Table record = poolRecord();
    if (cbAddPoolChosePool->itemIndex() < 0) {
        for (const Field* field : readOrder(record, Reader::Editor)) {
            empty(*field, Reader::Editor, *this);
        }
        return;
    }
    // "Add New" names no record, so it empties the fields as well.
    loadRecord(record, recordSection(sCurrentConfig, cbAddPoolChosePool->selectedText()),
               Reader::Editor);
}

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
    const std::string title = ebPoolTitleSave->text();
    if (title.empty()) {
        MyErrorMessage(1, "Please enter a pool configuration title");
        return;
    }
    if (title == kAddNew) {
        MyErrorMessage(1, "Please enter a valid pool configuration title");
        return;
    }
    if (const auto refusal = launch::titleRefusal("pool configuration title", title)) {
        MyErrorMessage(1, *refusal);
        return;
    }
    if (CheckB4SavePool()) return;

    const std::string list = poolListSection(sCurrentConfig);
    const auto entry =
        editors::giveOutEntry(store_, list, title, platform_, "Update existing Pool config?");
    if (!entry) return;
    const editors::ReplacingTitle replacing(entry->replacing);

    store_.write(list, titleEntryKey(entry->number), title);
    saveRecord(poolRecord(), recordSection(sCurrentConfig, title));

    MyErrorMessage(2, "Config Saved");
    if (!bUpdating) cbAddPoolChosePool->add(title);
    bUpdating = false;
    lbPoolConfTitle->setCaption(
        editors::countCaption(kPoolListCaption, editors::titlesListed(*cbAddPoolChosePool)));
    TabControl1->setTabIndex(0);
}

}  // namespace morvane
