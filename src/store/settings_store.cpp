#include "store/settings_store.h"

#include "files/file_rewrite.h"
#include "files/text.h"
#include "store/profile_text.h"

namespace morvane {

namespace {

// The text as a user can read it in a message, line breaks and NULs made visible.
std::string visible(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    return out;
}

void requireStorable(std::string_view text) {
    // The view is given a length of 3 because a view of the literal alone would end at its NUL,
    // and only CR and LF would be checked.
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        throw StoreError("The text \"" + visible(text) +
                         "\" cannot be saved: the settings file cannot hold line breaks or NUL "
                         "characters.");
    }
}

// A key that would not read back as itself: "=" ends a key, ";" starts a comment line and "["
// a section header.
void requireStorableKey(std::string_view key) {
    requireStorable(key);
    if (!isStorableKey(key)) {
        throw StoreError("The key \"" + std::string(key) +
                         "\" cannot be saved: a key in the settings file cannot hold \"=\" or "
                         "begin with \";\" or \"[\".");
    }
}

}  // namespace

bool isStorableKey(std::string_view key) {
    // The "=" test uses the untrimmed key, and only the first-character test uses the trimmed
    // name. "  ;x" gives false; an empty or all-blank key gives true.
    const std::string_view name = text::trimBlanks(key);
    return key.find('=') == std::string_view::npos &&
           (name.empty() || (name.front() != ';' && name.front() != '['));
}

std::string wrapValue(std::string_view value) { return "/*" + std::string(value) + "*/"; }

std::string unwrapValue(std::string_view stored) {
    std::string text(stored);
    if (const size_t open = text.find("/*"); open != std::string::npos) text.erase(open, 2);
    if (const size_t close = text.find("*/"); close != std::string::npos) text.erase(close, 2);
    return text;
}

std::string poolListSection(std::string_view configuration) {
    return std::string(configuration) + " Pools";
}

std::string tokenListSection(std::string_view configuration) {
    return std::string(configuration) + " Tokens";
}

std::string recordSection(std::string_view configuration, std::string_view title) {
    return std::string(configuration) + std::string(title);
}

std::string titleOfListing(std::string_view line) {
    const size_t equals = line.find('=');
    // A line without "=" is returned whole as its own title.
    return std::string(equals == std::string_view::npos ? line : line.substr(equals + 1));
}

std::string titleEntryKey(int number) { return "ID" + std::to_string(number); }

std::optional<int> findTitle(const std::vector<std::string>& titles, std::string_view title) {
    for (size_t i = 0; i < titles.size(); ++i) {
        // The position counts from 1, so titles {"A","B"} and "B" give 2.
        if (titles[i] == title) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

std::string SettingsStore::path() const {
    return folderPart(files_.executablePath()) + "\\Morvane.ini";
}

std::string SettingsStore::read(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    std::string bytes;
    // Absent, unreadable and busy all give the fallback. A key that is present with an empty value
    // gives "", not the fallback.
    if (files_.readFile(path(), bytes) != FileSystem::ReadResult::Ok) {
        return std::string(fallback);
    }
    const auto value = ProfileText(bytes, codePages_).read(section, key);
    return value ? *value : std::string(fallback);
}

std::vector<std::string> SettingsStore::list(std::string_view section) const {
    std::string bytes;
    if (files_.readFile(path(), bytes) != FileSystem::ReadResult::Ok) return {};
    return ProfileText(bytes, codePages_).list(section);
}

std::vector<std::string> SettingsStore::titles(std::string_view section) const {
    std::vector<std::string> result;
    for (const std::string& line : list(section)) result.push_back(titleOfListing(line));
    return result;
}

void SettingsStore::write(std::string_view section, std::string_view key, std::string_view value) {
    // Every check runs before the lock is taken, so rejected text never reaches the file.
    requireStorable(section);
    requireStorableKey(key);
    requireStorable(value);
    const std::string file = path();
    // Built once, so every failure below gives the same message.
    const StoreError refused("Unable to write to " + file);

    // Another window of the program writing the same file waits for this write, and so reads
    // what this one wrote.
    auto rewrite = FileRewrite::begin(files_, file, lockWait_);
    if (!rewrite) throw refused;
    std::string bytes;
    const auto result = rewrite->read(bytes);
    // A file that exists but cannot be read is never replaced on the belief that it is empty.
    if (result == FileSystem::ReadResult::Unreadable || result == FileSystem::ReadResult::Busy) {
        throw refused;
    }
    // Clears whatever the failed read may have left, so a missing file is parsed as empty and the
    // section is added to a new document.
    if (result == FileSystem::ReadResult::Absent) bytes.clear();

    // ProfileText may use `bytes` in place, so `bytes` must stay alive until document.bytes() has
    // been taken.
    ProfileText document(bytes, codePages_);
    document.write(section, key, value);
    if (!rewrite->replace(document.bytes())) throw refused;
}

std::string SettingsStore::readWrapped(std::string_view section, std::string_view key,
                                       std::string_view fallback) const {
    return unwrapValue(read(section, key, fallback));
}

void SettingsStore::writeWrapped(std::string_view section, std::string_view key,
                                 std::string_view value) {
    write(section, key, wrapValue(value));
}

}  // namespace morvane
