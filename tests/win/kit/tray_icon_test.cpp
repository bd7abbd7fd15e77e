#include "ui/kit/tray_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "test_window.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/in_process/pump_until.h"
#include "ui/kit/gdi.h"
#include "ui/kit/timer.h"

namespace {

void Count(int& count) { ++count; }
void Append(std::vector<UINT>& seen, UINT message) { seen.push_back(message); }

// Stands in for Shell_NotifyIconA: a notification area that keeps its icons
// by id and answers as Windows' does, with the ways it fails at logon: not
// up yet (every call refused), refusing the first adds, and an add that
// lands but answers FALSE because the shell answered too late.
struct FakeShell {
  struct Call {
    DWORD action;
    NOTIFYICONDATAA data;
  };
  std::vector<Call> calls;
  std::map<UINT, std::string> icons;  // id -> tooltip
  bool up = true;
  int addsToRefuse = 0;
  int addsThatTimeOut = 0;

  BOOL Answer(DWORD action, const NOTIFYICONDATAA& data) {
    calls.push_back({action, data});
    if (!up) return FALSE;
    const bool held = icons.count(data.uID) != 0;
    switch (action) {
      case NIM_ADD:
        if (addsToRefuse > 0) {
          --addsToRefuse;
          return FALSE;
        }
        if (held) return FALSE;
        icons[data.uID] = data.szTip;
        if (addsThatTimeOut > 0) {
          --addsThatTimeOut;
          return FALSE;
        }
        return TRUE;
      case NIM_MODIFY:
        if (!held) return FALSE;
        if (data.uFlags & NIF_TIP) icons[data.uID] = data.szTip;
        return TRUE;
      case NIM_DELETE:
        return icons.erase(data.uID) != 0 ? TRUE : FALSE;
      default:
        return FALSE;
    }
  }
  std::vector<DWORD> Actions() const {
    std::vector<DWORD> actions;
    for (const Call& call : calls) actions.push_back(call.action);
    return actions;
  }
  std::size_t Count(DWORD action) const {
    std::size_t count = 0;
    for (const Call& call : calls) count += call.action == action ? 1 : 0;
    return count;
  }
};
FakeShell shell;

BOOL WINAPI FakeNotify(DWORD action, PNOTIFYICONDATAA data) { return shell.Answer(action, *data); }

constexpr DWORD kAdd = NIM_ADD, kModify = NIM_MODIFY, kDelete = NIM_DELETE;

const std::string kSeventy =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";

class TrayIconTest : public testing::Test {
 protected:
  void SetUp() override { shell = FakeShell{}; }

  std::unique_ptr<kit::TrayIcon> Make(const char* tooltip = "Nolu",
                                      const char* iconName = "KIT_TRAY_ICON",
                                      UINT retryIntervalMs = 20, int retryAttempts = 50) {
    kit::TrayIconArgs args;
    args.messageWindow = window.Handle();
    args.iconName = iconName;
    args.tooltip = tooltip;
    args.notify = &FakeNotify;
    args.retryIntervalMs = retryIntervalMs;
    args.retryAttempts = retryAttempts;
    return std::make_unique<kit::TrayIcon>(args);
  }

  // Pumps until a timer of the retries' interval has fired a few times: any
  // retry still due would have run by then.
  void PumpSeveralRetryIntervals(UINT intervalMs = 20) {
    kit::Timer witness;
    int fired = 0;
    witness.Attach(window.Handle(), intervalMs);
    witness.onTimer = kit::Bind<&Count>(fired);
    witness.Start();
    ASSERT_TRUE(PumpUntil([&] { return fired >= 5; }));
  }

  TestWindow window{WS_POPUP};
};

TEST_F(TrayIconTest, ActivateAddsTheIconWithItsMessageIconAndTip) {
  auto icon = Make();
  EXPECT_TRUE(shell.calls.empty());  // created, not yet shown
  ASSERT_TRUE(icon->Activate());
  ASSERT_EQ(1u, shell.calls.size());
  const NOTIFYICONDATAA& data = shell.calls[0].data;
  EXPECT_EQ(kAdd, shell.calls[0].action);
  EXPECT_EQ(sizeof(NOTIFYICONDATAA), data.cbSize);
  EXPECT_EQ(window.Handle(), data.hWnd);
  EXPECT_EQ(kit::kTrayIconId, data.uID);
  EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP), data.uFlags);
  EXPECT_EQ(kit::kTrayIconMessage, data.uCallbackMessage);
  EXPECT_NE(nullptr, data.hIcon);
  EXPECT_EQ(icon->Icon(), data.hIcon);
  EXPECT_STREQ("Nolu", data.szTip);
  EXPECT_TRUE(icon->Activate());  // already shown: no second add
  EXPECT_EQ(1u, shell.calls.size());
  EXPECT_FALSE(icon->IsRetrying());
}

