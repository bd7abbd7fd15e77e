#pragma once
#include <windows.h>

#include <string>

#include "ui/kit/gdi.h"

namespace kit {

struct LabelArgs {
  const char* text = "";   // 8-bit text in `codePage`
  UINT codePage = CP_ACP;  // how the bytes of `text` are read
  DWORD style = SS_LEFT;   // the alignment: SS_LEFT, SS_RIGHT, SS_LEFTNOWORDWRAP, ...
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  HWND parent = nullptr;
  HFONT font = nullptr;  // not owned; set before the label measures itself
};

// Static text with no events. It is the system's STATIC control made through
// the wide API, so that text of another code page than the system's (the
// Cyrillic captions) keeps its characters; such text is drawn in a copy of
// the font with that code page's character set, since the system's variant
// of a font may have no glyphs for it.
class Label {
 public:
  Label() = default;
  ~Label() { Destroy(); }
  Label(const Label&) = delete;
  Label& operator=(const Label&) = delete;

  bool Create(const LabelArgs& args);
  void Destroy();
  HWND Handle() const { return hwnd_; }
  // The font the label draws with: the given one or its own copy.
  HFONT Font() const;

  // Sizes the label to its text in its font plus the extras; keeps left and top.
  void AutoSize(int extraWidth, int extraHeight);

 private:
  HWND hwnd_ = nullptr;
  kit::Font ownFont_;  // only for text that needs another character set
};

// The text as UTF-16, converted from `codePage`.
std::wstring WidenText(const char* text, UINT codePage);

// The font with the character set of `codePage`, when 8-bit `text` of that
// code page needs one other than the system's; otherwise nothing.
kit::Font FontForCodePage(HFONT font, const char* text, UINT codePage);

// The extent of a window's text drawn in the font the window uses.
SIZE MeasureWindowText(HWND window);

}  // namespace kit
