/*
 * Builds a 32-bit top-down DIB section selected into a memory DC, so whatever is drawn through
 * dc() can be read from bits(). The destructor or release() undoes the selection before the bitmap
 * is freed or handed on.
 */
#include "win32/dib_canvas.h"

namespace morvane::win32 {

DibCanvas::DibCanvas(HDC screen, int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: the first row is the top one
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    // A null previous_ tells the destructor and release that nothing was selected.
    if (dc_ && bitmap_) previous_ = SelectObject(dc_, bitmap_);
}

DibCanvas::~DibCanvas() {
    if (previous_) SelectObject(dc_, previous_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
}

std::vector<DWORD> DibCanvas::pixels() const {
    if (!ready()) return {};
    // Copies width × height values; for example, a 4 × 3 canvas gives 12, top row first.
    return std::vector<DWORD>(bits(),
                              bits() + static_cast<size_t>(width_) * static_cast<size_t>(height_));
}

HBITMAP DibCanvas::release() {
    if (previous_) SelectObject(dc_, previous_);
    previous_ = nullptr;
    HBITMAP kept = bitmap_;
    bitmap_ = nullptr;
    return kept;
}

}  // namespace morvane::win32
