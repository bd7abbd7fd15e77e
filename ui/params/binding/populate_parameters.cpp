/*
 * Brings settings and dialog into step once, at the first show of the main window. Data runs from
 * the settings file into ExerciseSettings and the main window, from there into the controls, and
 * back out through ApplyParameters. FirstShow guards the whole sequence.
 */
#include "ui/params/binding/populate_parameters.h"

#include <cstdint>
#include <string>

#include "core/exercise_settings.h"
#include "store/exchange_settings_file.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_settings.h"
#include "ui/main/settings_file_path.h"
#include "ui/params/binding/apply_parameters.h"
#include "ui/params/binding/parameter_bindings.h"
#include "ui/params/parameters_dialog.h"

bool FirstShow = true;

namespace {

// Holds the dialog's change reports back for its life, however it is left.
class SuppressedUpdates {
 public:
  SuppressedUpdates() { BeginUpdate(); }
  ~SuppressedUpdates() { EndUpdate(); }
  SuppressedUpdates(const SuppressedUpdates&) = delete;
  SuppressedUpdates& operator=(const SuppressedUpdates&) = delete;
};

void SetNumber(kit::EditBox& box, std::int32_t value) {
  box.SetText(std::to_string(value).c_str());
}

void FillDialog(ParametersDialogRecord& dialog, const MainWindow& mainWindow) {
  const ExerciseSettingsRecord& settings = ExerciseSettings;
  for (const NumberBinding& number : kNumberBindings)
    SetNumber(dialog.*number.box, settings.*number.field);
  // Hidden now, the swatches paint at the dialog's first show.
  for (const ColorBinding& color : kColorBindings)
    (dialog.*color.swatch).SetColor(settings.*color.field);
  SetNumber(dialog.FontSizeEdit, GetPhaseBarFontHeight(mainWindow));
  SetNumber(dialog.TransparencyEdit, GetMainWindowAlpha(mainWindow));
  for (const SwitchBinding& check : kSwitchBindings)
    (dialog.*check.box).SetChecked(settings.*check.field);
}

}  // namespace

void PopulateParameters(MainWindow& mainWindow) {
  // Tested here as well, so that later shows do not even work out the path.
  if (FirstShow) PopulateParameters(mainWindow, SettingsFilePath());
}

void PopulateParameters(MainWindow& mainWindow, const std::string& iniPath) {
  if (!FirstShow) return;
  // Cleared before the work starts, so a nested call returns at once and a failed read is not
  // tried again.
  FirstShow = false;
  if (ParametersDialog)
    ParametersDialog->OnParametersChanged = kit::Bind<&ApplyParameters>(mainWindow);
  MainWindowSettings window(mainWindow);
  ExchangeSettingsFile(false, iniPath, window);
  if (!ParametersDialog) return;
  {
    // SetText reports like typing. Unsuppressed, filling P1Edit would apply the dialog while
    // P2Edit still held its initial "0", overwriting the P2 just loaded.
    SuppressedUpdates suppressed;
    FillDialog(*ParametersDialog, mainWindow);
  }
  // A direct call, since the fill itself reported nothing.
  ApplyParameters(mainWindow, *ParametersDialog);
}
