#include "ui/kit/menu_owner.h"

namespace kit {

// A system class: the window needs no behaviour of its own.
MenuOwner::MenuOwner(HWND owner, int x, int y)
    : window_(CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "STATIC", "", WS_POPUP, x, y, 1, 1,
                              owner, nullptr, GetModuleHandleA(nullptr), nullptr)) {
  if (!window_) return;
  // Shown first without activation, so that it is never the window
  // manager's; activated afterwards, it takes the focus. Wine hands the X
  // focus on as the focus changes to the window, which it may already have
  // from the activation: it is taken from it and given again, at a time later
  // than the click that opened the menu, which the window manager may still
  // be answering by focusing the window clicked.
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  SetForegroundWindow(window_);
  SetFocus(nullptr);
  SetFocus(window_);
}

MenuOwner::~MenuOwner() {
  if (window_) DestroyWindow(window_);
}

}  // namespace kit
