// Typing font heights and transparencies into the real nolu.exe's Parameters
// dialog many times, with a repaint of the bar after each pair, must leave its
// GDI and USER object counts where they started.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "measure/process_windows.h"
#include "measure/program_run.h"
#include "measure/wait_for.h"
#include "tests/support/closes_cleanly.h"
#include "tests/support/gui_object_counts.h"
#include "tests/support/nolu_copy_fixture.h"
#include "tests/support/portable/file_bytes.h"

namespace {

constexpr int kChanges = 10000;
constexpr int kWarmUpChanges = 50;
// A font change has the bar painted when the program is next idle; a forced
// paint every few changes makes paints among them certain.
constexpr int kChangesPerRepaint = 10;
constexpr UINT kSendTimeoutMs = 5000;
constexpr char kParametersCaption[] = "Parameters";
// Where the two boxes sit in the dialog's client area.
constexpr POINT kFontSizeEditAt{80, 152};
constexpr POINT kTransparencyEditAt{80, 176};
constexpr char kStoredFont[] = "24";
constexpr char kStoredAlpha[] = "230";
constexpr char kSettings[] =
    "[Main]\r\nNumOfCycles=0\r\nPlaySound=0\r\nFontHeight=24\r\nTransparency=230\r\n";
// Every change differs from the one before, so each rebuilds the font and
// sets the alpha again.
constexpr const char* kFonts[] = {"20", "31"};
constexpr const char* kAlphas[] = {"150", "250"};
// Set after the last count, and what the file must hold after the close.
constexpr char kLastFont[] = "27";
constexpr char kLastAlpha[] = "200";

struct ChildSearch {
  HWND parent;
  POINT at;
  HWND found;
};

BOOL CALLBACK FindChildAt(HWND child, LPARAM context) {
  auto* search = reinterpret_cast<ChildSearch*>(context);
  RECT bounds{};
  GetWindowRect(child, &bounds);
  MapWindowPoints(HWND_DESKTOP, search->parent, reinterpret_cast<POINT*>(&bounds), 2);
  if (bounds.left != search->at.x || bounds.top != search->at.y) return TRUE;
  search->found = child;
  return FALSE;
}

HWND ChildAt(HWND parent, POINT at) {
  ChildSearch search{parent, at, nullptr};
  EnumChildWindows(parent, &FindChildAt, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string TextOf(HWND window) {
  char text[64] = {};
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                           SMTO_NORMAL, kSendTimeoutMs, &copied))
    return "<no answer>";
  return text;
}

// WM_SETTEXT is marshalled to the other process and raises the box's change
// report there; false if the program does not answer in time.
bool Type(HWND edit, const char* text) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                             kSendTimeoutMs, &result) != 0;
}

class DialogLeaks : public NoluCopyFixture {};

TEST_F(DialogLeaks, TenThousandFontAndTransparencyChangesLeaveGdiAndUserObjectsWhereTheyWere) {
  ASSERT_TRUE(WriteBytes(ini, kSettings));
  ProgramRun run(exe);
  ASSERT_TRUE(run.Started());
  const DWORD processId = GetProcessId(run.Process());
  HWND window = run.WaitForWindow();
  ASSERT_NE(window, nullptr);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    return (dialog = WindowTitled(processId, kParametersCaption)) != nullptr;
  })) << "no Parameters window";
  HWND fontSize = ChildAt(dialog, kFontSizeEditAt);
  HWND transparency = ChildAt(dialog, kTransparencyEditAt);
  ASSERT_NE(fontSize, nullptr);
  ASSERT_NE(transparency, nullptr);
  // The first show fills the boxes from the file: these are the two boxes, and
  // their reports reach the bar from now on.
  ASSERT_TRUE(WaitFor([&] { return TextOf(fontSize) == kStoredFont; })) << TextOf(fontSize);
  ASSERT_EQ(TextOf(transparency), kStoredAlpha);
  ASSERT_TRUE(run.WaitForTicks(window, 2));

  // Caches that fill once per font height or per style fill here.
  for (int i = 0; i < kWarmUpChanges; ++i) {
    ASSERT_TRUE(Type(fontSize, kFonts[i % 2]));
    ASSERT_TRUE(Type(transparency, kAlphas[i % 2]));
    Repaint(window);
  }
  ASSERT_TRUE(Type(fontSize, kStoredFont));
  ASSERT_TRUE(Type(transparency, kStoredAlpha));
  Repaint(window);
  const auto gdiBefore = GdiAtRest(run.Process());
  ASSERT_TRUE(gdiBefore.has_value()) << "GDI objects cannot be counted here";
  const DWORD userBefore = CountUserObjects(run.Process(), processId);

  for (int i = 0; i < kChanges; ++i) {
    ASSERT_TRUE(Type(fontSize, kFonts[i % 2])) << "no answer at change " << i;
    ASSERT_TRUE(Type(transparency, kAlphas[i % 2])) << "no answer at change " << i;
    if (i % kChangesPerRepaint == 0) Repaint(window);
  }
  ASSERT_TRUE(Type(fontSize, kStoredFont));
  ASSERT_TRUE(Type(transparency, kStoredAlpha));
  Repaint(window);

  // No tolerance: each change frees the font it replaces.
  EXPECT_EQ(GdiAtRest(run.Process()), gdiBefore);
  EXPECT_EQ(CountUserObjects(run.Process(), processId), userBefore);

  ASSERT_TRUE(Type(fontSize, kLastFont));
  ASSERT_TRUE(Type(transparency, kLastAlpha));
  ASSERT_TRUE(ClosesCleanly(run, window));
  // The changes were applied, not only typed.
  const std::string stored = ReadBytes(ini);
  EXPECT_EQ(ValueIn(stored, "FontHeight"), kLastFont) << stored;
  EXPECT_EQ(ValueIn(stored, "Transparency"), kLastAlpha) << stored;
}

}  // namespace
