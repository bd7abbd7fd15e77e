#include "ui/kit/menu_owner.h"

namespace kit {
namespace {

constexpr char kMenuOwnerClass[] = "NoluMenuOwner";

}  // namespace

MenuOwner::MenuOwner(HWND owner, int x, int y, OwnerFocus focus)
    : focusToRenew_(focus == OwnerFocus::kTake) {
  ClassArgs windowClass;
  windowClass.name = kMenuOwnerClass;
  windowClass.background = GetSysColorBrush(COLOR_MENU);
  WindowArgs args;
  args.style = WS_POPUP;
  args.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  args.left = x;
  args.top = y;
  args.width = 1;
  args.height = 1;
  args.parent = owner;
  if (!Create(windowClass, args)) return;
  // Shown first without activation, so that it is never the window
  // manager's; activated afterwards, it takes the focus.
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  if (focus == OwnerFocus::kTake) TakeFocus();
}

void MenuOwner::TakeFocus() {
  SetForegroundWindow(Handle());
  // Wine hands the X focus on as the focus changes to the window.
  SetFocus(nullptr);
  SetFocus(Handle());
}

LRESULT MenuOwner::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The window manager may still be giving the X focus to the window clicked
  // to open the menu (the tray's) as the menu opens: once the menu is up and
  // idle, the focus is taken once more, with a later time than that click's.
  if (message == WM_ENTERIDLE && wParam == MSGF_MENU && focusToRenew_) {
    focusToRenew_ = false;
    TakeFocus();
  }
  return Window::OnMessage(message, wParam, lParam);
}

}  // namespace kit
