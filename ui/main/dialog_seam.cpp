/*
 * Holds the dialog's hooks and tests each pointer before calling, so a missing hook means hidden
 * or no action.
 */
#include "ui/main/commands.h"
#include "ui/main/dialog_hooks.h"

ParametersDialogHooksRecord ParametersDialogHooks;

bool IsParametersDialogVisible() {
  return ParametersDialogHooks.isShown && ParametersDialogHooks.isShown();
}

void HideParametersDialogIfShown() {
  if (IsParametersDialogVisible() && ParametersDialogHooks.hide) ParametersDialogHooks.hide();
}
