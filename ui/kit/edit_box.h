#pragma once
#include <windows.h>

#include <string>

#include "ui/kit/window.h"

namespace kit {

// The system's edit control with change and focus events and no length limit
// of its own.
class EditBox : public Window {
 public:
  EditBox() = default;
  ~EditBox() override = default;

  // A child of `args.parent`, visible; `args.style` takes the ES_ and WS_
  // styles of the box (ES_AUTOHSCROLL, WS_TABSTOP, ...). `font` is not owned.
  bool Create(const WindowArgs& args, HFONT font);

  // The whole 8-bit text, of any length.
  std::string Text() const;
  // Replaces the text; the change event follows as for typing.
  void SetText(const char* text);

  // Selects the whole text. Called while a click gives the box the focus, it
  // selects again once the click is over, since the click places the caret.
  void SelectAll();

  Handler<> onChange;  // every edit: typing, deleting, paste, cut, SetText
  Handler<> onFocus;   // the box received the keyboard focus

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnLeftButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnLeftButtonUp(WPARAM wParam, LPARAM lParam);

  bool inButtonDown_ = false;         // the default handling of a button press runs
  bool selectAllAfterClick_ = false;  // SelectAll came with the press; repeat it at its end
};

}  // namespace kit
