/*
 * Moves the whole dialog into the running program in one pass, driven by the binding tables. The
 * number, colour and switch loops fill ExerciseSettings, while font height and alpha go through
 * the main window's own setters. The background and the overall bar come last, since they use
 * fields the loops have just written.
 */
#include "ui/params/binding/apply_parameters.h"

#include <string>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "core/text_to_int.h"
#include "ui/main/main_window.h"
#include "ui/params/binding/parameter_bindings.h"
#include "ui/params/parameters_dialog.h"

namespace {

std::int32_t NumberIn(const kit::EditBox& box) { return TextToInt(box.Text().c_str()); }

}  // namespace

void ApplyParameters(MainWindow& mainWindow, const ParametersDialogRecord& dialog) {
  ExerciseSettingsRecord& settings = ExerciseSettings;

  // The box keeps what was typed even where normalise stores a different number.
  for (const NumberBinding& number : kNumberBindings)
    settings.*number.field = number.normalise(NumberIn(dialog.*number.box));
  for (const ColorBinding& color : kColorBindings)
    settings.*color.field = (dialog.*color.swatch).Color();

  // Both setters ignore a value equal to the current one, so re-applying
  // neither rebuilds the font nor touches the window.
  SetPhaseBarFontHeight(mainWindow, NumberIn(dialog.FontSizeEdit));
  SetMainWindowAlpha(mainWindow, NumberIn(dialog.TransparencyEdit));

  for (const SwitchBinding& check : kSwitchBindings)
    settings.*check.field = (dialog.*check.box).IsChecked();

  // Must follow the colour loop, or the view would get the previous Colorb.
  PhaseView.BackColor = settings.Colorb;

  SetOverallBarVisible(mainWindow, settings.ShowCmnProgress);
}
