// The cost of one paint of Nolu's two bars (PaintPhaseBar + PaintOverallBar)
// and of the floor program's paint, on memory DCs of the bars' size. Google
// Benchmark has no Windows build here, so this is a small harness of the same
// kind: calibrated batches, the median per iteration, printed in its format.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/floor_paint.h"
#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "measure/performance_clock.h"
#include "ui/main/bar_painting.h"

namespace {

constexpr int kClientWidth = 231;
constexpr int kClientHeight = 6;
constexpr int kRing = 1;
constexpr int kOverallBarWidth = 3;
constexpr int kFontHeight = 30;
constexpr int kBatches = 31;
constexpr int kWarmUp = 200;
// The shortest batch that calibration accepts, in wall time; the clock's resolution and one-off
// interruptions then weigh little in the time per iteration.
constexpr double kMinBatchMs = 20;
constexpr double kNsPerMs = 1e6;
// FILETIME counts in units of 100 ns, so a count times this factor is in nanoseconds.
constexpr double kHundredNsPerNs = 100;

struct Sizes {
  int innerWidth, innerHeight;
};

// The bars fill the window's outer rectangle less its captionless frame and the
// 1-pixel ring: the main window keeps the outer size of its captioned start.
Sizes BarSizes() {
  // AdjustWindowRectEx moves left and top below 0 as it grows the rectangle, so sizes are taken as
  // differences, not from right and bottom alone. If both styles had equally wide side borders,
  // the width would come out as 231 - 2 = 229.
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_THICKFRAME, FALSE, WS_EX_DLGMODALFRAME);
  const int frameWidth = frame.right - frame.left;
  const int frameHeight = frame.bottom - frame.top;
  return Sizes{outer.right - outer.left - frameWidth - 2 * kRing,
               outer.bottom - outer.top - frameHeight - 2 * kRing};
}

