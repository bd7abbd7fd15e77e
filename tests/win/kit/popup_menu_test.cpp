#include "ui/kit/popup_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_window.h"
#include "tests/support/in_process/menu_items.h"
#include "tests/support/in_process/pump_until.h"
#include "ui/kit/menu_owner.h"

namespace {

void Set(bool& flag) { flag = true; }

// The text after the tab is just shown; the keys themselves are added with AddAccelerator. The &
// marks the letter that picks the item in the open menu, so 'a' picks P&ause. A lone "-" makes a
// separator.
constexpr const char* kCaptions[] = {"&Reset Time\tCtrl+R",
                                     "&Parameters...\tCtrl+Enter",
                                     "P&ause\tCtrl+P",
                                     "&Visible",
                                     "-",
                                     "&Exit"};
constexpr int kItemCount = 6;
// The separator takes up an index and an id like any other item, which puts Exit at 5.
constexpr int kSeparator = 4;

class PopupMenuTest : public testing::Test {
 protected:
  // A command carries a single context pointer, so a slot bundles the two things Record needs.
  struct Slot {
    PopupMenuTest* test;
    int index;
  };

  void SetUp() override {
    for (int i = 0; i < kItemCount; ++i) {
      slots_[i] = {this, i};
      ASSERT_EQ(i, menu.AddItem(kCaptions[i], kit::Bind<&Record>(slots_[i])));
    }
  }

  static void Record(Slot& slot) { slot.test->ran.push_back(slot.index); }

  kit::PopupMenu menu;
  std::vector<int> ran;  // the indices of the commands run, in order

