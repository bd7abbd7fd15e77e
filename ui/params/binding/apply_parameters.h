#pragma once

struct MainWindow;
struct ParametersDialogRecord;

// Reads every control of `dialog` back and applies all of them together: the exercise settings with
// their normalisation, the bar font height, the window alpha, the background colour and the overall
// bar. The clock is not reset and no control is written.
void ApplyParameters(MainWindow& mainWindow, const ParametersDialogRecord& dialog);
