#pragma once
#include <windows.h>

#include "ui/kit/gdi.h"
#include "ui/kit/window.h"

namespace kit {

struct FormArgs {
  const char* text = "";
  DWORD style = WS_OVERLAPPEDWINDOW;  // WS_VISIBLE is ignored: a form is created hidden
  DWORD exStyle = 0;
  int left = CW_USEDEFAULT;
  int top = CW_USEDEFAULT;
  int width = 0;
  int height = 0;
  HWND owner = nullptr;
};

// Space kept free inside the client area, around the aligned children.
struct Margins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A top-level window: background colour, inner margins, and the events of
// showing, closing, aligning the children, menu commands and session end.
class Form : public Window {
 public:
  Form() = default;
  ~Form() override = default;

  // Creates the window hidden; answers whether it exists.
  bool Create(const FormArgs& args);

  void Show(int command = SW_SHOW) { ShowWindow(Handle(), command); }
  void Hide() { ShowWindow(Handle(), SW_HIDE); }
  bool IsVisible() const { return IsWindowVisible(Handle()) != FALSE; }

  // The erase colour of the client area; a change invalidates the window.
  void SetBackgroundColor(COLORREF color);
  COLORREF BackgroundColor() const {
    return backgroundBrush_ ? backgroundColor_ : GetSysColor(COLOR_BTNFACE);
  }

  // A change lays the children out again.
  void SetMargins(const Margins& margins);
  const Margins& GetMargins() const { return margins_; }
  // The client rectangle less the margins, never of negative size.
  RECT InnerRect() const;
  // Raises onAlign with the current inner rectangle.
  void Realign();

  // The window of the message loop: its destruction ends the loop.
  bool endsMessageLoop = false;

  // Each change from hidden to shown, before the window is drawn.
  Handler<> onShow;
  // WM_CLOSE; leaving `accept` true lets the default handling destroy the window.
  Handler<bool&> onClose;
  // On each change of the client size and on Realign, with the inner rectangle.
  Handler<const RECT&> onAlign;
  // WM_COMMAND of a menu (lParam 0, HIWORD(wParam) 0) or an accelerator
  // (HIWORD(wParam) 1); answers through `handled`.
  Handler<WPARAM, bool&> onCommand;
  // WM_ENDSESSION with wParam TRUE, with its lParam: for ENDSESSION_CLOSEAPP
  // only this program is asked to close, otherwise the session ends once this
  // returns.
  Handler<LPARAM> onSessionEnding;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void RaiseShow();
  LRESULT OnEraseBackground(HDC dc);
  LRESULT OnClose();
  LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam);
  void OnWindowPosChanging(const WINDOWPOS& position);
  void OnWindowPosChanged(const WINDOWPOS& position);

  COLORREF backgroundColor_ = 0;
  Brush backgroundBrush_;  // none: the system's face colour
  Margins margins_;
  bool showRaised_ = false;  // the show event ran for the current showing
};

}  // namespace kit
