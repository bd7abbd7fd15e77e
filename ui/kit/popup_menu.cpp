#include "ui/kit/popup_menu.h"

#include <cstring>

namespace kit {

PopupMenu::PopupMenu() : menu_(CreatePopupMenu()) {}

PopupMenu::~PopupMenu() {
  if (menu_) DestroyMenu(menu_);
}

int PopupMenu::AddItem(const char* caption, Handler<> command) {
  const int index = Count();
  if (caption && std::strcmp(caption, kSeparatorCaption) == 0) {
    AppendMenuA(menu_, MF_SEPARATOR, 0, nullptr);
    command = {};
  } else {
    AppendMenuA(menu_, MF_STRING, CommandId(index), caption ? caption : "");
  }
  commands_.push_back(command);
  return index;
}

void PopupMenu::AddAccelerator(int index, WORD virtualKey, BYTE flags) {
  ACCEL entry{};
  entry.fVirt = flags;
  entry.key = virtualKey;
  entry.cmd = static_cast<WORD>(CommandId(index));
  acceleratorEntries_.push_back(entry);
  // A table cannot grow; a handful of entries are simply built again.
  accelerators_ = AcceleratorTable(acceleratorEntries_);
}

bool PopupMenu::IsChecked(int index) const {
  const UINT state = GetMenuState(menu_, static_cast<UINT>(index), MF_BYPOSITION);
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void PopupMenu::SetChecked(int index, bool checked) {
  CheckMenuItem(menu_, static_cast<UINT>(index),
                MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

UINT PopupMenu::Popup(HWND owner, int x, int y, HWND lasting) {
  onBeforePopup();
  constexpr UINT kFlags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD;
  const BOOL chosen = TrackPopupMenu(menu_, kFlags, x, y, 0, owner, nullptr);
  // Lets the owner's next menu open and close properly (the documented idiom).
  // `this` is not touched any more: the menu loop may have run any handler.
  PostMessageA(lasting ? lasting : owner, WM_NULL, 0, 0);
  return chosen > 0 ? static_cast<UINT>(chosen) : 0;
}

bool PopupMenu::RunCommand(UINT commandId) {
  if (commandId < kFirstCommandId) return false;
  const UINT index = commandId - kFirstCommandId;
  if (index >= commands_.size()) return false;
  // A copy, so a command that rebuilds the menu does not pull the handler away.
  const Handler<> command = commands_[index];
  if (!command) return false;
  command();
  return true;
}

bool PopupMenu::HandleCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam != 0) return false;
  return RunCommand(LOWORD(wParam));
}

}  // namespace kit
