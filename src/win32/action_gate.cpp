/*
 * Carries user actions from native controls into the model: typed text still pending is committed
 * first, the action runs through ui::dispatch under a depth count, and the acting control then
 * shows the model again under an Updating guard, so its own notifications are not taken as new
 * user actions. The host is told once, when the outermost action ends.
 */
#include "win32/action_gate.h"

#include "toolkit/dispatch.h"
#include "win32/native_control.h"
#include "win32/native_registry.h"
#include "win32/view_context.h"

namespace morvane::win32 {

void ActionGate::commitPending() {
    if (NativeControl* field = pending_) {
        // Cleared before commit(), so a commitPending reached again from inside the commit finds
        // nothing pending.
        pending_ = nullptr;
        field->commit();
    }
}

void ActionGate::userAction(NativeControl& source, const std::function<void()>& action) {
    // Taken before anything runs, since committing or the action may remove `source`; holds()
    // checks the pair is still registered.
    const ui::Control* model = &source.model();
    commitPending();
    if (!natives_.holds(model, &source)) return;
    act(action);
    showAgain(model, source);
}

void ActionGate::userAction(const std::function<void()>& action) {
    commitPending();
    act(action);
}

void ActionGate::commitAction(NativeControl& field, const std::function<void()>& action) {
    const ui::Control* model = &field.model();
    forgetPending(field);
    act(action);
    showAgain(model, field);
}

bool ActionGate::arrowKey(NativeControl& native, WPARAM key) {
    const ui::ArrowKey rule = native.arrowKey(key);
    if (!rule.taken) return false;
    // While updating, the key is still reported as taken, but no action runs from an echo.
    if (rule.action && !updating()) userAction(native, rule.action);
    return true;
}

// ui::dispatch lets no exception out, so the depth always comes down again.
void ActionGate::act(const std::function<void()>& action) {
    ++actionDepth_;
    ui::dispatch(platform_, action);
    // With nested actions, only the outermost one's end reaches actionsDone.
    if (--actionDepth_ == 0) host_.actionsDone();
}

void ActionGate::showAgain(const ui::Control* model, NativeControl& native) {
    if (!natives_.holds(model, &native)) return;
    Updating guard(*this);
    native.update();
}

}  // namespace morvane::win32
