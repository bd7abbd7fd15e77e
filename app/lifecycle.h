#pragma once

#include <memory>

#include "ui/kit/form.h"

struct MainWindow;

// The process-wide windows: the hidden owner that receives the tray icon's
// messages, and the slot of the bar window.
extern std::unique_ptr<kit::Form> ApplicationWindow;
extern std::unique_ptr<MainWindow> MainWindowSlot;

// Builds the windows in start-up order; answers whether they exist.
bool StartUp();
// Shows the bar window and runs the message loop until the program ends.
void RunProgram();
// Frees the windows after the loop.
void ShutDown();
