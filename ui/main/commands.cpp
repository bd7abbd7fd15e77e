/*
 * Hides the Parameters dialog if visible, otherwise shows it through its hook.
 */
#include "ui/main/commands.h"

#include "ui/main/dialog_hooks.h"

void ToggleParametersDialog() {
  if (IsParametersDialogVisible()) {
    HideParametersDialogIfShown();
  } else if (ParametersDialogHooks.show) {
    ParametersDialogHooks.show();
  }
}
