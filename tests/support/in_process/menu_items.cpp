/*
 * Copies type, id, state and caption of one menu item in a single query; if that fails, the item
 * goes back with its defaults.
 */
#include "tests/support/in_process/menu_items.h"

MenuItem ReadMenuItem(HMENU menu, int position) {
  char text[256] = {};
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
  info.dwTypeData = text;
  // Going in, cch is the room in the buffer, terminator included.
  info.cch = sizeof text;
  MenuItem item;
  if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) return item;
  item.read = true;
  item.type = info.fType;
  item.id = info.wID;
  item.state = info.fState;
  item.text = text;
  return item;
}
