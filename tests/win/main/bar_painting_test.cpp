/*
 * Paints two progress bars into an off-screen bitmap and checks the result pixel by pixel. The
 * painters take only a DC, a size and, for the phase bar, a font; what they show comes from the
 * process-wide PhaseView, ExerciseState and ExerciseSettings records, so a test fills those before
 * it calls a painter. Canvas then hands the pixels back for counting, and its sentinel colour
 * tells painted pixels from untouched ones. The fixture resets the records around each test so
 * that no values leak into the next.
 */
#include "ui/main/bar_painting.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "measure/top_down_dib.h"
#include "tests/support/portable/records.h"
#include "ui/kit/gdi.h"

namespace {

constexpr COLORREF kSentinel = 0x00123456;

// A 32-bit top-down DIB section selected into a memory DC, first filled with
// a colour no bar uses, so pixels outside the bar show any overdraw.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width) {
    BITMAPINFO info = TopDownDibInfo(width, height);
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // The pixel memory belongs to the bitmap and is valid only as long as bitmap_ is. Rows of
    // 32-bit pixels need no padding, so width_ also serves as the row stride in At.
    pixels_ = static_cast<std::uint32_t*>(bits);
    select_ = SelectObject(dc_.Get(), bitmap_.Get());
    for (int i = 0; i < width * height; ++i) pixels_[i] = ToPixel(kSentinel);
  }
  // A bitmap cannot be deleted while it is selected into a DC. The old object goes back here,
  // before the members are destroyed in reverse order, bitmap_ first and dc_ after it.
  ~Canvas() { SelectObject(dc_.Get(), select_); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Dc() const { return dc_.Get(); }
  COLORREF At(int x, int y) const {
    // GDI may batch drawing calls, so the batch is flushed before the bitmap's memory is read
    // directly.
    GdiFlush();
    const std::uint32_t pixel = pixels_[y * width_ + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }
  // How many pixels of the rectangle have exactly this colour.
  int CountOf(COLORREF color, int left, int top, int right, int bottom) const {
    int count = 0;
    // The right and bottom edges are exclusive and nothing is clipped, so the rectangle must lie
    // within the canvas.
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += At(x, y) == color ? 1 : 0;
    return count;
  }

 private:
  // A COLORREF is 0x00BBGGRR but a DIB pixel is 0x00RRGGBB, so red and blue change places:
  // kSentinel 0x00123456 is stored as 0x00563412. At does the reverse.
  static std::uint32_t ToPixel(COLORREF color) {
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
  }

  int width_;
  kit::MemoryDC dc_;
  kit::Bitmap bitmap_;
  HGDIOBJ select_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
};

class BarPaintingTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetRecords();
    LOGFONTA description{};
    // A positive height asks for the cell height, so a line of text is one pixel taller than the
    // 29-pixel bar.
    description.lfHeight = 30;
    description.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(description.lfFaceName, "Arial", LF_FACESIZE);
    font.Reset(CreateFontIndirectA(&description));
  }
  void TearDown() override { ResetRecords(); }

  static void SetPhase(COLORREF phaseColor, COLORREF backColor, std::int32_t length,
                       std::int32_t second, const char* text) {
    PhaseView.PhaseColor = phaseColor;
    PhaseView.BackColor = backColor;
    PhaseView.PhaseLength = length;
    PhaseView.PhaseSecond = second;
    // Longer text is cut to fit the record's buffer, and the terminating null is always written.
    lstrcpynA(PhaseView.DisplayText, text, sizeof PhaseView.DisplayText);
  }

  kit::Font font;
};

// Red is the low byte of a COLORREF, so this is red 0x1A, green 0x8C, blue 0xFF.
constexpr COLORREF kBlue = 0x00FF8C1A;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr int kBarWidth = 225, kBarHeight = 29;
// The canvas is larger than the bar, so overdraw shows in the margin.
constexpr int kCanvasWidth = kBarWidth + 20, kCanvasHeight = kBarHeight + 10;

void ExpectMarginUntouched(const Canvas& canvas) {
  // The bar has 225 * 29 = 6525 of the canvas's 245 * 39 = 9555 pixels, which leaves 3030 in the
  // margin. Finding 3030 sentinels in all and none inside the bar proves that the whole margin
  // kept its colour.
  const int bar = kBarWidth * kBarHeight;
  const int all = kCanvasWidth * kCanvasHeight;
  EXPECT_EQ(canvas.CountOf(kSentinel, 0, 0, kCanvasWidth, kCanvasHeight), all - bar);
  EXPECT_EQ(canvas.CountOf(kSentinel, 0, 0, kBarWidth, kBarHeight), 0) << "every bar pixel painted";
}

