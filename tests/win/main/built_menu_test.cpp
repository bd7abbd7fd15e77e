/*
 * Builds the main window under a hidden owner, without showing it, and checks what construction
 * alone sets up: the popup menu, its accelerator table and the tray icon. Expectations are
 * compared with what Windows itself reports as well as with the program's own objects. The last
 * test destroys the window and checks that its message filter and tray icon are gone.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/in_process/hidden_owner.h"
#include "tests/support/in_process/menu_items.h"
#include "tray_fixture.h"

namespace {

struct ItemCase {
  const char* caption;  // nullptr: the separator
  bool checked;
};
// The array index is the item's position in the menu, so the order matters. The ampersand marks
// the mnemonic and the tab sets off the shortcut text.
constexpr ItemCase kItems[kMenuItemCount] = {{"&Reset Time\tCtrl+R", false},
                                             {"&Parameters...\tCtrl+Enter", false},
                                             {"P&ause\tCtrl+P", false},
                                             {"&Visible", true},
                                             {nullptr, false},
                                             {"&Exit", false}};

// A bar window as construction leaves it, never shown.
class BuiltMainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetRecords();
    ASSERT_TRUE(CreateHiddenOwner(owner));
    CreateMainWindow(slot, owner.Handle(), MainWindowEvents{});
    ASSERT_TRUE(slot && slot->PopupMenu && slot->TrayIcon);
  }
  void TearDown() override {
    // Destroying an owner also destroys the windows it owns, so the main window goes first.
    // Resetting a slot that a test has already emptied does nothing.
    slot.reset();
    owner.Destroy();
  }

  kit::Form owner;
  std::unique_ptr<MainWindow> slot;
};

TEST_F(BuiltMainWindowTest, MenuHasTheSixItemsWithOnlyVisibleChecked) {
  HMENU menu = slot->PopupMenu->Handle();
  ASSERT_EQ(kMenuItemCount, GetMenuItemCount(menu));
  for (int i = 0; i < kMenuItemCount; ++i) {
    SCOPED_TRACE(i);
    const MenuItem item = ReadMenuItem(menu, i);
    ASSERT_TRUE(item.read);
    EXPECT_EQ(kItems[i].checked, item.IsChecked());
    EXPECT_EQ(kItems[i].checked, slot->PopupMenu->IsChecked(i));
    if (!kItems[i].caption) {
      EXPECT_TRUE(item.IsSeparator());
      continue;
    }
    // MFT_STRING is zero, so only comparing the whole type can rule out other type flags such as a
    // radio mark.
    EXPECT_EQ(static_cast<UINT>(MFT_STRING), item.type) << "plain marks, not radio marks";
    EXPECT_EQ(kit::PopupMenu::CommandId(i), item.id);
    EXPECT_EQ(kItems[i].caption, item.text);
  }
  EXPECT_FALSE(IsPauseChecked(*slot)) << "every start is unpaused";
}

TEST_F(BuiltMainWindowTest, AcceleratorTableHasCtrlRCtrlEnterAndCtrlP) {
  HACCEL table = slot->PopupMenu->Accelerators();
  // Without a destination buffer the call returns the number of entries.
  ASSERT_EQ(3, CopyAcceleratorTableA(table, nullptr, 0));
  ACCEL entries[3] = {};
  ASSERT_EQ(3, CopyAcceleratorTableA(table, entries, 3));
  const struct {
    WORD key;
    // The virtual-key code of a letter is its uppercase ASCII code: 0x52 is R and 0x50 is P.
    int item;
  } expected[] = {{0x52, kResetTimeItem}, {VK_RETURN, kParametersItem}, {0x50, kPauseItem}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Comparing the whole value also rules out Shift and Alt; a last entry of 0x89 becomes 9.
    EXPECT_EQ(9, entries[i].fVirt & ~0x80) << "FVIRTKEY | FCONTROL; 0x80 marks the last entry";
    EXPECT_EQ(expected[i].key, entries[i].key);
    EXPECT_EQ(kit::PopupMenu::CommandId(expected[i].item), entries[i].cmd);
  }
}

TEST_F(BuiltMainWindowTest, TrayIconShowsTheProgramIconWithTheTooltipNolu) {
  const kit::TrayIcon& tray = *slot->TrayIcon;
  EXPECT_STREQ("Nolu", tray.Tooltip());
  EXPECT_NE(nullptr, tray.Icon()) << "the icon group ZFORM1_TI1 of the executable";
  EXPECT_TRUE(tray.IsShown());
  // The shell knows the icon under the owner's handle: modifying it succeeds.
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = owner.Handle();
  // The window and this id together name the icon. With no uFlags set the call changes nothing and
  // only tells whether the icon exists.
  data.uID = kit::kTrayIconId;
  EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &data));
}

bool IgnoreMessage(char&, MSG&) { return false; }

// How many more filters the message loop takes.
int FreeFilterSlots() {
  // Each filter is bound to a byte of its own, so it can be removed individually. The count stops
  // at 32, so fewer slots than that must be free for a difference of one to show.
  static char contexts[32];
  int count = 0;
  while (count < 32 && kit::AddMessageFilter(kit::Bind<&IgnoreMessage>(contexts[count]))) ++count;
  // Taking the filters out again leaves the loop as it was, so the count can be repeated.
  for (int i = 0; i < count; ++i) kit::RemoveMessageFilter(kit::Bind<&IgnoreMessage>(contexts[i]));
  return count;
}

TEST_F(BuiltMainWindowTest, DestroyedWindowLeavesNoFilterOrIconBehind) {
  HWND ownerWindow = owner.Handle();
  const int whileAlive = FreeFilterSlots();
  slot.reset();
  EXPECT_EQ(whileAlive + 1, FreeFilterSlots()) << "the accelerator filter went with the record";
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  // The owner window still exists at this point, so a failing call means that the icon itself is
  // gone.
  data.hWnd = ownerWindow;
  data.uID = kit::kTrayIconId;
  EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &data)) << "the icon went with the window";
}

}  // namespace
