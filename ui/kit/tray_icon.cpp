#include "ui/kit/tray_icon.h"

#include <cstring>

namespace kit {
namespace {

constexpr UINT kAllFields = NIF_MESSAGE | NIF_ICON | NIF_TIP;

// At the standard size: a program that is not DPI-aware sees 16 px as the
// small size at every scaling, while the notification area shows 20 to 32 px
// icons at 125-200%; the shell then enlarges a 16 px image and blurs it, and
// shrinks a 32 px one cleanly. LoadImage rather than LoadIcon so the icon is
// not shared and may be destroyed with its owner.
HICON LoadStandardIcon(const char* name) {
  if (!name) return nullptr;
  return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON,
                                       GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                       LR_DEFAULTCOLOR));
}

}  // namespace

TrayIcon::TrayIcon(const TrayIconArgs& args)
    : messageWindow_(args.messageWindow),
      id_(args.id),
      message_(args.message),
      notify_(args.notify ? args.notify : &Shell_NotifyIconA),
      icon_(LoadStandardIcon(args.iconName)),
      retryAttempts_(args.retryAttempts) {
  SetTooltip(args.tooltip);
  retry_.Attach(messageWindow_, args.retryIntervalMs);
  retry_.onTimer = Bind<&TrayIcon::OnRetry>(*this);
}

TrayIcon::~TrayIcon() {
  retry_.Stop();
  // Even when every add was refused: one of them may have landed late.
  if (wanted_) Notify(NIM_DELETE, 0);
  if (icon_) DestroyIcon(icon_);
}

bool TrayIcon::Activate() {
  wanted_ = true;
  if (!shown_) {
    shown_ = Notify(NIM_ADD, kAllFields);
    if (!shown_) StartRetries();
  }
  return shown_;
}

void TrayIcon::SetTooltip(const char* text) {
  if (!text) text = "";
  // Cut on purpose: the shell's own array is larger, the visible tip is not.
  std::size_t length = 0;
  while (length < kMaxTrayTooltipLength && text[length] != '\0') ++length;
  const bool same = std::memcmp(tooltip_, text, length) == 0 && tooltip_[length] == '\0';
  std::memcpy(tooltip_, text, length);
  tooltip_[length] = '\0';
  // Each call waits for the shell, seconds long when it hangs: an icon the
  // shell does not hold gets the tip from the retries or "TaskbarCreated".
  if (shown_ && !same) Notify(NIM_MODIFY, NIF_TIP);
}

void TrayIcon::Readd() {
  if (!wanted_) return;
  shown_ = Notify(NIM_ADD, kAllFields);
  // "TaskbarCreated" also comes when the shell kept its icons (a DPI change,
  // for one); the add then fails on the existing id and a modify does.
  if (!shown_) shown_ = Notify(NIM_MODIFY, kAllFields);
  if (shown_) {
    retry_.Stop();
  } else {
    StartRetries();
  }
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

void TrayIcon::Place() {
  shown_ = Notify(NIM_MODIFY, kAllFields) || Notify(NIM_ADD, kAllFields);
  if (shown_) retry_.Stop();
}

void TrayIcon::StartRetries() {
  retriesLeft_ = retryAttempts_;
  if (retriesLeft_ > 0) retry_.Start();
}

void TrayIcon::OnRetry(TrayIcon& icon) {
  icon.Place();
  if (!icon.shown_ && --icon.retriesLeft_ <= 0) icon.retry_.Stop();
}

}  // namespace kit
