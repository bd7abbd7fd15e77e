/*
 * Paints a known colour behind the desktop's windows and reads the screen back, so that a change
 * on screen can be timed or checked. Backdrop owns a window on its own thread, which starts in the
 * constructor and is ended by a quit message from the destructor. ScreenReader copies from the
 * screen DC: Capture takes the whole screen through temporary objects, while RegionHash and Pixel
 * share one cached bitmap that is rebuilt whenever the requested size changes.
 */
#include "bench/screen_probe.h"

namespace {

constexpr char kBackdropClass[] = "NoluBenchBackdrop";
constexpr DWORD kReadyTimeoutMs = 10000;
constexpr std::uint64_t kFnvOffset = 1469598103934665603ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
// On Windows a translucent (layered) window is only in a screen copy made with CAPTUREBLT.
constexpr DWORD kScreenCopy = SRCCOPY | CAPTUREBLT;

LRESULT CALLBACK BackdropProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The class has no background brush, so the colour comes from here; returning 1 tells Windows
    // that the erasing is done.
    case WM_ERASEBKGND: {
      RECT area{};
      GetClientRect(window, &area);
      HBRUSH brush = CreateSolidBrush(Backdrop::kColor);
      FillRect(reinterpret_cast<HDC>(wParam), &area, brush);
      DeleteObject(brush);
      return 1;
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

struct WindowSearch {
  DWORD processId;
  HWND found;
};

// TRUE continues the enumeration and FALSE ends it, so the first match is kept; with no match
// `found` stays null.
BOOL CALLBACK CheckWindow(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  RECT bounds{};
  if (owner != search.processId || !IsWindowVisible(window) || !GetWindowRect(window, &bounds))
    return TRUE;
  if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) return TRUE;
  search.found = window;
  return FALSE;
}

}  // namespace

Backdrop::Backdrop() {
  ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this] { Run(); });
  // Returns once Run has stored threadId_ and shown the window, or after the time limit.
  WaitForSingleObject(ready_, kReadyTimeoutMs);
}

Backdrop::~Backdrop() {
  PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
  // The event is closed only after the join, since Run signals it.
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
  // A window can only be destroyed by the thread that created it, so this is done here and not in
  // the destructor.
  DestroyWindow(window);
}

HWND FindVisibleWindow(DWORD processId) {
  WindowSearch search{processId, nullptr};
  EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

ScreenReader::ScreenReader() : screen_(GetDC(nullptr)), memory_(CreateCompatibleDC(screen_)) {}

ScreenReader::~ScreenReader() {
  if (bitmap_) {
    SelectObject(memory_, oldBitmap_);
    DeleteObject(bitmap_);
  }
  DeleteDC(memory_);
  ReleaseDC(nullptr, screen_);
}

std::vector<std::uint32_t> ScreenReader::Capture(LONG& width) {
  width = GetSystemMetrics(SM_CXSCREEN);
  const LONG height = GetSystemMetrics(SM_CYSCREEN);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run from the top down, so pixel (x, y) is at y * width + x.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC memory = CreateCompatibleDC(screen_);
  HBITMAP bitmap = CreateCompatibleBitmap(screen_, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen_, 0, 0, kScreenCopy);
  // GetDIBits requires that the bitmap is not selected into a DC.
  SelectObject(memory, old);
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return pixels;
}

COLORREF ScreenReader::Pixel(POINT at) {
  // The right and bottom edges are exclusive, so this is a 1x1 area. It replaces a cached bitmap
  // of another size, so alternating with larger regions rebuilds it on every call.
  const RECT one{at.x, at.y, at.x + 1, at.y + 1};
  RegionHash(one);
  return ToColorRef(*static_cast<const std::uint32_t*>(bits_));
}

std::uint64_t ScreenReader::RegionHash(const RECT& area) {
  const LONG width = area.right - area.left;
  const LONG height = area.bottom - area.top;
  // An empty or inverted area gives 0 and leaves the cached bitmap untouched.
  if (width <= 0 || height <= 0) return 0;
  if (width != width_ || height != height_) {
    if (bitmap_) {
      // A bitmap must be deselected before it can be deleted.
      SelectObject(memory_, oldBitmap_);
      DeleteObject(bitmap_);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(memory_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    oldBitmap_ = SelectObject(memory_, bitmap_);
    width_ = width;
    height_ = height;
  }
  BitBlt(memory_, 0, 0, width, height, screen_, area.left, area.top, kScreenCopy);
  // GDI may batch the copy, so it has to be finished before the bits are read directly.
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits_);
  std::uint64_t hash = kFnvOffset;
  // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is masked out of the hash.
  for (LONG i = 0; i < width * height; ++i) hash = (hash ^ (pixels[i] & 0x00FFFFFFu)) * kFnvPrime;
  return hash;
}

// A 200x100 client area at (50, 30) with an inset of 10 gives left 60, top 40, right 240, bottom
// 120.
RECT ClientAreaOnScreen(HWND window, LONG inset) {
  RECT area{};
  GetClientRect(window, &area);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  OffsetRect(&area, origin.x, origin.y);
  InflateRect(&area, -inset, -inset);
  return area;
}

POINT CentreOf(const RECT& area) {
  return POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// Red and blue swap places: 0x00112233 becomes 0x00332211.
COLORREF ToColorRef(std::uint32_t pixel) {
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
