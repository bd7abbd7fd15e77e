/*
 * Ties a C++ object to a window through the window's user data. The constructor hands its own
 * address to CreateWindowExA, and Procedure stores it at WM_NCCREATE. From then on a message is
 * recorded first, then offered to the test's handler, then passed to the default procedure.
 * WM_NCDESTROY cuts the tie.
 */
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

// A plain top-level (or child) window that records the messages it is sent
// and lets a test react to them.
class TestWindow {
 public:
  struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };

  explicit TestWindow(DWORD style = WS_POPUP, HWND parent = nullptr) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA info{};
    // A class is registered once per process, so the first window registers it and later ones find
    // it here.
    if (!GetClassInfoA(instance, kClassName, &info)) {
      info.lpfnWndProc = &Procedure;
      info.hInstance = instance;
      info.lpszClassName = kClassName;
      info.hCursor = LoadCursor(nullptr, IDC_ARROW);
      info.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      RegisterClassA(&info);
    }
    handle_ = CreateWindowExA(0, kClassName, "test", style, 10, 10, 200, 60, parent, nullptr,
                              instance, this);
  }
  ~TestWindow() {
    // The handle is already null if the window went earlier, for instance along with its parent.
    if (handle_) DestroyWindow(handle_);
  }
  // The window holds this object's address, so the object must not be copied or moved.
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND Handle() const { return handle_; }
  std::vector<Received> received;
  // Called for every message; answering true means handled with result 0.
  std::function<bool(UINT, WPARAM, LPARAM)> onMessage;

  // Returns copies, so the result stays as it is when more messages arrive or received is cleared.
  std::vector<Received> Only(UINT message) const {
    std::vector<Received> matching;
    for (const Received& entry : received)
      if (entry.message == message) matching.push_back(entry);
    return matching;
  }

 private:
  static constexpr const char* kClassName = "NoluKitTrayTestWindow";

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Null for messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO; those go straight
    // to the default procedure.
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self) {
      self->received.push_back({message, wParam, lParam});
      if (self->onMessage && self->onMessage(message, wParam, lParam)) return 0;
      if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->handle_ = nullptr;
      }
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  HWND handle_ = nullptr;
};
