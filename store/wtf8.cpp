#include "store/wtf8.h"

#include <cstdint>

namespace {

bool IsLeadSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrailSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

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

// One code point of WTF-8 at `at`, advancing it; nothing for a malformed or
// overlong sequence.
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
    return std::nullopt;
  }
  if (text.size() - at < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0u) != 0x80u) return std::nullopt;
    point = point << 6u | (next & 0x3Fu);
  }
  if (point < least || point > 0x10FFFF) return std::nullopt;
  at += length;
  return point;
}

}  // namespace

std::string Wtf8FromUtf16(std::u16string_view text) {
  std::string wtf8;
  wtf8.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::uint32_t unit = text[at];
    if (IsLeadSurrogate(unit) && at + 1 < text.size() && IsTrailSurrogate(text[at + 1])) {
      AppendCodePoint(wtf8, 0x10000 + ((unit - 0xD800) << 10u) + (text[at + 1] - 0xDC00u));
      ++at;
      continue;
    }
    // An unpaired surrogate gets the three bytes of its value, like any other unit.
    AppendCodePoint(wtf8, unit);
  }
  return wtf8;
}

std::optional<std::u16string> Utf16FromWtf8(std::string_view text) {
  std::u16string utf16;
  utf16.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<std::uint32_t> point = NextCodePoint(text, at);
    if (!point) return std::nullopt;
    if (*point < 0x10000) {
      utf16 += static_cast<char16_t>(*point);
    } else {
      utf16 += static_cast<char16_t>(0xD800 + ((*point - 0x10000) >> 10u));
      utf16 += static_cast<char16_t>(0xDC00 + ((*point - 0x10000) & 0x3FFu));
    }
  }
  return utf16;
}
