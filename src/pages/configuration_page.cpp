// The configuration page: a configuration created, or loaded and changed, checked and saved.
// The save makes it the current configuration and leads on to its pool or token page.
#include <string>

#include "app/records.h"
#include "app/unit1.h"
#include "pages/editor_steps.h"

namespace morvane {

using namespace records;

void TForm1::LoadStrem2Edit(Sender) {
    if (bUpdating) return;                                // a save is replacing a record
    if (cbAddConfigChoseConfig->itemIndex() < 0) return;  // nothing chosen: nothing to load
    sCurrentConfig = cbAddConfigChoseConfig->selectedText();
    const Table record = configurationRecord();

    if (sCurrentConfig == kAddNew) {
        ebConfigTitle->setText("");
        for (const Field& field : record) {
            if (field.fresh) {
                show(field, Reader::Editor, *this,
                     textForControl(field, Reader::Editor, *this, *field.fresh));
            }
        }
        return;
    }
    const std::string config = sCurrentConfig;
    ebConfigTitle->setText(config);
    loadRecord(record, config, Reader::Editor);
}

bool TForm1::CheckB4Save() {
    // Every check runs, so one click can show several messages.
    bool refused = false;
    if (ebConfigTitle->text().empty()) {
        MyErrorMessage(1, "Must have a Config Title");
        refused = true;
    }
    if (ebConfigTitle->text() == kAddNew) {
        MyErrorMessage(1, "Invalid Config Title. Chose another one.");
        refused = true;
    } else if (const auto refusal =
                   launch::titleRefusal("configuration title", ebConfigTitle->text())) {
        MyErrorMessage(1, *refusal);
        refused = true;
    }
    if (ebBitstream->text().empty()) {
        MyErrorMessage(2,
                       "Bitstream location not specified.\rYou may not need this, so you can "
                       "ignore this warning, if not needd.");
    }
    if (ebMiner->text().empty()) {
        MyErrorMessage(1, "Miner program location not specified");
        refused = true;
    }
    if (ebNextJtTag->text().empty()) MyErrorMessage(2, "NextJTag location not completed");
    return refused;
}

void TForm1::btnSaveStreamClick(Sender) {
    if (CheckB4Save()) return;

    const std::string title = ebConfigTitle->text();
    const auto entry = editors::entryForSave(store_, kConfigurationTitles, title, platform_,
                                             "Update existing Config?");
    if (!entry) return;
    const editors::ReplacingTitle replacing(entry->replacing);

    store_.write(kConfigurationTitles, titleEntryKey(entry->number), title);
    // The configuration's type is written once the configuration is listed.
    const Table record = configurationRecord();
    const auto type = [](const Field& field) { return std::holds_alternative<Pick>(field.shown); };
    saveRecord(record, title, [&](const Field& field) { return !type(field); });

    if (!bUpdating) {
        cbAddConfigChoseConfig->add(title);
        cbBitstreams->add(title);
    }
    bUpdating = false;
    sCurrentConfig = title;

    saveRecord(record, title, type);
    const bool hasPool = rbHasPool->checked();
    if (hasPool) {
        AddNewPoolTitles(this);
    } else {
        AddTokenConfigs(this);
    }
    MyErrorMessage(2, "Config Saved");
    TabControl1->setTabIndex(hasPool ? kPoolPage : kTokenPage);
}

}  // namespace morvane
