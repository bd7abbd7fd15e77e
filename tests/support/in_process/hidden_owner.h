#pragma once
#include <windows.h>

#include "ui/kit/form.h"

// The hidden window that owns the bar and the dialog, made as start-up makes
// it: a popup that is never shown.
inline bool CreateHiddenOwner(kit::Form& owner) {
  kit::FormArgs args;
  args.text = "owner";
  args.style = WS_POPUP;
  return owner.Create(args);
}
