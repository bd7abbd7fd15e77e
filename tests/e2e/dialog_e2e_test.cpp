#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "measure/process_windows.h"
#include "measure/screen.h"
#include "measure/wait_for.h"
#include "tests/support/closes_cleanly.h"
#include "tests/support/nolu_copy_fixture.h"
#include "tests/support/nolu_process.h"
#include "tests/support/synthetic_input.h"

namespace {

constexpr COLORREF kPhaseColor = 0x00008000;  // dark green, unlike any ring colour
constexpr COLORREF kBackColor = 0x0000FFFF;   // yellow

// The process's top-level window titled "Parameters", shown or not.
HWND ParametersWindow(HWND mainWindow) { return WindowTitled(ProcessOf(mainWindow), "Parameters"); }

HWND WaitForShownParameters(HWND mainWindow) {
  HWND dialog = nullptr;
  WaitFor([&] {
    dialog = ParametersWindow(mainWindow);
    return dialog && IsWindowVisible(dialog);
  });
  return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
}

// P1Edit by its place in the dialog's client area; its text read across the
// process boundary.
HWND P1Edit(HWND dialog) {
  POINT inside{90, 15};
  return ChildWindowFromPointEx(dialog, inside, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}

std::string TextOf(HWND window) {
  char text[64] = {};
  SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

// A left double-click at the bar's centre, as the user makes it; false if the
// bar did not come in front to take it.
bool DoubleClickBar(HWND mainWindow) {
  if (!MakeForeground(mainWindow)) return false;
  RECT rect{};
  GetWindowRect(mainWindow, &rect);
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  INPUT inputs[] = {MouseInput(MOUSEEVENTF_MOVE, centre.x, centre.y),
                    MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP),
                    MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
  SendInput(5, inputs, sizeof(INPUT));
  return true;
}

// The filled share of the phase bar in per mille, read from a screen row
// above the bar's text; -1 while the row shows too little of the bar.
int FilledPerMille(HWND mainWindow) {
  RECT rect{};
  GetWindowRect(mainWindow, &rect);
  ScreenReader screen;
  int filled = 0, empty = 0;
  for (const COLORREF pixel :
       screen.Row(rect.top + (rect.bottom - rect.top) / 4, rect.left, rect.right)) {
    filled += pixel == kPhaseColor ? 1 : 0;
    empty += pixel == kBackColor ? 1 : 0;
  }
  if (filled + empty < (rect.right - rect.left) / 2) return -1;
  return filled * 1000 / (filled + empty);
}

// Waits until the bar's fill, sampled until it holds still, runs through the
// thirds of a 3-second phase in order: 1/3, 2/3, full. A phase of 5 fills
// fifths, none of them within the tolerance of a third.
bool RunsAPhaseOfThree(HWND mainWindow, std::vector<int>& readings) {
  const int thirds[] = {333, 667, 1000};
  constexpr int kTolerance = 20;
  return WaitFor([&] {
    const int first = FilledPerMille(mainWindow);
    Sleep(50);
    if (first < 0 || FilledPerMille(mainWindow) != first) return false;
    if (readings.empty() || readings.back() != first) readings.push_back(first);
    if (readings.size() < 3) return false;
    for (int i = 0; i < 3; ++i) {
      if (std::abs(readings[readings.size() - 3 + i] - thirds[i]) > kTolerance) return false;
    }
    return true;
  });
}

class DialogEndToEnd : public NoluCopyFixture {
 protected:
  void Store(const char* key, const char* value) {
    ASSERT_TRUE(WritePrivateProfileStringA("Main", key, value, ini.c_str()));
  }
  std::string Stored(const char* key) {
    char value[64] = {};
    GetPrivateProfileStringA("Main", key, "<missing>", value, sizeof value, ini.c_str());
    return value;
  }
};

TEST_F(DialogEndToEnd, TheDialogOpensWithTheStoredValuesAppliesTypingAtOnceAndItsValuesAreKept) {
  // An opaque, wide bar of one 5-second phase in two colours of its own, no
  // overall bar and a font small enough to leave the top rows free.
  const char* values[][2] = {
      {"FormLeft", "300"},  {"FormTop", "200"},  {"FormWidth", "400"},    {"FormHeight", "40"},
      {"p1, sek", "5"},     {"p2, sek", "0"},    {"p3, sek", "0"},        {"p4, sek", "0"},
      {"Color1", "32768"},  {"Colorb", "65535"}, {"Transparency", "255"}, {"ShowCmnProgress", "0"},
      {"FontHeight", "-8"}, {"PlaySound", "0"}};
  for (const auto& entry : values) Store(entry[0], entry[1]);

  {
    NoluProcess nolu(exe);
    HWND window = nolu.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    HWND hidden = ParametersWindow(window);
    ASSERT_NE(hidden, nullptr) << "built at start-up";
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_EQ(GetWindow(hidden, GW_OWNER), nolu.ApplicationWindow());

    ASSERT_TRUE(DoubleClickBar(window));
    HWND dialog = WaitForShownParameters(window);
    ASSERT_NE(dialog, nullptr) << "a double-click on the bar opens the dialog";
    EXPECT_EQ(dialog, hidden);
    HWND p1 = P1Edit(dialog);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(TextOf(p1), "5");

    // The first show puts the focus into P1Edit with its text selected.
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog; }));
    SendKey('3');
    ASSERT_TRUE(WaitFor([&] { return TextOf(p1) == "3"; })) << TextOf(p1);
    std::vector<int> readings;
    EXPECT_TRUE(RunsAPhaseOfThree(window, readings))
        << "the next seconds run a phase of 3; fill seen in per mille: "
        << testing::PrintToString(readings);

    // The close button only hides it.
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); }));
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(TextOf(p1), "3");

    // Open again, then "&Exit", which posts the bar its close request.
    ASSERT_TRUE(DoubleClickBar(window));
    ASSERT_EQ(WaitForShownParameters(window), dialog);
    ASSERT_TRUE(ClosesCleanly(nolu, window));
    EXPECT_FALSE(IsWindow(dialog)) << "gone with the program";
  }
  EXPECT_EQ(Stored("p1, sek"), "3");
  EXPECT_EQ(Stored("FontHeight"), "-8");

  // The next start shows the typed value.
  NoluProcess again(exe);
  HWND window = again.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(DoubleClickBar(window));
  HWND dialog = WaitForShownParameters(window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(P1Edit(dialog)), "3");
  ASSERT_TRUE(ClosesCleanly(again, window));
}

