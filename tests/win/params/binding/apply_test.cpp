/*
 * Follows changes in the parameters dialog through to the process-wide settings, the main window
 * and its bars. AppliedTest shows the bar first, which fills the controls with the built-in
 * values; from then on a reported change applies the controls' contents. The tests type, write
 * text or click and read ExerciseSettings, PhaseView or the window straight afterwards, without
 * pumping messages, because the change is applied within the sending call. Swatches are the
 * exception: their colours arrive only with the next notification.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "binding_fixture.h"
#include "ui/kit/gdi.h"
#include "ui/main/bar_painting.h"
#include "ui/params/binding/apply_parameters.h"

namespace {

// There is no confirming step: typing 12 passes through 1 on its way, and the backspace brings 1
// back. An empty box counts as 0.
TEST_F(AppliedTest, EveryKeystrokeAppliesTheWholeText) {
  kit::EditBox& box = Dialog().P1Edit;
  box.SetText("");
  EXPECT_EQ(ExerciseSettings.P1, 0);
  Type(box, "1");
  EXPECT_EQ(ExerciseSettings.P1, 1);
  Type(box, "2");
  EXPECT_EQ(ExerciseSettings.P1, 12);
  SendMessageA(box.Handle(), WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(ExerciseSettings.P1, 1);
}

// Each case is the whole text of one box; the boxes keep what was typed.
TEST_F(AppliedTest, TextIsConvertedAndNormalisedFieldByField) {
  // Ten to the 5000th has 2^32 as a factor, so its low 32 bits are zero however many digits are
  // read.
  const std::string tenToThe5000 = "1" + std::string(5000, '0');  // 0 modulo 2^32
  const std::string digitThenLetters = "7" + std::string(4000, 'x');
  using EditBoxMember = kit::EditBox ParametersDialogRecord::*;
  using SettingMember = std::int32_t ExerciseSettingsRecord::*;
  // Pointers to members let one loop pair any edit box with the setting it feeds.
  struct Case {
    EditBoxMember box;
    SettingMember field;
    std::string text;
    std::int32_t expected;
  };
  using R = ParametersDialogRecord;
  using S = ExerciseSettingsRecord;
  // An optional sign and the digits after it are read up to the first other character; a leading
  // space or letter gives 0. The value wraps to 32 bits, so 4294967303 - 4294967296 leaves 7. Only
  // then is the range applied: a negative P value becomes 0, and a cycle count of 0 or less
  // becomes kNoCycleLimit.
  const Case cases[] = {
      {&R::P1Edit, &S::P1, "12a", 12},
      {&R::P1Edit, &S::P1, "a12", 0},
      {&R::P1Edit, &S::P1, " 5", 0},
      {&R::P1Edit, &S::P1, "+7", 7},
      {&R::P1Edit, &S::P1, "--5", 0},
      {&R::P2Edit, &S::P2, "-3", 0},
      {&R::P2Edit, &S::P2, "0", 0},
      {&R::P2Edit, &S::P2, "", 0},
      {&R::P3Edit, &S::P3, "2147483647", 2147483647},
      {&R::P3Edit, &S::P3, "2147483648", 0},  // wraps to -2147483648
      {&R::P3Edit, &S::P3, "4294967303", 7},  // wraps past 2^32
      {&R::P4Edit, &S::P4, tenToThe5000, 0},
      {&R::P4Edit, &S::P4, digitThenLetters, 7},
      {&R::CyclesEdit, &S::NumOfCycles, "25", 25},
      {&R::CyclesEdit, &S::NumOfCycles, "", kNoCycleLimit},
      {&R::CyclesEdit, &S::NumOfCycles, "0", kNoCycleLimit},
      {&R::CyclesEdit, &S::NumOfCycles, "-4", kNoCycleLimit},
      {&R::CyclesEdit, &S::NumOfCycles, "2147483648", kNoCycleLimit},
      {&R::CyclesEdit, &S::NumOfCycles, tenToThe5000, kNoCycleLimit},
  };
  for (const Case& c : cases) {
    // Keeps failure messages short, as some texts run to thousands of characters.
    const std::string shown = c.text.substr(0, 12);
    kit::EditBox& box = Dialog().*c.box;
    box.SetText(c.text.c_str());
    EXPECT_EQ(ExerciseSettings.*c.field, c.expected) << shown;
    EXPECT_EQ(box.Text(), c.text) << "the box is not rewritten: " << shown;
  }
  // The other fields were re-applied from their untouched boxes each time.
  EXPECT_EQ(ExerciseSettings.P1, 0);
  EXPECT_EQ(Dialog().P1Edit.Text(), "--5");
}

TEST_F(AppliedTest, TransparencyTakesTheLowByteAndOnlyBelow255IsLayered) {
  struct Case {
    const char* text;
    std::int32_t alpha;
  };
  // Only the low byte of the number counts: -1 is 0xFFFFFFFF and gives 255, 256 is 0x100 and gives
  // 0, 300 is 0x12C and gives 0x2C, which is 44.
  const Case cases[] = {{"255", 255}, {"-1", 255}, {"256", 0}, {"", 0}, {"300", 44}, {"200", 200}};
  HWND window = Main().window.Handle();
  for (const Case& c : cases) {
    Dialog().TransparencyEdit.SetText(c.text);
    EXPECT_EQ(GetMainWindowAlpha(Main()), c.alpha) << c.text;
    // Full opacity must also take the layered style off again, so the style is compared in both
    // directions.
    const bool layered = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    EXPECT_EQ(layered, c.alpha < 255) << c.text;
    BYTE alpha = 0;
    DWORD flags = 0;
    if (layered && GetLayeredWindowAttributes(window, nullptr, &alpha, &flags)) {
      EXPECT_EQ(alpha, c.alpha) << c.text;
    }
    EXPECT_TRUE(IsWindowVisible(window)) << "invisible at alpha 0, yet shown: " << c.text;
  }
  EXPECT_EQ(Dialog().TransparencyEdit.Text(), "200");
}

// The bar painted by its own painter with its current font into a bitmap:
// the elapsed half in the phase colour and the rest in the background colour.
struct BarPixels {
  COLORREF left, right;
};
// Paints off screen, so the result does not depend on what covers the window. The samples lie near
// the left and right ends at half height, away from the text.
BarPixels PaintBar(MainWindow& mainWindow) {
  RECT client{};
  GetClientRect(mainWindow.PhaseBar.Handle(), &client);
  const int width = client.right, height = client.bottom;
  kit::ScopedGetDC screen(nullptr);
  kit::MemoryDC dc;
  // Made compatible with the screen, not with `dc`: a new memory DC holds a monochrome bitmap, and
  // one compatible with it would lose the colours.
  kit::Bitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
  // Declared last and so destroyed first, which releases the bitmap from the DC before either of
  // them is deleted.
  kit::ScopedSelectObject select(dc.Get(), bitmap.Get());
  PaintPhaseBar(dc.Get(), width, height, mainWindow.PhaseBar.Font());
  return BarPixels{GetPixel(dc.Get(), 1, height / 2), GetPixel(dc.Get(), width - 2, height / 2)};
}

TEST_F(AppliedTest, FontHeightIsTakenAsEnteredAndEvenExtremeHeightsLeaveTheBarUsable) {
  // Second 1 of 2 fills exactly half of the bar, so the left sample shows the phase colour, red,
  // and the right one the background.
  PhaseView.PhaseColor = 0x000000FF;
  PhaseView.PhaseLength = 2;
  PhaseView.PhaseSecond = 1;
  lstrcpyA(PhaseView.DisplayText, "88");
  struct Case {
    const char* text;
    std::int32_t height;
  };
  // The order matters, as each height is compared with the one before. The fifth text wraps to the
  // fourth's height and so must cause neither a new font nor a repaint. The lowest value is
  // written as a subtraction because 2147483648 does not fit in an int.
  const Case cases[] = {{"", 0},
                        {"-20", -20},
                        {"2147483647", 2147483647},
                        {"-2147483648", -2147483647 - 1},
                        {"2147483648", -2147483647 - 1},  // wraps: the same height
                        {"30", 30}};
  HWND bar = Main().PhaseBar.Handle();
  for (const Case& c : cases) {
    // Clears any pending paint, so that a non-empty update region below can only come from the new
    // text.
    ValidateRect(bar, nullptr);
    const HFONT before = Main().PhaseBar.Font();
    const std::int32_t oldHeight = GetPhaseBarFontHeight(Main());
    Dialog().FontSizeEdit.SetText(c.text);
    EXPECT_EQ(GetPhaseBarFontHeight(Main()), c.height) << c.text;
    const bool changed = oldHeight != c.height;
    EXPECT_EQ(GetUpdateRect(bar, nullptr, FALSE) != FALSE, changed) << "repainted: " << c.text;
    if (!changed) {
      // The same font handle shows that the font was kept and not replaced by an equal one.
      EXPECT_EQ(Main().PhaseBar.Font(), before) << "not rebuilt: " << c.text;
    }

    // The window paints, and the bar still shows its two parts.
    RedrawWindow(Main().window.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_FALSE(GetUpdateRect(bar, nullptr, FALSE)) << c.text;
    const BarPixels pixels = PaintBar(Main());
    EXPECT_EQ(pixels.left, 0x000000FFu) << c.text;
    EXPECT_EQ(pixels.right, 0x00FFFFFFu) << c.text;
  }
}

TEST_F(AppliedTest, ANegativeHeightGivesTheFontOfThatCharacterHeight) {
  Dialog().FontSizeEdit.SetText("-20");
  // The system's own font of character height 20 in the bar's face.
  LOGFONTA wanted = Main().PhaseBar.FontDescription();
  // Only the height differs from the bar's own description. A negative lfHeight asks for a
  // character height, which is the cell height without the internal leading.
  wanted.lfHeight = -20;
  const kit::Font reference(CreateFontIndirectA(&wanted));
  auto metricsOf = [&](HFONT font) {
    kit::ScopedGetDC dc(Main().PhaseBar.Handle());
    kit::ScopedSelectObject select(dc.Get(), font);
    TEXTMETRICA metrics{};
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this lambda
    // must return the metrics.
    EXPECT_TRUE(GetTextMetricsA(dc.Get(), &metrics));
    return metrics;
  };
  const TEXTMETRICA bar = metricsOf(Main().PhaseBar.Font());
  const TEXTMETRICA expected = metricsOf(reference.Get());
  EXPECT_EQ(bar.tmHeight, expected.tmHeight);
  EXPECT_EQ(bar.tmInternalLeading, expected.tmInternalLeading);
  EXPECT_NEAR(bar.tmHeight - bar.tmInternalLeading, 20, 1) << "the system may round";
}

TEST_F(AppliedTest, TheOverallBarFollowsItsCheckBoxAtOnce) {
  const RECT inner = Main().window.InnerRect();
  HWND overall = Main().OverallBar.Handle();
  HWND phase = Main().PhaseBar.Handle();
  ASSERT_TRUE(IsWindowVisible(overall));
  auto phaseWidth = [&] {
    RECT rect{};
    GetWindowRect(phase, &rect);
    return rect.right - rect.left;
  };
  const int narrow = phaseWidth();
  // The phase bar must start narrower than the inner width, or its growth below would prove
  // nothing.
  ASSERT_LT(narrow, inner.right - inner.left);

  // The box starts checked, so this click clears it, and the second click must bring back exactly
  // the width measured at the start.
  SendMessageA(Dialog().ShowCmnProgressCheck.Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(Dialog().ShowCmnProgressCheck.IsChecked());
  EXPECT_FALSE(ExerciseSettings.ShowCmnProgress);
  EXPECT_FALSE(IsWindowVisible(overall));
  EXPECT_EQ(phaseWidth(), inner.right - inner.left) << "the phase bar takes the width";

  SendMessageA(Dialog().ShowCmnProgressCheck.Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(ExerciseSettings.ShowCmnProgress);
  EXPECT_TRUE(IsWindowVisible(overall));
  EXPECT_EQ(phaseWidth(), narrow);
}

TEST_F(AppliedTest, TheOtherSwitchesFollowTheirCheckBoxes) {
  SendMessageA(Dialog().ShowSummaryCheck.Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(ExerciseSettings.ShowSummary);
  SendMessageA(Dialog().PlaySoundCheck.Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(ExerciseSettings.PlaySound);
  // The second click applies the dialog again, and the summary switch set before must survive
  // that.
  EXPECT_TRUE(ExerciseSettings.ShowSummary);
}

TEST_F(AppliedTest, SwatchColoursReachTheSettingsAndTheBackgroundReachesTheBar) {
  using SwatchMember = ColorSwatch ParametersDialogRecord::*;
  using ColorMember = ColorRef ExerciseSettingsRecord::*;
  struct Case {
    SwatchMember swatch;
    ColorMember field;
    ColorRef color;
  };
  using R = ParametersDialogRecord;
  using S = ExerciseSettingsRecord;
  // The colours differ from those in the settings at the start, which the EXPECT_NE below relies
  // on. The last one names a system colour by its index and must arrive in that form, not resolved
  // to a plain colour.
  const Case cases[] = {{&R::Color1Swatch, &S::Color1, 0x00010203},
                        {&R::Color2Swatch, &S::Color2, 0x00040506},
                        {&R::Color3Swatch, &S::Color3, 0x00070809},
                        {&R::Color4Swatch, &S::Color4, 0x000A0B0C},
                        {&R::ColorbSwatch, &S::Colorb, 0x80000000 | COLOR_WINDOW}};
  for (const Case& c : cases) {
    (Dialog().*c.swatch).SetColor(c.color);
    // The setting keeps its old colour until NotifyParametersChanged makes the dialog's contents
    // be applied.
    EXPECT_NE(ExerciseSettings.*c.field, c.color) << "a swatch's colour alone reports nothing";
    NotifyParametersChanged();
    EXPECT_EQ(ExerciseSettings.*c.field, c.color);
  }
  EXPECT_EQ(PhaseView.BackColor, 0x80000000 | COLOR_WINDOW);
}

TEST_F(AppliedTest, ApplyingLeavesTheClockAndWhatItDerivedAlone) {
  // Arbitrary marks that fit neither each other nor the new settings, so a recalculation would
  // change at least one. Four cycles done already exceed the limit of 2 entered below, and even
  // that must not touch the clock.
  ExerciseState = ExerciseStateRecord{7, 123, 4};
  PhaseView.PhaseColor = 0x00112233;
  PhaseView.PhaseLength = 9;
  PhaseView.PhaseSecond = 7;
  lstrcpyA(PhaseView.DisplayText, "7");
  Dialog().P1Edit.SetText("3");
  Dialog().CyclesEdit.SetText("2");
  // Applies once more by a direct call, after the two writes have already been applied through
  // their reports.
  ApplyParameters(Main(), Dialog());
  EXPECT_EQ(ExerciseState.CycleSecond, 7);
  EXPECT_EQ(ExerciseState.CompletedSeconds, 123);
  EXPECT_EQ(ExerciseState.CyclesDone, 4);
  EXPECT_EQ(PhaseView.PhaseColor, 0x00112233u);
  EXPECT_EQ(PhaseView.PhaseLength, 9);
  EXPECT_EQ(PhaseView.PhaseSecond, 7);
  EXPECT_STREQ(PhaseView.DisplayText, "7");
  // Shows that the new values did arrive, so the unchanged clock above is not just the result of
  // nothing having been applied.
  EXPECT_EQ(ExerciseSettings.P1, 3);
  EXPECT_EQ(ExerciseSettings.NumOfCycles, 2);
}

}  // namespace
