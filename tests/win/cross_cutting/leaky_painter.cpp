// A window that leaks one brush per paint: the leak test's proof that its
// counter and its cross-process repaints see a leak where there is one.
#include <windows.h>

namespace {

LRESULT CALLBACK LeakyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      FillRect(dc, &paint.rcPaint, CreateSolidBrush(RGB(200, 40, 40)));
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = LeakyProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "NoluLeakyPainter";
  RegisterClassA(&windowClass);
  HWND window =
      CreateWindowExA(WS_EX_TOOLWINDOW, windowClass.lpszClassName, "Leaky", WS_POPUP | WS_VISIBLE,
                      20, 20, 120, 30, nullptr, nullptr, instance, nullptr);
  UpdateWindow(window);
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
