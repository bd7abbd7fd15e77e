#include "app/settings_lifecycle.h"

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "store/exchange_settings_file.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_settings.h"
#include "ui/main/settings_file_path.h"

namespace {

bool firstShow = true;
bool settingsWritten = false;

// The values just read take effect with the normalisation every change gets.
void ApplyLoadedSettings(MainWindow& mainWindow) {
  ExerciseSettingsRecord& settings = ExerciseSettings;
  settings.P1 = NormalisePhaseLength(settings.P1);
  settings.P2 = NormalisePhaseLength(settings.P2);
  settings.P3 = NormalisePhaseLength(settings.P3);
  settings.P4 = NormalisePhaseLength(settings.P4);
  settings.NumOfCycles = NormaliseCycleCount(settings.NumOfCycles);
  PhaseView.BackColor = settings.Colorb;
  SetOverallBarVisible(mainWindow, settings.ShowCmnProgress);
}

}  // namespace

// PopulateParameters takes this place once the Parameters dialog is joined
// in: it reads the file the same way, fills the dialog and applies it.
void LoadSettingsAtFirstShow(MainWindow& mainWindow) {
  if (!firstShow) return;
  firstShow = false;
  MainWindowSettings window(mainWindow);
  ExchangeSettingsFile(false, SettingsFilePath(), window);
  ApplyLoadedSettings(mainWindow);
}

void SaveSettingsOnce(MainWindow& mainWindow) {
  if (settingsWritten) return;
  settingsWritten = true;
  MainWindowSettings window(mainWindow);
  ExchangeSettingsFile(true, SettingsFilePath(), window);
}
