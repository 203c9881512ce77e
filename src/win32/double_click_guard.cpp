/*
 * Decides for each pointer message whether it goes on. It holds back a double-click's second press
 * that follows a page switch, and the release that ends it.
 */
#include "win32/double_click_guard.h"

#include <cstdlib>

namespace morvane::win32 {

bool DoubleClickGuard::passes(const MSG& message) {
    switch (message.message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const bool secondClick =
                last_ && message.time - last_->time <= GetDoubleClickTime() &&
                std::abs(message.pt.x - last_->at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                std::abs(message.pt.y - last_->at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
            // For example, a press at switch count 2, then a switch to 3, then a close second
            // press: that press is held.
            holdingRelease_ = secondClick && last_->switches != pageSwitches_;
            last_ = Press{message.time, message.pt, pageSwitches_};
            return !holdingRelease_;
        }
        case WM_LBUTTONUP:
            if (!holdingRelease_) return true;
            holdingRelease_ = false;
            return false;
        default:
            return true;
    }
}

}  // namespace morvane::win32
