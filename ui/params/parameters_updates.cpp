#include <cstdint>

#include "ui/params/parameters_dialog.h"

std::int32_t UpdateCount = 0;

namespace {

// Plain 32-bit wrap-around, with no undefined overflow at the ends.
std::int32_t Step(std::int32_t value, std::uint32_t delta) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + delta);
}

HWND DialogWindow() { return ParametersDialog ? ParametersDialog->window.Handle() : nullptr; }

}  // namespace

void BeginUpdate() { UpdateCount = Step(UpdateCount, 1u); }

void EndUpdate() { UpdateCount = Step(UpdateCount, ~0u); }

void NotifyParametersChanged() {
  if (UpdateCount > 0) return;
  if (!ParametersDialog || !ParametersDialog->OnParametersChanged) return;
  ParametersDialog->OnParametersChanged();
}

bool IsParametersDialogShown() {
  HWND window = DialogWindow();
  return window && IsWindowVisible(window);
}

void ShowParametersDialog() {
  HWND window = DialogWindow();
  if (!window) return;
  ShowWindow(window, SW_SHOW);
  // SW_SHOW leaves a window that is already shown where it is in the z-order.
  SetForegroundWindow(window);
}

void HideParametersDialog() {
  if (HWND window = DialogWindow()) ShowWindow(window, SW_HIDE);
}
