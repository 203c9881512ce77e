// The settings store against the platform's own profile functions, on the same files.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/folder_files.h"
#include "../support/put_file.h"
#include "files/file_rewrite.h"
#include "files/text.h"
#include "store/settings_store.h"
#include "win32/wide_text.h"
#include "win32/win32_code_pages.h"

namespace morvane {
namespace {

// The process id in the name keeps concurrent test processes apart; if the folder already exists,
// CreateDirectoryW fails, that failure is ignored, and the name is returned all the same.
std::string scratchFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::string folder = narrow(temp) + "morvane-compat-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryW(widen(folder).c_str(), nullptr);
    return folder;
}

// Prefixes the little-endian byte order mark FF FE; the flag passed to utf16Bytes is false here
// and true in utf16be, matching each function's byte order mark.
std::string utf16le(std::string_view utf8) {
    return "\xFF\xFE" + text::utf16Bytes(text::utf8ToUtf16(utf8), false);
}

std::string utf16be(std::string_view utf8) {
    return "\xFE\xFF" + text::utf16Bytes(text::utf8ToUtf16(utf8), true);
}

class ProfileCompat : public ::testing::Test {
  protected:
    // Members are built in declaration order, so files and codePages exist before the store takes
    // them, and path can only be read from the store once it is built.
    ProfileCompat() : files(scratchFolder()), store(files, codePages), path(store.path()) {}
    // Only the settings file is deleted, and RemoveDirectoryW fails on a folder that is not empty,
    // so the folder is removed only when nothing else was left in it.
    ~ProfileCompat() override {
        DeleteFileW(widen(path).c_str());
        RemoveDirectoryW(widen(folderPart(path)).c_str());
    }

    // A fatal assertion in a helper returns only from the helper, so callers carry on after a
    // failed put.
    void put(std::string_view bytes) {
        ASSERT_EQ(testing::putFile(files, path, bytes), FileError::None);
    }

    std::string platformRead(const std::string& section, const std::string& key,
                             const std::string& fallback) const {
        // 200000 wide characters leave room for the 70000-character values of the long-value
        // cases; the returned length excludes the terminating null, so the resize keeps just the
        // value.
        std::wstring buffer(200000, L'\0');
        const DWORD length = GetPrivateProfileStringW(
            widen(section).c_str(), widen(key).c_str(), widen(fallback).c_str(), buffer.data(),
            static_cast<DWORD>(buffer.size()), widen(path).c_str());
        buffer.resize(length);
        return narrow(buffer);
    }

    std::vector<std::string> platformList(const std::string& section) const {
        std::wstring buffer(200000, L'\0');
        // The section comes back as null-terminated lines, with the count excluding the list's
        // final null; for "k=1\0bare\0" the length is 9 and the loop yields "k=1" and "bare",
        // stopping when start reaches 9.
        const DWORD length =
            GetPrivateProfileSectionW(widen(section).c_str(), buffer.data(),
                                      static_cast<DWORD>(buffer.size()), widen(path).c_str());
        std::vector<std::string> lines;
        for (size_t start = 0; start < length;) {
            const size_t end = buffer.find(L'\0', start);
            lines.push_back(narrow(std::wstring_view(buffer).substr(start, end - start)));
            start = end + 1;
        }
        return lines;
    }

    void platformWrite(const std::string& section, const std::string& key,
                       const std::string& value) {
        ASSERT_TRUE(WritePrivateProfileStringW(widen(section).c_str(), widen(key).c_str(),
                                               widen(value).c_str(), widen(path).c_str()));
    }

