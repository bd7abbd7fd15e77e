#pragma once
#include <windows.h>

#include "ui/kit/handler.h"

namespace kit {

// Sees each message taken from the queue before it is translated and
// dispatched; answering true means it was consumed (an accelerator, a
// dialog's keyboard message) and goes no further.
using MessageFilter = Callback<bool(MSG& message)>;

// Answers false when the list is full. Filters run in the order added.
bool AddMessageFilter(MessageFilter filter);
void RemoveMessageFilter(MessageFilter filter);

// Runs until EndMessageLoop: takes every pending message, then waits for the
// next one without using the processor.
void RunMessageLoop();
// Sets the terminating flag and posts a quit request; the loop ends after
// its current pass.
void EndMessageLoop();
bool IsMessageLoopTerminating();

// The handling of one message by a window of this layer. A message that
// arrives while the loop waits for the next one, neither from a handler of
// the program nor from another thread, was sent by the system itself: under
// Wine, a move that follows an X event.
class MessageHandling {
 public:
  MessageHandling();
  ~MessageHandling();
  MessageHandling(const MessageHandling&) = delete;
  MessageHandling& operator=(const MessageHandling&) = delete;
  bool BySystem() const { return bySystem_; }

 private:
  bool wasWaiting_;
  bool bySystem_;
};

// One pass: takes and dispatches every pending message; answers whether the
// loop should end. For callers that wait in their own way (tests).
bool DispatchPendingMessages();

}  // namespace kit
