// What Explorer, the taskbar and the file's Details read from morvane.exe, read with the
// system's own functions under Wine, and the window the program shows with them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "recording_platform.h"
#include "win32/view.h"
#include "win32/win32_files.h"

namespace morvane::win32 {
namespace {

using testing::RecordingPlatform;

// morvane.exe as built, named by the test's environment.
std::wstring programPath() {
    const char* path = std::getenv("MORVANE_EXE");
    return path ? widen(path) : std::wstring();
}

class VersionBlock {
  public:
    explicit VersionBlock(const std::wstring& file) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
        if (size == 0) return;
        data_.resize(size);
        if (!GetFileVersionInfoW(file.c_str(), 0, size, data_.data())) data_.clear();
    }
    bool empty() const { return data_.empty(); }

    template <typename T>
    const T* value(const std::wstring& path) const {
        void* found = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), path.c_str(), &found, &length) || length < sizeof(T)) {
            return nullptr;
        }
        return static_cast<const T*>(found);
    }

    std::string text(const std::wstring& name) const {
        const auto* found = value<wchar_t>(L"\\StringFileInfo\\040904B0\\" + name);
        return found ? narrow(found) : "(none)";
    }

  private:
    std::vector<BYTE> data_;
};

TEST(ProgramResources, TheVersionBlockNamesTheProgramAndTheVersionItsCaptionShows) {
    ASSERT_FALSE(programPath().empty()) << "MORVANE_EXE names no program";
    const VersionBlock block(programPath());
    ASSERT_FALSE(block.empty()) << "no version block in " << narrow(programPath());

    const auto* fixed = block.value<VS_FIXEDFILEINFO>(L"\\");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(3, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(3, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // The language and code page the strings are under: US English, Unicode.
    const auto* translation = block.value<WORD[2]>(L"\\VarFileInfo\\Translation");
    ASSERT_NE(translation, nullptr);
    EXPECT_EQ((*translation)[0], 0x409);
    EXPECT_EQ((*translation)[1], 1200);

    const struct {
        const wchar_t* name;
        const char* value;
    } strings[] = {
        {L"ProductName", "Morvane"},
        {L"ProductVersion", "1.3"},
        {L"FileVersion", "1.3"},
        {L"FileDescription", "Morvane/Launcher"},
        {L"OriginalFilename", "morvane.exe"},
        {L"InternalName", "morvane"},
        {L"CompanyName", "The Morvane developers"},
        {L"LegalCopyright", "Copyright (C) The Morvane developers"},
    };
    for (const auto& string : strings) {
        EXPECT_EQ(block.text(string.name), string.value) << narrow(string.name);
    }

    // The manifest names the same version.
    HMODULE program = LoadLibraryExW(programPath().c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    HRSRC manifest = FindResourceW(program, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(manifest, nullptr);
    const std::string text(static_cast<const char*>(LockResource(LoadResource(program, manifest))),
                           SizeofResource(program, manifest));
    EXPECT_NE(text.find("name=\"Morvane.Launcher\" version=\"1.3.0.0\""), std::string::npos)
        << text;
    FreeLibrary(program);

    // The window's caption, as it always was, shows that version.
    RecordingPlatform platform;
    const std::unique_ptr<TForm1> form = startForm1(platform);
    Win32View view(*form, platform);
    wchar_t caption[64] = {};
    GetWindowTextW(view.window(), caption, 64);
    EXPECT_EQ(narrow(caption), "Morvane/Launcher - v1.3");
    EXPECT_EQ(narrow(caption), "Morvane/Launcher - v" + block.text(L"ProductVersion"));
}

}  // namespace
}  // namespace morvane::win32
