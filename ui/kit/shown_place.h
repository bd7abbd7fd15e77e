#pragma once
#include <windows.h>

namespace kit {

// Keeps a top-level window, for a moment after each show, where the program
// showed it. Under a reparenting window manager Wine 8 may read a newly shown
// window's place from the manager's new frame before the manager has placed
// that frame (its origin, 0,0): the program then believes the window
// elsewhere than the screen shows it, clicks miss it and its next show puts it
// there. Some managers (icewm) move the window down by their title bar at
// each show. Both come as moves that the system makes while the program
// waits for its next message; such a move, right after a show, is taken back
// by setting the place again, which the X server is then told as well. A
// move the program makes itself (a drag) becomes the place to keep.
class ShownPlace {
 public:
  // Sees every message of the window before its handling; `bySystem` tells
  // that the system sent it while the program waited (see MessageHandling).
  void Watch(HWND window, UINT message, LPARAM lParam, bool bySystem);

 private:
  POINT place_{};
  DWORD shownAt_ = 0;
  bool settling_ = false;
};

// Posted to set the kept place again once the system's move is done with.
constexpr UINT kTakeBackPlaceMessage = WM_APP + 2;

}  // namespace kit
