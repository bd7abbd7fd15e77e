/*
 * Puts the kit's window handling around the system's BUTTON control. The checked state lives in
 * the control and is read and set by messages; a click arrives as a WM_COMMAND that OnReflected
 * turns into onClick.
 */
#include "ui/kit/check_box.h"

#include "ui/kit/label.h"

namespace kit {
namespace {

constexpr char kCheckBoxClass[] = "NoluCheckBox";

}  // namespace

bool CheckBox::Create(const WindowArgs& args, HFONT font) {
  ClassArgs windowClass;
  windowClass.name = kCheckBoxClass;
  windowClass.superclassOf = "BUTTON";
  WindowArgs window = args;
  window.style |= WS_CHILD | WS_VISIBLE;
  if (!Window::Create(windowClass, window)) return false;
  if (font) SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return true;
}

bool CheckBox::IsChecked() const {
  // The undetermined state of a three-state box counts as not checked.
  return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::SetChecked(bool checked) {
  SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::AutoSize(int extraWidth, int extraHeight) {
  const SIZE text = MeasureWindowText(Handle());
  SetWindowPos(Handle(), nullptr, 0, 0, text.cx + extraWidth, text.cy + extraHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CheckBox::OnReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  // The high word holds the notification code; other notifications are left unhandled.
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
  onClick();
  result = 0;
  return true;
}

}  // namespace kit
