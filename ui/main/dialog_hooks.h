#pragma once

// The Parameters dialog as the bar window's commands reach it. The bar may
// not know the dialog's module, so start-up installs the dialog's functions
// here; until then there is no dialog: it is never shown.
struct ParametersDialogHooksRecord {
  bool (*isShown)() = nullptr;
  void (*show)() = nullptr;  // shows and activates it where it was last
  void (*hide)() = nullptr;
};

extern ParametersDialogHooksRecord ParametersDialogHooks;
