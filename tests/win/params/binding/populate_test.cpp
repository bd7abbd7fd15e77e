/*
 * Checks how PopulateParameters fills the dialog when the bar is first shown, and that later shows
 * leave it alone. The tests derive from BindingTest rather than AppliedTest, so each can write
 * keys to the settings file before it calls ShowMain. That first show fills the controls, connects
 * the report and applies the values once, with FirstShow marking that it has happened.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "binding_fixture.h"
#include "ui/params/binding/apply_parameters.h"

namespace {

struct Expected {
  const char* p1;
  const char* p2;
  const char* p3;
  const char* p4;
  const char* cycles;
  const char* fontSize;
  const char* transparency;
};

// Takes the texts as the boxes show them, not as they are applied, so a caller can expect "-3"
// here and 0 in the settings.
void ExpectEditTexts(ParametersDialogRecord& dialog, const Expected& expected) {
  EXPECT_EQ(dialog.P1Edit.Text(), expected.p1);
  EXPECT_EQ(dialog.P2Edit.Text(), expected.p2);
  EXPECT_EQ(dialog.P3Edit.Text(), expected.p3);
  EXPECT_EQ(dialog.P4Edit.Text(), expected.p4);
  EXPECT_EQ(dialog.CyclesEdit.Text(), expected.cycles);
  EXPECT_EQ(dialog.FontSizeEdit.Text(), expected.fontSize);
  EXPECT_EQ(dialog.TransparencyEdit.Text(), expected.transparency);
}

TEST_F(BindingTest, NothingIsFilledOrAppliedBeforeTheFirstShow) {
  EXPECT_FALSE(Dialog().OnParametersChanged) << "unset until the first show";
  Dialog().P1Edit.SetText("5");
  // With no callback set, the written 5 stays in the box and the setting keeps its start value of
  // 9.
  EXPECT_EQ(ExerciseSettings.P1, 9);
  ExpectEditTexts(Dialog(), {"5", "0", "0", "0", "0", "0", "0"});
}

TEST_F(BindingTest, FirstShowWithoutAFileFillsTheBuiltInValuesAndAppliesThem) {
  // The fixture only names the file without creating it. This makes sure that the values below are
  // the built-in ones.
  ASSERT_EQ(GetFileAttributesA(ini.c_str()), INVALID_FILE_ATTRIBUTES);
  ShowMain();
  EXPECT_EQ(shows, 1);
  ExpectEditTexts(Dialog(), {"9", "9", "2", "0", "18", "30", "200"});
  EXPECT_EQ(Dialog().Color1Swatch.Color(), 0x00FF8C1Au);
  EXPECT_EQ(Dialog().Color2Swatch.Color(), 0x00F03C88u);
  EXPECT_EQ(Dialog().Color3Swatch.Color(), 0x00006C00u);
  EXPECT_EQ(Dialog().Color4Swatch.Color(), 0x00AA9902u);
  EXPECT_EQ(Dialog().ColorbSwatch.Color(), 0x00FFFFFFu);
  EXPECT_TRUE(Dialog().ShowCmnProgressCheck.IsChecked());
  EXPECT_FALSE(Dialog().ShowSummaryCheck.IsChecked());
  EXPECT_TRUE(Dialog().PlaySoundCheck.IsChecked());
  EXPECT_FALSE(FirstShow);
  // A count left above 0 would suppress later reports, and the edit at the end of this test would
  // not be applied.
  EXPECT_EQ(UpdateCount, 0) << "the filling's EndUpdate ran";
  EXPECT_EQ(PhaseView.BackColor, 0x00FFFFFFu) << "applied once";
  EXPECT_FALSE(IsParametersDialogShown());
  EXPECT_EQ(GetFileAttributesA(ini.c_str()), INVALID_FILE_ATTRIBUTES) << "only read";

  // The callback is the bar's ApplyParameters from now on.
  Dialog().P1Edit.SetText("4");
  EXPECT_EQ(ExerciseSettings.P1, 4);
}

TEST_F(BindingTest, FirstShowFillsTheStoredValuesAsStoredAndAppliesThemNormalised) {
  WriteKey("p1, sek", "5");
  WriteKey("p2, sek", "-3");
  WriteKey("p4, sek", "7");
  WriteKey("NumOfCycles", "0");
  WriteKey("FontHeight", "-20");
  WriteKey("Transparency", "300");
  WriteKey("Colorb", "255");
  // Colours are stored as decimal numbers: 1193046 is 0x123456, and the 255 of Colorb is 0x0000FF.
  WriteKey("Color3", "1193046");
  WriteKey("ShowCmnProgress", "0");
  WriteKey("ShowSummary", "1");
  WriteKey("PlaySound", "0");
  ShowMain();

  // The key for P3 was not written, so its box gets the built-in 2. Transparency is already
  // reduced to its low byte in the box, 300 - 256 = 44, while -3 and 0 appear as stored.
  ExpectEditTexts(Dialog(), {"5", "-3", "2", "7", "0", "-20", "44"});
  EXPECT_EQ(Dialog().Color3Swatch.Color(), 0x00123456u);
  EXPECT_EQ(Dialog().ColorbSwatch.Color(), 0x000000FFu);
  EXPECT_FALSE(Dialog().ShowCmnProgressCheck.IsChecked());
  EXPECT_TRUE(Dialog().ShowSummaryCheck.IsChecked());
  EXPECT_FALSE(Dialog().PlaySoundCheck.IsChecked());

  EXPECT_EQ(ExerciseSettings.P1, 5);
  EXPECT_EQ(ExerciseSettings.P2, 0) << "normalised; the box keeps -3";
  EXPECT_EQ(ExerciseSettings.P4, 7);
  // The stored 0 stands in the box unchanged and turns into kNoCycleLimit only when it is applied.
  EXPECT_EQ(ExerciseSettings.NumOfCycles, kNoCycleLimit);
  EXPECT_EQ(GetPhaseBarFontHeight(Main()), -20);
  EXPECT_EQ(GetMainWindowAlpha(Main()), 44);
  EXPECT_EQ(PhaseView.BackColor, 0x000000FFu);
  EXPECT_FALSE(IsWindowVisible(Main().OverallBar.Handle()));
  EXPECT_FALSE(ExerciseSettings.PlaySound);
  EXPECT_TRUE(ExerciseSettings.ShowSummary);
}

TEST_F(BindingTest, LaterShowsNeitherReadTheFileNorRefillTheDialog) {
  WriteKey("p1, sek", "5");
  ShowMain();
  ASSERT_EQ(Dialog().P1Edit.Text(), "5");
  Dialog().P2Edit.SetText("-3");  // typed, normalised to 0
  // The new values differ from those in use, so a second reading would show as 6 in P1 or 8 in P3.
  WriteKey("p1, sek", "6");
  WriteKey("p3, sek", "8");
  for (int round = 0; round < 2; ++round) {
    HideMain();
    ShowMain();
  }
  // The first show and the two rounds make three, so the shown handler did run each time and still
  // changed nothing.
  EXPECT_EQ(shows, 3);
  EXPECT_EQ(Dialog().P1Edit.Text(), "5");
  EXPECT_EQ(Dialog().P2Edit.Text(), "-3") << "what the user typed stays";
  EXPECT_EQ(ExerciseSettings.P1, 5);
  EXPECT_EQ(ExerciseSettings.P2, 0);
  EXPECT_EQ(ExerciseSettings.P3, 2);
}

}  // namespace
