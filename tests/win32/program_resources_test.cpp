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
#include "win32/dib_canvas.h"
#include "win32/view.h"
#include "win32/wide_text.h"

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

// The sizes of every image of the icon: what Explorer picks from at each view and DPI, and the
// large and small icons of a window at 96, 120, 144 and 192 DPI.
const std::vector<int> kIconSizes{16, 20, 24, 32, 40, 48, 64, 256};

// The pixels of an icon drawn on a square of `background`, as 0xRRGGBB.
std::vector<uint32_t> drawn(HICON icon, int size, COLORREF background) {
    DibCanvas canvas(nullptr, size, size);
    RECT all{0, 0, size, size};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(canvas.dc(), &all, brush);
    DeleteObject(brush);
    DrawIconEx(canvas.dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) pixels.push_back(canvas.pixel(x, y));
    }
    return pixels;
}

SIZE sizeOf(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return {0, 0};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

// The icon's images as the system reads them from a module's first icon group, by size.
class IconGroup {
  public:
    explicit IconGroup(HMODULE module) : module_(module) {
        EnumResourceNamesW(module, RT_GROUP_ICON, first, reinterpret_cast<LONG_PTR>(&id_));
        if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id_), RT_GROUP_ICON)) {
            directory_ = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
        }
    }

    // The group's id: the icon the shell shows for the file.
    WORD id() const { return id_; }

    // Each image's width, height and bits per pixel ("16x16x32"), in the group's order.
    std::vector<std::string> images() const {
        std::vector<std::string> result;
        if (!directory_) return result;
        const WORD count = *reinterpret_cast<const WORD*>(directory_ + 4);
        for (WORD i = 0; i < count; ++i) {
            const BYTE* entry = directory_ + 6 + 14 * i;
            const int width = entry[0] ? entry[0] : 256, height = entry[1] ? entry[1] : 256;
            const WORD bits = *reinterpret_cast<const WORD*>(entry + 6);
            result.push_back(std::to_string(width) + "x" + std::to_string(height) + "x" +
                             std::to_string(bits));
        }
        return result;
    }

    // The image of `size`, as the system makes an icon of it.
    HICON icon(int size) const {
        const int id = directory_ ? LookupIconIdFromDirectoryEx(const_cast<BYTE*>(directory_), TRUE,
                                                                size, size, LR_DEFAULTCOLOR)
                                  : 0;
        HRSRC found = id ? FindResourceW(module_, MAKEINTRESOURCEW(id), RT_ICON) : nullptr;
        if (!found) return nullptr;
        auto* bytes = static_cast<BYTE*>(LockResource(LoadResource(module_, found)));
        return CreateIconFromResourceEx(bytes, SizeofResource(module_, found), TRUE, 0x00030000,
                                        size, size, LR_DEFAULTCOLOR);
    }

  private:
    static BOOL CALLBACK first(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR id) {
        if (!IS_INTRESOURCE(name)) return TRUE;
        *reinterpret_cast<WORD*>(id) = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        return FALSE;
    }

    HMODULE module_;
    WORD id_ = 0;
    const BYTE* directory_ = nullptr;
};

// Each image is there, and is the icon: drawn on white and on black, its corners show the
// background (they are transparent) and its middle is the same on both (it is opaque).
TEST(ProgramResources, TheIconHasAnImageOfEverySizeTheShellAndTheWindowUse) {
    HMODULE program = LoadLibraryExW(programPath().c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr) << narrow(programPath());
    const IconGroup group(program);
    EXPECT_EQ(group.id(), 1);
    std::vector<std::string> expected;
    for (int size : kIconSizes) {
        expected.push_back(std::to_string(size) + "x" + std::to_string(size) + "x32");
    }
    EXPECT_EQ(group.images(), expected);

    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        HICON icon = group.icon(size);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(sizeOf(icon).cx, size);
        EXPECT_EQ(sizeOf(icon).cy, size);
        const std::vector<uint32_t> onWhite = drawn(icon, size, RGB(255, 255, 255));
        const std::vector<uint32_t> onBlack = drawn(icon, size, RGB(0, 0, 0));
        const size_t middle = static_cast<size_t>(size / 2 * size + size / 2);
        EXPECT_EQ(onWhite[0], 0xFFFFFFu);
        EXPECT_EQ(onBlack[0], 0u);
        EXPECT_EQ(onWhite.back(), 0xFFFFFFu);
        EXPECT_EQ(onBlack.back(), 0u);
        EXPECT_EQ(onWhite[middle], onBlack[middle]);
        EXPECT_NE(onWhite[middle], 0xFFFFFFu);
        DestroyIcon(icon);
    }
    FreeLibrary(program);
}

// The window's large and small icons are the program's, at the sizes of icons at the window's
// DPI (32 and 16 pixels at 96 DPI, 48 and 24 at 144), and follow a change of the DPI. Run at 96
// DPI and, as program_resources_tests_144dpi, at 144.
TEST(ProgramWindowIcons, AreTheProgramsIconAtTheSizesOfTheWindowsDpi) {
    RecordingPlatform platform;
    const std::unique_ptr<TForm1> form = startForm1(platform);
    Win32View view(*form, platform);
    const int dpi = static_cast<int>(GetDpiForWindow(view.window()));
    if (const char* expected = std::getenv("MORVANE_TEST_DPI")) {
        EXPECT_EQ(dpi, std::atoi(expected));
    }
    const IconGroup group(GetModuleHandleW(nullptr));

    const auto expectIcons = [&](int atDpi) {
        SCOPED_TRACE(atDpi);
        for (const auto& [which, designed] : {std::pair{ICON_BIG, 32}, std::pair{ICON_SMALL, 16}}) {
            const auto icon =
                reinterpret_cast<HICON>(SendMessageW(view.window(), WM_GETICON, which, 0));
            const int size = MulDiv(designed, atDpi, 96);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(sizeOf(icon).cx, size);
            EXPECT_EQ(sizeOf(icon).cy, size);
            HICON image = group.icon(size);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(drawn(icon, size, RGB(0, 0, 0)), drawn(image, size, RGB(0, 0, 0)))
                << "not the program's icon at " << size << " pixels";
            DestroyIcon(image);
        }
    };
    expectIcons(dpi);

    // The window moves to a monitor of another DPI, and back.
    for (const int moved : {dpi * 2, dpi}) {
        RECT frame{};
        GetWindowRect(view.window(), &frame);
        SendMessageW(view.window(), WM_DPICHANGED, MAKEWPARAM(moved, moved),
                     reinterpret_cast<LPARAM>(&frame));
        expectIcons(moved);
    }
}

}  // namespace
}  // namespace morvane::win32
