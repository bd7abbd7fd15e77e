/*
 * Reads single menu items and finds the popup menu open on the calling thread, asking the system
 * afresh at each call.
 */
#include "tests/support/in_process/menu_items.h"

#include <cstring>

MenuItem ReadMenuItem(HMENU menu, int position) {
  char text[256] = {};
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
  info.dwTypeData = text;
  // The room for the caption counts its terminating null, so at most 255 characters come back.
  info.cch = sizeof text;
  MenuItem item;
  // TRUE makes the number a position, not a command id; on failure the item keeps its defaults,
  // with read false.
  if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) return item;
  item.read = true;
  item.type = info.fType;
  item.id = info.wID;
  item.state = info.fState;
  item.text = text;
  return item;
}

namespace {

BOOL CALLBACK FindOpenMenu(HWND window, LPARAM found) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::strcmp(name, "#32768") != 0 || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  // FALSE ends the enumeration, so a later menu window cannot overwrite this one.
  return FALSE;
}

}  // namespace

RECT OpenMenuRect() {
  HWND menu = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindOpenMenu, reinterpret_cast<LPARAM>(&menu));
  RECT rect{};
  if (menu) GetWindowRect(menu, &rect);
  return rect;
}
