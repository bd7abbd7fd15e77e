#include "ui/kit/tray_icon.h"

#include <cstring>

namespace kit {
namespace {

constexpr UINT kAllFields = NIF_MESSAGE | NIF_ICON | NIF_TIP;

// At the system's standard icon size (SM_CXICON), the size a plain LoadIcon
// gives; the shell scales it for the notification area. LoadImage rather than
// LoadIcon so the icon is not shared and may be destroyed with its owner.
HICON LoadStandardIcon(const char* name) {
  if (!name) return nullptr;
  return static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

}  // namespace

TrayIcon::TrayIcon(const TrayIconArgs& args)
    : messageWindow_(args.messageWindow),
      id_(args.id),
      message_(args.message),
      notify_(args.notify ? args.notify : &Shell_NotifyIconA),
      icon_(LoadStandardIcon(args.iconName)) {
  SetTooltip(args.tooltip);
}

TrayIcon::~TrayIcon() {
  if (shown_) Notify(NIM_DELETE, 0);
  if (icon_) DestroyIcon(icon_);
}

bool TrayIcon::Activate() {
  wanted_ = true;
  if (!shown_) shown_ = Notify(NIM_ADD, kAllFields);
  return shown_;
}

void TrayIcon::SetTooltip(const char* text) {
  if (!text) text = "";
  // Cut on purpose: the shell's own array is larger, the visible tip is not.
  std::size_t length = 0;
  while (length < kMaxTrayTooltipLength && text[length] != '\0') ++length;
  std::memcpy(tooltip_, text, length);
  tooltip_[length] = '\0';
  if (shown_) Notify(NIM_MODIFY, NIF_TIP);
}

void TrayIcon::Readd() {
  if (!wanted_) return;
  shown_ = Notify(NIM_ADD, kAllFields);
  // "TaskbarCreated" also comes when the shell kept its icons (a DPI change,
  // for one); the add then fails on the existing id and a modify does.
  if (!shown_) shown_ = Notify(NIM_MODIFY, kAllFields);
}

UINT TrayIcon::TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageA("TaskbarCreated");
  return message;
}

bool TrayIcon::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == message_ && wParam == id_) {
    const auto mouseMessage = static_cast<UINT>(lParam);
    if (mouseMessage >= WM_MOUSEFIRST && mouseMessage <= WM_MOUSEWHEEL) onMouse(mouseMessage);
    return true;
  }
  if (message != 0 && message == TaskbarCreatedMessage()) {
    Readd();
    return true;
  }
  return false;
}

bool TrayIcon::Notify(DWORD action, UINT flags) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = messageWindow_;
  data.uID = id_;
  data.uFlags = flags;
  data.uCallbackMessage = message_;
  data.hIcon = icon_;
  static_assert(sizeof data.szTip > kMaxTrayTooltipLength, "the tip array holds the cut text");
  std::memcpy(data.szTip, tooltip_, sizeof tooltip_);
  return notify_(action, &data) != FALSE;
}

}  // namespace kit
