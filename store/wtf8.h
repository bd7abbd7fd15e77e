#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// UTF-16 text as UTF-8 that also carries unpaired surrogates (WTF-8), and
// back: every sequence of 16-bit units, a file name with a lone surrogate
// included, has exactly one such form, so nothing is lost on the way.
// The templates take the units where they are (a wide string, the bytes of a
// UTF-16 file) and hand them on one by one, so no UTF-16 copy is made.

namespace wtf8_detail {

bool IsLeadSurrogate(std::uint32_t unit);
bool IsTrailSurrogate(std::uint32_t unit);
void AppendCodePoint(std::string& text, std::uint32_t point);
// One code point at `at`, advancing it; nothing for a malformed or overlong
// sequence.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace wtf8_detail

// Appends the WTF-8 form of `count` UTF-16 units, unitAt(i) giving the i-th.
template <typename UnitAt>
void AppendWtf8(std::string& wtf8, std::size_t count, UnitAt unitAt) {
  using namespace wtf8_detail;
  for (std::size_t at = 0; at < count; ++at) {
    const std::uint32_t unit = unitAt(at);
    if (IsLeadSurrogate(unit) && at + 1 < count && IsTrailSurrogate(unitAt(at + 1))) {
      AppendCodePoint(wtf8, 0x10000 + ((unit - 0xD800) << 10u) + (unitAt(at + 1) - 0xDC00u));
      ++at;
      continue;
    }
    // An unpaired surrogate gets the three bytes of its value, like any other unit.
    AppendCodePoint(wtf8, unit);
  }
}

// Units: anything with size() and [] giving 16-bit units.
template <typename Units>
std::string Wtf8FromUnits(const Units& units) {
  std::string wtf8;
  wtf8.reserve(units.size());
  AppendWtf8(wtf8, units.size(),
             [&](std::size_t at) { return static_cast<std::uint32_t>(units[at]); });
  return wtf8;
}

inline std::string Wtf8FromUtf16(std::u16string_view text) { return Wtf8FromUnits(text); }

// Hands each UTF-16 unit of the WTF-8 text to put(char16_t) in order; false
// when the text is not WTF-8, and then the units handed on are no text.
template <typename Put>
bool ForEachUtf16Unit(std::string_view text, Put put) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<std::uint32_t> point = wtf8_detail::NextCodePoint(text, at);
    if (!point) return false;
    if (*point < 0x10000) {
      put(static_cast<char16_t>(*point));
    } else {
      put(static_cast<char16_t>(0xD800 + ((*point - 0x10000) >> 10u)));
      put(static_cast<char16_t>(0xDC00 + ((*point - 0x10000) & 0x3FFu)));
    }
  }
  return true;
}

// Nothing when the text is not WTF-8 (a malformed or overlong sequence).
std::optional<std::u16string> Utf16FromWtf8(std::string_view text);
