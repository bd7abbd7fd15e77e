#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/closes_cleanly.h"
#include "tests/support/portable/file_bytes.h"
#include "tests/support/nolu_copy_fixture.h"
#include "tests/support/nolu_process.h"
#include "tests/support/screen.h"
#include "tests/support/wait_for.h"

namespace {

constexpr const char* kKeys[] = {
    "FormLeft", "FormTop",     "FormWidth",   "FormHeight", "p1, sek",         "p2, sek", "p3, sek",
    "p4, sek",  "NumOfCycles", "ShowSummary", "PlaySound",  "ShowCmnProgress", "Color1",  "Color2",
    "Color3",   "Color4",      "Colorb",      "FontHeight", "Transparency"};
constexpr int kKeyCount = 19;

// The keys of the section "Main", in file order, with their values.
std::vector<std::pair<std::string, std::string>> MainSection(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::istringstream lines(text);
  std::string line;
  bool inMain = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inMain = line == "[Main]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (inMain && equals != std::string::npos)
      entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
  }
  return entries;
}

// A file written from scratch lists the keys in their order; one that
// existed keeps its own order.
bool HasAllKeys(const std::string& path, bool inOrder = true) {
  if (!FileExists(path)) return false;
  const auto entries = MainSection(ReadBytes(path));
  if (entries.size() != static_cast<std::size_t>(kKeyCount)) return false;
  for (int i = 0; i < kKeyCount; ++i) {
    bool found = false;
    for (int j = 0; j < kKeyCount; ++j)
      found = found || ((!inOrder || i == j) && entries[j].first == kKeys[i]);
    if (!found) return false;
  }
  return true;
}

std::string Value(const std::string& path, const char* key) {
  for (const auto& entry : MainSection(ReadBytes(path)))
    if (entry.first == key) return entry.second;
  return "<missing>";
}

class NoluEndToEnd : public NoluCopyFixture {};

TEST_F(NoluEndToEnd, FreshStartShowsTheBarTicksAndSavesAtClose) {
  ASSERT_FALSE(FileExists(ini));
  NoluProcess nolu(exe);
  ASSERT_TRUE(nolu.Started());
  HWND window = nolu.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(nolu.ApplicationWindow(), nullptr) << "a hidden owner titled Nolu";
  EXPECT_EQ(GetWindow(window, GW_OWNER), nolu.ApplicationWindow());

  RECT rect{};
  GetWindowRect(window, &rect);
  RECT wanted{0, 0, 231, 6};
  AdjustWindowRectEx(&wanted, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, FALSE, 0);
  EXPECT_EQ(rect.left, 906);
  EXPECT_EQ(rect.top, 456);
  EXPECT_EQ(rect.right - rect.left, wanted.right - wanted.left);
  EXPECT_EQ(rect.bottom - rect.top, wanted.bottom - wanted.top);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
  EXPECT_EQ(style & WS_CAPTION, 0) << "no caption";
  EXPECT_NE(exStyle & WS_EX_TOPMOST, 0);
  ASSERT_NE(exStyle & WS_EX_LAYERED, 0);
  BYTE alpha = 0;
  DWORD flags = 0;
  COLORREF key = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, &alpha, &flags));
  EXPECT_EQ(alpha, 200);
  EXPECT_NE(flags & LWA_ALPHA, 0u);

  const std::vector<COLORREF> first = MiddleRow(window);
  EXPECT_TRUE(WaitFor([&] { return MiddleRow(window) != first; })) << "the bar moves on";

  EXPECT_FALSE(FileExists(ini)) << "nothing is written before the close";
  ASSERT_TRUE(ClosesCleanly(nolu, window));
  ASSERT_TRUE(HasAllKeys(ini)) << ReadBytes(ini);
  EXPECT_EQ(Value(ini, "FormLeft"), "906");
  EXPECT_EQ(Value(ini, "FormTop"), "456");
  EXPECT_EQ(Value(ini, "NumOfCycles"), "18");
  EXPECT_EQ(Value(ini, "PlaySound"), "1");
  EXPECT_EQ(Value(ini, "Color1"), "16747546");
  EXPECT_EQ(Value(ini, "FontHeight"), "30");
  EXPECT_EQ(Value(ini, "Transparency"), "200");
}

