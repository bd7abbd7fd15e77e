#pragma once
#include <windows.h>

#include <string>

// One item of a menu as the user sees it: its type (a plain string, a
// separator, a radio mark), its command id, its state and its caption.
struct MenuItem {
  bool read = false;  // false: there is no item at that position
  UINT type = 0;
  UINT id = 0;
  UINT state = 0;
  std::string text;

  bool IsSeparator() const { return (type & MFT_SEPARATOR) != 0; }
  bool IsChecked() const { return (state & MFS_CHECKED) != 0; }
};

// The item at a position of the menu, read through GetMenuItemInfoA.
MenuItem ReadMenuItem(HMENU menu, int position);

// Where the popup menu open in this thread is on the screen (the first shown
// menu window, class "#32768"); empty while none is open.
RECT OpenMenuRect();
