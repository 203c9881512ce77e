#pragma once

#include <windows.h>

#include <functional>

#include "toolkit/control.h"
#include "toolkit/platform.h"

namespace morvane::win32 {

class NativeControl;
class NativeRegistry;
class ViewHost;

// The way from a view's native controls into the model: every user action passes here, and
// the view's own updates of native controls are kept from coming back as user actions. The
// states it keeps (updating, in an action, pending text) are described with Win32View, in
// view.h.
class ActionGate {
  public:
    ActionGate(const NativeRegistry& natives, ui::Platform& platform, ViewHost& host)
        : natives_(natives), platform_(platform), host_(host) {}
    ActionGate(const ActionGate&) = delete;
    ActionGate& operator=(const ActionGate&) = delete;

    // True while native notifications are echoes: the view changes native controls, or the
    // window has closed.
    bool updating() const { return updating_ > 0; }
    // The close is an update that never ends.
    void close() { ++updating_; }
    class Updating {
      public:
        explicit Updating(ActionGate& gate) : gate_(gate) { ++gate_.updating_; }
        ~Updating() { --gate_.updating_; }
        Updating(const Updating&) = delete;
        Updating& operator=(const Updating&) = delete;

      private:
        ActionGate& gate_;
    };

    // True while a user action runs; the view is told (ViewHost::actionsDone) when the
    // outermost one is over.
    bool inAction() const { return actionDepth_ > 0; }

    // A text field whose native text the user changed and the model has not seen yet.
    void markPending(NativeControl& field) { pending_ = &field; }
    void forgetPending(const NativeControl& field) {
        if (pending_ == &field) pending_ = nullptr;
    }
    // A user action on `source`: pending text first, then the action through ui::dispatch, then
    // `source` shows the model's state again (also when the model refused the action).
    void userAction(NativeControl& source, const std::function<void()>& action);
    // A user action on the window rather than on one control (Tab, Shift+Tab): pending text
    // first, then the action through ui::dispatch.
    void userAction(const std::function<void()>& action);
    // A text field's commit through ui::dispatch.
    void commitAction(NativeControl& field, const std::function<void()>& action);
    // An arrow key on `native`, whose window has the focus: the family's rule
    // (NativeControl::arrowKey), its action run as the user's. False when the key is the
    // native control's own.
    bool arrowKey(NativeControl& native, WPARAM key);

  private:
    // Hands the pending text to the model, so a click, menu choice or Tab sees what was typed.
    void commitPending();
    // Runs the action through ui::dispatch; its changes show once the outermost action is over.
    void act(const std::function<void()>& action);
    // `native` shows the model's state again, unless a handler removed it or its model.
    void showAgain(const ui::Control* model, NativeControl& native);

    const NativeRegistry& natives_;
    ui::Platform& platform_;
    ViewHost& host_;
    int updating_ = 0;  // the updates running; a close adds one that never ends
    int actionDepth_ = 0;
    NativeControl* pending_ = nullptr;
};

}  // namespace morvane::win32