    testing::FolderFiles files;
    Win32CodePages codePages;
    SettingsStore store;
    std::string path;
};

// One lookup, made through both readers with the same fallback.
struct Query {
    std::string section;
    std::string key;
    // Where the store departs from the platform on purpose, the reason; empty: both agree.
    std::string departure = {};
};

struct ReadCase {
    const char* name;
    std::string file;
    std::vector<Query> queries;
};

// Each case replaces the whole file and then reads every query through the store and through
// GetPrivateProfileStringW; the fallback "<default>" keeps an absent key apart from an empty
// value.
TEST_F(ProfileCompat, ReadsAgreeWithTheProfileFunctions) {
    const std::string ae = "\xC3\xA4";  // ä
    const ReadCase cases[] = {
        {"blanks and quotes",
         "[S]\r\nplain=v\r\n  spaced  =  a b  \r\ndq=\"v1\"\r\nsq='v2'\r\nodd=\"v3'\r\n"
         "open=\"v4\r\npadded=  \" p \"  \r\nwrapped=/* x */\r\nempty=\r\n",
         {{"S", "plain"},
          {"S", "spaced"},
          {"S", "dq"},
          {"S", "sq"},
          {"S", "odd"},
          {"S", "open"},
          {"S", "padded"},
          {"S", "wrapped"},
          {"S", "empty"},
          {"S", "absent"},
          {"T", "plain"}}},
        {"letter case and names",
         "  [ Rig One ]  \r\nPool URL=u\r\n[" + std::string("\xC4pfel") + "]\r\nk=1\r\n",
         {{"rig one", "POOL url"},
          {" Rig One\t", " Pool URL "},
          {"\xC3\x84pfel", "k"},
          {ae + "pfel", "K", "letter case beyond ASCII is ignored by the store"}}},
        {"comments, bare lines, duplicates and equals signs",
         "; header comment\r\n[S]\r\n;c=1\r\nbare\r\nk=a=b\r\nk=second\r\n[S]\r\nlater=1\r\n"
         "[a]b]\r\nx=2\r\n[Sec] trailing\r\ny=3\r\n",
         {{"S", "k"},
          {"S", "later"},
          {"S", "bare"},
          {"a]b", "x"},
          {"Sec", "y"},
          {"S", ";c", "a comment line is no key for the store"}}},
        {"line ends",
         "[S]\nlf=1\n[T]\rcr=2\r[U]\r\ncrlf=3",
         {{"S", "lf"}, {"T", "cr"}, {"U", "crlf"}}},
        {"ANSI bytes", "[Caf\xE9]\r\nk=\x80 \xE9t\xE9\r\n", {{"Caf\xC3\xA9", "k"}}},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[S]\r\nk=\xD0\xA0\xD0\xB8\xD0\xB3\r\n", {{"S", "k"}}},
        {"UTF-16LE",
         utf16le("[S]\r\nk=\xD0\xA0\xD0\xB8\xD0\xB3\r\n[Rig]\r\nj=2\r\n"),
         {{"S", "k"}, {"rig", "j"}}},
        {"UTF-16BE", utf16be("[S]\r\nk=\xE2\x82\xAC\r\n"), {{"S", "k"}}},
        {"long value", "[S]\r\nk=" + std::string(70000, 'v') + "\r\n", {{"S", "k"}}},
    };
    for (const ReadCase& c : cases) {
        put(c.file);
        for (const Query& q : c.queries) {
            const std::string ours = store.read(q.section, q.key, "<default>");
            const std::string theirs = platformRead(q.section, q.key, "<default>");
            // A departure only requires that the two results differ; it does not fix what the
            // store's value must be.
            if (q.departure.empty()) {
                EXPECT_EQ(ours, theirs) << c.name << ": [" << q.section << "] " << q.key;
            } else {
                EXPECT_NE(ours, theirs) << c.name << ": " << q.departure;
            }
        }
    }
}

TEST_F(ProfileCompat, ListingsAgreeWithTheProfileFunctions) {
    put("[T]\r\nx=1\r\n[S]\r\nk = v \r\n; note\r\nID1=A=B\r\nID2=\r\nj=2\r\n[U]\r\ny=3\r\n");
    // Only equality is checked: whatever the platform returns for the lower-case "s", with its
    // padded entry, comment and ID lines, the store must return the same.
    EXPECT_EQ(store.list("s"), platformList("s"));
    // Lines without "=" are listed bare by the platform; the store lists entries only.
    put("[S]\r\nk=1\r\nbare\r\n");
    EXPECT_EQ(platformList("S"), (std::vector<std::string>{"k=1", "bare"}));
    EXPECT_EQ(store.list("S"), std::vector<std::string>{"k=1"});
}

TEST_F(ProfileCompat, ListingsAndNewKeysDepartAsDocumented) {
    // The platform lists the stored text, the store the values that reads give; both list an
    // entry with an empty key.
    put("[S]\r\nq=\"quoted\"\r\n=empty\r\n");
    EXPECT_EQ(platformList("S"), (std::vector<std::string>{"q=\"quoted\"", "=empty"}));
    EXPECT_EQ(store.list("S"), (std::vector<std::string>{"q=quoted", "=empty"}));
    // The entry with an empty key is read alike by both, whatever the listings show.
    EXPECT_EQ(store.read("S", "", "none"), platformRead("S", "", "none"));
    // A new key: the platform puts it after the comment lines that end its section, the store
    // after the section's last entry.
    const std::string file = "[S]\r\na=1\r\n; end of S\r\n[T]\r\nx=1\r\n";
    std::string after;
    put(file);
    // The platform writes first; the put that follows gives the store the same starting bytes, so
    // the two results differ only in where b=2 lands.
    platformWrite("S", "b", "2");
    ASSERT_EQ(files.readFile(path, after), FileSystem::ReadResult::Ok);
    EXPECT_EQ(after, "[S]\r\na=1\r\n; end of S\r\nb=2\r\n[T]\r\nx=1\r\n");
    put(file);
    store.write("S", "b", "2");
    ASSERT_EQ(files.readFile(path, after), FileSystem::ReadResult::Ok);
    EXPECT_EQ(after, "[S]\r\na=1\r\nb=2\r\n; end of S\r\n[T]\r\nx=1\r\n");
}

struct Write {
    std::string section;
    std::string key;
    std::string value;
};

struct WriteCase {
    const char* name;
    std::string file;  // empty: no file
    std::vector<Write> writes;
};

// Each case is written once by the store and once by the platform; all four readings of every
// written key (each file through each reader) must agree.
TEST_F(ProfileCompat, FilesWrittenByEitherReadTheSameThroughBoth) {
    const std::string cyrillic = "\xD0\xA0\xD0\xB8\xD0\xB3";
    const WriteCase cases[] = {
        {"new file",
         "",
         {{"Configuration Titles", "ID1", "Rig1"},
          {"Rig1", "Bitstream", "/*C:\\a b.bit*/"},
          {"Rig1", "Miner Params", "/* -i 20 */"},
          {"Rig1", "Voltage", "/*0.75*/"},
          {"Configuration Titles", "ID2", "Rig2"}}},
        {"replacing with other letter case",
         "[Rig1]\r\nPool URL=/*old*/\r\nOther=1\r\n",
         {{"RIG1", "pool url", "/*new*/"}, {"rig1", "Added", "x"}}},
        {"hand-edited file",
         "; kept\r\n\r\n[Configuration Titles]\r\nID1 = Rig1\r\nID3=Rig3\r\n\r\n[Rig1]\r\n"
         "  Miner =  /*m.exe*/  \r\n",
         {{"Configuration Titles", "ID3", "Rig2"},
          {"Rig1", "Miner", "/*n.exe*/"},
          {"Rig1", "Voltage", "/*0.80*/"},
          {"New", "k", "v"}}},
        {"quotes and blanks",
         "",
         {{"S", "q", "\"quoted\""}, {"S", "lead", "   lead"}, {"S", "w", "/*\"w\"*/"}}},
        {"UTF-16LE file", utf16le("[S]\r\nk=1\r\n"), {{"S", "k", cyrillic}, {"S", "n", "2"}}},
        {"UTF-16BE file", utf16be("[S]\r\nk=1\r\n"), {{"S", "k", "\xE2\x82\xAC"}}},
        {"UTF-8 file", "\xEF\xBB\xBF[S]\r\nk=1\r\n", {{"S", "k", "\xC3\xA9"}}},
        {"ANSI file", "[S]\r\nk=1\r\n", {{"S", "k", "caf\xC3\xA9"}}},
        {"long value", "", {{"S", "k", std::string(70000, 'v')}}},
    };
    for (const WriteCase& c : cases) {
        // An empty file stands for none: deleting it makes the first write create the file.
        if (!c.file.empty())
            put(c.file);
        else
            DeleteFileW(widen(path).c_str());
        for (const Write& w : c.writes) store.write(w.section, w.key, w.value);
        // Index 0 holds the store's readings of the store's file, index 1 the platform's readings
        // of that same file.
        std::vector<std::string> byStore[2];
        for (const Write& w : c.writes) {
            byStore[0].push_back(store.read(w.section, w.key, "<default>"));
            byStore[1].push_back(platformRead(w.section, w.key, "<default>"));
        }
        // The file is reset to the case's starting state so the platform writes on the same bytes
        // the store did.
        if (!c.file.empty())
            put(c.file);
        else
            DeleteFileW(widen(path).c_str());
        for (const Write& w : c.writes) platformWrite(w.section, w.key, w.value);
        for (size_t i = 0; i < c.writes.size(); ++i) {
            const Write& w = c.writes[i];
            const std::string where = std::string(c.name) + ": [" + w.section + "] " + w.key;
            // byStore[0] is the reference: the platform's reading of the store's file, then both
            // readers on the platform's file, must each equal it, giving four agreeing readings.
            EXPECT_EQ(byStore[0][i], byStore[1][i]) << where << " (store's file)";
            EXPECT_EQ(store.read(w.section, w.key, "<default>"), byStore[0][i]) << where;
            EXPECT_EQ(platformRead(w.section, w.key, "<default>"), byStore[0][i]) << where;
        }
    }
}

TEST_F(ProfileCompat, CharactersOutsideTheCodePageSurviveOnlyInTheStore) {
    const std::string cyrillic = "\xD0\xA0\xD0\xB8\xD0\xB3";
    put("[S]\r\nk=1\r\n");
    // The platform's write goes through the code page, so these characters come back as question
    // marks.
    platformWrite("S", "title", cyrillic);
    EXPECT_EQ(platformRead("S", "title", ""), "???");
    put("[S]\r\nk=1\r\n");
    // After the store's write the platform reads the characters intact, and the existing key k is
    // still 1.
    store.write("S", "title", cyrillic);
    EXPECT_EQ(platformRead("S", "title", ""), cyrillic);
    EXPECT_EQ(platformRead("S", "k", ""), "1");
}

TEST_F(ProfileCompat, ALineBreakInAValueIsRefusedWhereThePlatformInjects) {
    put("[S]\r\nk=1\r\n");
    // The platform writes the line breaks as they are, so the value ends one line early and a new
    // [Inj] section with evil=1 appears in the file.
    platformWrite("S", "k", "x\r\n[Inj]\r\nevil=1");
    EXPECT_EQ(platformRead("Inj", "evil", ""), "1");
    put("[S]\r\nk=1\r\n");
    // The store throws StoreError instead, and the next two checks show that the section did not
    // appear and k did not change.
    EXPECT_THROW(store.write("S", "k", "x\r\n[Inj]\r\nevil=1"), StoreError);
    EXPECT_EQ(platformRead("Inj", "evil", "none"), "none");
    EXPECT_EQ(platformRead("S", "k", ""), "1");
}

TEST_F(ProfileCompat, AFileLockedByAnotherProgramIsNeverOverwritten) {
    const std::string before = "[S]\r\nk=/*old*/\r\n";
    put(before);
    // Share mode 0 denies every other opener while the handle is open, so the store can neither
    // read nor write the file.
    HANDLE lock = CreateFileW(widen(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // An unreadable file gives the fallback, not an error.
    EXPECT_EQ(store.readWrapped("S", "k", "unreadable"), "unreadable");
    try {
        // The write must throw; reaching ADD_FAILURE means it reported success.
        store.writeWrapped("S", "k", "new");
        ADD_FAILURE() << "a write to a locked file was reported as made";
    } catch (const StoreError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
    CloseHandle(lock);
    std::string after;
    // With the lock released, the file still holds exactly its old bytes.
    ASSERT_EQ(files.readFile(path, after), FileSystem::ReadResult::Ok);
    EXPECT_EQ(after, before);
    WIN32_FIND_DATAW found;
    // Listing the folder shows the failed write left no other file behind; sorting removes any
    // dependence on the order in which FindFirstFileW returns names.
    HANDLE search = FindFirstFileW(widen(folderPart(path) + "\\*").c_str(), &found);
    std::vector<std::string> names;
    do {
        names.push_back(narrow(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "Morvane.ini"}));
}

}  // namespace
}  // namespace morvane
