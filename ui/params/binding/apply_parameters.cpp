/*
 * Copies the dialog's controls into the global ExerciseSettings and passes on the values that live
 * elsewhere: font height and alpha to the main window, the background colour to PhaseView. Box
 * text becomes a number through TextToInt; phase lengths and the cycle count are normalised before
 * they are stored.
 */
#include "ui/params/binding/apply_parameters.h"

#include <string>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "core/text_to_int.h"
#include "ui/main/main_window.h"
#include "ui/params/parameters_dialog.h"

namespace {

std::int32_t NumberIn(const kit::EditBox& box) { return TextToInt(box.Text().c_str()); }

}  // namespace

void ApplyParameters(MainWindow& mainWindow) {
  // Without a dialog the settings stay as they were, and the window updates below do not run
  // either.
  if (!ParametersDialog) return;
  const ParametersDialogRecord& dialog = *ParametersDialog;
  ExerciseSettingsRecord& settings = ExerciseSettings;

  settings.P1 = NormalisePhaseLength(NumberIn(dialog.P1Edit));
  settings.P2 = NormalisePhaseLength(NumberIn(dialog.P2Edit));
  settings.P3 = NormalisePhaseLength(NumberIn(dialog.P3Edit));
  settings.P4 = NormalisePhaseLength(NumberIn(dialog.P4Edit));

  settings.Color1 = dialog.Color1Swatch.Color();
  settings.Color2 = dialog.Color2Swatch.Color();
  settings.Color3 = dialog.Color3Swatch.Color();
  settings.Color4 = dialog.Color4Swatch.Color();
  settings.Colorb = dialog.ColorbSwatch.Color();

  settings.NumOfCycles = NormaliseCycleCount(NumberIn(dialog.CyclesEdit));

  // Both setters ignore a value equal to the current one, so re-applying
  // neither rebuilds the font nor touches the window.
  SetPhaseBarFontHeight(mainWindow, NumberIn(dialog.FontSizeEdit));
  SetMainWindowAlpha(mainWindow, NumberIn(dialog.TransparencyEdit));

  settings.ShowCmnProgress = dialog.ShowCmnProgressCheck.IsChecked();
  settings.ShowSummary = dialog.ShowSummaryCheck.IsChecked();
  settings.PlaySound = dialog.PlaySoundCheck.IsChecked();

  // Reads the Colorb stored above, so it has to follow that assignment.
  PhaseView.BackColor = settings.Colorb;

  SetOverallBarVisible(mainWindow, settings.ShowCmnProgress);
}
