#pragma once

#include <string>

#include "launch/launch_scripts.h"

namespace morvane::testing {

// The scripts of a launch into `folder` of the configuration `title` without pool or token, in
// the separate-instances mode with `instances` loop files.
inline launch::LaunchScripts launchInto(const std::string& folder, const std::string& title,
                                        int instances) {
    launch::LaunchInput input;
    input.folder = folder;
    input.configuration = title;
    input.parts.windowTitle = "FPGA";
    input.parts.miner = "C:\\Mining\\miner.exe";
    input.count = instances;
    input.delay = 1;
    return launch::composeLaunch(input);
}

}  // namespace morvane::testing
