#include "ui/kit/color_dialog.h"

namespace kit {

namespace {

// comdlg32, and the printing libraries it brings with it, are loaded when the
// dialog first opens: most runs never open it, and under Wine loading them at
// start-up costs about half a MiB of working set.
BOOL WINAPI SystemChooseColor(LPCHOOSECOLORA request) {
  static const auto function = [] {
    HMODULE library = LoadLibraryA("comdlg32.dll");
    return library ? reinterpret_cast<ChooseColorFunction>(
                         reinterpret_cast<void*>(GetProcAddress(library, "ChooseColorA")))
                   : nullptr;
  }();
  return function && function(request);
}

}  // namespace

ChooseColorFunction chooseColor = &SystemChooseColor;
const ChooseColorFunction systemChooseColor = &SystemChooseColor;

bool ColorDialog::Execute(HWND owner) {
  CHOOSECOLORA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.rgbResult = color;
  request.lpCustColors = customColors;
  request.Flags = flags;
  if (!chooseColor || !chooseColor(&request)) return false;
  color = request.rgbResult;
  return true;
}

}  // namespace kit
