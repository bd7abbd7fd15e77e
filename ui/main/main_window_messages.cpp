#include <windowsx.h>

#include "ui/main/logic/screen_edges.h"
#include "ui/main/main_window.h"
#include "ui/main/menu_commands.h"
#include "ui/main/show_popup_menu.h"

namespace {

bool OnNcHitTest(HWND window, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The whole body behaves as a caption: it drags the window.
  result = DefWindowProcA(window, WM_NCHITTEST, wParam, lParam);
  if (result == HTCLIENT) result = HTCAPTION;
  return true;
}

bool OnNcCalcSize(const MainWindow& mainWindow, HWND window, WPARAM wParam, LPARAM lParam,
                  LRESULT& result) {
  if (!wParam) return false;
  result = DefWindowProcA(window, WM_NCCALCSIZE, wParam, lParam);
  // The margins' left and top are 0 or negative, right and bottom 0 or
  // positive: each edge moves outwards by the frame of its side.
  RECT& client = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
  const RECT& margins = mainWindow.FrameMargins;
  client.top += margins.top;
  client.left += margins.left;
  client.bottom += margins.bottom;
  client.right += margins.right;
  return true;
}

bool OnFocusChange(MainWindow& mainWindow, COLORREF ringColor) {
  mainWindow.window.SetBackgroundColor(ringColor);
  return false;
}

// The bar's menu has an owner window of the bar's own, which takes the
// focus for it while the menu is open: the ring stays blue then, and the
// menu gives the focus back as it closes (ShowPopupMenu).
bool OnKillFocus(MainWindow& mainWindow, HWND window, HWND gaining) {
  if (gaining && GetWindow(gaining, GW_OWNER) == window) return false;
  return OnFocusChange(mainWindow, kUnfocusedRingColor);
}

bool OnNcActivate(MainWindow& mainWindow) {
  mainWindow.PhaseBar.Invalidate();
  return false;
}

// The bar runs the drag of its body itself rather than leave it to the
// system's move of a caption: under a window manager Wine hands that move to
// the window manager, which starts it only after a quick click's release may
// have passed, then misses the release and leaves the bar stuck to the
// pointer, and may swallow the second click of a double-click. A press and a
// release without motion between them leave the bar where it was; a double
// click still comes as the caption's, a press at a time.
bool OnNcLeftButtonDown(MainWindow& mainWindow, HWND window, WPARAM hit, LPARAM lParam,
                        LRESULT& result) {
  if (hit != HTCAPTION) return false;
  RECT outer{};
  GetWindowRect(window, &outer);
  mainWindow.drag = MainWindow::Drag{POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                                     POINT{outer.left, outer.top}};
  SetCapture(window);
  result = 0;
  return true;
}

void EndDrag(MainWindow& mainWindow) {
  mainWindow.drag.reset();
  ReleaseCapture();
}

bool OnMouseMove(MainWindow& mainWindow, HWND window, WPARAM keys) {
  if (!mainWindow.drag) return false;
  // A release can be lost while the capture stays (a secure desktop took the
  // input meanwhile): the first move without the button ends the drag there.
  if (!(keys & MK_LBUTTON)) {
    EndDrag(mainWindow);
    return true;
  }
  // The message's own screen position: the client area moves with the bar.
  const PackedPoint at = UnpackScreenPoint(GetMessagePos());
  const MainWindow::Drag& drag = *mainWindow.drag;
  SetWindowPos(window, nullptr, drag.windowAt.x + at.x - drag.pressedAt.x,
               drag.windowAt.y + at.y - drag.pressedAt.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

bool OnLeftButtonUp(MainWindow& mainWindow) {
  if (!mainWindow.drag) return false;
  EndDrag(mainWindow);
  return true;
}

bool OnCaptureChanged(MainWindow& mainWindow) {
  mainWindow.drag.reset();
  return false;
}

bool OnNcLeftDoubleClick(MainWindow& mainWindow, LRESULT& result) {
  ToggleParametersDialog(mainWindow);
  result = 0;
  return true;
}

bool OnNcRightButtonDown(LRESULT& result) {
  // The default handling of a press on a caption captures the mouse and takes
  // the release itself to offer the system menu, so WM_NCRBUTTONUP would
  // never come.
  result = 0;
  return true;
}

// Shift+F10 and the context-menu key, which the default handling of the
// key turns into this message without a point (lParam -1): the menu opens
// below the bar. A right-click comes as WM_NCRBUTTONUP alone, so its menu
// is not opened twice.
bool OnContextMenu(MainWindow& mainWindow, HWND window, LPARAM lParam, LRESULT& result) {
  if (lParam != -1) return false;
  RECT outer{};
  GetWindowRect(window, &outer);
  ShowPopupMenu(mainWindow, outer.left, outer.bottom, kit::OwnerFocus::kLeave);
  result = 0;
  return true;
}

bool OnNcRightButtonUp(MainWindow& mainWindow, LPARAM lParam, LRESULT& result) {
  // Signed 16-bit each: monitors left of or above the primary one are negative.
  ShowPopupMenu(mainWindow, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), kit::OwnerFocus::kTake);
  result = 0;
  return true;
}

}  // namespace

bool HandleMainWindowMessage(MainWindow& mainWindow, HWND window, UINT message, WPARAM wParam,
                             LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_NCHITTEST:
      return OnNcHitTest(window, wParam, lParam, result);
    case WM_SETFOCUS:
      return OnFocusChange(mainWindow, kFocusedRingColor);
    case WM_KILLFOCUS:
      return OnKillFocus(mainWindow, window, reinterpret_cast<HWND>(wParam));
    case WM_NCCALCSIZE:
      return OnNcCalcSize(mainWindow, window, wParam, lParam, result);
    case WM_NCACTIVATE:
      return OnNcActivate(mainWindow);
    case WM_NCLBUTTONDOWN:
      return OnNcLeftButtonDown(mainWindow, window, wParam, lParam, result);
    case WM_MOUSEMOVE:
      return OnMouseMove(mainWindow, window, wParam);
    case WM_LBUTTONUP:
      return OnLeftButtonUp(mainWindow);
    case WM_CAPTURECHANGED:
      return OnCaptureChanged(mainWindow);
    case WM_NCLBUTTONDBLCLK:
      return OnNcLeftDoubleClick(mainWindow, result);
    case WM_NCRBUTTONDOWN:
      return OnNcRightButtonDown(result);
    case WM_NCRBUTTONUP:
      return OnNcRightButtonUp(mainWindow, lParam, result);
    case WM_CONTEXTMENU:
      return OnContextMenu(mainWindow, window, lParam, result);
    default:
      return false;
  }
}

bool HandleBarHitTest(UINT message, LRESULT& result) {
  if (message != WM_NCHITTEST) return false;
  result = HTTRANSPARENT;
  return true;
}
