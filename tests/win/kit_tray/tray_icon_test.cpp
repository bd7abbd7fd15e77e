/*
 * Drives kit::TrayIcon through its public calls and checks what it asks of the notification area.
 * Tests built on Make() hand the icon a recording function, which copies each request into a
 * shared vector and returns one shared answer for adds, modifies and deletes alike. A test
 * therefore sets the answer before the call it should affect, and clears the vector between steps
 * so that index 0 is the request under test. The fixture resets both before each test. The last
 * test bypasses the recorder and asks Windows itself.
 */
#include "ui/kit/tray_icon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_window.h"

namespace {

// Stands in for Shell_NotifyIconA and keeps what it was asked.
struct Call {
  DWORD action;
  NOTIFYICONDATAA data;
};
std::vector<Call> calls;
BOOL answer = TRUE;  // what the recorder's notification area says

BOOL WINAPI RecordNotify(DWORD action, PNOTIFYICONDATAA data) {
  // Copies the whole structure, tip text included, because szTip is an array inside it. A test can
  // then read a request long after the caller's structure has gone.
  calls.push_back({action, *data});
  return answer;
}

// Seventy characters: 10 digits, 26 lower case, 26 upper case, then 8 digits. Cut to 63 it ends in
// the second "0" and loses "1234567".
const std::string kSeventy =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";

// The window is a fixture member, so it outlives the icons, which are locals of the test bodies.
// Deletes sent by an icon's destructor still name an existing window.
class TrayIconTest : public testing::Test {
 protected:
  void SetUp() override {
    // The recorder's globals outlive a test, so leftovers of the previous one are dropped here.
    calls.clear();
    answer = TRUE;
  }

  // Returns an owning pointer so that a test can call reset() and watch what the destructor sends.
  std::unique_ptr<kit::TrayIcon> Make(const char* tooltip = "Nolu",
                                      const char* iconName = "KIT_TRAY_ICON") {
    kit::TrayIconArgs args;
    args.messageWindow = window.Handle();
    args.iconName = iconName;
    args.tooltip = tooltip;
    args.notify = &RecordNotify;
    return std::make_unique<kit::TrayIcon>(args);
  }

  TestWindow window{WS_POPUP};
};

TEST_F(TrayIconTest, ActivateAddsTheIconWithItsMessageIconAndTip) {
  auto icon = Make();
  EXPECT_TRUE(calls.empty());  // created, not yet shown
  ASSERT_TRUE(icon->Activate());
  ASSERT_EQ(1u, calls.size());
  // Refers into the vector, and a further recorded call may move the elements. All reads through
  // it come before the second Activate().
  const NOTIFYICONDATAA& data = calls[0].data;
  EXPECT_EQ(static_cast<DWORD>(NIM_ADD), calls[0].action);
  EXPECT_EQ(sizeof(NOTIFYICONDATAA), data.cbSize);
  EXPECT_EQ(window.Handle(), data.hWnd);
  EXPECT_EQ(kit::kTrayIconId, data.uID);
  EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP), data.uFlags);
  EXPECT_EQ(kit::kTrayIconMessage, data.uCallbackMessage);
  EXPECT_NE(nullptr, data.hIcon);
  EXPECT_EQ(icon->Icon(), data.hIcon);
  EXPECT_STREQ("Nolu", data.szTip);
  EXPECT_TRUE(icon->Activate());  // already shown: no second add
  EXPECT_EQ(1u, calls.size());
}

