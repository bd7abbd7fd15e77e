#include "ui/kit/color_dialog.h"
#include "ui/kit/gdi.h"
#include "ui/params/parameters_dialog.h"

namespace {

constexpr COLORREF kOutlineColor = 0x00000000;
constexpr COLORREF kCustomColor = 0x00FFFFFF;
// A colour word with this bit names the system colour in its low 7 bits.
constexpr COLORREF kSystemColorFlag = 0x80000000;
constexpr COLORREF kSystemColorIndexMask = 0x7F;

COLORREF DrawnColor(COLORREF color) {
  if (!(color & kSystemColorFlag)) return color;
  return GetSysColor(static_cast<int>(color & kSystemColorIndexMask));
}

}  // namespace

void PaintSwatch(const ColorSwatch& swatch, HDC dc, int width, int height) {
  kit::Brush brush(CreateSolidBrush(DrawnColor(swatch.Color())));
  kit::Pen pen(CreatePen(PS_SOLID, 1, kOutlineColor));
  kit::ScopedSelectObject selectedBrush(dc, brush.Get());
  kit::ScopedSelectObject selectedPen(dc, pen.Get());
  Rectangle(dc, 0, 0, width, height);
}

void PickSwatchColor(ColorSwatch& swatch) {
  kit::ColorDialog dialog;
  // The dialog starts at the colour as drawn: it knows no system colour words.
  dialog.color = DrawnColor(swatch.Color());
  dialog.flags = CC_RGBINIT | CC_FULLOPEN;
  // Fresh each time, so custom colours defined in one use are gone at the next.
  for (COLORREF& custom : dialog.customColors) custom = kCustomColor;
  HWND owner = ParametersDialog ? ParametersDialog->window.Handle() : nullptr;
  if (!dialog.Execute(owner)) return;
  swatch.SetColor(dialog.color);
  swatch.Invalidate();
  NotifyParametersChanged();
}
