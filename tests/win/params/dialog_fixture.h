#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/in_process/pump_until.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/params/parameters_dialog.h"

// Key states that GetKeyState reports to this thread, held for one scope.
class HeldKeys {
 public:
  explicit HeldKeys(std::initializer_list<int> keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    for (int key : keys) {
      if (key != 0) state[key] = 0x80;  // 0: no key
    }
    SetKeyboardState(state);
  }
  ~HeldKeys() { SetKeyboardState(saved_); }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  BYTE saved_[256] = {};
};

inline std::wstring WindowTextW(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

inline DWORD Selection(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return MAKELONG(start, end);
}

// The real dialog under a hidden owner, with every change report counted and
// the text of P1Edit recorded at each report.
class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    UpdateCount = 0;
    owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    CreateParametersDialog(slot, owner);
    ASSERT_TRUE(slot && ParametersDialog == slot.get());
    ASSERT_NE(Window(), nullptr);
  }

  void TearDown() override {
    slot.reset();
    DestroyWindow(owner);
    UpdateCount = 0;
  }

  ParametersDialogRecord& Dialog() { return *slot; }
  HWND Window() { return slot->window.Handle(); }

  void InstallCallback() { Dialog().OnParametersChanged = kit::Bind<&Record>(*this); }

  // Shows the dialog and makes it the foreground window, so that the focus
  // and the keyboard input of SendInput reach it.
  void ShowInFront() {
    ShowParametersDialog();
    ASSERT_TRUE(PumpUntil([&] {
      SetForegroundWindow(Window());
      return GetForegroundWindow() == Window() && GetFocus() != nullptr;
    }));
  }

  // The rectangle of a child in the dialog's client coordinates.
  RECT ChildRect(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  HWND owner = nullptr;
  std::unique_ptr<ParametersDialogRecord> slot;
  int reports = 0;
  std::vector<std::string> p1AtReport;

 private:
  static void Record(DialogTest& self, const ParametersDialogRecord& dialog) {
    EXPECT_EQ(&dialog, self.slot.get()) << "the dialog that changed";
    ++self.reports;
    self.p1AtReport.push_back(dialog.P1Edit.Text());
  }
};