class BarSurface {
 public:
  BarSurface(int width, int height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // Made from the screen DC: a new memory DC holds a 1x1 monochrome bitmap, and a bitmap
    // compatible with that would be monochrome too.
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~BarSurface() {
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // A copy would delete the same DC and bitmap a second time.
  BarSurface(const BarSurface&) = delete;
  BarSurface& operator=(const BarSurface&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

double NowNs() { return NowMs() * kNsPerMs; }

// Kernel plus user time of the calling thread alone; work done in other threads or processes is
// not counted. Windows may advance these times in steps of several milliseconds, one more reason
// for long batches.
double ThreadCpuNs() {
  FILETIME created{}, exited{}, kernel{}, user{};
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  const auto total = ULARGE_INTEGER{{kernel.dwLowDateTime, kernel.dwHighDateTime}}.QuadPart +
                     ULARGE_INTEGER{{user.dwLowDateTime, user.dwHighDateTime}}.QuadPart;
  return static_cast<double>(total) * kHundredNsPerNs;
}

// Both times are medians per iteration; iterations counts the timed batches only, without warm-up
// and calibration.
struct Timing {
  double wallNs, cpuNs;
  long iterations;
};

// Warms up, doubles the batch size until one batch lasts long enough, then times all batches at
// that size. The paint is a template parameter, so it can be called without the indirection of
// std::function.
template <typename Paint>
Timing Measure(Paint paint) {
  for (int i = 0; i < kWarmUp; ++i) paint();
  // GDI may queue a thread's drawing calls; flushing keeps the warm-up's work out of the first
  // timed batch. The flushes below charge each batch with its own drawing.
  GdiFlush();
  long perBatch = 1;
  for (;;) {
    const double start = NowNs();
    for (long i = 0; i < perBatch; ++i) paint();
    GdiFlush();
    // With a paint of 30 us, 512 iterations take 15.4 ms and are too few; 1024 take 30.7 ms and
    // end the search.
    if (NowNs() - start >= kMinBatchMs * kNsPerMs) break;
    perBatch *= 2;
  }
  std::vector<double> wall, cpu;
  for (int batch = 0; batch < kBatches; ++batch) {
    const double cpuStart = ThreadCpuNs();
    const double start = NowNs();
    for (long i = 0; i < perBatch; ++i) paint();
    GdiFlush();
    wall.push_back((NowNs() - start) / static_cast<double>(perBatch));
    cpu.push_back((ThreadCpuNs() - cpuStart) / static_cast<double>(perBatch));
  }
  // Wall and CPU times are sorted apart, so the two medians may come from different batches. With
  // 31 batches, index 15 is the exact middle, and a few disturbed batches do not move it far.
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  return Timing{wall[wall.size() / 2], cpu[cpu.size() / 2], perBatch * kBatches};
}

void PrintRow(const char* name, const Timing& timing) {
  std::printf("%-28s %10.2f us %10.2f us %12ld\n", name, timing.wallNs / 1000, timing.cpuNs / 1000,
              timing.iterations);
}

// A second in the middle of the second cycle of the default exercise.
void SetTypicalState() {
  ExerciseSettings = ExerciseSettingsRecord{};
  // Phase 1 ends at second 9, so second 14 of the cycle is second 5 of phase 2, as PhaseSecond and
  // the text below say.
  ExerciseState.CycleSecond = 14;
  ExerciseState.CompletedSeconds = 34;
  ExerciseState.CyclesDone = 1;
  PhaseView.PhaseColor = ExerciseSettings.Color2;
  PhaseView.BackColor = ExerciseSettings.Colorb;
  PhaseView.PhaseLength = ExerciseSettings.P2;
  PhaseView.PhaseSecond = 5;
  std::strcpy(PhaseView.DisplayText, "5");
}

}  // namespace

int main(int argc, char** argv) {
  std::string csv;
  // Other arguments are ignored, and only the table is printed.
  if (argc == 3 && std::strcmp(argv[1], "--csv") == 0) csv = argv[2];

  const Sizes sizes = BarSizes();
  const int phaseWidth = sizes.innerWidth - kOverallBarWidth;
  LOGFONTA face{};
  // A positive lfHeight asks for the height of the character cell; a negative one would mean the
  // height of the characters without internal leading.
  face.lfHeight = kFontHeight;
  face.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(face.lfFaceName, "Arial", LF_FACESIZE);
  HFONT font = CreateFontIndirectA(&face);
  BarSurface phaseBar(phaseWidth, sizes.innerHeight);
  BarSurface overallBar(kOverallBarWidth, sizes.innerHeight);
  BarSurface floorBar(sizes.innerWidth, sizes.innerHeight);
  SetTypicalState();

  const Timing nolu = Measure([&] {
    PaintPhaseBar(phaseBar.Get(), phaseWidth, sizes.innerHeight, font);
    PaintOverallBar(overallBar.Get(), kOverallBarWidth, sizes.innerHeight);
  });
  // The floor in the same second: the 34th tick is second 5 of phase 2.
  const int ticks = 34;
  const RECT floorInner{0, 0, sizes.innerWidth, sizes.innerHeight};
  const Timing floor = Measure([&] { PaintFloor(floorBar.Get(), floorInner, font, ticks); });
  // Both measurements draw with this font, so it is deleted only after the second.
  DeleteObject(font);

  std::printf("bars %dx%d and %dx%d; floor %dx%d\n", phaseWidth, sizes.innerHeight,
              kOverallBarWidth, sizes.innerHeight, sizes.innerWidth, sizes.innerHeight);
  std::printf("%s\n", std::string(70, '-').c_str());
  // The 13 columns of Time and CPU match the 10 digits and " us" that PrintRow writes.
  std::printf("%-28s %13s %13s %12s\n", "Benchmark", "Time", "CPU", "Iterations");
  std::printf("%s\n", std::string(70, '-').c_str());
  PrintRow("BM_PaintPhaseAndOverallBar", nolu);
  PrintRow("BM_PaintFloor", floor);
  std::fflush(stdout);

  if (!csv.empty()) {
    std::FILE* file = std::fopen(csv.c_str(), "w");
    if (!file) return 1;
    // The CSV takes the wall medians only, in microseconds.
    std::fprintf(file, "figure,unit,nolu,floor\npaint,us,%.4f,%.4f\n", nolu.wallNs / 1000,
                 floor.wallNs / 1000);
    // Buffered output may reach the disk only here, so a full disk can first show as a failed
    // close.
    if (std::fclose(file) != 0) return 1;
  }
  return 0;
}
