#include "ui/main/bar_painting.h"

#include <cstddef>
#include <cstring>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "ui/kit/gdi.h"
#include "ui/main/logic/bar_geometry.h"
#include "ui/main/logic/color.h"

namespace {

COLORREF Resolve(ColorRef color) {
  return IsSystemColor(color) ? GetSysColor(SystemColorIndex(color)) : color;
}

// The rectangle filled with `back`, the text from (x, y) in `fore`, clipped.
void DrawOpaqueText(HDC dc, ColorRef back, ColorRef fore, const RECT& box, int x, int y,
                    const char* text, int length) {
  SetTextColor(dc, Resolve(fore));
  SetBkColor(dc, Resolve(back));
  SetBkMode(dc, OPAQUE);
  ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &box, text, static_cast<UINT>(length), nullptr);
}

void Fill(HDC dc, const RECT& box, ColorRef color) {
  const kit::Brush brush(CreateSolidBrush(Resolve(color)));
  FillRect(dc, &box, brush.Get());
}

}  // namespace

void PaintPhaseBar(HDC dc, int width, int height, HFONT font) {
  const PhaseViewRecord& view = PhaseView;
  const kit::ScopedSelectObject selectFont(dc, font);
  const char* text = view.DisplayText;
  const void* end = std::memchr(text, '\0', kDisplayTextCapacity);
  const int length = static_cast<int>(end ? static_cast<const char*>(end) - text
                                          : static_cast<std::ptrdiff_t>(kDisplayTextCapacity));
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, length, &extent);
  const int x = CentredTextOffset(width, extent.cx);
  const int y = CentredTextOffset(height, extent.cy);

  const RECT whole{0, 0, width, height};
  DrawOpaqueText(dc, view.BackColor, view.PhaseColor, whole, x, y, text, length);
  const int filled = PhaseBarFill(width, view.PhaseLength, view.PhaseSecond);
  const RECT elapsed{0, 0, filled, height};
  DrawOpaqueText(dc, view.PhaseColor, view.BackColor, elapsed, x, y, text, length);
}

void PaintOverallBar(HDC dc, int width, int height) {
  const ExerciseSettingsRecord& settings = ExerciseSettings;
  OverallBarInput input;
  input.height = height;
  input.cyclesDone = ExerciseState.CyclesDone;
  input.cycleSecond = ExerciseState.CycleSecond;
  input.p1 = settings.P1;
  input.p2 = settings.P2;
  input.p3 = settings.P3;
  input.p4 = settings.P4;
  input.numOfCycles = settings.NumOfCycles;
  const int filled = OverallBarFill(input);
  if (filled < height) Fill(dc, RECT{0, 0, width, height - filled}, settings.Colorb);
  Fill(dc, RECT{0, height - filled, width, height}, settings.Color4);
}
