#pragma once
#include <windows.h>

#include "ui/kit/window.h"

namespace kit {

// The owner of a popup menu while it is open: a window of one pixel at the
// menu's corner, under the menu, made the foreground window with the keyboard
// focus, so that the menu takes keys and Escape and closes on a click
// elsewhere. Under Wine a hidden window cannot take the X keyboard focus, and
// one that the window manager manages gets it only when the window manager
// gives it (after a click on the tray icon, it gives it to the tray); a small
// window that is shown without activation stays Wine's own, and Wine hands it
// the X focus itself. Gone with the object.
//
// Where the keys already come to this thread (the keyboard opened the menu),
// the owner leaves the focus where it is: moved to the owner, the X focus
// falls back to the root window when the owner goes, and not every window
// manager gives it back to the window that had it.
enum class OwnerFocus { kTake, kLeave };

class MenuOwner : public Window {
 public:
  MenuOwner(HWND owner, int x, int y, OwnerFocus focus);
  ~MenuOwner() override = default;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void TakeFocus();
  bool focusToRenew_ = false;  // once the menu is idle
};

}  // namespace kit
