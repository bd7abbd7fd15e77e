#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstddef>

#include "ui/kit/window.h"

namespace kit {

// The message the icon's mouse events arrive with at its message window:
// wParam is the icon's id, lParam the mouse message.
constexpr UINT kTrayIconMessage = WM_APP + 1;
constexpr UINT kTrayIconId = 1;
// What the notification area shows of a tooltip; longer texts are cut.
constexpr std::size_t kMaxTrayTooltipLength = 63;

using NotifyIconFunction = BOOL(WINAPI*)(DWORD action, PNOTIFYICONDATAA data);

struct TrayIconArgs {
  HWND messageWindow = nullptr;    // receives `message`; not owned
  const char* iconName = nullptr;  // an icon group of the executable
  const char* tooltip = "";
  UINT id = kTrayIconId;
  UINT message = kTrayIconMessage;
  NotifyIconFunction notify = nullptr;  // nullptr: Shell_NotifyIconA; tests record calls
};

// One icon in the notification area, owned: shown once activated, removed
// and its icon released when the object goes.
class TrayIcon {
 public:
  explicit TrayIcon(const TrayIconArgs& args);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Adds the icon to the notification area unless it is there. A failed add
  // (no shell yet) may be tried again. Answers whether the icon is shown.
  bool Activate();
  bool IsShown() const { return shown_; }

  // Keeps at most kMaxTrayTooltipLength characters; a shown icon changes at once.
  void SetTooltip(const char* text);
  const char* Tooltip() const { return tooltip_; }

  // Adds the icon again with the current tooltip, after the notification area
  // was re-created. Does nothing for an icon that was never activated.
  void Readd();
  // The "TaskbarCreated" message that the shell broadcasts when it restarts.
  static UINT TaskbarCreatedMessage();

  // For the message window's procedure: passes the icon's mouse messages to
  // onMouse and re-adds the icon on "TaskbarCreated". Answers whether the
  // message was one of those.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Receives the mouse message number, for every mouse event up to the wheel.
  Handler<UINT> onMouse;

  HICON Icon() const { return icon_; }  // owned by the tray icon

 private:
  bool Notify(DWORD action, UINT flags);

  HWND messageWindow_;
  UINT id_;
  UINT message_;
  NotifyIconFunction notify_;
  HICON icon_ = nullptr;
  char tooltip_[kMaxTrayTooltipLength + 1] = {};
  bool wanted_ = false;  // activated by the owner
  bool shown_ = false;   // accepted by the notification area
};

}  // namespace kit
