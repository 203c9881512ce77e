// The token file rewrite of a launch with a token configuration: the run page's token file, its
// matching lines given the stored values, made before any script is written and written to the
// stored location with the scripts; shown on a tab of its own once the launch has gone through.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/records.h"
#include "app/unit1.h"
#include "launch/launch_doubts.h"
#include "launch/launch_files.h"
#include "launch/token_rewrite.h"

namespace morvane {

std::string TForm1::tokenSection() const {
    return recordSection(cbBitstreams->selectedText(), cbChooseTokenConfig->selectedText());
}

std::string TForm1::storedTokenLocation() {
    return MyReadIniString(tokenSection(),
                           std::string(records::token::row("Token File Location").key), "");
}

std::vector<launch::TokenSetting> TForm1::tokenSettings() {
    const std::string section = tokenSection();
    std::vector<launch::TokenSetting> settings;
    for (const records::Field& field : records::tokenRecord()) {
        if (field.searchedBy.empty()) continue;
        settings.push_back({std::string(field.label),
                            {MyReadIniString(section, std::string(field.searchedBy),
                                             std::string(records::kSearchAbsent)),
                             MyReadIniString(section, std::string(field.key), "")}});
    }
    return settings;
}

std::vector<std::string> TForm1::tokenDoubts() {
    const std::string path = edTokenFileLocationRun->text();
    std::optional<launch::TokenFile> file;
    try {
        file = launch::readTokenFile(platform_.files(), platform_.codePages(), path);
    } catch (const std::runtime_error&) {
        // Not read: the launch says why once it reads the file for good.
    }
    return launch::tokenDoubts(cbChooseTokenConfig->selectedText(), path, tokenSettings(),
                               file ? &file->lines : nullptr);
}

launch::TokenFileText TForm1::tokenFileText(const std::string& location) {
    const launch::TokenFile file = launch::readTokenFile(platform_.files(), platform_.codePages(),
                                                         edTokenFileLocationRun->text());
    // The settings in table order, each its search string and its stored value.
    std::vector<launch::TokenRule> rules;
    for (const launch::TokenSetting& setting : tokenSettings()) rules.push_back(setting.rule);
    launch::TokenFileText text;
    text.path = location;
    text.lines = launch::rewriteTokenLines(file.lines, rules);
    text.bytes =
        launch::tokenFileBytes(platform_.codePages(), text.path, text.lines, file.encoding);
    return text;
}

void TForm1::EditTokenFile(const launch::TokenFileText& text) {
    // The memo is named by the index of its tab.
    const int index = TabControl2->count();
    addOutputTab("Token File", "Mymemo" + std::to_string(index))->setLines(text.lines);
}

}  // namespace morvane