TEST_F(TrayIconTest, IconIsLoadedAtTheStandardIconSize) {
  auto icon = Make();
  ICONINFO info{};
  // GetIconInfo hands out new bitmaps that belong to the caller, hence the two DeleteObject calls
  // below. The colour bitmap is null for a monochrome icon, whose mask stacks the AND and XOR
  // images: 32 rows of icon then give 64 rows of mask.
  ASSERT_TRUE(GetIconInfo(icon->Icon(), &info));
  BITMAP mask{};
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), mask.bmWidth);
  // A colour icon's mask holds only the AND image.
  EXPECT_EQ(GetSystemMetrics(SM_CYICON), info.hbmColor ? mask.bmHeight : mask.bmHeight / 2);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  auto missing = Make("Nolu", "NO_SUCH_ICON");
  EXPECT_EQ(nullptr, missing->Icon());
  EXPECT_TRUE(missing->Activate());  // the shell shows a blank icon; nothing fails
}

TEST_F(TrayIconTest, TooltipsAreCutTo63CharactersAndShownAtOnce) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {{"Nolu - 0 cycles", "Nolu - 0 cycles"},
                        {"Nolu - 18 cycles", "Nolu - 18 cycles"},
                        {kSeventy, kSeventy.substr(0, 63)},
                        {kSeventy.substr(0, 63), kSeventy.substr(0, 63)},
                        {"", ""}};
  // The constructor cuts the text just as SetTooltip() does, and the first add already carries the
  // cut tip.
  auto icon = Make(kSeventy.c_str());
  EXPECT_EQ(kSeventy.substr(0, 63), icon->Tooltip());
  icon->Activate();
  EXPECT_EQ(kSeventy.substr(0, 63), calls.back().data.szTip);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    calls.clear();
    icon->SetTooltip(c.text.c_str());
    EXPECT_EQ(c.shown, icon->Tooltip());
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), calls[0].action);
    EXPECT_EQ(static_cast<UINT>(NIF_TIP), calls[0].data.uFlags);
    EXPECT_EQ(kit::kTrayIconId, calls[0].data.uID);
    EXPECT_EQ(c.shown, calls[0].data.szTip);
  }
  // A null tooltip counts as empty text.
  icon->SetTooltip(nullptr);
  EXPECT_STREQ("", icon->Tooltip());
}

TEST_F(TrayIconTest, WithoutANotificationAreaNothingIsPassedOnUntilAnAddSucceeds) {
  answer = FALSE;
  auto icon = Make();
  EXPECT_FALSE(icon->Activate());
  EXPECT_FALSE(icon->IsShown());
  // Drops the refused add, so that the empty vector below speaks for SetTooltip() alone.
  calls.clear();
  icon->SetTooltip("Nolu - 1 cycles");
  EXPECT_TRUE(calls.empty());

  // The tip set while the icon was not shown was kept, and the next successful add carries it
  // without a separate modify.
  answer = TRUE;  // the shell has come up
  EXPECT_TRUE(icon->Activate());
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(static_cast<DWORD>(NIM_ADD), calls[0].action);
  EXPECT_STREQ("Nolu - 1 cycles", calls[0].data.szTip);
  calls.clear();
  icon.reset();
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), calls[0].action);
  EXPECT_EQ(kit::kTrayIconId, calls[0].data.uID);
  EXPECT_EQ(window.Handle(), calls[0].data.hWnd);
}

TEST_F(TrayIconTest, TaskbarCreatedAddsTheIconAgainWithTheCurrentTip) {
  const UINT taskbarCreated = kit::TrayIcon::TaskbarCreatedMessage();
  ASSERT_NE(0u, taskbarCreated);
  EXPECT_EQ(RegisterWindowMessageA("TaskbarCreated"), taskbarCreated);

  auto icon = Make();
  // The message counts as handled even though the icon does nothing with it.
  EXPECT_TRUE(icon->HandleMessage(taskbarCreated, 0, 0));
  EXPECT_TRUE(calls.empty());  // never activated: stays away
  icon->Activate();
  icon->SetTooltip("Nolu - 3 cycles");
  calls.clear();

  EXPECT_TRUE(icon->HandleMessage(taskbarCreated, 0, 0));
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(static_cast<DWORD>(NIM_ADD), calls[0].action);
  EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP), calls[0].data.uFlags);
  EXPECT_STREQ("Nolu - 3 cycles", calls[0].data.szTip);
  EXPECT_NE(nullptr, calls[0].data.hIcon);

  // The shell kept its icons: the add is refused, the icon is brought up to date.
  answer = FALSE;
  calls.clear();
  // Readd() tries an add first and falls back to a modify when that is refused. The recorder's
  // FALSE covers both, so the icon ends up not shown.
  icon->Readd();
  ASSERT_EQ(2u, calls.size());
  EXPECT_EQ(static_cast<DWORD>(NIM_ADD), calls[0].action);
  EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), calls[1].action);
  EXPECT_FALSE(icon->IsShown());
  calls.clear();
  icon.reset();
  EXPECT_TRUE(calls.empty());  // nothing of ours is in the notification area
}

