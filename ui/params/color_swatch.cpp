#include "ui/params/color_swatch.h"

#include "ui/kit/gdi.h"

namespace {

constexpr char kColorSwatchClass[] = "NoluColorSwatch";

}  // namespace

bool ColorSwatch::Create(HWND parent, int left, int top, int width, int height) {
  kit::ClassArgs windowClass;
  windowClass.name = kColorSwatchClass;
  windowClass.style = CS_DBLCLKS;  // without it no double-click message arrives
  kit::WindowArgs window;
  window.style = WS_CHILD | WS_VISIBLE;
  window.left = left;
  window.top = top;
  window.width = width;
  window.height = height;
  window.parent = parent;
  return kit::Window::Create(windowClass, window);
}

LRESULT ColorSwatch::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      return OnPaint();
    case WM_ERASEBKGND:
      return 1;  // the painter covers every pixel
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      onDoubleClick();
      return 0;
    default:
      return kit::Window::OnMessage(message, wParam, lParam);
  }
}

LRESULT ColorSwatch::OnPaint() {
  kit::ScopedPaint paint(Handle());
  RECT client{};
  GetClientRect(Handle(), &client);
  onPaint(paint.Get(), client.right - client.left, client.bottom - client.top);
  return 0;
}