 private:
  Slot slots_[kItemCount] = {};
};

TEST_F(PopupMenuTest, ItemsAreBuiltWithTheirCaptionsIdsAndPlainType) {
  ASSERT_EQ(kItemCount, GetMenuItemCount(menu.Handle()));
  ASSERT_EQ(kItemCount, menu.Count());
  for (int i = 0; i < kItemCount; ++i) {
    SCOPED_TRACE(i);
    const MenuItem item = ReadMenuItem(menu.Handle(), i);
    ASSERT_TRUE(item.read);
    EXPECT_FALSE(item.IsChecked());
    if (i == kSeparator) {
      EXPECT_TRUE(item.IsSeparator());
      continue;
    }
    EXPECT_EQ(static_cast<UINT>(MFT_STRING), item.type);  // no radio mark, no owner draw
    EXPECT_EQ(kit::kFirstCommandId + static_cast<UINT>(i), item.id);
    EXPECT_EQ(kCaptions[i], item.text);
    char byString[64] = {};
    GetMenuStringA(menu.Handle(), static_cast<UINT>(i), byString, sizeof byString, MF_BYPOSITION);
    EXPECT_STREQ(kCaptions[i], byString);
  }
}

TEST_F(PopupMenuTest, CheckMarksAreSetOneByOneAndReadFromTheMenu) {
  menu.SetChecked(2, true);
  menu.SetChecked(3, true);
  for (int i = 0; i < kItemCount; ++i) {
    // Marking item 3 must not clear item 2: the marks are independent, not a radio group.
    const bool expected = i == 2 || i == 3;
    EXPECT_EQ(expected, menu.IsChecked(i)) << i;
    const UINT state = GetMenuState(menu.Handle(), static_cast<UINT>(i), MF_BYPOSITION);
    EXPECT_EQ(expected, (state & MF_CHECKED) != 0) << i;
  }
  // A mark set behind the component's back is what it reads.
  CheckMenuItem(menu.Handle(), 2, MF_BYPOSITION | MF_UNCHECKED);
  EXPECT_FALSE(menu.IsChecked(2));
  menu.SetChecked(3, false);
  EXPECT_FALSE(menu.IsChecked(3));
  EXPECT_FALSE(menu.IsChecked(kItemCount));  // no such item

  menu.SetChecked(1, true);
  const MenuItem checked = ReadMenuItem(menu.Handle(), 1);
  ASSERT_TRUE(checked.read);
  EXPECT_TRUE(checked.IsChecked());
  EXPECT_EQ(0u, checked.type & MFT_RADIOCHECK);
}

TEST_F(PopupMenuTest, CommandIdsRunTheirItemsCommandOnly) {
  struct Case {
    UINT id;
    int ranIndex;  // -1: nothing runs
  };
  // Besides real items, the cases take the separator at + 4, the id just past the last item at +
  // 6, the one before the first, and 0. None of these may run anything, and RunCommand must say
  // so.
  const Case cases[] = {{kit::kFirstCommandId, 0},
                        {kit::kFirstCommandId + 2, 2},
                        {kit::kFirstCommandId + 5, 5},
                        {kit::kFirstCommandId + kSeparator, -1},
                        {kit::kFirstCommandId + 6, -1},
                        {kit::kFirstCommandId - 1, -1},
                        {0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ran.clear();
    EXPECT_EQ(c.ranIndex >= 0, menu.RunCommand(c.id));
    EXPECT_EQ(c.ranIndex >= 0 ? std::vector<int>{c.ranIndex} : std::vector<int>{}, ran);
  }
}

TEST_F(PopupMenuTest, CommandMessagesFromMenusAndAcceleratorsRunTheItem) {
  // Needed just for its handle, since a control's notification carries one in lParam.
  TestWindow control(WS_POPUP);
  EXPECT_TRUE(menu.HandleCommand(MAKEWPARAM(kit::kFirstCommandId + 1, 0), 0));  // menu
  EXPECT_TRUE(menu.HandleCommand(MAKEWPARAM(kit::kFirstCommandId + 2, 1), 0));  // accelerator
  // A control's notification with the same id is not a menu command.
  EXPECT_FALSE(menu.HandleCommand(MAKEWPARAM(kit::kFirstCommandId + 3, BN_CLICKED),
                                  reinterpret_cast<LPARAM>(control.Handle())));
  // Index 3 is missing because the notification was turned down; the two others ran in the order
  // they were sent.
  EXPECT_EQ((std::vector<int>{1, 2}), ran);
}

TEST_F(PopupMenuTest, AcceleratorTableHoldsCtrlKeysForTheItemsCommands) {
  // There is no table until the first accelerator is added.
  EXPECT_EQ(nullptr, menu.Accelerators());
  menu.AddAccelerator(0, 'R');
  menu.AddAccelerator(1, VK_RETURN);
  menu.AddAccelerator(2, 'P');
  ASSERT_NE(nullptr, menu.Accelerators());
  ASSERT_EQ(3, CopyAcceleratorTableA(menu.Accelerators(), nullptr, 0));
  ACCEL entries[3] = {};
  ASSERT_EQ(3, CopyAcceleratorTableA(menu.Accelerators(), entries, 3));
  // The virtual key of a letter is its capital's character code: 0x52 is 'R' and 0x50 is 'P'.
  const WORD keys[] = {0x52, VK_RETURN, 0x50};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(FVIRTKEY | FCONTROL, entries[i].fVirt & ~0x80);  // 0x80 marks the last entry
    EXPECT_EQ(keys[i], entries[i].key);
    EXPECT_EQ(kit::kFirstCommandId + i, entries[i].cmd);
  }
}

bool EndMenuWhenIdle(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
  if (message == WM_ENTERIDLE && wParam == MSGF_MENU) EndMenu();
  return false;
}

// The benign message of the documented idiom reaches a window that lives on:
// the menu's owner made for it alone is destroyed right after the menu.
TEST_F(PopupMenuTest, TheBenignMessageAfterTheMenuGoesToTheWindowThatLivesOn) {
  TestWindow bar(WS_POPUP | WS_VISIBLE);
  for (bool withLasting : {true, false}) {
    SCOPED_TRACE(withLasting ? "a lasting window" : "none");
    bar.received.clear();
    {
      kit::MenuOwner owner(bar.Handle(), 20, 20, kit::OwnerFocus::kTake);
      owner.hook = kit::Bind<&EndMenuWhenIdle>();
      menu.Popup(owner.Handle(), 20, 20, withLasting ? bar.Handle() : nullptr);
    }
    PumpUntil([&] { return !bar.Only(WM_NULL).empty(); }, 3000);
    EXPECT_EQ(bar.Only(WM_NULL).size(), withLasting ? 1u : 0u);
  }
}

// The menu is driven by keys posted from the owner's WM_ENTERIDLE, which the
// menu loop sends once it is open and idle.
struct Key {
  UINT message;  // WM_KEYDOWN with a virtual key, WM_CHAR with a character
  WPARAM wParam;
};
constexpr Key Down{WM_KEYDOWN, VK_DOWN}, Up{WM_KEYDOWN, VK_UP}, Enter{WM_KEYDOWN, VK_RETURN},
    Escape{WM_KEYDOWN, VK_ESCAPE};

struct PopupCase {
  const char* name;
  std::vector<Key> keys;
  UINT chosen;  // 0: closed without a choice
};

class PopupMenuKeyboardTest : public PopupMenuTest, public testing::WithParamInterface<PopupCase> {
 public:
  // One owner for all cases: under Wine, taking a foreground window off the
  // screen waits about two seconds for the X server.
  static void SetUpTestSuite() { owner_ = std::make_unique<TestWindow>(WS_POPUP | WS_VISIBLE); }
  static void TearDownTestSuite() { owner_.reset(); }

