#pragma once

#include "ui/main/main_window.h"

// The bar window's way to the one Parameters dialog of the process, which
// start-up gives the bar when it creates it. The bar is made first: until the
// dialog exists it counts as hidden and is never shown.
ParametersDialogEvents MakeParametersDialogEvents();
