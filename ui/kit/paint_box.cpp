/*
 * Runs a child window whose drawing is left to the onPaint handler. Creation and SetBounds clamp
 * sizes to zero or more, and a font change invalidates the window, so the next WM_PAINT calls the
 * handler, which can fetch the new font from the box.
 */
#include "ui/kit/paint_box.h"

#include "ui/kit/non_negative.h"

namespace kit {
namespace {

constexpr char kPaintBoxClass[] = "NoluPaintBox";

}  // namespace

bool PaintBox::Create(HWND parent, const RECT& bounds) {
  ClassArgs windowClass;
  windowClass.name = kPaintBoxClass;
  return Create(windowClass, parent, bounds);
}

bool PaintBox::Create(const ClassArgs& windowClass, HWND parent, const RECT& bounds) {
  WindowArgs window;
  window.style = WS_CHILD | WS_VISIBLE;
  window.left = bounds.left;
  window.top = bounds.top;
  // Bounds with left 10 and right 4 give width 0, not -6.
  window.width = NonNegative(bounds.right - bounds.left);
  window.height = NonNegative(bounds.bottom - bounds.top);
  window.parent = parent;
  return Window::Create(windowClass, window);
}

void PaintBox::SetBounds(int left, int top, int width, int height) {
  SetWindowPos(Handle(), nullptr, left, top, NonNegative(width), NonNegative(height),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintBox::SetVisible(bool visible) { ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE); }

void PaintBox::SetFont(const LOGFONTA& font) {
  fontDescription_ = font;
  font_.Reset(CreateFontIndirectA(&fontDescription_));
  // The font may be set before the window exists; InvalidateRect with a null window would repaint
  // every window on the desktop.
  if (Handle()) Invalidate();
}

bool PaintBox::SetFontHeight(LONG height) {
  // A fresh description has height 0, so without the font_ test a first call with 0 would build no
  // font.
  if (font_ && height == fontDescription_.lfHeight) return false;
  LOGFONTA font = fontDescription_;
  font.lfHeight = height;
  SetFont(font);
  return true;
}

LRESULT PaintBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      return OnPaint();
    case WM_ERASEBKGND:
      // The painter covers every pixel, so erasing first would only flicker.
      return 1;
    default:
      return Window::OnMessage(message, wParam, lParam);
  }
}

LRESULT PaintBox::OnPaint() {
  // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
  ScopedPaint paint(Handle());
  RECT client{};
  GetClientRect(Handle(), &client);
  onPaint(paint.Get(), client.right - client.left, client.bottom - client.top);
  return 0;
}

}  // namespace kit