// Ctrl+Enter in the bar opens the real dialog, which takes the focus; typed
// in the dialog it changes nothing there; in the bar again it closes it.
TEST_F(DialogEndToEnd, CtrlEnterInTheBarOpensAndClosesTheDialog) {
  NoluProcess nolu(exe);
  HWND window = nolu.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(MakeForeground(window));
  SendKey(VK_RETURN, true);
  HWND dialog = WaitForShownParameters(window);
  ASSERT_NE(dialog, nullptr) << "Ctrl+Enter opens the dialog";
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog; }));
  HWND p1 = P1Edit(dialog);
  ASSERT_NE(p1, nullptr);

  SendKey(VK_RETURN, true);
  SendKey('7');  // a marker: once it arrives, Ctrl+Enter has been handled
  ASSERT_TRUE(WaitFor([&] { return TextOf(p1) == "7"; })) << TextOf(p1);
  EXPECT_TRUE(IsWindowVisible(dialog)) << "in the dialog it is no command of the bar";

  ASSERT_TRUE(MakeForeground(window));
  SendKey(VK_RETURN, true);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); })) << "and closes it again";
  EXPECT_TRUE(IsWindow(dialog));

  ASSERT_TRUE(ClosesCleanly(nolu, window));
  EXPECT_EQ(Stored("p1, sek"), "7");
}

}  // namespace