 protected:
  void SetUp() override {
    PopupMenuTest::SetUp();
    // The owner is shared, so it still holds the messages of the case before.
    owner_->received.clear();
  }
  // The handler refers to the finished case's locals.
  void TearDown() override { owner_->onMessage = nullptr; }
  static std::unique_ptr<TestWindow> owner_;
};
std::unique_ptr<TestWindow> PopupMenuKeyboardTest::owner_;

TEST_P(PopupMenuKeyboardTest, ReturnsTheChosenIdWithoutRunningIt) {
  const PopupCase& c = GetParam();
  TestWindow& owner = *owner_;
  SetForegroundWindow(owner.Handle());
  bool beforeRan = false, beforeRanFirst = false, keysPosted = false;
  menu.onBeforePopup = kit::Bind<&Set>(beforeRan);
  constexpr UINT_PTR kSafetyTimer = 1;
  owner.onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !keysPosted) {
      keysPosted = true;
      beforeRanFirst = beforeRan;
      for (const Key& key : c.keys) PostMessageA(owner.Handle(), key.message, key.wParam, 1);
      // Only so that a menu that ignores the keys cannot hang the run.
      SetTimer(owner.Handle(), kSafetyTimer, 10000, nullptr);
    }
    if (message == WM_TIMER && wParam == kSafetyTimer) EndMenu();
    return false;
  };

  const UINT chosen = menu.Popup(owner.Handle(), 20, 20);
  KillTimer(owner.Handle(), kSafetyTimer);

  EXPECT_TRUE(keysPosted);
  EXPECT_TRUE(beforeRanFirst);
  EXPECT_EQ(c.chosen, chosen);
  EXPECT_TRUE(ran.empty());  // the caller runs it, when it is ready
  EXPECT_TRUE(owner.Only(WM_COMMAND).empty());
  if (chosen) {
    EXPECT_TRUE(menu.RunCommand(chosen));
    EXPECT_EQ(std::vector<int>{static_cast<int>(chosen - kit::kFirstCommandId)}, ran);
  }
}

// Nothing is selected when the menu opens, so the first Down lands on index 0 and two Downs on
// index 1. Five Downs go through 0, 1, 2 and 3 and then step over the separator at 4 to 5. Up from
// no selection goes to the last item, 5.
INSTANTIATE_TEST_SUITE_P(
    Keys, PopupMenuKeyboardTest,
    testing::Values(PopupCase{"SecondItem", {Down, Down, Enter}, kit::kFirstCommandId + 1},
                    PopupCase{"UpWrapsToTheLast", {Up, Enter}, kit::kFirstCommandId + 5},
                    PopupCase{"SeparatorIsSkipped",
                              {Down, Down, Down, Down, Down, Enter},
                              kit::kFirstCommandId + 5},
                    PopupCase{"Mnemonic", {{WM_CHAR, 'a'}}, kit::kFirstCommandId + 2},
                    PopupCase{"Escape", {Escape}, 0}),
    [](const testing::TestParamInfo<PopupCase>& param) { return std::string(param.param.name); });

}  // namespace
