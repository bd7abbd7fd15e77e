/*
 * Writes the settings behind a process-wide flag that is set before the write, so a later or
 * nested call returns at once.
 */
#include "app/settings_lifecycle.h"

#include "store/exchange_settings_file.h"
#include "ui/main/main_window_settings.h"
#include "ui/main/settings_file_path.h"

namespace {

bool settingsWritten = false;

}  // namespace

void SaveSettingsOnce(MainWindow& mainWindow) {
  if (settingsWritten) return;
  settingsWritten = true;
  MainWindowSettings window(mainWindow);
  ExchangeSettingsFile(true, SettingsFilePath(), window);
}
