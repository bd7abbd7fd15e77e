/*
 * Turns a resizable window into one of fixed size. FixSize drops the sizing frame and restores the
 * client area, then leaves FixedSizeHook to refuse later changes of size while moves still pass.
 */
#include "ui/kit/fixed_size.h"

namespace kit {
namespace {

SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

bool FixedSizeHook(void*, HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_SYSCOMMAND:
      // The system uses the low four bits of wParam itself, so they are masked off before the
      // comparison.
      switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE:
        case SC_SIZE:
          result = 0;
          return true;
        default:
          return false;
      }
    case WM_WINDOWPOSCHANGING:
      // The system's own answer follows: the position may change.
      reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOSIZE;
      return false;
    default:
      return false;
  }
}

}  // namespace

void FixSize(Window& window) {
  HWND handle = window.Handle();
  if (!handle) return;
  const SIZE client = ClientSize(handle);
  SetWindowLongA(handle, GWL_STYLE,
                 GetWindowLongA(handle, GWL_STYLE) & ~static_cast<LONG>(WS_THICKFRAME));
  SetWindowPos(handle, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // The thinner frame leaves the client area larger: the outer size shrinks
  // by as much.
  RECT outer{};
  GetWindowRect(handle, &outer);
  const SIZE grown = ClientSize(handle);
  // A client area grown from 400 to 410 wide takes 10 off the outer width.
  SetWindowPos(handle, nullptr, 0, 0, outer.right - outer.left - (grown.cx - client.cx),
               outer.bottom - outer.top - (grown.cy - client.cy),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Comes last, as the hook would also block the resize above.
  window.hook = {&FixedSizeHook, nullptr};
}

}  // namespace kit
