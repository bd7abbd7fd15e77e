/*
 * Encodes and decodes one code point at a time; the header's templates loop over these helpers to
 * convert whole texts, and Utf16FromWtf8 collects the units they hand on.
 */
#include "store/wtf8.h"

#include <cstdint>

namespace wtf8_detail {

bool IsLeadSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrailSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The range picks one to four bytes, six bits per trailing byte: 0x20AC becomes E2 82 AC.
void AppendCodePoint(std::string& text, std::uint32_t point) {
  if (point < 0x80) {
    text += static_cast<char>(point);
  } else if (point < 0x800) {
    text += static_cast<char>(0xC0u | point >> 6u);
    text += static_cast<char>(0x80u | (point & 0x3Fu));
  } else if (point < 0x10000) {
    text += static_cast<char>(0xE0u | point >> 12u);
    text += static_cast<char>(0x80u | (point >> 6u & 0x3Fu));
    text += static_cast<char>(0x80u | (point & 0x3Fu));
  } else {
    text += static_cast<char>(0xF0u | point >> 18u);
    text += static_cast<char>(0x80u | (point >> 12u & 0x3Fu));
    text += static_cast<char>(0x80u | (point >> 6u & 0x3Fu));
    text += static_cast<char>(0x80u | (point & 0x3Fu));
  }
}

// `at` must lie inside the text; it stays put on failure.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // The length of the sequence, the bits its lead byte carries, and the
  // smallest value that needs that length.
  std::size_t length = 0;
  std::uint32_t point = 0, least = 0;
  if ((lead & 0xE0u) == 0xC0u) {
    length = 2;
    point = lead & 0x1Fu;
    least = 0x80;
  } else if ((lead & 0xF0u) == 0xE0u) {
    length = 3;
    point = lead & 0x0Fu;
    least = 0x800;
  } else if ((lead & 0xF8u) == 0xF0u) {
    length = 4;
    point = lead & 0x07u;
    least = 0x10000;
  } else {
    // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot lead.
    return std::nullopt;
  }
  // Checked before the loop, which would otherwise read past a truncated end.
  if (text.size() - at < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0u) != 0x80u) return std::nullopt;
    point = point << 6u | (next & 0x3Fu);
  }
  // C0 80 decodes to 0, below 0x80, and is refused; surrogate values pass.
  if (point < least || point > 0x10FFFF) return std::nullopt;
  at += length;
  return point;
}

}  // namespace wtf8_detail

std::optional<std::u16string> Utf16FromWtf8(std::string_view text) {
  std::u16string utf16;
  // Enough for any input: no sequence yields more units than it has bytes.
  utf16.reserve(text.size());
  if (!ForEachUtf16Unit(text, [&](char16_t unit) { utf16 += unit; })) return std::nullopt;
  return utf16;
}
