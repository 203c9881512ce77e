// The run page: choosing a configuration fills the page from its record and lists its pool and
// token configurations; choosing one of those fills its tab.
#include <string>

#include "app/records.h"
#include "app/unit1.h"
#include "pages/editor_steps.h"

namespace morvane {

using namespace records;

namespace {

// Empties the run page's text fields of a record, in the order the page reads them.
void clearRunFields(Table table, TForm1& form) {
    for (const Field* field : readOrder(table, Reader::Run))
        clearControl(*field, Reader::Run, form);
}

}  // namespace

void TForm1::LoadConfig(Sender) {
    if (bUpdating) return;  // a save is replacing a record and refills the lists itself
    if (cbBitstreams->itemIndex() < 0) return;  // no record to load
    loadRecord(configurationRecord(), cbBitstreams->selectedText(), Reader::Run);
    LoadPoolConfigDropDown();
    ShowScript(this);
}

void TForm1::LoadPoolConfigDropDown() {
    // A list that had a selection runs its change handler once more, emptying its tab's fields.
    cbChoosePoolConfig->clear();
    cbChooseTokenConfig->clear();
    const std::string config = cbBitstreams->selectedText();

    const std::vector<std::string> pools = store_.titles(poolListSection(config));
    for (const std::string& title : pools) cbChoosePoolConfig->add(title);
    Label21->setCaption(
        editors::countCaption("Choose a Pool Configuration (optional)", pools.size()));

    const std::vector<std::string> tokens = store_.titles(tokenListSection(config));
    for (const std::string& title : tokens) cbChooseTokenConfig->add(title);
    Label45->setCaption(
        editors::countCaption("Select Existing Token Config (optional)", tokens.size()));
}

void TForm1::cbChoosePoolConfigChange(Sender) {
    if (cbChoosePoolConfig->itemIndex() < 0) {
        // The rig name and wallet fields refresh the preview themselves if they change.
        clearRunFields(poolRecord(), *this);
        return;
    }
    // Without a configuration there is no section to read (an editor's save can fill this
    // list while nothing is chosen here): the fields keep what they show.
    if (cbBitstreams->itemIndex() < 0) return;
    loadRecord(poolRecord(),
               recordSection(cbBitstreams->selectedText(), cbChoosePoolConfig->selectedText()),
               Reader::Run);
    ShowScript(this);
}

void TForm1::LoadTokenForRun(Sender) {
    if (cbChooseTokenConfig->itemIndex() < 0) {
        // The spin boxes thereby show their minimum; the bidding box keeps its state.
        clearRunFields(tokenRecord(), *this);
        return;
    }
    if (cbBitstreams->itemIndex() < 0) return;  // as for a pool configuration
    loadRecord(tokenRecord(),
               recordSection(cbBitstreams->selectedText(), cbChooseTokenConfig->selectedText()),
               Reader::Run);
}

}  // namespace morvane
