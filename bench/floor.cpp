// The floor of the benchmark: the least a program doing Nolu's work can cost.
// One topmost translucent popup of the same size and place, one tray icon, a
// one-second timer, and per tick a short sound played from memory, two filled
// rectangles and a number; nothing else.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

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
constexpr UINT kTrayId = 1;

// 8-bit mono PCM at 22050 Hz: 1500 samples make a file of 1544 bytes, within
// the range of Nolu's tick sounds (300 to 3148 bytes).
constexpr DWORD kSampleRate = 22050;
constexpr DWORD kSampleCount = 1500;
constexpr DWORD kSamplesPerHalfWave = 25;  // a 441 Hz square wave
constexpr int kAmplitude = 60;
constexpr BYTE kSilence = 128;

struct WaveFile {
  char riff[4] = {'R', 'I', 'F', 'F'};
  DWORD riffSize = sizeof(WaveFile) - 8;
  char wave[4] = {'W', 'A', 'V', 'E'};
  char fmt[4] = {'f', 'm', 't', ' '};
  DWORD fmtSize = 16;
  WORD formatTag = WAVE_FORMAT_PCM;
  WORD channels = 1;
  DWORD sampleRate = kSampleRate;
  DWORD byteRate = kSampleRate;
  WORD blockAlign = 1;
  WORD bitsPerSample = 8;
  char data[4] = {'d', 'a', 't', 'a'};
  DWORD dataSize = kSampleCount;
  BYTE samples[kSampleCount] = {};
};
static_assert(sizeof(WaveFile) == 44 + kSampleCount, "a WAVE file has no padding");

struct FloorState {
  int ticks = 0;
  HFONT font = nullptr;
  WaveFile sound;
  bool playSound = true;
};
FloorState State;

// A click that fades out, so it sounds like a tick and not like a tone.
void MakeSound(WaveFile& sound) {
  for (DWORD i = 0; i < kSampleCount; ++i) {
    const int level =
        kAmplitude * static_cast<int>(kSampleCount - i) / static_cast<int>(kSampleCount);
    sound.samples[i] =
        static_cast<BYTE>(kSilence + ((i / kSamplesPerHalfWave) % 2 ? level : -level));
  }
}

void ShowTrayIcon(HWND window, DWORD action) {
  NOTIFYICONDATAA icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = window;
  icon.uID = kTrayId;
  icon.uFlags = NIF_ICON | NIF_TIP;
  icon.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  lstrcpynA(icon.szTip, "Floor", sizeof icon.szTip);
  Shell_NotifyIconA(action, &icon);
}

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
      if (State.playSound)
        PlaySoundA(reinterpret_cast<LPCSTR>(&State.sound), nullptr,
                   SND_MEMORY | SND_ASYNC | SND_NOWAIT);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_DESTROY:
      KillTimer(window, kTimerId);
      ShowTrayIcon(window, NIM_DELETE);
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
  // Silent when Nolu is told to be, so that the two still do the same work.
  State.playSound = GetPrivateProfileIntA("Main", "PlaySound", 1, ".\\nolu.ini") != 0;
  MakeSound(State.sound);
  ShowTrayIcon(window, NIM_ADD);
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
