#include "ui/main/commands.h"

// DIALOG: hide the Parameters dialog if it is shown, otherwise show and activate it.
void ToggleParametersDialog() {}
