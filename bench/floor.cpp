// The floor of the benchmark: the least a program of Nolu's visible shape can
// cost. One topmost translucent popup of the same size and place, a one-second
// timer, and per tick two filled rectangles and a number; nothing else.
#include <windows.h>

#include "bench/floor_paint.h"

namespace {

constexpr int kLeft = 906;
constexpr int kTop = 456;
constexpr int kClientWidth = 231;
constexpr int kClientHeight = 6;
constexpr BYTE kAlpha = 200;
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTickMs = 1000;
constexpr int kFontHeight = 30;
constexpr char kClassName[] = "NoluBenchFloor";

struct FloorState {
  int ticks = 0;
  HFONT font = nullptr;
};
FloorState State;

void Paint(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  RECT client{};
  GetClientRect(window, &client);
  PaintFloor(dc, client.right, client.bottom, State.font, State.ticks);
  EndPaint(window, &paint);
}

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      ++State.ticks;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_DESTROY:
      KillTimer(window, kTimerId);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = FloorProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.lpszClassName = kClassName;
  RegisterClassA(&windowClass);

  // The same outer size as Nolu's: what a captioned, sizing window needs for this client.
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);

  LOGFONTA logFont{};
  logFont.lfHeight = kFontHeight;
  logFont.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(logFont.lfFaceName, "Arial", LF_FACESIZE);
  State.font = CreateFontIndirectA(&logFont);

  HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_LAYERED, kClassName, "Floor",
                                WS_POPUP | WS_THICKFRAME, kLeft, kTop, outer.right - outer.left,
                                outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
  SetLayeredWindowAttributes(window, 0, kAlpha, LWA_ALPHA);
  SetTimer(window, kTimerId, kTickMs, nullptr);
  ShowWindow(window, SW_SHOW);

  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  DeleteObject(State.font);
  return 0;
}
