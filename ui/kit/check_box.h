#pragma once
#include <windows.h>

#include "ui/kit/window.h"

namespace kit {

// The system's check box. With BS_AUTOCHECKBOX a click or the space bar
// toggles it, and the click event follows the toggle.
class CheckBox : public Window {
 public:
  CheckBox() = default;
  ~CheckBox() override = default;

  // A child of `args.parent`, visible; `args.style` takes the BS_ and WS_
  // styles (BS_AUTOCHECKBOX, WS_TABSTOP). `font` is not owned.
  bool Create(const WindowArgs& args, HFONT font);

  bool IsChecked() const;
  // Raises no click event.
  void SetChecked(bool checked);

  // Sizes the box to its caption in its font plus the extras (room for the
  // check mark); keeps left and top.
  void AutoSize(int extraWidth, int extraHeight);

  Handler<> onClick;

 protected:
  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

}  // namespace kit
