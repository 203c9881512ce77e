/*
 * Runs an editor page's save from the page's description and holds the steps the three editor
 * pages share. saveListedRecord checks the title and then the page's own fields. It asks
 * entryForSave for the title-list number. It then writes the title entry and the record while a
 * ReplacingTitle keeps bUpdating set, so the list handlers stay idle until the list step.
 */
#include "pages/editor_steps.h"

#include "app/unit1.h"

namespace morvane::editors {

std::optional<TitleEntry> entryForSave(const SettingsStore& store, std::string_view listSection,
                                       std::string_view title, ui::Platform& platform,
                                       const std::string& question) {
    const std::vector<std::string> titles = store.titles(listSection);
    const std::optional<int> listed = findTitle(titles, title);
    if (!listed) return TitleEntry{static_cast<int>(titles.size()) + 1, false};
    // Asked only for a title already listed; No ends the save with nothing written.
    if (platform.askYesNo(question) == ui::kAnswerNo) return std::nullopt;
    return TitleEntry{*listed, true};
}

ReplacingTitle::ReplacingTitle(bool replacing) {
    if (replacing) bUpdating = true;
}

// Clears the flag whether or not this object set it.
ReplacingTitle::~ReplacingTitle() { bUpdating = false; }

size_t refillLists(ui::ComboBox& editorList, ui::ComboBox& runList, const SettingsStore& store,
                   std::string_view listSection) {
    editorList.clear();
    runList.clear();
    const std::vector<std::string> titles = store.titles(listSection);
    for (const std::string& title : titles) {
        editorList.add(title);
        runList.add(title);
    }
    // Inserted after the titles, so "Add New" is entry 0 of the editor list and is not counted in
    // the returned number.
    editorList.insert(0, std::string(kAddNew));
    return titles.size();
}

size_t titlesListed(const ui::ComboBox& list) {
    const auto& items = list.items();
    // For example "Add New", "A", "B" gives 2; an empty list gives 0.
    return items.size() - (!items.empty() && items.front() == kAddNew ? 1 : 0);
}

std::string countCaption(std::string_view prefix, size_t count) {
    return std::string(prefix) + " - " + std::to_string(count) + " configs found";
}

}  // namespace morvane::editors

namespace morvane {

void TForm1::saveListedRecord(const ListedSave& page) {
    const std::string title = page.title->text();
    if (title.empty()) {
        MyErrorMessage(1, page.noTitle);
        return;
    }
    if (title == kAddNew) {
        MyErrorMessage(1, page.invalidTitle);
        return;
    }
    if (const auto refusal = launch::titleRefusal(page.titleKind, title)) {
        MyErrorMessage(1, *refusal);
        return;
    }
    // A true result from the page's own check means it refused and reported why; a page with no
    // check skips this step.
    if (page.check && (this->*page.check)()) return;

    const auto entry =
        editors::entryForSave(store_, page.listSection, title, platform_, page.question);
    if (!entry) return;
    const editors::ReplacingTitle replacing(entry->replacing);

    store_.write(page.listSection, titleEntryKey(entry->number), title);
    saveRecord(page.record, recordSection(sCurrentConfig, title));

    if (page.reportBeforeList) MyErrorMessage(2, "Config Saved");
    // A replaced title is listed already, so only a new one is added.
    if (!bUpdating) page.list->add(title);
    bUpdating = false;
    page.caption->setCaption(
        editors::countCaption(page.captionPrefix, editors::titlesListed(*page.list)));
    if (!page.reportBeforeList) MyErrorMessage(2, "Config Saved");
    TabControl1->setTabIndex(kRunPage);
}

}  // namespace morvane
