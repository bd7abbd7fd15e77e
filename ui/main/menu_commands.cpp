/*
 * Fills the popup menu and ties its items, and the keyboard shortcuts of three of them, to
 * functions on the main window. BuildPopupMenu registers a message filter that turns keystrokes
 * into WM_COMMAND, which the window's command hook hands to the menu; ReleaseCommands takes the
 * filter away again. The pause flag is kept in its item's check mark, while the Parameters mark is
 * refreshed from the dialog before each popup.
 */
#include <memory>

#include "core/exercise_clock.h"
#include "ui/kit/message_loop.h"
#include "ui/kit/popup_menu.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_requests.h"
#include "ui/main/menu_commands.h"

namespace {

constexpr WORD kResetTimeKey = 'R';
constexpr WORD kParametersKey = VK_RETURN;
constexpr WORD kPauseKey = 'P';

// ResetTime has a form for the clock too, which a binding could not tell apart.
void OnResetTime(MainWindow& mainWindow) { ResetTime(mainWindow); }

// Menu choices and accelerators both arrive as WM_COMMAND naming an item.
void OnCommand(MainWindow& mainWindow, WPARAM wParam, bool& handled) {
  handled = mainWindow.PopupMenu && mainWindow.PopupMenu->HandleCommand(wParam, 0);
}

// Only keys typed while the focus is in the main window become commands.
bool ApplyAccelerators(MainWindow& mainWindow, MSG& message) {
  if (!mainWindow.PopupMenu) return false;
  return kit::TranslateAcceleratorFor(mainWindow.window.Handle(),
                                      mainWindow.PopupMenu->Accelerators(), message);
}

// Adding and removing each build the binding anew, so both go through here to name the same
// function and record.
kit::MessageFilter AcceleratorFilter(MainWindow& mainWindow) {
  return kit::Bind<&ApplyAccelerators>(mainWindow);
}

bool IsDialogShown(const MainWindow& mainWindow) {
  bool shown = false;
  mainWindow.events.parametersDialog.isShown(shown);
  return shown;
}

}  // namespace

void BuildPopupMenu(MainWindow& mainWindow) {
  mainWindow.PopupMenu = std::make_unique<kit::PopupMenu>();
  kit::PopupMenu& menu = *mainWindow.PopupMenu;
  // The order of these calls must match the positions in menu_commands.h, which accelerators and
  // check marks use: the separator takes 4, so "&Exit" is 5.
  menu.AddItem("&Reset Time\tCtrl+R", kit::Bind<&OnResetTime>(mainWindow));
  menu.AddItem("&Parameters...\tCtrl+Enter", kit::Bind<&ToggleParametersDialog>(mainWindow));
  menu.AddItem("P&ause\tCtrl+P", kit::Bind<&TogglePause>(mainWindow));
  menu.AddItem("&Visible", kit::Bind<&ToggleMainWindow>(mainWindow));
  menu.AddItem(kit::kSeparatorCaption);
  menu.AddItem("&Exit", kit::Bind<&ExitProgram>(mainWindow));
  // The text after a caption's tab is only displayed; the key itself is bound here, so change both
  // together.
  menu.AddAccelerator(kResetTimeItem, kResetTimeKey);
  menu.AddAccelerator(kParametersItem, kParametersKey);
  menu.AddAccelerator(kPauseItem, kPauseKey);
  menu.onBeforePopup = kit::Bind<&UpdateMenuChecks>(mainWindow);
  mainWindow.window.onCommand = kit::Bind<&OnCommand>(mainWindow);
  kit::AddMessageFilter(AcceleratorFilter(mainWindow));
}

// Sets the mark without touching the window. ToggleMainWindow goes by the mark, so with it clear
// the first toggle would show an already visible bar instead of hiding it.
void CheckVisibleMenuItem(MainWindow& mainWindow) {
  if (mainWindow.PopupMenu) mainWindow.PopupMenu->SetChecked(kVisibleItem, true);
}

void ReleaseCommands(MainWindow& mainWindow) {
  kit::RemoveMessageFilter(AcceleratorFilter(mainWindow));
}

bool IsPauseChecked(const MainWindow& mainWindow) {
  return mainWindow.PopupMenu && mainWindow.PopupMenu->IsChecked(kPauseItem);
}

void UpdateMenuChecks(MainWindow& mainWindow) {
  mainWindow.PopupMenu->SetChecked(kParametersItem, IsDialogShown(mainWindow));
}

void ResetTime(MainWindow& mainWindow) {
  MainWindowRequests requests(mainWindow);
  ResetTime(static_cast<ClockRequests&>(requests));
}

void ToggleParametersDialog(MainWindow& mainWindow) {
  if (IsDialogShown(mainWindow)) {
    mainWindow.events.parametersDialog.hide();
  } else {
    mainWindow.events.parametersDialog.show();
  }
}

void TogglePause(MainWindow& mainWindow) {
  kit::PopupMenu& menu = *mainWindow.PopupMenu;
  menu.SetChecked(kPauseItem, !menu.IsChecked(kPauseItem));
}

void ToggleMainWindow(MainWindow& mainWindow) {
  kit::PopupMenu& menu = *mainWindow.PopupMenu;
  // The mark decides, not the window's real visibility: a hidden bar is shown for as long as it
  // owns the menu, with its mark still clear.
  const bool visible = !menu.IsChecked(kVisibleItem);
  menu.SetChecked(kVisibleItem, visible);
  if (visible) {
    mainWindow.window.Show();
    SetForegroundWindow(mainWindow.window.Handle());
  } else {
    mainWindow.window.Hide();
    // Also one that counts as hidden: a window manager may have minimised it
    // where the system could not tell.
    mainWindow.events.parametersDialog.hide();
  }
}

void ExitProgram(MainWindow& mainWindow) {
  // Posted rather than sent, so the running command returns before the close is handled.
  PostMessageA(mainWindow.window.Handle(), WM_CLOSE, 0, 0);
}
