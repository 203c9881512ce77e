/*
 * Builds a miner start line from the run page's fields by plain concatenation: minerCommand gives
 * what runs inside the window's quotes, startLine wraps it in a START command with a title, and
 * directStartLine sets the instance to %i%.
 */
#include "launch/command_line.h"

namespace morvane::launch {

std::string minerCommand(const StartLineParts& parts, std::string_view instance) {
    const std::string& params = parts.params.value;
    // With miner m.exe and params -x, after the miner gives "m.exe -x " then the pool part; at the
    // end gives "m.exe ", the pool part (possibly empty), then " -x".
    const std::string afterMiner = parts.paramsAfterMiner ? " " + params + " " : " ";
    const std::string atEnd = parts.paramsAfterMiner ? "" : " " + params;
    std::string command = parts.miner.value + afterMiner;
    if (parts.usePool) {
        command += parts.poolUrl.value + parts.poolPort.value + " " + parts.wallet.value;
        // The window title, not the format, decides whether there is a rig name.
        if (!parts.windowTitle.value.empty()) {
            command += parts.rigNameFormat.value + std::string(instance);
        }
    }
    return command + atEnd;
}

std::string startLine(const StartLineParts& parts, std::string_view instance,
                      std::string_view starter) {
    return "START \"" + parts.windowTitle.value + std::string(instance) + "\"" +
           std::string(starter) + "\"" + minerCommand(parts, instance) + "\"";
}

std::string directStartLine(const StartLineParts& parts) {
    return startLine(parts, "%i%", " CMD /C ");
}

}  // namespace morvane::launch
