#pragma once
#include <windows.h>

#include <utility>
#include <vector>

namespace kit {

// The modifier of every accelerator the program uses: a virtual key with Ctrl.
constexpr BYTE kControlAccelerator = FVIRTKEY | FCONTROL;

// Owns one accelerator table and destroys it once.
class AcceleratorTable {
 public:
  AcceleratorTable() = default;
  explicit AcceleratorTable(const std::vector<ACCEL>& entries);
  AcceleratorTable(AcceleratorTable&& other) noexcept
      : handle_(std::exchange(other.handle_, nullptr)) {}
  AcceleratorTable& operator=(AcceleratorTable&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  AcceleratorTable(const AcceleratorTable&) = delete;
  AcceleratorTable& operator=(const AcceleratorTable&) = delete;
  ~AcceleratorTable() { Reset(); }

  HACCEL Get() const { return handle_; }
  void Reset(HACCEL handle = nullptr);

 private:
  HACCEL handle_ = nullptr;
};

// Applies `table` for `target` only when the key message is addressed to
// `target` or one of its children, that is when the keyboard focus was there
// as the key was pressed; the WM_COMMAND goes to `target`. Answers whether the
// message became a command (and must then not be dispatched).
bool TranslateAcceleratorFor(HWND target, HACCEL table, MSG& message);

}  // namespace kit
