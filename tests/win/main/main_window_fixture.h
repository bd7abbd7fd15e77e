#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/in_process/hidden_owner.h"
#include "tests/support/in_process/pump_until.h"
#include "tests/support/portable/records.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "ui/kit/form.h"
#include "tests/win/main/menu_owner_messages.h"
#include "ui/main/main_window.h"

// The real bar window under a hidden owner, with the process-wide records
// put back to their defaults around each test, a hook in front of the
// window's own that records what it sees, and a stand-in for the Parameters
// dialog behind its events.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetRecords();
    ASSERT_TRUE(CreateHiddenOwner(owner));
    MainWindowEvents events;
    events.shown = &OnShown;
    events.closeRequested = &OnCloseRequested;
    events.parametersDialog.isShown = kit::Bind<&IsDialogShown>(*this);
    events.parametersDialog.show = kit::Bind<&ShowDialog>(*this);
    events.parametersDialog.hide = kit::Bind<&HideDialog>(*this);
    current = this;
    CreateMainWindow(slot, owner.Handle(), events);
    ASSERT_TRUE(slot && Window());
    slot->window.hook = kit::Bind<&RecordingHook>(*this);
    menuOwner =
        std::make_unique<MenuOwnerMessages>(Window(), [this](UINT message, WPARAM wParam, LPARAM) {
          messages.push_back(message);
          // A right-click opens the real popup menu; these tests look at what
          // surrounds it, if they ask, and then only need it gone.
          if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
            if (whileMenuOpen) std::exchange(whileMenuOpen, nullptr)();
            EndMenu();
          }
        });
  }

  void TearDown() override {
    menuOwner.reset();
    slot.reset();
    owner.Destroy();
    current = nullptr;
    ResetRecords();
  }

  HWND Window() const { return slot->window.Handle(); }
  MainWindow& Main() { return *slot; }

  int Count(UINT message) const {
    int count = 0;
    for (UINT seen : messages) count += seen == message ? 1 : 0;
    return count;
  }

  // The rectangle of a child in the client coordinates of the main window.
  RECT ChildRect(HWND child) const {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  kit::Form owner;
  std::unique_ptr<MainWindow> slot;
  std::vector<UINT> messages;  // every message the window and its menu's owner saw, in order
  std::unique_ptr<MenuOwnerMessages> menuOwner;
  // Runs once as the next menu is open and idle, before it is ended.
  std::function<void()> whileMenuOpen;
  int shownCount = 0;
  int closeCount = 0;
  std::int32_t cycleSecondAtShow = -1;
  bool dialogShown = false;
  int dialogShows = 0;
  int dialogHides = 0;

 private:
  static MainWindowTest* current;

  static bool RecordingHook(MainWindowTest& self, HWND window, UINT message, WPARAM wParam,
                            LPARAM lParam, LRESULT& result) {
    self.messages.push_back(message);
    return HandleMainWindowMessage(*self.slot, window, message, wParam, lParam, result);
  }
  static void OnShown(MainWindow&) {
    ++current->shownCount;
    current->cycleSecondAtShow = ExerciseState.CycleSecond;
  }
  static void OnCloseRequested(MainWindow&) { ++current->closeCount; }
  static void IsDialogShown(MainWindowTest& self, bool& shown) { shown = self.dialogShown; }
  static void ShowDialog(MainWindowTest& self) {
    ++self.dialogShows;
    self.dialogShown = true;
  }
  static void HideDialog(MainWindowTest& self) {
    ++self.dialogHides;
    self.dialogShown = false;
  }
};

inline MainWindowTest* MainWindowTest::current = nullptr;
