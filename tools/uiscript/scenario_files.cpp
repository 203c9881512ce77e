/*
 * Maps the Windows paths that the program under test uses onto host paths for the headless
 * backend. hostPathText removes any device prefix and turns slashes into backslashes. It then
 * picks a base: the scenario folder when the path lies inside the program's folder, or a per-drive
 * folder under the drives root when the path has a drive letter. Every other path stays under the
 * scenario folder. The remaining elements are then resolved one at a time against existing
 * entries, ignoring case. put writes a scenario's own file through the same mapping, creating the
 * parent folders first.
 */
#include "tools/uiscript/scenario_files.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "files/file_rewrite.h"
#include "files/text.h"

namespace morvane::uiscript {

namespace fs = std::filesystem;

namespace {

// Splits on either slash kind, drops empty and "." elements, and lets ".." remove the previous one
// without climbing above the start. For example, "a\.\b\..\c" gives {"a", "c"} and "..\x" gives
// {"x"}. The loop runs one step past the end so that the last element is flushed.
std::vector<std::string> elements(std::string_view path) {
    std::vector<std::string> result;
    std::string element;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '\\' && path[i] != '/') {
            element += path[i];
            continue;
        }
        if (element == "..") {
            if (!result.empty()) result.pop_back();
        } else if (!element.empty() && element != ".") {
            result.push_back(element);
        }
        element.clear();
    }
    return result;
}

// The existing entry of `folder` that Windows would take for `name`, or `name` itself.
fs::path entryNamed(const fs::path& folder, const std::string& name) {
    std::error_code error;
    // An exact hit is taken first. A folder that cannot be listed yields no case-insensitive
    // match, and the name is then used as given.
    if (fs::exists(folder / name, error)) return folder / name;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        if (text::equalsNoCase(item.path().filename().string(), name)) return item.path();
    }
    return folder / name;
}

}  // namespace

ScenarioFiles::ScenarioFiles(std::string folder, fs::path folderHost, fs::path drives)
    : SandboxFiles(drives, folder + "\\morvane.exe"),
      folder_(std::move(folder)),
      folderHost_(std::move(folderHost)),
      drives_(std::move(drives)) {}

std::string ScenarioFiles::hostPathText(const std::string& windowsPath) const {
    std::string path = withoutDevicePrefix(windowsPath);
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    std::string_view rest = path;
    fs::path host = folderHost_;
    // The folder must match case-insensitively and end at an element boundary. With folder
    // "C:\Morvane", "c:\morvane\data" maps into the scenario folder, but "C:\MorvaneX" does not.
    const bool inFolder = text::equalsNoCase(rest.substr(0, folder_.size()), folder_) &&
                          (rest.size() == folder_.size() || rest[folder_.size()] == '\\');
    if (inFolder) {
        rest.remove_prefix(folder_.size());
    } else if (rest.size() >= 2 && rest[1] == ':') {
        char drive = rest[0];
        // The drive letter is upper-cased, so "d:\x" and "D:\x" share <drives>/D.
        if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 'a' + 'A');
        host = drives_ / std::string(1, drive);
        std::error_code error;
        fs::create_directories(host, error);  // every drive has its root
        rest.remove_prefix(2);
    }
    // Each step continues from the entry actually found, so later lookups use the folder's real
    // spelling.
    for (const std::string& element : elements(rest)) host = entryNamed(host, element);
    return host.string();
}

bool ScenarioFiles::put(const std::string& windowsPath, std::string_view bytes) {
    const fs::path host = hostPath(windowsPath);
    std::error_code error;
    fs::create_directories(host.parent_path(), error);
    // Fails when the parent folders cannot be made or when the target is itself a folder.
    if (error || fs::is_directory(host, error)) return false;
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace morvane::uiscript
