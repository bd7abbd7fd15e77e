/*
 * Performs the one-time fill at the first show: connects the change callback, loads the settings,
 * copies them into the controls and applies them. FirstShow lets this happen once for both
 * overloads. The order matters, because ApplyParameters reads the controls back and, run before
 * FillDialog, would replace the loaded settings with the controls' initial values.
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
#include "ui/params/parameters_dialog.h"

bool FirstShow = true;

namespace {

void ApplyParametersTo(void* mainWindow) { ApplyParameters(*static_cast<MainWindow*>(mainWindow)); }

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
  SetNumber(dialog.P1Edit, settings.P1);
  SetNumber(dialog.P2Edit, settings.P2);
  SetNumber(dialog.P3Edit, settings.P3);
  SetNumber(dialog.P4Edit, settings.P4);
  // Hidden now, the swatches paint at the dialog's first show.
  dialog.Color1Swatch.SetColor(settings.Color1);
  dialog.Color2Swatch.SetColor(settings.Color2);
  dialog.Color3Swatch.SetColor(settings.Color3);
  dialog.Color4Swatch.SetColor(settings.Color4);
  dialog.ColorbSwatch.SetColor(settings.Colorb);
  SetNumber(dialog.CyclesEdit, settings.NumOfCycles);
  SetNumber(dialog.FontSizeEdit, GetPhaseBarFontHeight(mainWindow));
  // Keeps the low byte, so the box gets a number from 0 to 255; 256 would appear as 0.
  SetNumber(dialog.TransparencyEdit,
            static_cast<std::uint8_t>(GetMainWindowAlpha(mainWindow) & 0xFF));
  dialog.ShowCmnProgressCheck.SetChecked(settings.ShowCmnProgress);
  dialog.ShowSummaryCheck.SetChecked(settings.ShowSummary);
  dialog.PlaySoundCheck.SetChecked(settings.PlaySound);
}

}  // namespace

void PopulateParameters(MainWindow& mainWindow) {
  if (FirstShow) PopulateParameters(mainWindow, SettingsFilePath());
}

void PopulateParameters(MainWindow& mainWindow, const std::string& iniPath) {
  if (!FirstShow) return;
  // Cleared before the work starts, so a nested call returns at once.
  FirstShow = false;
  if (ParametersDialog) ParametersDialog->OnParametersChanged = {&ApplyParametersTo, &mainWindow};
  MainWindowSettings window(mainWindow);
  ExchangeSettingsFile(false, iniPath, window);
  if (ParametersDialog) {
    // SetText reports like typing does. Without this guard, filling P1Edit would run
    // ApplyParameters while P2Edit still held "0", and the loaded P2 would be lost before it was
    // copied.
    SuppressedUpdates suppressed;
    FillDialog(*ParametersDialog, mainWindow);
  }
  // Called directly because the reports held back during the fill are not repeated.
  ApplyParameters(mainWindow);
}
