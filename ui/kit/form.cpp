/*
 * Runs a window that paints its own background, hands its client area less the margins to onAlign,
 * and turns window messages into events. OnMessage does its own part first and often lets the base
 * class finish; erasing, closing and the end of the session are answered here. Showing can be
 * announced by two different messages, so both lead to RaiseShow, and showRaised_ keeps it to one
 * onShow until the window is hidden.
 */
#include "ui/kit/form.h"

#include "ui/kit/message_loop.h"
#include "ui/kit/non_negative.h"

namespace kit {
namespace {

constexpr char kFormClass[] = "NoluForm";

}  // namespace

bool Form::Create(const FormArgs& args) {
  ClassArgs windowClass;
  windowClass.name = kFormClass;
  WindowArgs window;
  window.text = args.text;
  // The window starts hidden even when the style asks otherwise; showing it is a separate step.
  window.style = args.style & ~static_cast<DWORD>(WS_VISIBLE);
  window.exStyle = args.exStyle;
  window.left = args.left;
  window.top = args.top;
  window.width = args.width;
  window.height = args.height;
  window.parent = args.owner;
  return Window::Create(windowClass, window);
}

void Form::SetBackgroundColor(COLORREF color) {
  // The brush is tested too, since the first call may name the colour already stored.
  if (color != backgroundColor_ || !backgroundBrush_) {
    backgroundColor_ = color;
    backgroundBrush_.Reset(CreateSolidBrush(color));
  }
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void Form::SetMargins(const Margins& margins) {
  margins_ = margins;
  Realign();
}

RECT Form::InnerRect() const {
  RECT client{};
  if (Handle()) GetClientRect(Handle(), &client);
  RECT inner{};
  inner.left = client.left + margins_.left;
  inner.top = client.top + margins_.top;
  inner.right =
      inner.left + NonNegative(client.right - client.left - margins_.left - margins_.right);
  inner.bottom =
      inner.top + NonNegative(client.bottom - client.top - margins_.top - margins_.bottom);
  return inner;
}

void Form::Realign() {
  // Margins set before creation are only stored.
  if (!Handle()) return;
  const RECT inner = InnerRect();
  onAlign(inner);
}

void Form::RaiseShow() {
  if (showRaised_) return;
  // Set before the event, so a handler that shows the window does not raise it again.
  showRaised_ = true;
  onShow();
}

LRESULT Form::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_SHOWWINDOW:
      // ShowWindow sends this before the window becomes visible.
      if (wParam && !IsVisible()) RaiseShow();
      break;
    case WM_WINDOWPOSCHANGING:
      OnWindowPosChanging(*reinterpret_cast<const WINDOWPOS*>(lParam));
      break;
    case WM_WINDOWPOSCHANGED:
      OnWindowPosChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
      break;
    case WM_SIZE:
      // A minimised window has no useful client area, so the layout is left as it was.
      if (wParam != SIZE_MINIMIZED) Realign();
      break;
    case WM_CLOSE:
      return OnClose();
    case WM_COMMAND:
      return OnCommand(message, wParam, lParam);
    case WM_ENDSESSION:
      // wParam is false when the session goes on after all.
      if (wParam) onSessionEnding(lParam);
      return 0;
    case WM_DESTROY:
      if (endsMessageLoop) EndMessageLoop();
      break;
    default:
      break;
  }
  return Window::OnMessage(message, wParam, lParam);
}

LRESULT Form::OnEraseBackground(HDC dc) {
  RECT client{};
  GetClientRect(Handle(), &client);
  FillRect(dc, &client,
           backgroundBrush_ ? backgroundBrush_.Get() : GetSysColorBrush(COLOR_BTNFACE));
  return 1;
}

LRESULT Form::OnClose() {
  bool accept = true;
  onClose(accept);
  if (accept) DestroyWindow(Handle());
  return 0;
}

LRESULT Form::OnCommand(UINT message, WPARAM wParam, LPARAM lParam) {
  // Menu and accelerator commands carry no control handle in lParam; notifications from controls,
  // and commands left unhandled, go to the base class.
  if (lParam == 0 && onCommand) {
    bool handled = false;
    onCommand(wParam, handled);
    if (handled) return 0;
  }
  return Window::OnMessage(message, wParam, lParam);
}

void Form::OnWindowPosChanging(const WINDOWPOS& position) {
  // SetWindowPos with SWP_SHOWWINDOW shows a window without WM_SHOWWINDOW.
  if ((position.flags & SWP_SHOWWINDOW) && !IsVisible()) RaiseShow();
}

void Form::OnWindowPosChanged(const WINDOWPOS& position) {
  if (position.flags & SWP_HIDEWINDOW) showRaised_ = false;
}

}  // namespace kit
