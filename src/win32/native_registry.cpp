/*
 * Owns native controls, each keyed by the address of its model control. forEachIn and removeIn
 * recurse over the model subtree, parent before children, and skip controls that have no native.
 */
#include "win32/native_registry.h"

namespace morvane::win32 {

NativeControl* NativeRegistry::native(const ui::Control& control) const {
    const auto found = natives_.find(&control);
    return found == natives_.end() ? nullptr : found->second.get();
}

bool NativeRegistry::holds(const ui::Control* model, const NativeControl* native) const {
    const auto found = natives_.find(model);
    return found != natives_.end() && found->second.get() == native;
}

NativeControl& NativeRegistry::add(std::unique_ptr<NativeControl> native) {
    // The reference is taken before the move empties `native`.
    NativeControl& added = *native;
    // A second native for the same model replaces the first, which is destroyed.
    natives_[&added.model()] = std::move(native);
    return added;
}

void NativeRegistry::forEachIn(const ui::Control& root,
                               const std::function<void(NativeControl&)>& visit) const {
    if (NativeControl* own = native(root)) visit(*own);
    for (const auto& child : root.children()) forEachIn(*child, visit);
}

void NativeRegistry::removeIn(const ui::Control& root) {
    natives_.erase(&root);
    for (const auto& child : root.children()) removeIn(*child);
}

}  // namespace morvane::win32
