#pragma once
#include <windows.h>

#include <functional>
#include <utility>

// The popup menu has an owner window of its own, owned by the bar, and the
// menu's messages (WM_INITMENUPOPUP, WM_ENTERIDLE, ...) go to it: this hands
// them to `seen` as the bar's own message hook hands the bar's.
class MenuOwnerMessages {
 public:
  using Seen = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

  MenuOwnerMessages(HWND bar, Seen seen) : bar_(bar), seen_(std::move(seen)) {
    current = this;
    hook_ = SetWindowsHookExA(WH_CALLWNDPROC, &Look, nullptr, GetCurrentThreadId());
  }
  ~MenuOwnerMessages() {
    if (hook_) UnhookWindowsHookEx(hook_);
    current = nullptr;
  }
  MenuOwnerMessages(const MenuOwnerMessages&) = delete;
  MenuOwnerMessages& operator=(const MenuOwnerMessages&) = delete;

 private:
  static LRESULT CALLBACK Look(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && current && sent->hwnd != current->bar_ &&
        GetWindow(sent->hwnd, GW_OWNER) == current->bar_ && current->seen_)
      current->seen_(sent->message, sent->wParam, sent->lParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline MenuOwnerMessages* current = nullptr;
  HWND bar_;
  Seen seen_;
  HHOOK hook_ = nullptr;
};
