/*
 * Draws the two bars from a snapshot of the current state, called a look. Each paint function
 * takes its look first, draws only from it and returns it, so the caller can compare it with
 * another look. The phase bar is drawn in two text passes with swapped colours, the overall bar as
 * two solid rectangles.
 */
#include "ui/main/bar_painting.h"

#include <cstddef>
#include <cstring>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "ui/kit/drawn_color.h"
#include "ui/kit/gdi.h"
#include "ui/main/logic/bar_geometry.h"

namespace {

// The rectangle filled with `back`, the text from (x, y) in `fore`, clipped.
void DrawOpaqueText(HDC dc, COLORREF back, COLORREF fore, const RECT& box, int x, int y,
                    const char* text, int length) {
  SetTextColor(dc, fore);
  SetBkColor(dc, back);
  SetBkMode(dc, OPAQUE);
  // ETO_OPAQUE fills the box even where there is no text, and ETO_CLIPPED keeps the glyphs inside
  // it.
  ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &box, text, static_cast<UINT>(length), nullptr);
}

void Fill(HDC dc, const RECT& box, COLORREF color) {
  const kit::Brush brush(CreateSolidBrush(color));
  FillRect(dc, &box, brush.Get());
}

// Both passes of the phase bar use the same point: where the whole text is
// centred in the bar.
POINT CentredText(HDC dc, const PhaseBarLook& look) {
  // The size is measured with the font selected into `dc`, so the caller must select it first.
  SIZE extent{};
  GetTextExtentPoint32A(dc, look.text, look.textLength, &extent);
  return POINT{CentredTextOffset(look.width, extent.cx), CentredTextOffset(look.height, extent.cy)};
}

}  // namespace

// The text is compared last, once the lengths are known to be equal, and bytes past textLength do
// not count.
bool operator==(const PhaseBarLook& a, const PhaseBarLook& b) {
  return a.width == b.width && a.height == b.height && a.font == b.font && a.back == b.back &&
         a.phase == b.phase && a.filled == b.filled && a.textLength == b.textLength &&
         std::memcmp(a.text, b.text, static_cast<std::size_t>(a.textLength)) == 0;
}

bool operator==(const OverallBarLook& a, const OverallBarLook& b) {
  return a.width == b.width && a.height == b.height && a.back == b.back && a.fill == b.fill &&
         a.filled == b.filled;
}

PhaseBarLook CurrentPhaseBarLook(int width, int height, HFONT font) {
  const PhaseViewRecord& view = PhaseView;
  PhaseBarLook look;
  look.width = width;
  look.height = height;
  look.font = font;
  look.back = kit::DrawnColor(view.BackColor);
  look.phase = kit::DrawnColor(view.PhaseColor);
  // For example, width 200, length 8 and second 2 give 200 * 2 / 8 = 50 filled pixels.
  look.filled = PhaseBarFill(width, view.PhaseLength, view.PhaseSecond);
  // The search stops at the capacity, so a text that fills the whole array without a terminator is
  // taken in full.
  const void* end = std::memchr(view.DisplayText, '\0', kDisplayTextCapacity);
  look.textLength = static_cast<int>(end ? static_cast<const char*>(end) - view.DisplayText
                                         : static_cast<std::ptrdiff_t>(kDisplayTextCapacity));
  std::memcpy(look.text, view.DisplayText, static_cast<std::size_t>(look.textLength));
  return look;
}

OverallBarLook CurrentOverallBarLook(int width, int height) {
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
  OverallBarLook look;
  look.width = width;
  look.height = height;
  look.back = kit::DrawnColor(settings.Colorb);
  look.fill = kit::DrawnColor(settings.Color4);
  // For example, height 100, four phases of 4, 10 cycles, 2 done and second 8 give e = 40 and T =
  // 160, so (4000 + 20) / 160 = 25 rows.
  look.filled = OverallBarFill(input);
  return look;
}

PhaseBarLook PaintPhaseBar(HDC dc, int width, int height, HFONT font) {
  const PhaseBarLook look = CurrentPhaseBarLook(width, height, font);
  const kit::ScopedSelectObject selectFont(dc, font);
  const POINT at = CentredText(dc, look);
  const RECT whole{0, 0, width, height};
  DrawOpaqueText(dc, look.back, look.phase, whole, at.x, at.y, look.text, look.textLength);
  const RECT elapsed{0, 0, look.filled, height};
  // The same text at the same point, colours swapped and clipped to the elapsed part, so a letter
  // crossing the edge changes colour there.
  DrawOpaqueText(dc, look.phase, look.back, elapsed, at.x, at.y, look.text, look.textLength);
  return look;
}

OverallBarLook PaintOverallBar(HDC dc, int width, int height) {
  const OverallBarLook look = CurrentOverallBarLook(width, height);
  // FillRect leaves out the bottom edge, so the two rectangles meet without gap or overlap. A full
  // bar has no background part.
  if (look.filled < height) Fill(dc, RECT{0, 0, width, height - look.filled}, look.back);
  Fill(dc, RECT{0, height - look.filled, width, height}, look.fill);
  return look;
}
