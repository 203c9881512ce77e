#pragma once

#include <string>
#include <string_view>

#include "files/file_system.h"

namespace morvane::testing {

// Puts a file in place as a test or a benchmark sets the scene, through the program's own file
// access, which has no plain write: a file of that name is removed, and the file is made anew
// with `bytes`. None, or why it could not be put.
inline FileError putFile(FileSystem& files, const std::string& path, std::string_view bytes) {
    const FileError removed = files.removeFile(path);
    if (removed != FileError::None && removed != FileError::NotFound) return removed;
    return files.createFile(path, bytes);
}

}  // namespace morvane::testing
