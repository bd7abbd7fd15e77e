#pragma once

#include "ui/main/main_window.h"

struct ParametersDialogRecord;

// The bar window's way to the Parameters dialog, each handler with the dialog
// as its context. Start-up makes the bar first and hands these over once the
// dialog exists; until then the dialog counts as hidden and is never shown.
ParametersDialogEvents MakeParametersDialogEvents(ParametersDialogRecord& dialog);
