#include "ui/main/commands.h"

// DIALOG: answer whether the Parameters dialog is shown; until the dialog is
// joined in there is none to show.
bool IsParametersDialogVisible() { return false; }

// DIALOG: hide the Parameters dialog if it is shown.
void HideParametersDialogIfShown() {}
