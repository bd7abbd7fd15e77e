#include "store/ini_encoding.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

constexpr char kUtf16LeMark[] = "\xFF\xFE";
constexpr char kUtf16BeMark[] = "\xFE\xFF";

bool IsLeadSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrailSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::uint32_t UnitAt(const std::string& bytes, std::size_t at, IniEncoding encoding) {
  const std::uint32_t first = static_cast<unsigned char>(bytes[at]);
  const std::uint32_t second = static_cast<unsigned char>(bytes[at + 1]);
  return encoding == IniEncoding::Utf16Le ? (first | second << 8u) : (first << 8u | second);
}

void AppendUnit(std::string& bytes, std::uint32_t unit, IniEncoding encoding) {
  const char low = static_cast<char>(unit & 0xFFu);
  const char high = static_cast<char>(unit >> 8u);
  if (encoding == IniEncoding::Utf16Le) {
    bytes += low;
    bytes += high;
  } else {
    bytes += high;
    bytes += low;
  }
}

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
std::optional<std::uint32_t> NextCodePoint(const std::string& text, std::size_t& at) {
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

IniFileText DecodeIniFile(std::string bytes) {
  IniFileText file;
  if (bytes.compare(0, 2, kUtf16LeMark) == 0) {
    file.encoding = IniEncoding::Utf16Le;
  } else if (bytes.compare(0, 2, kUtf16BeMark) == 0) {
    file.encoding = IniEncoding::Utf16Be;
  } else {
    file.text = std::move(bytes);
    return file;
  }
  const std::size_t end = bytes.size() - (bytes.size() % 2);
  if (end < bytes.size()) file.oddByte = bytes.substr(end);
  file.text.reserve(end);
  for (std::size_t at = 2; at < end; at += 2) {
    const std::uint32_t unit = UnitAt(bytes, at, file.encoding);
    if (IsLeadSurrogate(unit) && at + 2 < end) {
      const std::uint32_t next = UnitAt(bytes, at + 2, file.encoding);
      if (IsTrailSurrogate(next)) {
        AppendCodePoint(file.text, 0x10000 + ((unit - 0xD800) << 10u) + (next - 0xDC00));
        at += 2;
        continue;
      }
    }
    // An unpaired surrogate gets the three bytes of its value, like any other unit.
    AppendCodePoint(file.text, unit);
  }
  return file;
}

std::optional<std::string> EncodeIniFile(const IniFileText& file) {
  if (file.encoding == IniEncoding::Bytes) return file.text;
  std::string bytes = file.encoding == IniEncoding::Utf16Le ? kUtf16LeMark : kUtf16BeMark;
  bytes.reserve(2 + 2 * file.text.size() + file.oddByte.size());
  for (std::size_t at = 0; at < file.text.size();) {
    const std::optional<std::uint32_t> point = NextCodePoint(file.text, at);
    if (!point) return std::nullopt;
    if (*point < 0x10000) {
      AppendUnit(bytes, *point, file.encoding);
    } else {
      AppendUnit(bytes, 0xD800 + ((*point - 0x10000) >> 10u), file.encoding);
      AppendUnit(bytes, 0xDC00 + ((*point - 0x10000) & 0x3FFu), file.encoding);
    }
  }
  bytes += file.oddByte;
  return bytes;
}
