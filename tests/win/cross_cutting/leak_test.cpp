// Repainting the real nolu.exe many times from outside must leave its GDI and
// USER object counts where they started.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "measure/process_windows.h"
#include "measure/program_run.h"
#include "tests/support/closes_cleanly.h"
#include "tests/support/gui_object_counts.h"
#include "tests/support/portable/file_bytes.h"
#include "tests/support/portable/temp_folder.h"

namespace {

constexpr int kRepaints = 10000;
constexpr int kLeakProbeRepaints = 100;
constexpr int kWarmUpRepaints = 50;
constexpr char kSettings[] = "[Main]\r\nNumOfCycles=0\r\nPlaySound=0\r\n";

class Leaks : public testing::Test {
 protected:
  // A failed copy is reported but does not stop here: the path is returned all the same, and the
  // caller's check that the program started ends the test.
  std::string Install(const char* source, const char* name) {
    const std::string exe = folder.File(name);
    EXPECT_TRUE(CopyFileA(source, exe.c_str(), FALSE)) << source;
    return exe;
  }
  TempFolder folder{TempFolder::kAsciiName};
};

// Without this, a counter that sees nothing would pass the test below.
TEST_F(Leaks, TheCounterSeesABrushLeakedPerRepaint) {
  ProgramRun run(Install(LEAKY_PAINTER_PATH, "leaky_painter.exe"));
  ASSERT_TRUE(run.Started());
  HWND window = run.WaitForWindow();
  ASSERT_NE(window, nullptr);
  const auto before = CountGdiObjects(run.Process());
  ASSERT_TRUE(before.has_value()) << "GDI objects cannot be counted here";
  for (int i = 0; i < kLeakProbeRepaints; ++i) Repaint(window);
  const auto after = CountGdiObjects(run.Process());
  ASSERT_TRUE(after.has_value());
  // At least, not exactly: the painter may gain other objects too. From 12 before, 112 or more
  // must be counted after.
  EXPECT_GE(*after, *before + kLeakProbeRepaints);
}

TEST_F(Leaks, TenThousandRepaintsLeaveGdiAndUserObjectsWhereTheyWere) {
  const std::string exe = Install(NOLU_EXE_PATH, "nolu.exe");
  // Written before the start, so the settings are beside the copy when it first runs.
  ASSERT_TRUE(WriteBytes(folder.File("nolu.ini"), kSettings));
  ProgramRun run(exe);
  ASSERT_TRUE(run.Started());
  HWND window = run.WaitForWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(run.WaitForTicks(window, 2));
  // Caches that fill once (fonts, brushes of the system colours) fill here.
  for (int i = 0; i < kWarmUpRepaints; ++i) Repaint(window);
  const auto gdiBefore = GdiAtRest(run.Process());
  // With a value held here, a later count that fails is an empty optional, compares unequal and
  // fails the test instead of passing it.
  ASSERT_TRUE(gdiBefore.has_value()) << "GDI objects cannot be counted here";
  const DWORD userBefore = CountUserObjects(run.Process(), GetProcessId(run.Process()));

  for (int i = 0; i < kRepaints; ++i) Repaint(window);

  // Exact equality, so even one object gained over all the repaints fails. These checks do not
  // stop the test, so both counts are reported and the program is still closed.
  EXPECT_EQ(GdiAtRest(run.Process()), gdiBefore);
  EXPECT_EQ(CountUserObjects(run.Process(), GetProcessId(run.Process())), userBefore);
  // Comes last, as the counts above need the process alive.
  ASSERT_TRUE(ClosesCleanly(run, window));
}

}  // namespace