TEST_F(BarPaintingTest, EmptyPhaseViewShowsOnlyTheBackground) {
  Canvas canvas(kCanvasWidth, kCanvasHeight);
  // A phase length of zero leaves nothing to scale the elapsed second by; no column may then take
  // the phase colour, here black.
  SetPhase(0, kWhite, 0, 0, "");
  PaintPhaseBar(canvas.Dc(), kBarWidth, kBarHeight, font.Get());
  EXPECT_EQ(canvas.CountOf(kWhite, 0, 0, kBarWidth, kBarHeight), kBarWidth * kBarHeight);
  ExpectMarginUntouched(canvas);
}

TEST_F(BarPaintingTest, ElapsedColumnsTakeThePhaseColour) {
  struct Case {
    // Each of the 9 seconds is worth 225 / 9 = 25 columns. Second 12 would give 300 and must stop
    // at the bar's width.
    std::int32_t second, filled;
  } const cases[] = {{1, 25}, {5, 125}, {9, 225}, {12, 225}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    Canvas canvas(kCanvasWidth, kCanvasHeight);
    SetPhase(kBlue, kWhite, 9, c.second, "");
    PaintPhaseBar(canvas.Dc(), kBarWidth, kBarHeight, font.Get());
    EXPECT_EQ(canvas.CountOf(kBlue, 0, 0, c.filled, kBarHeight), c.filled * kBarHeight);
    EXPECT_EQ(canvas.CountOf(kWhite, c.filled, 0, kBarWidth, kBarHeight),
              (kBarWidth - c.filled) * kBarHeight);
    ExpectMarginUntouched(canvas);
  }
}

// The bounding box of the pixels that are neither of the two given colours'
// plain background, i.e. the text, within the bar.
struct Box {
  // The box starts inside out, so if no pixel differs, right stays below left and the caller can
  // tell that there was no text. Right and bottom are inclusive.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Box TextBox(const Canvas& canvas, COLORREF leftBackground, int filled, COLORREF rightBackground) {
  Box box;
  for (int y = 0; y < kBarHeight; ++y) {
    for (int x = 0; x < kBarWidth; ++x) {
      const COLORREF background = x < filled ? leftBackground : rightBackground;
      if (canvas.At(x, y) == background) continue;
      if (x < box.left) box.left = x;
      if (x > box.right) box.right = x;
      if (y < box.top) box.top = y;
      if (y > box.bottom) box.bottom = y;
    }
  }
  return box;
}

TEST_F(BarPaintingTest, TextIsCentredInSwappedColours) {
  Canvas canvas(kCanvasWidth, kCanvasHeight);
  SetPhase(kBlue, kWhite, 9, 5, "5");
  PaintPhaseBar(canvas.Dc(), kBarWidth, kBarHeight, font.Get());
  const Box box = TextBox(canvas, kBlue, 125, kWhite);
  ASSERT_GE(box.right, box.left) << "the text was drawn";
  EXPECT_LE(box.right, 124) << "\"5\" lies wholly on the elapsed part";
  // The tolerance leaves room for a glyph whose ink is not centred in its own advance width.
  EXPECT_NEAR((box.left + box.right) / 2.0, kBarWidth / 2.0, 4.0);
  // On the elapsed part the text takes the background colour.
  EXPECT_GT(canvas.CountOf(kWhite, box.left, box.top, box.right + 1, box.bottom + 1), 10);
  ExpectMarginUntouched(canvas);
}

TEST_F(BarPaintingTest, TextAcrossTheBorderSwapsColoursThere) {
  Canvas canvas(kCanvasWidth, kCanvasHeight);
  SetPhase(kBlue, kWhite, 2, 1, "888888");  // F = 112, the text spans the middle
  PaintPhaseBar(canvas.Dc(), kBarWidth, kBarHeight, font.Get());
  // The two ranges are the 22 columns on either side of the border. Only exact colours count, so
  // smoothed glyph edges are left out and a low threshold is enough.
  EXPECT_GT(canvas.CountOf(kWhite, 90, 0, 112, kBarHeight), 10) << "white text on blue";
  EXPECT_GT(canvas.CountOf(kBlue, 112, 0, 134, kBarHeight), 10) << "blue text on white";
  EXPECT_EQ(canvas.CountOf(kBlue, 0, 0, 20, kBarHeight), 20 * kBarHeight);
  EXPECT_EQ(canvas.CountOf(kWhite, 205, 0, kBarWidth, kBarHeight), 20 * kBarHeight);
}

