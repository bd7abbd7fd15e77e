#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstddef>

#include "ui/kit/timer.h"
#include "ui/kit/window.h"

namespace kit {

// The message the icon's mouse events arrive with at its message window:
// wParam is the icon's id, lParam the mouse message.
constexpr UINT kTrayIconMessage = WM_APP + 1;
constexpr UINT kTrayIconId = 1;
// What the notification area shows of a tooltip; longer texts are cut.
constexpr std::size_t kMaxTrayTooltipLength = 63;
// Started with Windows, the program may come before the notification area:
// a refused add is tried again this often, for three minutes.
constexpr UINT kTrayRetryIntervalMs = 2000;
constexpr int kTrayRetryAttempts = 90;

using NotifyIconFunction = BOOL(WINAPI*)(DWORD action, PNOTIFYICONDATAA data);

struct TrayIconArgs {
  HWND messageWindow = nullptr;    // receives `message` and the retry timer; not owned
  const char* iconName = nullptr;  // an icon group of the executable
  const char* tooltip = "";
  UINT id = kTrayIconId;
  UINT message = kTrayIconMessage;
  NotifyIconFunction notify = nullptr;  // nullptr: Shell_NotifyIconA; tests record calls
  UINT retryIntervalMs = kTrayRetryIntervalMs;
  int retryAttempts = kTrayRetryAttempts;
};

// One icon in the notification area, owned: shown once activated, removed
// and its icon released when the object goes.
//
// A refused add is not taken as final: Shell_NotifyIcon also answers FALSE
// when the shell was too slow to answer in time, and the icon may be there
// all the same. Until the shell has accepted one call, a timer on the message
// window sends the icon as a modify and, if that is refused, as an add, while
// the retries last; a tooltip change meanwhile is only kept, since a call to a
// hung shell may wait for seconds. The delete is sent at the end whatever the
// shell answered before.
class TrayIcon {
 public:
  explicit TrayIcon(const TrayIconArgs& args);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Adds the icon to the notification area unless it is there; a refused add
  // starts the retries. Answers whether the shell has accepted the icon.
  bool Activate();
  bool IsShown() const { return shown_; }
  bool IsRetrying() const { return retry_.IsRunning(); }

  // Keeps at most kMaxTrayTooltipLength characters. An icon the shell holds
  // changes at once, and only when the text differs; one it does not hold
  // shows the text once the retries or "TaskbarCreated" place it.
  void SetTooltip(const char* text);
  const char* Tooltip() const { return tooltip_; }

  // Adds the icon again with the current tooltip, after the notification area
  // was re-created. Does nothing for an icon that was never activated.
  void Readd();
  // The "TaskbarCreated" message that the shell broadcasts when it starts or restarts.
  static UINT TaskbarCreatedMessage();

  // For the message window's procedure: passes the icon's mouse messages to
  // onMouse and re-adds the icon on "TaskbarCreated". Answers whether the
  // message was one of those.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Receives the mouse message number, for every mouse event up to the wheel.
  Handler<UINT> onMouse;

  // Owned by the tray icon; at the system's standard icon size.
  HICON Icon() const { return icon_; }

 private:
  bool Notify(DWORD action, UINT flags);
  // For an icon the shell may or may not hold: modify, else add.
  void Place();
  void StartRetries();
  static void OnRetry(TrayIcon& icon);

  HWND messageWindow_;
  UINT id_;
  UINT message_;
  NotifyIconFunction notify_;
  HICON icon_ = nullptr;
  char tooltip_[kMaxTrayTooltipLength + 1] = {};
  Timer retry_;
  int retryAttempts_;
  int retriesLeft_ = 0;
  bool wanted_ = false;  // activated by the owner
  bool shown_ = false;   // the shell accepted the last add or modify
};

}  // namespace kit
