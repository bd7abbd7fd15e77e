#include "ui/kit/accelerators.h"

namespace kit {

AcceleratorTable::AcceleratorTable(const std::vector<ACCEL>& entries) {
  if (entries.empty()) return;
  std::vector<ACCEL> copy = entries;  // the API takes a non-const pointer
  handle_ = CreateAcceleratorTableA(copy.data(), static_cast<int>(copy.size()));
}

void AcceleratorTable::Reset(HACCEL handle) {
  if (handle_) DestroyAcceleratorTable(handle_);
  handle_ = handle;
}

bool TranslateAcceleratorFor(HWND target, HACCEL table, MSG& message) {
  if (!target || !table || !message.hwnd) return false;
  // The message's own window, not GetFocus(): keys typed ahead keep the
  // focus they were typed into, even if it has moved since.
  if (message.hwnd != target && !IsChild(target, message.hwnd)) return false;
  return TranslateAcceleratorA(target, table, &message) != 0;
}

}  // namespace kit
