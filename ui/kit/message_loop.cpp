#include "ui/kit/message_loop.h"

namespace kit {
namespace {

constexpr int kMaxFilters = 8;
MessageFilter filters[kMaxFilters];
bool terminating = false;
bool waiting = false;  // in GetMessage or PeekMessage of the loop

bool Take(MSG& message) {
  waiting = true;
  const BOOL taken = GetMessageA(&message, nullptr, 0, 0);
  waiting = false;
  return taken > 0;
}

bool Peek(MSG& message) {
  waiting = true;
  const BOOL taken = PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
  waiting = false;
  return taken != FALSE;
}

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

// Another program's move of a window also comes while the loop waits, but
// as a message sent from its thread.
MessageHandling::MessageHandling() : wasWaiting_(waiting), bySystem_(waiting && !InSendMessage()) {
  waiting = false;
}

MessageHandling::~MessageHandling() { waiting = wasWaiting_; }

bool DispatchPendingMessages() {
  MSG message;
  while (Peek(message)) {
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
    if (!Take(message)) {
      terminating = true;
      break;
    }
    if (Filtered(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace kit