TEST_F(NoluEndToEnd, StoredBoundsAndOpacityApplyFromTheFirstShow) {
  const char* values[][2] = {{"FormLeft", "300"},     {"FormTop", "200"},
                             {"FormWidth", "400"},    {"FormHeight", "50"},
                             {"Transparency", "255"}, {"ShowCmnProgress", "0"}};
  for (const auto& entry : values)
    ASSERT_TRUE(WritePrivateProfileStringA("Main", entry[0], entry[1], ini.c_str()));
  NoluProcess nolu(exe);
  HWND window = nolu.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.top, 200);
  EXPECT_EQ(rect.right - rect.left, 400);
  EXPECT_EQ(rect.bottom - rect.top, 50);
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0) << "opaque";

  // Opaque, the bar reads back from the screen: the red ring until the first
  // focus or blue with it, and inside it the bar.
  std::vector<COLORREF> first;
  ASSERT_TRUE(WaitFor([&] {
    first = MiddleRow(window);
    return first.size() == 400u && first[200] != first[0];
  }));
  EXPECT_TRUE(WaitFor([&] { return MiddleRow(window) != first; })) << "the bar moves on";

  ASSERT_TRUE(ClosesCleanly(nolu, window));
  ASSERT_TRUE(HasAllKeys(ini, false)) << ReadBytes(ini);
  EXPECT_EQ(Value(ini, "FormLeft"), "300");
  EXPECT_EQ(Value(ini, "FormWidth"), "400");
  EXPECT_EQ(Value(ini, "Transparency"), "255");
  EXPECT_EQ(Value(ini, "ShowCmnProgress"), "0");
}

// Asks every top-level window of the program whether the session may end,
// then tells each whether it ends, as the system and the restart manager do.
void EndSession(const std::vector<HWND>& windows, bool ends, LPARAM reason) {
  for (HWND each : windows) {
    DWORD_PTR answer = 0;
    ASSERT_TRUE(
        SendMessageTimeoutA(each, WM_QUERYENDSESSION, 0, reason, SMTO_ABORTIFHUNG, 10000, &answer));
    EXPECT_NE(answer, 0u) << "the session may end";
  }
  for (HWND each : windows) {
    DWORD_PTR answer = 0;
    // Only a window that the notice has already closed may not answer.
    if (!SendMessageTimeoutA(each, WM_ENDSESSION, ends ? TRUE : FALSE, reason, SMTO_ABORTIFHUNG,
                             10000, &answer)) {
      EXPECT_FALSE(IsWindow(each));
    }
  }
}

TEST_F(NoluEndToEnd, EndOfSessionSavesTheSettingsOnce) {
  NoluProcess nolu(exe);
  HWND window = nolu.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  const std::vector<HWND> windows = nolu.Windows();
  ASSERT_EQ(windows.size(), 2u);
  EndSession(windows, true, ENDSESSION_LOGOFF);
  ASSERT_TRUE(WaitFor([&] { return HasAllKeys(ini); })) << ReadBytes(ini);
  EXPECT_EQ(Value(ini, "FormLeft"), "906");
  EXPECT_EQ(Value(ini, "Transparency"), "200");

  // The session is over: a close that still comes writes nothing again.
  ASSERT_TRUE(DeleteFileA(ini.c_str()));
  ASSERT_TRUE(ClosesCleanly(nolu, window));
  EXPECT_FALSE(FileExists(ini));
}

// An installer or updater closes the program alone through the restart
// manager: it saves what it has at that moment and ends, as "&Exit" does.
TEST_F(NoluEndToEnd, CloseNoticeOfTheRestartManagerSavesAndEnds) {
  NoluProcess nolu(exe);
  HWND window = nolu.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  const std::vector<HWND> windows = nolu.Windows();
  ASSERT_EQ(windows.size(), 2u);

  // A log-off that is cancelled writes nothing and changes nothing.
  EndSession(windows, false, ENDSESSION_LOGOFF);
  EXPECT_FALSE(FileExists(ini));
  // The user moves the bar afterwards; the notice saves the new place.
  RECT rect{};
  GetWindowRect(window, &rect);
  ASSERT_TRUE(
      SetWindowPos(window, nullptr, 120, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));

  EndSession(windows, true, ENDSESSION_CLOSEAPP);
  ASSERT_TRUE(EndsCleanly(nolu)) << "the program ends at the close notice";
  ASSERT_TRUE(HasAllKeys(ini)) << ReadBytes(ini);
  EXPECT_EQ(Value(ini, "FormLeft"), "120");
  EXPECT_EQ(Value(ini, "FormTop"), "140");
  EXPECT_EQ(Value(ini, "FormWidth"), std::to_string(rect.right - rect.left));
}

TEST_F(NoluEndToEnd, CloseOfTheApplicationWindowSavesAndEndsTheProgram) {
  NoluProcess nolu(exe);
  ASSERT_NE(nolu.WaitForMainWindow(), nullptr);
  HWND application = nolu.ApplicationWindow();
  ASSERT_NE(application, nullptr);
  ASSERT_TRUE(ClosesCleanly(nolu, application));
  ASSERT_TRUE(HasAllKeys(ini)) << ReadBytes(ini);
  EXPECT_EQ(Value(ini, "NumOfCycles"), "18");
}

}  // namespace
