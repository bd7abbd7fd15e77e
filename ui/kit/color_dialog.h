#pragma once
#include <windows.h>
#include <commdlg.h>

namespace kit {

// The call that runs the system's colour dialog: systemChooseColor, which is
// ChooseColorA looked up at first use, unless a test has put its own stand-in here.
using ChooseColorFunction = BOOL(WINAPI*)(LPCHOOSECOLORA);
extern ChooseColorFunction chooseColor;
extern const ChooseColorFunction systemChooseColor;

constexpr int kCustomColorCount = 16;

// One use of the system's modal colour dialog; its data lives as long as the
// object.
struct ColorDialog {
  COLORREF color = 0;  // the initial colour with CC_RGBINIT, the chosen one after OK
  COLORREF customColors[kCustomColorCount] = {};
  DWORD flags = CC_RGBINIT;

  // Runs the dialog owned by `owner`, which is disabled meanwhile; answers
  // true, with `color` and `customColors` updated, when the user chose OK.
  bool Execute(HWND owner);
};

}  // namespace kit
