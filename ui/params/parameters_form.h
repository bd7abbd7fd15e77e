#pragma once
#include <windows.h>

#include <cstddef>

#include "ui/kit/gdi.h"
#include "ui/kit/window.h"
#include "ui/params/logic/tab_order.h"

// The Parameters dialog's own window: a fixed-size, topmost, captioned window
// that hides on a close request, owns the font of its controls, knows them in
// creation order and moves the focus between its tab stops by the keyboard.
class ParametersForm : public kit::Window {
 public:
  static constexpr std::size_t kMaxChildren = 32;

  ParametersForm() = default;
  ~ParametersForm() override = default;

  // Creates the window hidden, owned by `owner`, with the given client size,
  // centred on the primary screen.
  bool Create(HWND owner, const char* caption, int clientWidth, int clientHeight);

  // The font every control takes; owned by the form.
  HFONT Font() const { return font_.Get(); }

  // Adds a control in creation order. A tab stop gets the navigation keys of
  // its kind through its message hook, which the form takes; the first one
  // added is the focus of the first activation.
  void AddChild(HWND child);
  void AddTabStop(kit::Window& child, FocusKind kind);

  // Since it was last shown or active, the activation went to no window: a
  // window manager may have put it away where the system could not tell.
  bool PutAwayUnseen() const { return putAwayUnseen_; }

  // The control that gets the focus when the window is activated.
  HWND FocusTarget() const { return focusTarget_; }
  // The tab stop that comes after or before `from` in creation order among
  // those that are enabled and visible; nullptr when there is none.
  HWND NeighbourTabStop(HWND from, NavigationDirection direction) const;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Child {
    HWND window = nullptr;  // not owned
    bool isTabStop = false;
    FocusKind kind = FocusKind::EditBox;
  };

  static bool ChildHook(ParametersForm& self, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam, LRESULT& result);
  bool OnChildKeyDown(HWND child, WPARAM key);
  const Child* FindChild(HWND window) const;

  void FitClientArea(int clientWidth, int clientHeight);
  void CentreOnPrimaryScreen();
  void GreySizeCommand();
  LRESULT OnGetMinMaxInfo(MINMAXINFO& info);
  LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
  LRESULT OnInitMenu(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnClose();
  LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnControlColor(HDC dc, int background);

  kit::Font font_;
  Child children_[kMaxChildren];
  std::size_t childCount_ = 0;
  HWND focusTarget_ = nullptr;  // not owned: one of the children
  bool sizeLocked_ = false;     // the final size is set; the user cannot change it
  bool putAwayUnseen_ = false;
};