// At the standard size: the shell shrinks the group's 32x32 image cleanly
// where scaling makes the notification area's icons larger than 16 px.
TEST_F(TrayIconTest, IconIsTheGroupsStandardImageAtTheStandardIconSize) {
  const int width = GetSystemMetrics(SM_CXICON), height = GetSystemMetrics(SM_CYICON);
  for (const char* group : {"KIT_TRAY_ICON", "NOLU_TRAY_ICON"}) {
    SCOPED_TRACE(group);
    auto icon = Make("Nolu", group);
    ASSERT_NE(nullptr, icon->Icon());
    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(icon->Icon(), &parts));
    kit::Bitmap colour(parts.hbmColor), mask(parts.hbmMask);
    ASSERT_TRUE(colour);
    BITMAP size{};
    GetObjectA(colour.Get(), sizeof size, &size);
    EXPECT_EQ(width, size.bmWidth);
    EXPECT_EQ(height, size.bmHeight);
    constexpr int kSide = 32;
    if (width != kSide || height != kSide) continue;  // the image is scaled at other sizes

    // The 32x32 entry of the group: a 4-bit DIB of double height, its lower
    // half the AND mask, rows bottom-up, each padded to 32 bits.
    HRSRC groupInfo = FindResourceA(nullptr, group, RT_GROUP_ICON);
    ASSERT_NE(nullptr, groupInfo);
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(nullptr, groupInfo)));
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, kSide, kSide, LR_DEFAULTCOLOR);
    HRSRC imageInfo = FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_ICON);
    ASSERT_NE(nullptr, imageInfo);
    const auto* image =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, imageInfo)));
    BITMAPINFOHEADER header;
    std::memcpy(&header, image, sizeof header);
    ASSERT_EQ(kSide, header.biWidth);
    ASSERT_EQ(4, header.biBitCount);
    constexpr int kColourStride = (kSide * 4 + 31) / 32 * 4, kMaskStride = (kSide + 31) / 32 * 4;
    const std::uint8_t* palette = image + header.biSize;
    const std::uint8_t* colourRows = palette + 16 * sizeof(RGBQUAD);
    const std::uint8_t* maskRows = colourRows + kSide * kColourStride;

    const std::vector<COLORREF> colours = BitmapPixels(colour.Get(), kSide, kSide);
    const std::vector<COLORREF> masks = BitmapPixels(mask.Get(), kSide, kSide);
    ASSERT_EQ(static_cast<std::size_t>(kSide * kSide), colours.size());
    ASSERT_EQ(static_cast<std::size_t>(kSide * kSide), masks.size());
    int differing = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const int row = kSide - 1 - y;
        const int index = (colourRows[row * kColourStride + x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
        const std::uint8_t* entry = palette + index * sizeof(RGBQUAD);
        const COLORREF wantColour =
            static_cast<COLORREF>(entry[2] << 16 | entry[1] << 8 | entry[0]);
        const bool transparent = (maskRows[row * kMaskStride + x / 8] >> (7 - x % 8)) & 1;
        const std::size_t at = static_cast<std::size_t>(y * kSide + x);
        if (colours[at] != wantColour || masks[at] != (transparent ? 0xFFFFFFu : 0u)) ++differing;
      }
    }
    EXPECT_EQ(0, differing) << "pixels unlike the 32x32 image";
  }

  auto missing = Make("Nolu", "NO_SUCH_ICON");
  EXPECT_EQ(nullptr, missing->Icon());
  EXPECT_TRUE(missing->Activate());  // the shell shows a blank icon; nothing fails
}

