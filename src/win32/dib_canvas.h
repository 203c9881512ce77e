#pragma once

#include <windows.h>

#include <vector>

namespace morvane::win32 {

// A 32-bit top-down DIB section selected into a memory DC: what GDI or a visual style draws into
// it can be read back pixel by pixel, row after row from the top, each pixel 0x00RRGGBB.
class DibCanvas {
  public:
    // A canvas of `width` x `height` compatible with `screen` (nullptr: the screen itself).
    DibCanvas(HDC screen, int width, int height);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    // Whether the DC and the bitmap were made (a huge or empty size makes neither).
    bool ready() const { return dc_ && bitmap_ && bits_; }
    HDC dc() const { return dc_; }
    // The pixels as the bitmap holds them, `width` per row; call GdiFlush() after drawing.
    DWORD* bits() { return static_cast<DWORD*>(bits_); }
    const DWORD* bits() const { return static_cast<const DWORD*>(bits_); }
    // One pixel's colour, 0xRRGGBB, without the unused top byte.
    DWORD pixel(int x, int y) const {
        return bits()[static_cast<size_t>(y) * static_cast<size_t>(width_) + x] & 0xFFFFFF;
    }
    // Every pixel as the bitmap holds it, row after row.
    std::vector<DWORD> pixels() const;
    // Hands the bitmap over, out of the DC: the canvas no longer deletes it.
    HBITMAP release();

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

}  // namespace morvane::win32
