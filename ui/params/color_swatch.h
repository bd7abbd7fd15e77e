#pragma once
#include <windows.h>

#include "ui/kit/paint_box.h"

// A paint box that holds one colour and reacts to double-clicks of any mouse
// button; a single click does nothing.
class ColorSwatch : public kit::PaintBox {
 public:
  ColorSwatch() = default;
  ~ColorSwatch() override = default;

  bool Create(HWND parent, int left, int top, int width, int height);

  COLORREF Color() const { return color_; }
  // Only stores the colour: no repaint, no event.
  void SetColor(COLORREF color) { color_ = color; }

  kit::Handler<> onDoubleClick;  // left, right or middle button
  kit::Handler<> onChange;       // a colour chosen by PickSwatchColor

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  COLORREF color_ = 0;
};

// The swatch's painting: its colour inside a 1-pixel black outline.
void PaintSwatch(const ColorSwatch& swatch, HDC dc, int width, int height);
// The system colour dialog, owned by the swatch's parent and starting at the
// swatch's colour; OK stores the choice, repaints and raises onChange.
void PickSwatchColor(ColorSwatch& swatch);
