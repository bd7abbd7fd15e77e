/*
 * Drives the parameters dialog by keys and clicks and checks which control has the focus and which
 * text is selected afterwards. Input takes two ways: PressKey and ClickAt queue it in the system,
 * so their effect has to be waited for by pumping messages, while a WM_KEYDOWN passed to
 * SendMessageA is handled before the call returns and can be checked at once. The fixture brings
 * the dialog to the front first, because queued input goes to the foreground window.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "input.h"

namespace {

using Getter = HWND (*)(ParametersDialogRecord&);

// Bits of a mask, so that one int can hold several modifiers: kShift | kAlt is 5.
constexpr int kShift = 1;
constexpr int kControl = 2;
constexpr int kAlt = 4;

// The lambda captures nothing, which lets it convert to a Getter. The handle is read at each call,
// not when a table is built.
#define CONTROL(member) [](ParametersDialogRecord& d) { return d.member.Handle(); }

class KeyboardTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    InstallCallback();
    ShowInFront();
  }

  // GetFocus knows only the calling thread's windows, so this is null while another program has
  // the focus.
  HWND Focus() { return GetFocus(); }

  // Waits until the focus has left `from`.
  bool FocusLeaves(HWND from) {
    // Null does not count as an arrival: between two windows the focus can be nowhere, and callers
    // compare the new holder right after the wait.
    return PumpUntil([&] { return GetFocus() != from && GetFocus() != nullptr; });
  }
};

TEST_F(KeyboardTest, TabVisitsTheTabStopsInCreationOrderAndWrapsAroundBothWays) {
  // The focus starts in P1Edit, so the list begins one further and ends with P1Edit: ten Tabs make
  // the full round.
  const Getter order[] = {CONTROL(P2Edit),
                          CONTROL(P3Edit),
                          CONTROL(P4Edit),
                          CONTROL(CyclesEdit),
                          CONTROL(FontSizeEdit),
                          CONTROL(TransparencyEdit),
                          CONTROL(ShowCmnProgressCheck),
                          CONTROL(ShowSummaryCheck),
                          CONTROL(PlaySoundCheck),
                          CONTROL(P1Edit)};
  ASSERT_EQ(Focus(), Dialog().P1Edit.Handle());
  int step = 0;
  for (Getter expected : order) {
    // Read before the key is queued, as the wait needs the old holder to compare with.
    HWND from = Focus();
    PressKey(VK_TAB);
    ASSERT_TRUE(FocusLeaves(from)) << "Tab " << step;
    EXPECT_EQ(Focus(), expected(Dialog())) << "Tab " << step;
    ++step;
  }
  // From P1Edit back over the start to PlaySoundCheck.
  PressKey(VK_TAB, {VK_SHIFT});
  ASSERT_TRUE(FocusLeaves(Dialog().P1Edit.Handle()));
  EXPECT_EQ(Focus(), Dialog().PlaySoundCheck.Handle());
  // Nothing was typed on the way: no tab character, no change report.
  EXPECT_EQ(Dialog().P1Edit.Text(), "0");
  EXPECT_EQ(reports, 0);
}

TEST_F(KeyboardTest, EachNavigationKeyMovesAsItsTableSays) {
  struct Case {
    const char* what;
    Getter from;
    WPARAM key;
    int held;  // kShift, kControl, kAlt
    Getter expected;
  };
  // Rows with the same control in both places check that the key leaves the focus alone: Right in
  // P2Edit belongs to the caret, and Ctrl or Alt takes the navigation meaning from a key.
  const Case cases[] = {
      {"Down in P4Edit", CONTROL(P4Edit), VK_DOWN, 0, CONTROL(CyclesEdit)},
      {"PgDn in P4Edit", CONTROL(P4Edit), VK_NEXT, 0, CONTROL(CyclesEdit)},
      {"Up in CyclesEdit", CONTROL(CyclesEdit), VK_UP, 0, CONTROL(P4Edit)},
      {"PgUp in CyclesEdit", CONTROL(CyclesEdit), VK_PRIOR, 0, CONTROL(P4Edit)},
      {"Right on ShowSummaryCheck", CONTROL(ShowSummaryCheck), VK_RIGHT, 0,
       CONTROL(PlaySoundCheck)},
      {"Left on ShowSummaryCheck", CONTROL(ShowSummaryCheck), VK_LEFT, 0,
       CONTROL(ShowCmnProgressCheck)},
      {"Down on PlaySoundCheck wraps", CONTROL(PlaySoundCheck), VK_DOWN, 0, CONTROL(P1Edit)},
      {"Up in P1Edit wraps", CONTROL(P1Edit), VK_UP, 0, CONTROL(PlaySoundCheck)},
      {"Tab in TransparencyEdit", CONTROL(TransparencyEdit), VK_TAB, 0,
       CONTROL(ShowCmnProgressCheck)},
      {"Shift+Tab in P2Edit", CONTROL(P2Edit), VK_TAB, kShift, CONTROL(P1Edit)},
      {"Shift+Down is still Down", CONTROL(P1Edit), VK_DOWN, kShift, CONTROL(P2Edit)},
      {"Right in an edit box", CONTROL(P2Edit), VK_RIGHT, 0, CONTROL(P2Edit)},
      {"Left in an edit box", CONTROL(P2Edit), VK_LEFT, 0, CONTROL(P2Edit)},
      {"Ctrl+Down", CONTROL(P4Edit), VK_DOWN, kControl, CONTROL(P4Edit)},
      {"Alt+Tab", CONTROL(P4Edit), VK_TAB, kAlt, CONTROL(P4Edit)},
      {"Ctrl+Right on a check box", CONTROL(ShowSummaryCheck), VK_RIGHT, kControl,
       CONTROL(ShowSummaryCheck)},
      {"Enter", CONTROL(P1Edit), VK_RETURN, 0, CONTROL(P1Edit)},
      {"Escape", CONTROL(P1Edit), VK_ESCAPE, 0, CONTROL(P1Edit)},
  };
  for (const Case& c : cases) {
    // Each row sets its own start, so it does not depend on where the row before ended.
    SetFocus(c.from(Dialog()));
    ASSERT_EQ(Focus(), c.from(Dialog())) << c.what;
    {
      // WM_KEYDOWN carries no modifier state, so the modifiers are held separately, in a block
      // that ends before the check. For kControl the list is {0, VK_CONTROL, 0}.
      HeldKeys held({(c.held & kShift) ? VK_SHIFT : 0, (c.held & kControl) ? VK_CONTROL : 0,
                     (c.held & kAlt) ? VK_MENU : 0});
      SendMessageA(Focus(), WM_KEYDOWN, c.key, 1);
    }
    EXPECT_EQ(Focus(), c.expected(Dialog())) << c.what;
  }
  EXPECT_TRUE(IsParametersDialogShown()) << "Enter and Escape do not close the dialog";
}

TEST_F(KeyboardTest, RightAndLeftMoveTheCaretOfAnEditBox) {
  HWND edit = Dialog().P2Edit.Handle();
  Dialog().P2Edit.SetText("123");
  SetFocus(edit);
  // Receiving the focus selects the whole text. This turns the selection into a bare caret at 0,
  // from which the moves below are counted.
  SendMessageA(edit, EM_SETSEL, 0, 0);
  PressKey(VK_RIGHT);
  // The start of the selection is in the low word and its end in the high word; equal halves mean
  // a caret, here after the first character.
  ASSERT_TRUE(PumpUntil([&] { return Selection(edit) == MAKELONG(1, 1); }))
      << "selection " << LOWORD(Selection(edit)) << ".." << HIWORD(Selection(edit));
  PressKey(VK_RIGHT);
  PressKey(VK_LEFT);
  PressKey(VK_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return Selection(edit) == MAKELONG(2, 2); }));
  EXPECT_EQ(Focus(), edit);
}

TEST_F(KeyboardTest, DisabledAndHiddenTabStopsAreSkipped) {
  // Two neighbours drop out for different reasons, so Down has to pass both in one go from P1Edit
  // to P4Edit, and Up has to pass both on the way back.
  EnableWindow(Dialog().P2Edit.Handle(), FALSE);
  ShowWindow(Dialog().P3Edit.Handle(), SW_HIDE);
  SetFocus(Dialog().P1Edit.Handle());
  SendMessageA(Focus(), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(Focus(), Dialog().P4Edit.Handle());
  SendMessageA(Focus(), WM_KEYDOWN, VK_UP, 1);
  EXPECT_EQ(Focus(), Dialog().P1Edit.Handle());
}

TEST_F(KeyboardTest, AnEditBoxSelectsItsWholeTextWhateverBringsTheFocus) {
  // The lengths 3, 4 and 2 differ, so each expected selection fits only its own box.
  Dialog().P2Edit.SetText("123");
  Dialog().P3Edit.SetText("4567");
  Dialog().P4Edit.SetText("89");
  HWND p2 = Dialog().P2Edit.Handle();
  HWND p3 = Dialog().P3Edit.Handle();
  HWND p4 = Dialog().P4Edit.Handle();

  PressKey(VK_TAB);  // from P1Edit
  ASSERT_TRUE(FocusLeaves(Dialog().P1Edit.Handle()));
  ASSERT_EQ(Focus(), p2);
  EXPECT_EQ(Selection(p2), MAKELONG(0, 3)) << "by Tab";

  SendMessageA(p2, WM_KEYDOWN, VK_DOWN, 1);
  ASSERT_EQ(Focus(), p3);
  EXPECT_EQ(Selection(p3), MAKELONG(0, 4)) << "by an arrow key";

  // A click places the caret after the focus arrives; the text still ends
  // up selected, also when the mouse moved while the button was held.
  ClickAt(CentreOf(p4));
  // The focus can arrive with the press, before the release is handled. GetKeyState is negative
  // while the button is down and follows the messages this thread has taken from its queue, so a
  // value of 0 or more means the release has come through.
  ASSERT_TRUE(PumpUntil([&] { return Focus() == p4 && GetKeyState(VK_LBUTTON) >= 0; }));
  EXPECT_EQ(Selection(p4), MAKELONG(0, 2)) << "by a click";
  // Dragged to the left edge, the selection would end at the start.
  ClickAt(CentreOf(p2), -14);
  // A negative distance drags to the left. The box is 33 pixels wide, so 14 pixels left of its
  // centre is about 2 pixels from the edge and still inside.
  ASSERT_TRUE(PumpUntil([&] { return Focus() == p2 && GetKeyState(VK_LBUTTON) >= 0; }));
  EXPECT_EQ(Selection(p2), MAKELONG(0, 3)) << "by a click with a drag";

  // A click into the box that has the focus only places the caret (away
  // from the last press, so that it makes no double-click with it).
  POINT elsewhere = CentreOf(p2);
  // With a double-click width of 4 this is 8 pixels right of the last press, about 24 pixels into
  // the box of 33.
  elsewhere.x += 2 * GetSystemMetrics(SM_CXDOUBLECLK);
  ClickAt(elsewhere);
  // Where the caret lands depends on the font and the text, so any empty selection will do.
  EXPECT_TRUE(PumpUntil([&] {
    const DWORD selection = Selection(p2);
    return LOWORD(selection) == HIWORD(selection);
  })) << "selection "
      << LOWORD(Selection(p2)) << ".." << HIWORD(Selection(p2));
}

TEST_F(KeyboardTest, ActivationGivesTheFocusBackToTheLastControlWithItsTextSelected) {
  Dialog().FontSizeEdit.SetText("30");
  HWND edit = Dialog().FontSizeEdit.Handle();
  SetFocus(edit);
  // A caret inside "30" makes sure that the selection 0..2 found later comes from the return of
  // the focus and is not left over.
  SendMessageA(edit, EM_SETSEL, 1, 1);

  HWND other = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                               50, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // Windows may refuse a request for the foreground or fulfil it late, so the request is part of
  // the condition and is repeated with it.
  ASSERT_TRUE(PumpUntil([&] {
    SetForegroundWindow(other);
    return GetForegroundWindow() == other;
  }));
  EXPECT_NE(Focus(), edit);
  ASSERT_TRUE(PumpUntil([&] {
    SetForegroundWindow(Window());
    return GetForegroundWindow() == Window() && Focus() == edit;
  }));
  EXPECT_EQ(Selection(edit), MAKELONG(0, 2));
  DestroyWindow(other);

  // The whole text is selected from the step before; without this reset the last check would pass
  // even if showing the dialog selected nothing.
  SendMessageA(edit, EM_SETSEL, 1, 1);
  HideParametersDialog();
  ShowParametersDialog();
  ASSERT_TRUE(PumpUntil([&] { return Focus() == edit; }));
  EXPECT_EQ(Selection(edit), MAKELONG(0, 2));
}

// Its own fixture: the first showing of a dialog that has never been shown.
TEST_F(DialogTest, FirstShowingPutsTheFocusIntoP1EditWithItsTextSelected) {
  Dialog().P1Edit.SetText("9");
  ShowInFront();
  EXPECT_TRUE(IsParametersDialogShown());
  EXPECT_EQ(GetActiveWindow(), Window());
  EXPECT_EQ(GetFocus(), Dialog().P1Edit.Handle());
  EXPECT_EQ(Selection(Dialog().P1Edit.Handle()), MAKELONG(0, 1));
}

}  // namespace