// Each change is one modify of the tip alone; the text the shell already
// shows is not sent again.
TEST_F(TrayIconTest, TooltipsAreCutTo63CharactersAndShownAtOnceWhenTheyChange) {
  struct Case {
    std::string text;
    std::string shown;
    bool sent;
  };
  const Case cases[] = {{"Nolu - 0 cycles", "Nolu - 0 cycles", true},
                        {"Nolu - 0 cycles", "Nolu - 0 cycles", false},
                        {"Nolu - 18 cycles", "Nolu - 18 cycles", true},
                        {"Nolu - 1 cycles", "Nolu - 1 cycles", true},
                        {"Nolu - 1 cycles ", "Nolu - 1 cycles ", true},
                        {kSeventy, kSeventy.substr(0, 63), true},
                        {kSeventy.substr(0, 63), kSeventy.substr(0, 63), false},
                        {kSeventy.substr(0, 62), kSeventy.substr(0, 62), true},
                        {"", "", true},
                        {"", "", false}};
  auto icon = Make(kSeventy.c_str());
  EXPECT_EQ(kSeventy.substr(0, 63), icon->Tooltip());
  icon->Activate();
  EXPECT_EQ(kSeventy.substr(0, 63), shell.calls.back().data.szTip);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    shell.calls.clear();
    icon->SetTooltip(c.text.c_str());
    EXPECT_EQ(c.shown, icon->Tooltip());
    EXPECT_EQ(c.shown, shell.icons[kit::kTrayIconId]);
    if (!c.sent) {
      EXPECT_TRUE(shell.calls.empty()) << "the shown text sent again";
      continue;
    }
    ASSERT_EQ(1u, shell.calls.size());
    EXPECT_EQ(kModify, shell.calls[0].action);
    EXPECT_EQ(static_cast<UINT>(NIF_TIP), shell.calls[0].data.uFlags);
    EXPECT_EQ(kit::kTrayIconId, shell.calls[0].data.uID);
    EXPECT_EQ(c.shown, shell.calls[0].data.szTip);
    EXPECT_EQ(c.shown, shell.icons[kit::kTrayIconId]);
  }
  icon->SetTooltip(nullptr);
  EXPECT_STREQ("", icon->Tooltip());
}

TEST_F(TrayIconTest, RefusedAddsAreRetriedOnTheTimerUntilTheShellTakesTheIcon) {
  shell.addsToRefuse = 3;  // the shell is coming up
  auto icon = Make();
  EXPECT_FALSE(icon->Activate());
  EXPECT_TRUE(icon->IsRetrying());
  // Meanwhile a change is kept for the retries: a call to a shell that is
  // not answering could hold the program for seconds.
  icon->SetTooltip("Nolu - 1 cycles");
  EXPECT_EQ(1u, shell.calls.size());
  ASSERT_TRUE(PumpUntil([&] { return icon->IsShown(); }));
  // Each retry asks for a modify first, in case a refused add had landed.
  EXPECT_EQ((std::vector<DWORD>{kAdd, kModify, kAdd, kModify, kAdd, kModify, kAdd}),
            shell.Actions());
  EXPECT_FALSE(icon->IsRetrying());
  EXPECT_EQ("Nolu - 1 cycles", shell.icons[kit::kTrayIconId]);
  EXPECT_STREQ("Nolu - 1 cycles", shell.calls.back().data.szTip);

  shell.calls.clear();
  PumpSeveralRetryIntervals();
  EXPECT_TRUE(shell.calls.empty()) << "retries go on after the shell took the icon";
  icon->SetTooltip("Nolu - 2 cycles");
  EXPECT_EQ("Nolu - 2 cycles", shell.icons[kit::kTrayIconId]);
  icon.reset();
  EXPECT_TRUE(shell.icons.empty());
}

TEST_F(TrayIconTest, RetriesEndAfterTheirNumberAndThenOnlyTaskbarCreatedPlacesTheIcon) {
  shell.up = false;  // no notification area for as long as the retries last
  auto icon = Make("Nolu", "KIT_TRAY_ICON", 20, 3);
  EXPECT_FALSE(icon->Activate());
  ASSERT_TRUE(PumpUntil([&] { return !icon->IsRetrying(); }));
  EXPECT_EQ(4u, shell.Count(kAdd));  // the first and three retries
  EXPECT_EQ(3u, shell.Count(kModify));
  shell.calls.clear();
  PumpSeveralRetryIntervals();
  EXPECT_TRUE(shell.calls.empty()) << "retries go on past their number";
  EXPECT_FALSE(icon->IsShown());

  // A tooltip change still asks nothing of the shell; the shell's start
  // places the icon with the latest tip.
  icon->SetTooltip("Nolu - 1 cycles");
  icon->SetTooltip("Nolu - 2 cycles");
  EXPECT_TRUE(shell.calls.empty()) << "a tooltip change called the absent shell";
  EXPECT_FALSE(icon->IsShown());
  shell.up = true;
  EXPECT_TRUE(icon->HandleMessage(kit::TrayIcon::TaskbarCreatedMessage(), 0, 0));
  EXPECT_EQ((std::vector<DWORD>{kAdd}), shell.Actions());
  EXPECT_TRUE(icon->IsShown());
  EXPECT_EQ("Nolu - 2 cycles", shell.icons[kit::kTrayIconId]);
  shell.calls.clear();
  icon.reset();
  ASSERT_EQ(1u, shell.calls.size());
  EXPECT_EQ(kDelete, shell.calls[0].action);
  EXPECT_EQ(kit::kTrayIconId, shell.calls[0].data.uID);
  EXPECT_EQ(window.Handle(), shell.calls[0].data.hWnd);
  EXPECT_TRUE(shell.icons.empty());
}

