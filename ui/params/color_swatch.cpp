#include "ui/params/color_swatch.h"

#include "ui/kit/color_dialog.h"
#include "ui/kit/drawn_color.h"
#include "ui/kit/gdi.h"

namespace {

constexpr char kColorSwatchClass[] = "NoluColorSwatch";
constexpr COLORREF kOutlineColor = 0x00000000;
constexpr COLORREF kCustomColor = 0x00FFFFFF;

}  // namespace

bool ColorSwatch::Create(HWND parent, int left, int top, int width, int height) {
  kit::ClassArgs windowClass;
  windowClass.name = kColorSwatchClass;
  windowClass.style = CS_DBLCLKS;  // without it no double-click message arrives
  return kit::PaintBox::Create(windowClass, parent, {left, top, left + width, top + height});
}

LRESULT ColorSwatch::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      onDoubleClick();
      return 0;
    default:
      return kit::PaintBox::OnMessage(message, wParam, lParam);
  }
}

void PaintSwatch(const ColorSwatch& swatch, HDC dc, int width, int height) {
  kit::Brush brush(CreateSolidBrush(kit::DrawnColor(swatch.Color())));
  kit::Pen pen(CreatePen(PS_SOLID, 1, kOutlineColor));
  kit::ScopedSelectObject selectedBrush(dc, brush.Get());
  kit::ScopedSelectObject selectedPen(dc, pen.Get());
  Rectangle(dc, 0, 0, width, height);
}

void PickSwatchColor(ColorSwatch& swatch) {
  kit::ColorDialog dialog;
  // The dialog starts at the colour as drawn: it knows no system colours.
  dialog.color = kit::DrawnColor(swatch.Color());
  dialog.flags = CC_RGBINIT | CC_FULLOPEN;
  // Fresh each time, so custom colours defined in one use are gone at the next.
  for (COLORREF& custom : dialog.customColors) custom = kCustomColor;
  if (!dialog.Execute(GetParent(swatch.Handle()))) return;
  swatch.SetColor(dialog.color);
  swatch.Invalidate();
  swatch.onChange();
}
