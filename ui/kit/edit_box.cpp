#include "ui/kit/edit_box.h"

namespace kit {
namespace {

constexpr char kEditBoxClass[] = "NoluEditBox";
// EM_SETLIMITTEXT with 0 lifts the limit to the largest the control allows.
constexpr WPARAM kNoTextLimit = 0;

}  // namespace

bool EditBox::Create(const WindowArgs& args, HFONT font) {
  ClassArgs windowClass;
  windowClass.name = kEditBoxClass;
  windowClass.superclassOf = "EDIT";
  WindowArgs window = args;
  window.style |= WS_CHILD | WS_VISIBLE;
  if (!Window::Create(windowClass, window)) return false;
  if (font) SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageA(Handle(), EM_SETLIMITTEXT, kNoTextLimit, 0);
  return true;
}

std::string EditBox::Text() const {
  // The messages GetWindowTextLengthA and GetWindowTextA send to a window of
  // this process, sent directly: two imports fewer.
  const auto length = static_cast<int>(SendMessageA(Handle(), WM_GETTEXTLENGTH, 0, 0));
  if (length <= 0) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const auto copied = static_cast<int>(
      SendMessageA(Handle(), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

void EditBox::SetText(const char* text) { SetWindowTextA(Handle(), text ? text : ""); }

void EditBox::SelectAll() {
  SendMessageA(Handle(), EM_SETSEL, 0, -1);
  if (inButtonDown_) selectAllAfterClick_ = true;
}

LRESULT EditBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      return OnSetFocus(wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return OnLeftButtonDown(message, wParam, lParam);
    case WM_LBUTTONUP:
      return OnLeftButtonUp(wParam, lParam);
    case WM_KILLFOCUS:
      selectAllAfterClick_ = false;
      return Window::OnMessage(message, wParam, lParam);
    default:
      return Window::OnMessage(message, wParam, lParam);
  }
}

bool EditBox::OnReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE) return false;
  onChange();
  result = 0;
  return true;
}

LRESULT EditBox::OnSetFocus(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallDefault(WM_SETFOCUS, wParam, lParam);
  onFocus();
  return result;
}

LRESULT EditBox::OnLeftButtonDown(UINT message, WPARAM wParam, LPARAM lParam) {
  selectAllAfterClick_ = false;
  inButtonDown_ = true;
  // The default handling takes the focus and places the caret at the click,
  // in an order that differs between systems.
  const LRESULT result = CallDefault(message, wParam, lParam);
  inButtonDown_ = false;
  if (selectAllAfterClick_) SendMessageA(Handle(), EM_SETSEL, 0, -1);
  return result;
}

LRESULT EditBox::OnLeftButtonUp(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallDefault(WM_LBUTTONUP, wParam, lParam);
  // Moving the mouse with the button held has extended the selection from
  // the click; the focusing click still ends with the whole text selected.
  if (selectAllAfterClick_) SendMessageA(Handle(), EM_SETSEL, 0, -1);
  selectAllAfterClick_ = false;
  return result;
}

}  // namespace kit
