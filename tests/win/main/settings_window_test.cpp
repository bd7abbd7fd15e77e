/*
 * These tests check MainWindowSettings, through which the settings code reads and changes the live
 * bar window: its bounds, font height, alpha and the question whether a monitor shows a rectangle.
 * One test sends the values through a real settings file and back into the window. The last checks
 * where the program keeps that file.
 */
#include "ui/main/main_window_settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "main_window_fixture.h"
#include "store/exchange_settings_file.h"
#include "ui/main/settings_file_path.h"

namespace {

using SettingsWindowTest = MainWindowTest;

TEST_F(SettingsWindowTest, EdgesMoveAndSizesKeepTheOtherEdges) {
  MainWindowSettings settings(Main());
  const WindowBounds start = settings.GetBounds();
  // Setting left or top moves the window with its size unchanged, and a negative left must be kept
  // as it is.
  settings.SetLeft(-50);
  settings.SetTop(70);
  WindowBounds now = settings.GetBounds();
  EXPECT_EQ(now.left, -50);
  EXPECT_EQ(now.top, 70);
  EXPECT_EQ(now.width, start.width);
  EXPECT_EQ(now.height, start.height);
  settings.SetWidth(300);
  settings.SetHeight(45);
  now = settings.GetBounds();
  EXPECT_EQ(now.left, -50);
  EXPECT_EQ(now.top, 70);
  EXPECT_EQ(now.width, 300);
  EXPECT_EQ(now.height, 45);
}

TEST_F(SettingsWindowTest, FontAlphaAndScreenComeFromTheWindow) {
  MainWindowSettings settings(Main());
  EXPECT_EQ(settings.GetFontHeight(), 30);
  settings.SetFontHeight(24);
  EXPECT_EQ(GetPhaseBarFontHeight(Main()), 24);
  EXPECT_EQ(settings.GetAlpha(), 200);
  // An alpha of -1 has to read back as 255, the value of its low byte, and not as 0.
  settings.SetAlpha(-1);
  EXPECT_EQ(settings.GetAlpha(), 255);
  EXPECT_EQ(settings.PrimaryScreenWidth(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(settings.PrimaryScreenHeight(), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_TRUE(settings.AnyMonitorShows(WindowBounds{10, 10, 100, 20}));
  EXPECT_FALSE(settings.AnyMonitorShows(WindowBounds{-100000, -100000, 100, 20}));
}

// A rectangle read from the settings file may reach past the 32-bit range;
// what a monitor shows is decided by where it starts and how far it goes.
TEST_F(SettingsWindowTest, AnyMonitorShowsSpansThatReachPastTheIntRange) {
  constexpr std::int32_t kMax = 2147483647;
  // In the first case the right edge is 2147483000 + 1000, which is 353 past the largest 32-bit
  // value, so a 32-bit sum would overflow. In the last, -2147483000 + 2147483647 gives a right
  // edge of 647, which is on the primary screen because that screen starts at 0,0.
  const struct {
    WindowBounds bounds;
    bool shown;
  } cases[] = {
      {{2147483000, 10, 1000, 20}, false},   // far right of every monitor
      {{10, 2147483000, 100, 1000}, false},  // far below
      {{100, 10, kMax, 20}, true},           // starts on the primary screen, reaches past the range
      {{10, 100, 100, kMax}, true},
      {{-2147483000, 10, kMax, 20}, true},  // from far left onto the primary screen
  };
  MainWindowSettings settings(Main());
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bounds.left << "," << c.bounds.top << " " << c.bounds.width
                                    << "x" << c.bounds.height);
    EXPECT_EQ(settings.AnyMonitorShows(c.bounds), c.shown);
  }
}

std::string TempIniPath() {
  char folder[MAX_PATH] = {};
  // GetTempPathA ends the folder with a backslash, so the file name can follow directly.
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "nolu_main_window_test.ini";
}

TEST_F(SettingsWindowTest, SettingsFileRoundTripsTheWindowValues) {
  const std::string path = TempIniPath();
  // A file left by an earlier run could otherwise supply values this run never wrote.
  DeleteFileA(path.c_str());
  MainWindowSettings settings(Main());
  SetMainWindowBounds(Main(), WindowBounds{120, 130, 260, 44});
  SetPhaseBarFontHeight(Main(), -18);
  SetMainWindowAlpha(Main(), 255);
  ExchangeSettingsFile(true, path, settings);

  // Every value now differs from the saved one, so the checks below pass only if the read, asked
  // for with false, really sets the window.
  SetMainWindowBounds(Main(), WindowBounds{5, 5, 240, 40});
  SetPhaseBarFontHeight(Main(), 30);
  SetMainWindowAlpha(Main(), 200);
  ExchangeSettingsFile(false, path, settings);
  const WindowBounds bounds = GetMainWindowBounds(Main());
  EXPECT_EQ(bounds.left, 120);
  EXPECT_EQ(bounds.top, 130);
  EXPECT_EQ(bounds.width, 260);
  EXPECT_EQ(bounds.height, 44);
  EXPECT_EQ(GetPhaseBarFontHeight(Main()), -18);
  EXPECT_EQ(GetMainWindowAlpha(Main()), 255);
  // At 255 the window is fully opaque, and the layered style must be gone as well, not just the
  // alpha value changed.
  EXPECT_EQ(GetWindowLongA(Window(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  DeleteFileA(path.c_str());
}

TEST(SettingsFilePathTest, IsNoluIniBesideTheExecutable) {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring expected(module);
  // Keeps everything up to and including the last separator, so the file name can be appended to
  // the folder.
  expected.resize(expected.find_last_of(L"\\/") + 1);
  expected += L"nolu.ini";
  const std::string path = SettingsFilePath();
  wchar_t wide[MAX_PATH] = {};
  // The path comes back as UTF-8 and is compared in wide form, so a folder with non-ASCII letters
  // matches too. The length -1 converts the terminating null along with the text.
  MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide, MAX_PATH);
  EXPECT_EQ(std::wstring(wide), expected);
}

}  // namespace