TEST_F(BarPaintingTest, TextWiderThanTheBarIsClippedToIt) {
  Canvas canvas(kCanvasWidth, kCanvasHeight);
  // Second 9 of 9 fills the bar with blue, so any white pixel found below must come from the text.
  SetPhase(kBlue, kWhite, 9, 9, "1:02:05=186 1:02:05=186 1:02:05=186");
  PaintPhaseBar(canvas.Dc(), kBarWidth, kBarHeight, font.Get());
  ExpectMarginUntouched(canvas);
  EXPECT_GT(canvas.CountOf(kWhite, 0, 0, 10, kBarHeight), 0) << "cut off at the left end";
}

TEST_F(BarPaintingTest, SystemColoursAreLookedUp) {
  Canvas canvas(kCanvasWidth, kCanvasHeight);
  constexpr ColorRef kSystemWindowText = 0x80000000u | COLOR_WINDOWTEXT;
  constexpr ColorRef kSystemHighlight = 0x80000000u | COLOR_HIGHLIGHT;
  // The high bit marks a system colour index instead of an RGB value. With 125 columns filled, x =
  // 10 samples the phase colour and x = 200 the background.
  SetPhase(kSystemHighlight, kSystemWindowText, 9, 5, "");
  PaintPhaseBar(canvas.Dc(), kBarWidth, kBarHeight, font.Get());
  EXPECT_EQ(canvas.At(10, 10), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(canvas.At(200, 10), GetSysColor(COLOR_WINDOWTEXT));
}

constexpr int kStripWidth = 3, kStripHeight = 40;

// The rows from the bottom that show Color4, checking that every row is
// wholly one of the two colours and Color4 lies below Colorb.
int FilledRows(const Canvas& canvas) {
  int filled = 0;
  for (int y = 0; y < kStripHeight; ++y) {
    const COLORREF color = canvas.At(0, y);
    EXPECT_EQ(canvas.CountOf(color, 0, y, kStripWidth, y + 1), kStripWidth) << "row " << y;
    if (color == ExerciseSettings.Color4) {
      ++filled;
    } else {
      EXPECT_EQ(color, ExerciseSettings.Colorb) << "row " << y;
      // Rows are walked from the top, so a Colorb row after the first Color4 row means that the
      // fill has a gap or hangs from the top. With 11 filled rows, rows 29 to 39 show Color4. The
      // two colours must differ for this to work.
      EXPECT_EQ(filled, 0) << "Colorb above Color4 only";
    }
  }
  return filled;
}

TEST_F(BarPaintingTest, OverallBarFillsFromTheBottom) {
  struct Case {
    std::int32_t cyclesDone, cycleSecond, filled;
  } const cases[] = {{0, 0, 0}, {0, 9, 1}, {5, 5, 11}, {17, 10, 39}, {17, 19, 40}, {18, 0, 40}};
  for (const Case& c : cases) {
    // This number only labels the case in a failure message; the painter never sees it.
    SCOPED_TRACE(c.cyclesDone * 20 + c.cycleSecond);
    Canvas canvas(kStripWidth + 2, kStripHeight + 2);
    ExerciseState.CyclesDone = c.cyclesDone;
    ExerciseState.CycleSecond = c.cycleSecond;
    PaintOverallBar(canvas.Dc(), kStripWidth, kStripHeight);
    EXPECT_EQ(FilledRows(canvas), c.filled);
    EXPECT_EQ(canvas.CountOf(kSentinel, 0, 0, kStripWidth + 2, kStripHeight + 2),
              (kStripWidth + 2) * (kStripHeight + 2) - kStripWidth * kStripHeight);
  }
}

TEST_F(BarPaintingTest, OverallBarWithHugeSettingsStaysSound) {
  constexpr std::int32_t kMax = 2147483647;
  // The four phases add up to 8589934588 seconds, beyond 32 bits, and multiplied by the number of
  // cycles they exceed even a signed 64-bit integer.
  ExerciseSettings.P1 = ExerciseSettings.P2 = ExerciseSettings.P3 = ExerciseSettings.P4 = kMax;
  ExerciseSettings.NumOfCycles = kMax;
  ExerciseSettings.Color4 = 0x000000FF;
  ExerciseSettings.Colorb = 0x0000FF00;
  {
    Canvas canvas(kStripWidth, kStripHeight);
    // Integer division gives 1073741823, a hair under half of the cycles, and 20 of the 40 rows
    // are still expected.
    ExerciseState.CyclesDone = kMax / 2;
    PaintOverallBar(canvas.Dc(), kStripWidth, kStripHeight);
    EXPECT_EQ(FilledRows(canvas), 20);
  }
  {
    Canvas canvas(kStripWidth, kStripHeight);
    ExerciseState.CyclesDone = 3;
    // Three cycles and 1000 seconds are a vanishing share of the total, so not one row is filled.
    ExerciseState.CycleSecond = 1000;
    PaintOverallBar(canvas.Dc(), kStripWidth, kStripHeight);
    EXPECT_EQ(FilledRows(canvas), 0);
  }
}

}  // namespace
