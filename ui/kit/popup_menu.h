#pragma once
#include <windows.h>

#include <vector>

#include "ui/kit/accelerators.h"
#include "ui/kit/window.h"

namespace kit {

// Item i has the command id kFirstCommandId + i, the separators counted.
constexpr UINT kFirstCommandId = 100;
// The caption that makes an item a separator line.
constexpr char kSeparatorCaption[] = "-";

// A popup menu whose items carry their commands, plain check marks and
// Ctrl accelerators. Showing it does not run the chosen command: the caller
// gets the command id back and runs it when it is ready (RunCommand).
class PopupMenu {
 public:
  PopupMenu();
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  // Appends an item and answers its index. The caption is used as given:
  // "&" marks the mnemonic, the text after "\t" is the accelerator hint.
  int AddItem(const char* caption, Handler<> command = {});
  // Binds a virtual key (with `flags`, Ctrl by default) to the item's command.
  void AddAccelerator(int index, WORD virtualKey, BYTE flags = kControlAccelerator);

  HMENU Handle() const { return menu_; }
  HACCEL Accelerators() const { return accelerators_.Get(); }  // owned by the menu
  int Count() const { return static_cast<int>(commands_.size()); }
  static UINT CommandId(int index) { return kFirstCommandId + static_cast<UINT>(index); }

  // The check mark is kept by the menu itself, so reading it is always current.
  bool IsChecked(int index) const;
  void SetChecked(int index, bool checked);

  // Runs at the start of Popup, before the menu is drawn.
  Handler<> onBeforePopup;

  // Shows the menu with its top-left corner at the screen point (x, y), owned
  // by `owner`, and returns when it closes: the chosen command id, or 0. The
  // owner should be the foreground window, or the menu will not close on an
  // outside click. The benign message the documented idiom posts after the
  // menu goes to `lasting`, or to the owner without one: an owner made for
  // the menu alone (MenuOwner) is gone before the message could arrive.
  UINT Popup(HWND owner, int x, int y, HWND lasting = nullptr);

  // Runs the command of the item with this id; answers whether there was one.
  bool RunCommand(UINT commandId);
  // The same for a WM_COMMAND from a menu or an accelerator; control
  // notifications (lParam != 0) are not the menu's.
  bool HandleCommand(WPARAM wParam, LPARAM lParam);

 private:
  HMENU menu_ = nullptr;
  std::vector<Handler<>> commands_;
  std::vector<ACCEL> acceleratorEntries_;
  AcceleratorTable accelerators_;
};

}  // namespace kit