TEST_F(TrayIconTest, MouseMessagesOfTheIconReachTheHandler) {
  auto icon = Make();
  std::vector<UINT> seen;
  icon->onMouse = {[](void* context, UINT message) {
                     static_cast<std::vector<UINT>*>(context)->push_back(message);
                   },
                   &seen};
  // "handled" is the value HandleMessage() returns, "passed" whether the mouse message reached
  // onMouse. They differ where the message is the icon's own but lies outside the mouse range
  // passed on.
  struct Case {
    UINT message;
    WPARAM id;
    LPARAM mouse;
    bool handled;
    bool passed;
  };
  // WM_MOUSEMOVE to WM_MOUSEWHEEL is 0x200 to 0x20A; WM_XBUTTONDOWN, 0x20B, is the first value
  // beyond it and is swallowed. A wrong id or a wrong message number is left unhandled.
  const Case cases[] = {
      {kit::kTrayIconMessage, kit::kTrayIconId, WM_LBUTTONDBLCLK, true, true},
      {kit::kTrayIconMessage, kit::kTrayIconId, WM_RBUTTONUP, true, true},
      {kit::kTrayIconMessage, kit::kTrayIconId, WM_LBUTTONDOWN, true, true},
      {kit::kTrayIconMessage, kit::kTrayIconId, WM_MOUSEMOVE, true, true},   // the first
      {kit::kTrayIconMessage, kit::kTrayIconId, WM_MOUSEWHEEL, true, true},  // the last
      {kit::kTrayIconMessage, kit::kTrayIconId, WM_XBUTTONDOWN, true, false},
      {kit::kTrayIconMessage, kit::kTrayIconId, WM_USER, true, false},  // NIN_SELECT
      {kit::kTrayIconMessage, kit::kTrayIconId + 1, WM_RBUTTONUP, false, false},
      {kit::kTrayIconMessage + 1, kit::kTrayIconId, WM_RBUTTONUP, false, false},
      {WM_RBUTTONUP, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.message << " " << c.id << " " << c.mouse);
    seen.clear();
    EXPECT_EQ(c.handled, icon->HandleMessage(c.message, c.id, c.mouse));
    EXPECT_EQ(c.passed ? std::vector<UINT>{static_cast<UINT>(c.mouse)} : std::vector<UINT>{}, seen);
  }
}

// The real notification area (Wine's, here): add, change and remove succeed.
TEST_F(TrayIconTest, RealNotificationAreaAcceptsTheIcon) {
  kit::TrayIconArgs args;
  args.messageWindow = window.Handle();
  args.iconName = "KIT_TRAY_ICON";
  args.tooltip = "Nolu";
  // An id of its own, repeated in the query at the end: window and id together identify an icon to
  // the shell.
  args.id = 7;
  auto icon = std::make_unique<kit::TrayIcon>(args);
  ASSERT_TRUE(icon->Activate());
  icon->SetTooltip("Nolu - 1 cycles");
  EXPECT_TRUE(icon->IsShown());
  icon.reset();
  // Gone: a change of the same id is refused now.
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = window.Handle();
  data.uID = 7;
  data.uFlags = NIF_TIP;
  EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &data));
}

}  // namespace
