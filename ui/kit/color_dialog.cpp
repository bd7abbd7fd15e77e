#include "ui/kit/color_dialog.h"

namespace kit {

ChooseColorFunction chooseColor = &ChooseColorA;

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
