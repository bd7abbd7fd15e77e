#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/in_process/hidden_owner.h"
#include "tests/support/portable/file_bytes.h"
#include "tests/support/in_process/pump_until.h"
#include "tests/support/portable/records.h"
#include "tests/support/portable/temp_folder.h"

#include <functional>
#include <memory>
#include <string>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "ui/kit/form.h"
#include "ui/main/main_window.h"
#include "ui/params/binding/parameters_dialog_events.h"
#include "ui/params/binding/populate_parameters.h"
#include "ui/params/parameters_dialog.h"

// The real bar window and the real dialog under one hidden owner, as start-up
// builds them (the bar reaching the dialog through its events unless a test
// clears `connectsDialog` first), with the settings file in a folder of the
// test's own. Showing the bar runs PopulateParameters on that file. The process-wide records are
// put back to their start values around each test.
class BindingTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetAllRecords();
    ASSERT_TRUE(IsDirectory(folder.Path()));
    ini = folder.File("nolu.ini");
    current = this;

    ASSERT_TRUE(CreateHiddenOwner(owner));
    MainWindowEvents events;
    events.shown = &OnShown;
    CreateMainWindow(mainSlot, owner.Handle(), events);
    ASSERT_TRUE(mainSlot && Main().window.Handle());
    CreateParametersDialog(dialogSlot, owner.Handle());
    ASSERT_TRUE(dialogSlot && ParametersDialog == dialogSlot.get());
    if (connectsDialog) Main().events.parametersDialog = MakeParametersDialogEvents(*dialogSlot);
  }

  void TearDown() override {
    // The bar's events point at the dialog, which goes first.
    if (mainSlot) Main().events.parametersDialog = {};
    dialogSlot.reset();
    mainSlot.reset();
    owner.Destroy();
    current = nullptr;
    ResetAllRecords();
  }

  // The binding and the dialog keep two records of their own besides.
  static void ResetAllRecords() {
    ResetRecords();
    FirstShow = true;
    UpdateCount = 0;
  }

  MainWindow& Main() { return *mainSlot; }
  ParametersDialogRecord& Dialog() { return *dialogSlot; }

  void WriteKey(const char* key, const char* value) {
    ASSERT_TRUE(WritePrivateProfileStringA("Main", key, value, ini.c_str()));
  }

  void ShowMain() {
    Main().window.Show();
    ASSERT_TRUE(Main().window.IsVisible());
  }
  void HideMain() { Main().window.Hide(); }

  kit::Form owner;
  std::unique_ptr<MainWindow> mainSlot;
  std::unique_ptr<ParametersDialogRecord> dialogSlot;
  TempFolder folder{TempFolder::kAsciiName};
  std::string ini;
  int shows = 0;
  bool connectsDialog = true;

 private:
  static BindingTest* current;
  static void OnShown(MainWindow& mainWindow) {
    ++current->shows;
    PopulateParameters(mainWindow, current->ini);
  }
};

inline BindingTest* BindingTest::current = nullptr;

// The bar after the first show, with no settings file: every control holds
// the built-in values and every change is applied.
class AppliedTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    ShowMain();
  }

  // The text an edit box gets as the user would type it, one character at a
  // time after the old text is gone.
  static void Type(kit::EditBox& box, const char* text) {
    for (const char* c = text; *c; ++c)
      SendMessageA(box.Handle(), WM_CHAR, static_cast<unsigned char>(*c), 0);
  }
};
