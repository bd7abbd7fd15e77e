#pragma once

#include <memory>

#include "ui/kit/form.h"

struct MainWindow;
struct ParametersDialogRecord;

// The process-wide windows: the hidden owner that receives the tray icon's
// messages, and the slots of the bar window and of the Parameters dialog.
extern std::unique_ptr<kit::Form> ApplicationWindow;
extern std::unique_ptr<MainWindow> MainWindowSlot;
extern std::unique_ptr<ParametersDialogRecord> ParametersDialogSlot;

// Builds the windows in start-up order; answers whether they exist.
bool StartUp();
// Shows the bar window and runs the message loop until the program ends.
void RunProgram();
// Frees the windows after the loop.
void ShutDown();
