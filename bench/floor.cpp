// The floor of the benchmark: the least program that a user could not tell
// apart from Nolu at a glance over a minute. A hidden owner window; the bar, a
// topmost translucent popup of Nolu's size and place that the owner owns; a
// tray icon reporting to the owner whose tooltip counts the cycles of Nolu's
// default exercise; a one-second timer that plays the phase's tick sound from
// the resources and repaints the bar; and, built hidden at start-up from the
// template in floor.rc, a Parameters dialog with the same 23 controls. The
// manifest is nolu.exe's own. Each tick asks, as Nolu's does, whether the
// cursor is over the bar. Nothing else: no settings kept, no menu, no hover
// text, no dialog behaviour.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

#include "bench/floor_paint.h"

namespace {

constexpr int kLeft = 906;
constexpr int kTop = 456;
constexpr int kClientWidth = 231;
constexpr int kClientHeight = 6;
constexpr int kRing = 1;
constexpr BYTE kAlpha = 200;
constexpr COLORREF kRingColor = RGB(0, 0, 255);  // Nolu's ring while the bar has the focus
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTickMs = 1000;
constexpr int kFontHeight = 30;
constexpr char kOwnerClass[] = "NoluBenchFloorOwner";
constexpr char kBarClass[] = "NoluBenchFloor";
constexpr char kSwatchClass[] = "NoluBenchFloorSwatch";  // named in floor.rc
constexpr char kDialogName[] = "PARAMETERS";
constexpr char kIconName[] = "FLOORICON";
constexpr UINT kTrayId = 1;
constexpr UINT kTrayMessage = WM_APP;
constexpr DWORD kSoundFlags = SND_RESOURCE | SND_ASYNC | SND_NOWAIT;

struct FloorState {
  int ticks = 0;
  int cyclesShown = -1;
  HFONT font = nullptr;
  HICON icon = nullptr;
  HWND owner = nullptr;
  bool playSound = true;
  bool cursorOverBar = false;  // asked as Nolu asks it, shown nowhere
};
FloorState State;

// Nolu's tick sounds by the phase that a second of its default exercise starts.
const char* SoundOf(int cycleSecond) {
  if (cycleSecond <= 9) return "P1SND";
  if (cycleSecond <= 18) return "P2SND";
  return "P3SND";
}

// The shell hears of the tooltip only when its text changes: once a cycle.
void ShowTrayIcon(DWORD action) {
  NOTIFYICONDATAA icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = State.owner;
  icon.uID = kTrayId;
  icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon.uCallbackMessage = kTrayMessage;
  icon.hIcon = State.icon;
  wsprintfA(icon.szTip, "Nolu - %d cycles", State.ticks / kFloorCycleSeconds);
  Shell_NotifyIconA(action, &icon);
}

// Nolu's hover test: the cursor of the timer message, signed 16 bits each,
// and the cursor itself only when that one lies on the bar.
bool IsCursorOverBar(HWND window) {
  RECT bar{};
  GetWindowRect(window, &bar);
  const DWORD packed = GetMessagePos();
  POINT cursor{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
  if (!PtInRect(&bar, cursor)) return false;
  return GetCursorPos(&cursor) && PtInRect(&bar, cursor);
}

void OnTick(HWND window) {
  ++State.ticks;
  State.cursorOverBar = IsCursorOverBar(window);
  if (State.playSound) PlaySoundA(SoundOf(FloorCycleSecond(State.ticks)), nullptr, kSoundFlags);
  const int cycles = State.ticks / kFloorCycleSeconds;
  if (cycles != State.cyclesShown) {
    State.cyclesShown = cycles;
    ShowTrayIcon(NIM_MODIFY);
  }
  // The ring stays; only the bars inside it change.
  RECT inner{};
  GetClientRect(window, &inner);
  InflateRect(&inner, -kRing, -kRing);
  InvalidateRect(window, &inner, FALSE);
}

void Paint(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  RECT inner{};
  GetClientRect(window, &inner);
  InflateRect(&inner, -kRing, -kRing);
  PaintFloor(dc, inner, State.font, State.ticks);
  EndPaint(window, &paint);
}

LRESULT CALLBACK BarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      OnTick(window);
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

// The dialog stays hidden; the system's dialog procedure does the rest.
INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

void Register(HINSTANCE instance, const char* name, WNDPROC procedure, UINT style,
              HBRUSH background) {
  WNDCLASSA windowClass{};
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);
}

HWND CreateBar(HINSTANCE instance) {
  // Nolu's outer size, what a captioned window needs for its client area;
  // without the caption, its sizing and modal frames show around the ring and
  // the bars.
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
  HWND bar =
      CreateWindowExA(WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_DLGMODALFRAME, kBarClass, "Floor",
                      WS_POPUP | WS_THICKFRAME, kLeft, kTop, outer.right - outer.left,
                      outer.bottom - outer.top, State.owner, nullptr, instance, nullptr);
  SetLayeredWindowAttributes(bar, 0, kAlpha, LWA_ALPHA);
  return bar;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  Register(instance, kOwnerClass, DefWindowProcA, 0, nullptr);
  Register(instance, kBarClass, BarProc, 0, CreateSolidBrush(kRingColor));
  Register(instance, kSwatchClass, DefWindowProcA, CS_DBLCLKS, nullptr);

  LOGFONTA logFont{};
  logFont.lfHeight = kFontHeight;
  logFont.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(logFont.lfFaceName, "Arial", LF_FACESIZE);
  State.font = CreateFontIndirectA(&logFont);
  State.icon =
      static_cast<HICON>(LoadImageA(instance, kIconName, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                    GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  // Silent when Nolu is told to be, so that the two still do the same work.
  State.playSound = GetPrivateProfileIntA("Main", "PlaySound", 1, ".\\nolu.ini") != 0;

  State.owner = CreateWindowExA(0, kOwnerClass, "Floor", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                instance, nullptr);
  HWND bar = CreateBar(instance);
  ShowTrayIcon(NIM_ADD);
  State.cyclesShown = 0;
  SetTimer(bar, kTimerId, kTickMs, nullptr);
  CreateDialogParamA(instance, kDialogName, State.owner, DialogProc, 0);
  ShowWindow(bar, SW_SHOW);

  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  ShowTrayIcon(NIM_DELETE);
  // Destroying the owner destroys the dialog it owns.
  DestroyWindow(State.owner);
  DestroyIcon(State.icon);
  DeleteObject(State.font);
  return 0;
}
