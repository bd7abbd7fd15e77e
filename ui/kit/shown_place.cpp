#include "ui/kit/shown_place.h"

namespace kit {
namespace {

// Long enough for a loaded machine to handle the window manager's answer to
// the show, short enough that the user has not yet moved the window through
// the manager's frame.
constexpr DWORD kSettleMs = 1000;

POINT PlaceOf(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  return POINT{outer.left, outer.top};
}

}  // namespace

void ShownPlace::Watch(HWND window, UINT message, LPARAM lParam, bool bySystem) {
  if (message == kTakeBackPlaceMessage) {
    if (settling_)
      SetWindowPos(window, nullptr, place_.x, place_.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  if (message == WM_ENTERSIZEMOVE) settling_ = false;  // the user moves it
  if (message != WM_WINDOWPOSCHANGED) return;
  const UINT flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
  if (flags & SWP_HIDEWINDOW) settling_ = false;
  if (flags & SWP_SHOWWINDOW) {
    settling_ = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) == 0;
    shownAt_ = GetTickCount();
    place_ = PlaceOf(window);
    return;
  }
  if (!settling_ || (flags & SWP_NOMOVE)) return;
  const POINT now = PlaceOf(window);
  if (!bySystem) {
    place_ = now;
  } else if (GetTickCount() - shownAt_ > kSettleMs) {
    settling_ = false;
  } else if (now.x != place_.x || now.y != place_.y) {
    // Not from within the system's handling of its X event: only a move made
    // afterwards reaches the X server.
    PostMessageA(window, kTakeBackPlaceMessage, 0, 0);
  }
}

}  // namespace kit
