#include "ui/kit/message_loop.h"

namespace kit {
namespace {

constexpr int kMaxFilters = 8;
MessageFilter filters[kMaxFilters];
bool terminating = false;

bool Filtered(MSG& message) {
  for (const MessageFilter& filter : filters) {
    if (filter(message)) return true;
  }
  return false;
}

}  // namespace

bool AddMessageFilter(MessageFilter filter) {
  for (MessageFilter& slot : filters) {
    if (!slot) {
      slot = filter;
      return true;
    }
  }
  return false;
}

void RemoveMessageFilter(MessageFilter filter) {
  for (MessageFilter& slot : filters) {
    if (slot == filter) slot = MessageFilter{};
  }
}

void EndMessageLoop() {
  terminating = true;
  PostQuitMessage(0);
}

bool IsMessageLoopTerminating() { return terminating; }

bool DispatchPendingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      terminating = true;
      break;
    }
    if (Filtered(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return terminating;
}

void RunMessageLoop() {
  // GetMessage rather than PeekMessage and WaitMessage: under Wine the wait
  // after a peek is one more wineserver request, each time the queue runs dry.
  // Once terminating, what is pending is still taken, up to the quit
  // request; a nested loop may have taken that request already.
  MSG message;
  for (;;) {
    if (terminating && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) break;
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
      terminating = true;
      break;
    }
    if (Filtered(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace kit
