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

// One pass: takes and dispatches every pending message; answers whether the
// loop should end. For callers that wait in their own way (tests).
bool DispatchPendingMessages();

}  // namespace kit
