/*
 * Covers the primary screen with a window of one solid colour, owned by a thread that exists only
 * for it. The constructor starts that thread and waits for its signal that the window is up. The
 * destructor posts a quit message, which ends the message loop, and joins the thread before
 * closing the event.
 */
#include "measure/backdrop.h"

namespace {

constexpr char kBackdropClass[] = "NoluBenchBackdrop";
constexpr DWORD kReadyTimeoutMs = 10000;

LRESULT CALLBACK BackdropProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT area{};
      GetClientRect(window, &area);
      HBRUSH brush = CreateSolidBrush(Backdrop::kColor);
      FillRect(reinterpret_cast<HDC>(wParam), &area, brush);
      DeleteObject(brush);
      // Non-zero tells Windows that the background is already erased.
      return 1;
    }
    case WM_MOUSEACTIVATE:
      // A click on the backdrop does not take activation from another window.
      return MA_NOACTIVATE;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

Backdrop::Backdrop() {
  ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this] { Run(); });
  WaitForSingleObject(ready_, kReadyTimeoutMs);
}

Backdrop::~Backdrop() {
  PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
  thread_.join();
  CloseHandle(ready_);
}

void Backdrop::Run() {
  threadId_ = GetCurrentThreadId();
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = BackdropProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kBackdropClass;
  RegisterClassA(&windowClass);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kBackdropClass, "", WS_POPUP,
                                0, 0, width, height, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  MSG message{};
  // The message queue exists now, so the quit message of the destructor cannot be lost.
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
  SetEvent(ready_);
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  // Only the thread that created a window can destroy it, so this happens here and not in the
  // destructor.
  DestroyWindow(window);
}
