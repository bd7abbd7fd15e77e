/*
 * Copies parts of the screen into a 32-bit memory bitmap and takes pixels, rows, captures and
 * hashes from it. ScreenReader's readings all go through Copy, which keeps its bitmap while the
 * size stays the same, so a pointer it gives holds only until the next Copy. WaitForScreenChanges
 * hashes one rectangle again and again and notes the times at which the hash differs. Right and
 * bottom edges are exclusive.
 */
#include "measure/screen.h"

#include <cstring>

#include "measure/performance_clock.h"
#include "measure/top_down_dib.h"

namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
constexpr DWORD kScreenCopy = SRCCOPY | CAPTUREBLT;
// The top byte of a pixel is not part of its colour and must not alter the hash.
constexpr std::uint32_t kRgbBits = 0x00FFFFFFu;

}  // namespace

// screen_ is declared before memory_ and so is set by the time CreateCompatibleDC uses it.
ScreenReader::ScreenReader() : screen_(GetDC(nullptr)), memory_(CreateCompatibleDC(screen_)) {}

ScreenReader::~ScreenReader() {
  if (bitmap_) {
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory_, oldBitmap_);
    DeleteObject(bitmap_);
  }
  DeleteDC(memory_);
  ReleaseDC(nullptr, screen_);
}

const std::uint32_t* ScreenReader::Copy(const RECT& area) {
  const LONG width = area.right - area.left;
  const LONG height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return nullptr;
  // Only a new size makes a new bitmap; a reader that alternates between sizes makes one at each
  // switch.
  if (width != width_ || height != height_) {
    if (bitmap_) {
      SelectObject(memory_, oldBitmap_);
      DeleteObject(bitmap_);
    }
    BITMAPINFO info = TopDownDibInfo(width, height);
    bitmap_ = CreateDIBSection(memory_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    oldBitmap_ = SelectObject(memory_, bitmap_);
    width_ = width;
    height_ = height;
  }
  BitBlt(memory_, 0, 0, width, height, screen_, area.left, area.top, kScreenCopy);
  // GDI may still hold the BitBlt in its batch; the flush completes it before bits_ is read
  // directly.
  GdiFlush();
  return static_cast<const std::uint32_t*>(bits_);
}

COLORREF ScreenReader::Pixel(POINT at) {
  const std::uint32_t* pixel = Copy(RECT{at.x, at.y, at.x + 1, at.y + 1});
  return ToColorRef(*pixel);
}

std::vector<COLORREF> ScreenReader::Row(LONG y, LONG left, LONG right) {
  std::vector<COLORREF> row;
  const std::uint32_t* pixels = Copy(RECT{left, y, right, y + 1});
  if (!pixels) return row;
  for (LONG x = 0; x < right - left; ++x) row.push_back(ToColorRef(pixels[x]));
  return row;
}

std::vector<std::uint32_t> ScreenReader::Capture(LONG& width) {
  width = GetSystemMetrics(SM_CXSCREEN);
  const LONG height = GetSystemMetrics(SM_CYSCREEN);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  if (const std::uint32_t* copied = Copy(RECT{0, 0, width, height}))
    std::memcpy(pixels.data(), copied, pixels.size() * sizeof pixels[0]);
  return pixels;
}

std::uint64_t ScreenReader::RegionHash(const RECT& area) {
  const std::uint32_t* pixels = Copy(area);
  // An empty area hashes to 0 each time, so waiting for it to change runs into the timeout.
  if (!pixels) return 0;
  std::uint64_t hash = kFnvOffset;
  for (LONG i = 0; i < width_ * height_; ++i) hash = (hash ^ (pixels[i] & kRgbBits)) * kFnvPrime;
  return hash;
}

std::vector<COLORREF> MiddleRow(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  ScreenReader screen;
  return screen.Row(CentreOf(bounds).y, bounds.left, bounds.right);
}

std::vector<double> WaitForScreenChanges(ScreenReader& screen, const RECT& area, int count,
                                         double timeoutMs, DWORD pollMs, double sameChangeMs) {
  std::vector<double> changes;
  std::uint64_t last = screen.RegionHash(area);
  double lastCounted = NowMs();
  const double deadline = lastCounted + timeoutMs;
  while (static_cast<int>(changes.size()) < count && NowMs() < deadline) {
    Sleep(pollMs);
    const std::uint64_t hash = screen.RegionHash(area);
    if (hash == last) continue;
    // Updated even if the change is not counted below, or the next poll would see the same change
    // again.
    last = hash;
    const double now = NowMs();
    // With sameChangeMs at 500, changes 100, 1000, 1020 and 2000 ms after the call are counted at
    // 1000 and 2000. A skipped change does not move lastCounted.
    if (now - lastCounted < sameChangeMs) continue;
    changes.push_back(now);
    lastCounted = now;
  }
  return changes;
}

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

COLORREF ToColorRef(std::uint32_t pixel) {
  // A COLORREF has red in its lowest byte: 0x00112233 becomes 0x00332211.
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
