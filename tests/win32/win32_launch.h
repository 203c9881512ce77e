#pragma once

#include <string>

#include "launch/launch_scripts.h"

namespace morvane::testing {

// The scripts of a launch into `folder` of the configuration `title` without pool or token, in
// the separate-instances mode with `instances` loop files whose miners' windows have the title
// `windowTitle` and the number.
inline launch::LaunchScripts launchInto(const std::string& folder, const std::string& title,
                                        int instances, const std::string& windowTitle = "FPGA") {
    launch::LaunchInput input;
    input.folder = folder;
    input.configuration = title;
    input.parts.windowTitle.value = windowTitle;
    input.parts.miner.value = "C:\\Mining\\miner.exe";
    input.count.value = instances;
    input.delay = 1;
    return launch::composeLaunch(input);
}

}  // namespace morvane::testing
