#pragma once
#include <windows.h>

#include "ui/kit/window.h"

// A paint box that holds one colour in its data word and reacts to
// double-clicks of any mouse button; a single click does nothing.
class ColorSwatch : public kit::Window {
 public:
  ColorSwatch() = default;
  ~ColorSwatch() override = default;

  bool Create(HWND parent, int left, int top, int width, int height);

  COLORREF Color() const { return color_; }
  // Only stores the colour: no repaint, no event.
  void SetColor(COLORREF color) { color_ = color; }
  void Invalidate() { InvalidateRect(Handle(), nullptr, TRUE); }

  kit::Handler<HDC, int, int> onPaint;  // dc, width, height
  kit::Handler<> onDoubleClick;         // left, right or middle button

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT OnPaint();

  COLORREF color_ = 0;
};
