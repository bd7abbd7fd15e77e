#pragma once
#include <windows.h>

#include "ui/kit/window.h"

namespace kit {

// Fixes a top-level window at its current client size, for the window system
// and for a window manager alike. The sizing frame goes, with the client
// area kept: Wine passes a window's size limits on to the window manager only
// for a window without one, and a window manager that is not told lets the
// user maximise and resize it, leaving the rest of the frame unpainted. Every
// size change from outside is refused, maximising with it; the window takes
// the component's message hook for that.
void FixSize(Window& window);

}  // namespace kit
