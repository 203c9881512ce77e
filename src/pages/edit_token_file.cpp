// The token file rewrite of a launch with a token configuration: the run page's token file, its
// matching lines given the stored values, made before any script is written and written to the
// stored location with the scripts; shown on a tab of its own once the launch has gone through.
#include <string>
#include <vector>

#include "app/records.h"
#include "app/unit1.h"
#include "launch/launch_files.h"
#include "launch/token_rewrite.h"

namespace morvane {

std::string TForm1::tokenSection() const {
    return recordSection(cbBitstreams->selectedText(), cbChooseTokenConfig->selectedText());
}

std::string TForm1::storedTokenLocation() {
    return MyReadIniString(tokenSection(), std::string(records::token::fileLocation.key), "");
}

launch::TokenFileText TForm1::tokenFileText(const std::string& location) {
    const std::string section = tokenSection();
    const launch::TokenFile file = launch::readTokenFile(platform_.files(), platform_.codePages(),
                                                         edTokenFileLocationRun->text());
    // The settings in table order, each its search string and its stored value.
    std::vector<launch::TokenRule> rules;
    for (const records::Field& field : records::tokenRecord()) {
        if (field.searchedBy.empty()) continue;
        rules.push_back({MyReadIniString(section, std::string(field.searchedBy),
                                         std::string(records::kSearchAbsent)),
                         MyReadIniString(section, std::string(field.key), "")});
    }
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
