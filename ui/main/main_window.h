#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "store/settings_window.h"
#include "ui/main/bar_painting.h"
#include "ui/kit/form.h"
#include "ui/kit/paint_box.h"
#include "ui/kit/timer.h"

namespace kit {
class PopupMenu;
class TrayIcon;
}  // namespace kit

struct MainWindow;
using MainWindowEvent = void (*)(MainWindow& mainWindow);

// What the bar asks of the Parameters dialog, whose module it does not know
// (the double-click, "&Parameters..." with its check mark, the hiding with
// the bar). Left unset, there is no dialog: it counts as hidden and never shows.
struct ParametersDialogEvents {
  kit::Handler<bool&> isShown;  // sets its argument, false beforehand, while it is shown
  kit::Handler<> show;          // shows and activates it where it was last
  kit::Handler<> hide;          // its controls keep their values
};

// What start-up hangs on the window: the shown handler, the close handler and
// the way to the dialog.
struct MainWindowEvents {
  MainWindowEvent shown = nullptr;           // each change from hidden to shown
  MainWindowEvent closeRequested = nullptr;  // WM_CLOSE; the close always proceeds
  ParametersDialogEvents parametersDialog;
};

// The bar window and everything it owns; the members are made in this order.
struct MainWindow {
  MainWindow();
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  kit::Form window;
  kit::PaintBox PhaseBar;
  kit::Timer TickTimer;
  std::unique_ptr<kit::PopupMenu> PopupMenu;  // made by BuildPopupMenu (menu_commands.h)
  std::unique_ptr<kit::TrayIcon> TrayIcon;    // made by CreateTrayIcon (tray_commands.h)
  kit::PaintBox OverallBar;

  // Added to the default client rectangle at WM_NCCALCSIZE so that the client
  // area covers the sizing frame; empty until the end of construction.
  RECT FrameMargins{};
  BYTE alpha = 255;
  // While the hidden bar owns its popup menu from below the screens: its own
  // place, which it returns to and which the settings file reads and sets.
  std::optional<WindowBounds> homeWhileParked;
  MainWindowEvents events;
  // While the left button drags the bar by its body: where the press was
  // and where the window was then, both on the screen.
  struct Drag {
    POINT pressedAt;
    POINT windowAt;
  };
  std::optional<Drag> drag;
  // The look each bar was last invalidated whole for, kept while every paint
  // since has painted that look: then all its pixels show it, and a repaint
  // request for the same look is dropped.
  std::optional<PhaseBarLook> phaseBarShown;
  std::optional<OverallBarLook> overallBarShown;
};

constexpr COLORREF kUnfocusedRingColor = 0x00C0C0C0;  // silver
constexpr COLORREF kFocusedRingColor = 0x00FF0000;    // blue
constexpr COLORREF kInitialRingColor = 0x000000FF;    // red, until the first focus
constexpr int kInitialLeft = 906;
constexpr int kInitialTop = 456;
constexpr int kInitialClientWidth = 231;
constexpr int kInitialClientHeight = 6;
constexpr BYTE kInitialAlpha = 200;
constexpr LONG kInitialFontHeight = 30;
constexpr UINT kTickIntervalMs = 1000;

// Builds the window hidden, owned by `owner`, with its bars, timer, menu and
// tray icon, and stores the record in `slot`.
void CreateMainWindow(std::unique_ptr<MainWindow>& slot, HWND owner,
                      const MainWindowEvents& events);

// The window's message hook: answers whether it handled the message, with
// `result` as the answer to the sender.
bool HandleMainWindowMessage(MainWindow& mainWindow, HWND window, UINT message, WPARAM wParam,
                             LPARAM lParam, LRESULT& result);
// Both bars' hook: they are never the target of the mouse.
bool HandleBarHitTest(UINT message, LRESULT& result);

// The outer rectangle of the window in screen pixels.
WindowBounds GetMainWindowBounds(const MainWindow& mainWindow);
// A rectangle equal to the current one changes nothing; another is applied at
// once, without activation or a change of the z-order.
void SetMainWindowBounds(MainWindow& mainWindow, const WindowBounds& bounds);

std::int32_t GetPhaseBarFontHeight(const MainWindow& mainWindow);
// An equal height does nothing; another rebuilds the font and repaints the bar.
void SetPhaseBarFontHeight(MainWindow& mainWindow, std::int32_t height);

// The stored byte, 0 to 255.
std::int32_t GetMainWindowAlpha(const MainWindow& mainWindow);
// Keeps the low 8 bits; the stored byte again does nothing. Below 255 the
// window is layered with that alpha, 255 makes it opaque.
void SetMainWindowAlpha(MainWindow& mainWindow, std::int32_t value);

// The clock's repaint request: invalidates each bar, the phase bar first,
// unless what it shows is what it would paint now.
void RequestBarsRepaint(MainWindow& mainWindow);

// Shows or hides the overall bar and lays the bars out at once.
void SetOverallBarVisible(MainWindow& mainWindow, bool visible);
