#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "binding_fixture.h"
#include "ui/kit/popup_menu.h"
#include "ui/main/menu_commands.h"

namespace {

class MeetingPointsTest : public AppliedTest {
 protected:
  // The hit code in wParam tells the bar that the click fell on its caption, so no real position
  // is needed.
  void DoubleClickBar() { SendMessageA(Main().window.Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, 0); }
  bool ParametersItemChecked() {
    // The marks are brought up to date only on request, so reading the item without this call
    // could give an old state.
    UpdateMenuChecks(Main());
    return Main().PopupMenu->IsChecked(kParametersItem);
  }
};

// A bar created without the dialog's events, beside a real dialog.
class UnconnectedMeetingPointsTest : public MeetingPointsTest {
 protected:
  // SetUp reads the flag, and the test framework runs it after construction, so the constructor is
  // early enough to clear it.
  UnconnectedMeetingPointsTest() { connectsDialog = false; }
};

TEST_F(UnconnectedMeetingPointsTest, WithoutTheEventsThereIsNoDialogToShow) {
  DoubleClickBar();
  ToggleParametersDialog(Main());
  EXPECT_FALSE(IsParametersDialogShown());
  ShowParametersDialog();
  EXPECT_FALSE(ParametersItemChecked()) << "the bar cannot see the dialog";
  ToggleMainWindow(Main());
  EXPECT_TRUE(IsParametersDialogShown()) << "nor hide it";
}

TEST_F(MeetingPointsTest, DoubleClickAndMenuToggleTheDialogAndTheCheckMarkFollowsIt) {
  DoubleClickBar();
  EXPECT_TRUE(IsParametersDialogShown());
  EXPECT_TRUE(ParametersItemChecked());
  DoubleClickBar();
  EXPECT_FALSE(IsParametersDialogShown());
  EXPECT_FALSE(ParametersItemChecked());

  ToggleParametersDialog(Main());
  EXPECT_TRUE(IsParametersDialogShown());
  // Its own close button hides it, and the menu knows at its next display.
  SendMessageA(Dialog().window.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsParametersDialogShown());
  EXPECT_TRUE(IsWindow(Dialog().window.Handle()));
  EXPECT_FALSE(ParametersItemChecked());
}

// Minimised (a window manager's frame offers the button the style lacks), it
// has no taskbar button to come back from: it counts as hidden, and each way
// of showing it restores it at once.
TEST_F(MeetingPointsTest, AMinimisedDialogCountsAsHiddenAndEachShowRestoresIt) {
  const struct {
    const char* what;
    std::function<void()> show;
  } ways[] = {{"a double-click on the bar", [this] { DoubleClickBar(); }},
              {"the menu's command", [this] { ToggleParametersDialog(Main()); }}};
  HWND dialog = Dialog().window.Handle();
  ShowParametersDialog();
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    ShowWindow(dialog, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(dialog));
    EXPECT_FALSE(IsParametersDialogShown());
    EXPECT_FALSE(ParametersItemChecked());
    way.show();
    EXPECT_FALSE(IsIconic(dialog));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(ParametersItemChecked());
  }
}

// Wine tells the program of a window manager's minimise only that the
// dialog lost the activation to no window: then it counts as hidden and a
// show brings it back. Going to the bar or to another program's window (the
// tray's, whose menu shows the check mark), it stays shown.
TEST_F(MeetingPointsTest, ADialogPutAwayUnseenCountsAsHiddenUntilShown) {
  HWND dialog = Dialog().window.Handle();
  const struct {
    const char* what;
    HWND activated;
    bool stillShown;
  } cases[] = {{"no window", nullptr, false},
               {"the bar", Main().window.Handle(), true},
               {"the desktop, another process's", GetDesktopWindow(), true}};
  for (const auto& to : cases) {
    SCOPED_TRACE(to.what);
    ShowParametersDialog();
    ASSERT_TRUE(IsParametersDialogShown());
    SendMessageA(dialog, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(to.activated));
    EXPECT_EQ(IsParametersDialogShown(), to.stillShown);
    EXPECT_EQ(ParametersItemChecked(), to.stillShown);
    DoubleClickBar();
    EXPECT_EQ(IsWindowVisible(dialog) != FALSE, !to.stillShown);
    EXPECT_EQ(ParametersItemChecked(), !to.stillShown);
    HideParametersDialog();
  }
  // Hiding the bar hides it too: it may be on the screen.
  ShowParametersDialog();
  SendMessageA(dialog, WM_ACTIVATE, WA_INACTIVE, 0);
  ToggleMainWindow(Main());
  EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(MeetingPointsTest, HidingTheBarHidesTheDialogAndShowingItAgainDoesNot) {
  ToggleParametersDialog(Main());
  ASSERT_TRUE(IsParametersDialogShown());
  ToggleMainWindow(Main());
  EXPECT_FALSE(Main().window.IsVisible());
  EXPECT_FALSE(IsParametersDialogShown());
  ToggleMainWindow(Main());
  EXPECT_TRUE(Main().window.IsVisible());
  EXPECT_FALSE(IsParametersDialogShown());
  // The fixture's own show counts as the first and the second toggle as the other.
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(Dialog().P1Edit.Text(), "9") << "a later show refills nothing";
}

}  // namespace