TEST_F(TrayIconTest, AnAddThatTimedOutCountsAsPossiblyDone) {
  // The add lands but answers FALSE. The retry then modifies the icon that
  // is there, with the tip changed meanwhile, instead of adding a second one.
  shell.addsThatTimeOut = 1;
  auto icon = Make();
  EXPECT_FALSE(icon->Activate());
  icon->SetTooltip("Nolu - 4 cycles");
  ASSERT_TRUE(PumpUntil([&] { return icon->IsShown(); }));
  EXPECT_EQ((std::vector<DWORD>{kAdd, kModify}), shell.Actions());
  EXPECT_TRUE(icon->IsShown());
  EXPECT_FALSE(icon->IsRetrying());
  EXPECT_EQ("Nolu - 4 cycles", shell.icons[kit::kTrayIconId]);
  icon.reset();
  EXPECT_TRUE(shell.icons.empty());

  // Ended before any change: the delete goes all the same, no ghost icon stays.
  shell = FakeShell{};
  shell.addsThatTimeOut = 1;
  icon = Make("Nolu", "KIT_TRAY_ICON", 60000);
  EXPECT_FALSE(icon->Activate());
  EXPECT_EQ(1u, shell.icons.size());
  icon.reset();
  EXPECT_EQ(kDelete, shell.calls.back().action);
  EXPECT_TRUE(shell.icons.empty());
}

TEST_F(TrayIconTest, TaskbarCreatedAddsTheIconAgainWithTheCurrentTip) {
  const UINT taskbarCreated = kit::TrayIcon::TaskbarCreatedMessage();
  ASSERT_NE(0u, taskbarCreated);
  EXPECT_EQ(RegisterWindowMessageA("TaskbarCreated"), taskbarCreated);

  auto icon = Make();
  EXPECT_TRUE(icon->HandleMessage(taskbarCreated, 0, 0));
  EXPECT_TRUE(shell.calls.empty());  // never activated: stays away
  icon->Activate();
  icon->SetTooltip("Nolu - 3 cycles");
  shell.icons.clear();  // the shell restarted
  shell.calls.clear();

  EXPECT_TRUE(icon->HandleMessage(taskbarCreated, 0, 0));
  ASSERT_EQ(1u, shell.calls.size());
  EXPECT_EQ(kAdd, shell.calls[0].action);
  EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP), shell.calls[0].data.uFlags);
  EXPECT_STREQ("Nolu - 3 cycles", shell.calls[0].data.szTip);
  EXPECT_NE(nullptr, shell.calls[0].data.hIcon);

  // The shell kept its icons: the add is refused, the icon is brought up to date.
  shell.calls.clear();
  icon->SetTooltip("Nolu - 4 cycles");
  shell.icons[kit::kTrayIconId] = "stale";
  icon->Readd();
  EXPECT_EQ((std::vector<DWORD>{kModify, kAdd, kModify}), shell.Actions());
  EXPECT_TRUE(icon->IsShown());
  EXPECT_EQ("Nolu - 4 cycles", shell.icons[kit::kTrayIconId]);
}

TEST_F(TrayIconTest, TaskbarCreatedEndsTheRetries) {
  shell.up = false;
  auto icon = Make("Nolu", "KIT_TRAY_ICON", 60000);
  EXPECT_FALSE(icon->Activate());
  EXPECT_TRUE(icon->IsRetrying());
  shell.up = true;
  EXPECT_TRUE(icon->HandleMessage(kit::TrayIcon::TaskbarCreatedMessage(), 0, 0));
  EXPECT_TRUE(icon->IsShown());
  EXPECT_FALSE(icon->IsRetrying());
  EXPECT_EQ("Nolu", shell.icons[kit::kTrayIconId]);

  // A shell that restarts and refuses the icon starts the retries again.
  shell.up = false;
  EXPECT_TRUE(icon->HandleMessage(kit::TrayIcon::TaskbarCreatedMessage(), 0, 0));
  EXPECT_FALSE(icon->IsShown());
  EXPECT_TRUE(icon->IsRetrying());
}

TEST_F(TrayIconTest, MouseMessagesOfTheIconReachTheHandler) {
  auto icon = Make();
  std::vector<UINT> seen;
  icon->onMouse = kit::Bind<&Append>(seen);
  struct Case {
    UINT message;
    WPARAM id;
    LPARAM mouse;
    bool handled;
    bool passed;
  };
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
