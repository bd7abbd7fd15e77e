#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "nolu_process.h"

namespace {

constexpr COLORREF kPhaseColor = 0x00008000;  // dark green, unlike any ring colour
constexpr COLORREF kBackColor = 0x0000FFFF;   // yellow

struct Found {
  DWORD processId;
  HWND window;
};

BOOL CALLBACK FindParameters(HWND window, LPARAM context) {
  auto* found = reinterpret_cast<Found*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char title[16] = {};
  GetWindowTextA(window, title, sizeof title);
  if (owner != found->processId || std::string(title) != "Parameters") return TRUE;
  found->window = window;
  return FALSE;
}

// The process's top-level window titled "Parameters", shown or not.
HWND ParametersWindow(HWND mainWindow) {
  Found found{0, nullptr};
  GetWindowThreadProcessId(mainWindow, &found.processId);
  EnumWindows(&FindParameters, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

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

INPUT MouseAt(DWORD flags, POINT point) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  input.mi.dx = static_cast<LONG>((point.x * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = static_cast<LONG>((point.y * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
  return input;
}

// A left double-click at the bar's centre, as the user makes it.
void DoubleClickBar(HWND mainWindow) {
  SetForegroundWindow(mainWindow);
  WaitFor([&] { return GetForegroundWindow() == mainWindow; }, 5000);
  RECT rect{};
  GetWindowRect(mainWindow, &rect);
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  INPUT inputs[] = {MouseAt(MOUSEEVENTF_MOVE, centre), MouseAt(MOUSEEVENTF_LEFTDOWN, centre),
                    MouseAt(MOUSEEVENTF_LEFTUP, centre), MouseAt(MOUSEEVENTF_LEFTDOWN, centre),
                    MouseAt(MOUSEEVENTF_LEFTUP, centre)};
  SendInput(5, inputs, sizeof(INPUT));
}

void PressKey(WORD key, bool withControl = false) {
  INPUT inputs[4] = {};
  UINT count = 0;
  const auto add = [&](WORD virtualKey, DWORD flags) {
    inputs[count].type = INPUT_KEYBOARD;
    inputs[count].ki.wVk = virtualKey;
    inputs[count].ki.dwFlags = flags;
    ++count;
  };
  if (withControl) add(VK_CONTROL, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  if (withControl) add(VK_CONTROL, KEYEVENTF_KEYUP);
  SendInput(count, inputs, sizeof(INPUT));
}

bool MakeForeground(HWND window) {
  SetForegroundWindow(window);
  return WaitFor([&] { return GetForegroundWindow() == window; });
}

// The filled share of the phase bar in per mille, read from a screen row
// above the bar's text; -1 while the row shows too little of the bar.
int FilledPerMille(HWND mainWindow) {
  RECT rect{};
  GetWindowRect(mainWindow, &rect);
  HDC screen = GetDC(nullptr);
  const int y = rect.top + (rect.bottom - rect.top) / 4;
  int filled = 0, empty = 0;
  for (int x = rect.left; x < rect.right; ++x) {
    const COLORREF pixel = GetPixel(screen, x, y);
    filled += pixel == kPhaseColor ? 1 : 0;
    empty += pixel == kBackColor ? 1 : 0;
  }
  ReleaseDC(nullptr, screen);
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

class DialogEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    exe = folder.File("nolu.exe");
    ASSERT_TRUE(CopyFileA(NOLU_EXE_PATH, exe.c_str(), FALSE)) << NOLU_EXE_PATH;
    ini = folder.File("nolu.ini");
  }

  void Store(const char* key, const char* value) {
    ASSERT_TRUE(WritePrivateProfileStringA("Main", key, value, ini.c_str()));
  }
  std::string Stored(const char* key) {
    char value[64] = {};
    GetPrivateProfileStringA("Main", key, "<missing>", value, sizeof value, ini.c_str());
    return value;
  }

  TempFolder folder;
  std::string exe, ini;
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

    DoubleClickBar(window);
    HWND dialog = WaitForShownParameters(window);
    ASSERT_NE(dialog, nullptr) << "a double-click on the bar opens the dialog";
    EXPECT_EQ(dialog, hidden);
    HWND p1 = P1Edit(dialog);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(TextOf(p1), "5");

    // The first show puts the focus into P1Edit with its text selected.
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog; }));
    PressKey('3');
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
    DoubleClickBar(window);
    ASSERT_EQ(WaitForShownParameters(window), dialog);
    PostMessageA(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(nolu.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(IsWindow(dialog)) << "gone with the program";
  }
  EXPECT_EQ(Stored("p1, sek"), "3");
  EXPECT_EQ(Stored("FontHeight"), "-8");

  // The next start shows the typed value.
  NoluProcess again(exe);
  HWND window = again.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  DoubleClickBar(window);
  HWND dialog = WaitForShownParameters(window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(P1Edit(dialog)), "3");
  PostMessageA(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(again.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

// Ctrl+Enter in the bar opens the real dialog, which takes the focus; typed
// in the dialog it changes nothing there; in the bar again it closes it.
TEST_F(DialogEndToEnd, CtrlEnterInTheBarOpensAndClosesTheDialog) {
  NoluProcess nolu(exe);
  HWND window = nolu.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(MakeForeground(window));
  PressKey(VK_RETURN, true);
  HWND dialog = WaitForShownParameters(window);
  ASSERT_NE(dialog, nullptr) << "Ctrl+Enter opens the dialog";
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog; }));
  HWND p1 = P1Edit(dialog);
  ASSERT_NE(p1, nullptr);

  PressKey(VK_RETURN, true);
  PressKey('7');  // a marker: once it arrives, Ctrl+Enter has been handled
  ASSERT_TRUE(WaitFor([&] { return TextOf(p1) == "7"; })) << TextOf(p1);
  EXPECT_TRUE(IsWindowVisible(dialog)) << "in the dialog it is no command of the bar";

  ASSERT_TRUE(MakeForeground(window));
  PressKey(VK_RETURN, true);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); })) << "and closes it again";
  EXPECT_TRUE(IsWindow(dialog));

  PostMessageA(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(nolu.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(Stored("p1, sek"), "7");
}

}  // namespace
