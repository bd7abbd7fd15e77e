#pragma once
#include <windows.h>

#include "ui/kit/gdi.h"
#include "ui/kit/window.h"

namespace kit {

// A child window that the owner paints: every WM_PAINT raises onPaint with the
// paint DC and the client size. It carries a font of its own for the painter.
class PaintBox : public Window {
 public:
  PaintBox() = default;
  ~PaintBox() override = default;

  bool Create(HWND parent, const RECT& bounds);

  // Moves and sizes the box in its parent's client coordinates; a negative
  // width or height counts as 0.
  void SetBounds(int left, int top, int width, int height);
  void SetVisible(bool visible);
  bool IsVisible() const { return (GetWindowLongA(Handle(), GWL_STYLE) & WS_VISIBLE) != 0; }
  void Invalidate() { InvalidateRect(Handle(), nullptr, TRUE); }

  // The font is made once per change; Font() is owned by the box.
  void SetFont(const LOGFONTA& font);
  const LOGFONTA& FontDescription() const { return fontDescription_; }
  HFONT Font() const { return font_.Get(); }
  // Rebuilds the font with a new lfHeight and repaints; answers false, doing
  // nothing, when the height is the current one.
  bool SetFontHeight(LONG height);

  Handler<HDC, int, int> onPaint;  // dc, width, height

 protected:
  // For a kind of paint box with a window class of its own: its name, its
  // class styles.
  bool Create(const ClassArgs& windowClass, HWND parent, const RECT& bounds);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT OnPaint();

  LOGFONTA fontDescription_{};
  kit::Font font_;
};

}  // namespace kit
