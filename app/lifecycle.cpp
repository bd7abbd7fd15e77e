#include "app/lifecycle.h"

#include "app/settings_lifecycle.h"
#include "ui/kit/message_loop.h"
#include "ui/main/main_window.h"
#include "ui/main/menu_commands.h"
#include "ui/main/tray_commands.h"
#include "ui/params/binding/parameters_dialog_events.h"
#include "ui/params/binding/populate_parameters.h"
#include "ui/params/parameters_dialog.h"

std::unique_ptr<kit::Form> ApplicationWindow;
std::unique_ptr<MainWindow> MainWindowSlot;
std::unique_ptr<ParametersDialogRecord> ParametersDialogSlot;

namespace {

void OnMainWindowClose(MainWindow& mainWindow) { SaveSettingsOnce(mainWindow); }

void OnSessionEnding(LPARAM reason) {
  if (!MainWindowSlot) return;
  SaveSettingsOnce(*MainWindowSlot);
  // An installer or updater closes this program alone through the restart
  // manager, and the session goes on: the program ends as "&Exit" ends it,
  // rather than running on with its settings already written.
  if (reason & ENDSESSION_CLOSEAPP) ExitProgram(*MainWindowSlot);
}

// A close that reaches the hidden owner ends the program as the bar's own
// close does, settings included.
void OnApplicationClose(bool& accept) {
  if (MainWindowSlot) SaveSettingsOnce(*MainWindowSlot);
  kit::EndMessageLoop();
  accept = true;  // destroying the owner destroys the windows it owns
}

bool ApplicationHook(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (!MainWindowSlot || !HandleTrayMessage(*MainWindowSlot, message, wParam, lParam)) return false;
  result = 0;
  return true;
}

bool CreateApplicationWindow() {
  kit::FormArgs args;
  args.text = "Nolu";
  args.style = WS_POPUP;
  ApplicationWindow = std::make_unique<kit::Form>();
  if (!ApplicationWindow->Create(args)) return false;
  ApplicationWindow->onClose = kit::Bind<&OnApplicationClose>();
  ApplicationWindow->onSessionEnding = kit::Bind<&OnSessionEnding>();
  ApplicationWindow->hook = kit::Bind<&ApplicationHook>();
  return true;
}

}  // namespace

bool StartUp() {
  // 1. The owner exists before the tray icon that reports to it.
  if (!CreateApplicationWindow()) return false;
  // 2. The bar window; its destruction ends the loop.
  MainWindowEvents events;
  events.shown = &PopulateParameters;
  events.closeRequested = &OnMainWindowClose;
  CreateMainWindow(MainWindowSlot, ApplicationWindow->Handle(), events);
  MainWindow& mainWindow = *MainWindowSlot;
  mainWindow.window.endsMessageLoop = true;
  mainWindow.window.onSessionEnding = kit::Bind<&OnSessionEnding>();
  // 3. The hidden Parameters dialog; the bar's commands reach it from now on.
  CreateParametersDialog(ParametersDialogSlot, ApplicationWindow->Handle());
  mainWindow.events.parametersDialog = MakeParametersDialogEvents(*ParametersDialogSlot);
  return mainWindow.window.Handle() != nullptr;
}

void RunProgram() {
  // The first show reads the settings before the first paint and before the
  // first timer message.
  MainWindowSlot->window.Show();
  kit::RunMessageLoop();
}

void ShutDown() {
  // The dialog's change callback points at the bar's record.
  if (ParametersDialogSlot) ParametersDialogSlot->OnParametersChanged = {};
  MainWindowSlot.reset();
  ParametersDialogSlot.reset();
  ApplicationWindow.reset();
}
