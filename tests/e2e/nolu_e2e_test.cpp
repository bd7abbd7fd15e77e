#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "measure/screen.h"
#include "measure/wait_for.h"
#include "tests/support/closes_cleanly.h"
#include "tests/support/nolu_copy_fixture.h"
#include "tests/support/nolu_process.h"
#include "tests/support/portable/file_bytes.h"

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

// The bars' two child windows on the screen: the phase bar, then the strip.
bool BarRects(HWND window, RECT& phaseBar, RECT& strip) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  if (children.size() != 2u) return false;
  GetWindowRect(children[0], &phaseBar);
  GetWindowRect(children[1], &strip);
  if (strip.right - strip.left > phaseBar.right - phaseBar.left) std::swap(phaseBar, strip);
  return strip.right - strip.left == 3;
}

// Every second of a short exercise shows its own picture on the screen: the
// phase's colour filled to its second, the strip filled to the exercise's
// second, and each change comes with the second it belongs to; then "The End"
// keeps the last picture. A repaint dropped when the pixels change shows here.
TEST_F(NoluEndToEnd, EachSecondOfAShortExerciseShowsItsOwnPicture) {
  constexpr COLORREF kColors[] = {0x000000FF, 0x0000FF00, 0x00FF0000};  // phases 1 to 3
  constexpr COLORREF kBack = 0x00FFFFFF, kFill = 0x0000FFFF;
  const char* values[][2] = {{"FormLeft", "300"},     {"FormTop", "200"},  {"FormWidth", "400"},
                             {"FormHeight", "50"},    {"p1, sek", "2"},    {"p2, sek", "2"},
                             {"p3, sek", "2"},        {"p4, sek", "0"},    {"NumOfCycles", "2"},
                             {"Transparency", "255"}, {"Color1", "255"},   {"Color2", "65280"},
                             {"Color3", "16711680"},  {"Color4", "65535"}, {"Colorb", "16777215"},
                             {"ShowSummary", "0"}};
  for (const auto& entry : values)
    ASSERT_TRUE(WritePrivateProfileStringA("Main", entry[0], entry[1], ini.c_str()));
  SetCursorPos(0, 0);  // the summary under the cursor would change the text
  NoluProcess nolu(exe);
  HWND window = nolu.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  RECT phaseBar{}, strip{};
  ASSERT_TRUE(WaitFor([&] { return BarRects(window, phaseBar, strip); }));
  const LONG width = phaseBar.right - phaseBar.left, height = strip.bottom - strip.top;
  ASSERT_GT(width, 8);
  ASSERT_GT(height, 2);
  // Above the text: a quarter in, filled from a phase's first second; three
  // quarters in, filled at its second second only.
  // (Pixels at the window's edge may read black under Wine: kEdge rows stay
  // off them, and the strip is read in its column farthest from the edge.)
  constexpr LONG kEdge = 4;
  const POINT early{phaseBar.left + width / 4, phaseBar.top + kEdge};
  const POINT late{phaseBar.left + width * 3 / 4, phaseBar.top + kEdge};

  // Exercise second e shows phase (e-1)/2 % 3, filled to its second, and
  // the strip's rows (H*e + e div 2) div 12, of which those off the edges are read.
  struct Second {
    COLORREF early, late;
    int stripRows;
  };
  std::vector<Second> wanted;
  for (int e = 1; e <= 12; ++e) {
    const COLORREF phase = kColors[(e - 1) / 2 % 3];
    const int rows = static_cast<int>((height * e + e / 2) / 12);
    wanted.push_back(
        {phase, e % 2 ? kBack : phase,
         std::max(0, std::min(rows, static_cast<int>(height - kEdge)) - static_cast<int>(kEdge))});
  }
  // What the phase bar showed, in turn, with the strip's rows seen meanwhile.
  struct Shown {
    COLORREF early, late;
    std::vector<int> stripRows;
  };
  std::vector<Shown> shown;
  ScreenReader screen;
  const DWORD start = GetTickCount();
  DWORD endAt = 0;
  while (GetTickCount() - start < 40000 && (!endAt || GetTickCount() - endAt < 2500)) {
    // Whole rows: a copy of a single pixel reads black under Wine.
    const std::vector<COLORREF> top = screen.Row(early.y, phaseBar.left, phaseBar.right);
    const COLORREF a = top[early.x - phaseBar.left], b = top[late.x - phaseBar.left];
    int rows = 0;
    for (LONG y = strip.top + kEdge; y < strip.bottom - kEdge; ++y)
      rows += screen.Row(y, strip.left, phaseBar.right)[2] == kFill ? 1 : 0;
    if (shown.empty() || shown.back().early != a || shown.back().late != b)
      shown.push_back({a, b, {}});
    shown.back().stripRows.push_back(rows);
    // The last second's picture stays with "The End"; a while longer shows it does.
    const Second& last = wanted.back();
    if (!endAt && shown.size() >= wanted.size() && a == last.early && b == last.late &&
        rows == last.stripRows)
      endAt = GetTickCount();
    Sleep(20);
  }
  std::ostringstream seen;
  for (const Shown& picture : shown)
    seen << std::hex << picture.early << "/" << picture.late << "/" << std::dec
         << picture.stripRows.back() << " ";
  // Before the first second the bar shows only its background.
  while (!shown.empty() && shown.front().early != wanted.front().early) shown.erase(shown.begin());
  ASSERT_EQ(shown.size(), wanted.size()) << "pictures from the first second on: " << seen.str();
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "second " << i + 1);
    EXPECT_EQ(shown[i].early, wanted[i].early);
    EXPECT_EQ(shown[i].late, wanted[i].late);
    // The two bars are painted one after the other, in either order: the
    // strip's rows of a second are those seen most while its phase showed.
    const std::vector<int>& rows = shown[i].stripRows;
    int most = rows.front();
    for (int value : rows)
      if (std::count(rows.begin(), rows.end(), value) > std::count(rows.begin(), rows.end(), most))
        most = value;
    EXPECT_EQ(most, wanted[i].stripRows);
  }
  ASSERT_TRUE(ClosesCleanly(nolu, window));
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
