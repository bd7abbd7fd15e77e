#pragma once
#include <windows.h>

#include "ui/kit/handler.h"
#include "ui/kit/shown_place.h"

namespace kit {

// A hook that sees a message before the component's own handling. It answers
// handled, and then `result` goes back to the sender, or not handled, and the
// message goes on to the component and then to the default procedure.
using MessageHook =
    Callback<bool(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;

struct WindowArgs {
  const char* text = "";
  DWORD style = 0;
  DWORD exStyle = 0;
  int left = CW_USEDEFAULT;
  int top = CW_USEDEFAULT;
  int width = 0;
  int height = 0;
  HWND parent = nullptr;  // the parent of a child, the owner of a top-level window
  HMENU menu = nullptr;   // the menu bar of a top-level window, the id of a child
};

struct ClassArgs {
  const char* name = nullptr;
  const char* superclassOf = nullptr;  // a system class (EDIT, BUTTON, ...) to build on
  UINT style = 0;
  HBRUSH background = nullptr;  // not owned: a system brush or nullptr
  HCURSOR cursor = nullptr;     // nullptr means the arrow
};

// The base of every component: owns one HWND, registers its window class once,
// and carries `this` from lpCreateParams into GWLP_USERDATA.
class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const { return hwnd_; }
  void Destroy();

  MessageHook hook;

  // The component behind a window of this layer, or nullptr for any other window.
  static Window* FromHandle(HWND window);

 protected:
  Window() = default;
  virtual ~Window();

  bool Create(const ClassArgs& windowClass, const WindowArgs& args);

  // The component's own handling. The default reflects child notifications
  // (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*) to the child's object and passes
  // everything else to CallDefault.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // A notification reflected from this window's parent; answers whether it handled it.
  virtual bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  WNDPROC baseProcedure_ = DefWindowProcA;
  ShownPlace shownPlace_;
};

}  // namespace kit
