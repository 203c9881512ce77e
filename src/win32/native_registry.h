#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "toolkit/control.h"
#include "win32/native_control.h"

namespace morvane::win32 {

// A view's native controls, owned here and found by their model controls.
class NativeRegistry {
  public:
    NativeRegistry() = default;
    NativeRegistry(const NativeRegistry&) = delete;
    NativeRegistry& operator=(const NativeRegistry&) = delete;

    // The native control of a model control, or nullptr.
    NativeControl* native(const ui::Control& control) const;
    // Whether `native` still stands for `model`: a handler may have removed either.
    bool holds(const ui::Control* model, const NativeControl* native) const;
    NativeControl& add(std::unique_ptr<NativeControl> native);
    // Every native control of the controls of the subtree, in the tree's order.
    void forEachIn(const ui::Control& root, const std::function<void(NativeControl&)>& visit) const;
    // Destroys the native controls of the subtree.
    void removeIn(const ui::Control& root);

  private:
    std::unordered_map<const ui::Control*, std::unique_ptr<NativeControl>> natives_;
};

}  // namespace morvane::win32
