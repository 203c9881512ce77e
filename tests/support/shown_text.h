#pragma once

#include <string>
#include <string_view>

namespace morvane::uiscript {

// A text shown in a report, as a scenario would write it: double-quoted, with the escapes the
// scenario's texts take (\" \\ \r \n \t \xHH \u{H...}) for anything unprintable. The scenario
// runner's messages and the scripted platform's dialogs quote texts this way.
std::string showText(std::string_view text);

}  // namespace morvane::uiscript
