/*
 * Fills three entries of ParametersDialogHooks with the dialog's functions; the type of each entry
 * selects the overload.
 */
#include "ui/params/binding/install_dialog_hooks.h"

#include "ui/main/dialog_hooks.h"
#include "ui/params/parameters_dialog.h"

void InstallParametersDialogHooks() {
  ParametersDialogHooks.isShown = &IsParametersDialogShown;
  ParametersDialogHooks.show = &ShowParametersDialog;
  ParametersDialogHooks.hide = &HideParametersDialog;
}
