/*
 * Builds a STATIC control from 8-bit text and sizes it to that text. Creation widens the text,
 * makes the window, then picks a font: a copy with another character set if the text needs one,
 * otherwise the caller's. Measuring asks the window for its text and font, so the font has to be
 * set before AutoSize runs.
 */
#include "ui/kit/label.h"

#include <cstring>

namespace kit {
namespace {

bool IsPlainAscii(const char* text) {
  for (const char* c = text; c && *c; ++c) {
    // Plain char may be signed: without the cast, byte 0xC0 would compare as -64 and pass for
    // ASCII.
    if (static_cast<unsigned char>(*c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::wstring WidenText(const char* text, UINT codePage) {
  if (!text || !*text) return std::wstring();
  const int bytes = static_cast<int>(std::strlen(text));
  // The byte count leaves out the terminator, so the length does too; a failed conversion gives 0
  // and ends as an empty string.
  const int length = MultiByteToWideChar(codePage, 0, text, bytes, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text, bytes, &wide[0], length);
  return wide;
}

kit::Font FontForCodePage(HFONT font, const char* text, UINT codePage) {
  if (!font || IsPlainAscii(text) || codePage == CP_ACP || codePage == GetACP()) return kit::Font();
  CHARSETINFO charset{};
  // With TCI_SRCCODEPAGE the first argument is the code page number itself, cast to a pointer, not
  // the address of one.
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(codePage)), &charset,
                            TCI_SRCCODEPAGE))
    return kit::Font();
  LOGFONTW description{};
  if (!GetObjectW(font, sizeof description, &description)) return kit::Font();
  description.lfCharSet = static_cast<BYTE>(charset.ciCharset);
  return kit::Font(CreateFontIndirectW(&description));
}

SIZE MeasureWindowText(HWND window) {
  SIZE size{};
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  ScopedGetDC dc(window);
  const auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
  // A null WM_GETFONT answer means the system font. Declared after the DC guard, this one is
  // destroyed first and restores the old font before the DC is released.
  ScopedSelectObject selected(dc.Get(),
                              font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  if (copied > 0) {
    GetTextExtentPoint32W(dc.Get(), text.data(), copied, &size);
  } else {
    // An empty text still has the height of a line.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    size.cy = metrics.tmHeight;
  }
  return size;
}

bool Label::Create(const LabelArgs& args) {
  Destroy();
  const std::wstring text = WidenText(args.text, args.codePage);
  hwnd_ = CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | args.style, args.left,
                          args.top, args.width, args.height, args.parent, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
  // The control does not take over a font set by WM_SETFONT, so the copy is held here as long as
  // the window.
  ownFont_ = FontForCodePage(args.font, args.text, args.codePage);
  HFONT font = ownFont_ ? ownFont_.Get() : args.font;
  if (hwnd_ && font) SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return hwnd_ != nullptr;
}

void Label::Destroy() {
  // The parent's destruction may have taken the window already.
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
  ownFont_.Reset();  // only once no window draws with it
}

HFONT Label::Font() const { return reinterpret_cast<HFONT>(SendMessageA(hwnd_, WM_GETFONT, 0, 0)); }

void Label::AutoSize(int extraWidth, int extraHeight) {
  const SIZE text = MeasureWindowText(hwnd_);
  // SWP_NOMOVE makes the zero position ignored. A 40 by 13 text with extras 4 and 2 gives a 44 by
  // 15 label.
  SetWindowPos(hwnd_, nullptr, 0, 0, text.cx + extraWidth, text.cy + extraHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace kit
