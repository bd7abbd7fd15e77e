#pragma once

// Gives the bar window's commands (the double-click, "&Parameters...", its
// check mark and the hiding with the bar) the Parameters dialog.
void InstallParametersDialogHooks();
