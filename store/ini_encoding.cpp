/*
 * Turns a settings file's bytes into 8-bit text and back, choosing the form by its first two
 * bytes. Decoding drops a UTF-16 mark and sets aside an odd last byte; encoding puts both back
 * around the converted units, so the IniFileText must carry its encoding and odd byte from one
 * call to the other.
 */
#include "store/ini_encoding.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "store/wtf8.h"

namespace {

constexpr char kUtf16LeMark[] = "\xFF\xFE";
constexpr char kUtf16BeMark[] = "\xFE\xFF";

std::uint32_t UnitAt(const std::string& bytes, std::size_t at, IniEncoding encoding) {
  // Without the unsigned cast, a byte such as 0xFF would sign-extend where char is signed and
  // spoil the other half of the unit.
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

}  // namespace

IniFileText DecodeIniFile(std::string bytes) {
  IniFileText file;
  // A file under two bytes matches neither mark and stays Bytes.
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
  file.text.reserve(end / 2);
  // The mark guarantees end >= 2, so the count can't wrap: 7 bytes give end 6, two units from
  // offset 2, and one odd byte.
  AppendWtf8(file.text, end / 2 - 1,
             [&](std::size_t unit) { return UnitAt(bytes, 2 + 2 * unit, file.encoding); });
  return file;
}

std::optional<std::string> EncodeIniFile(const IniFileText& file) {
  if (file.encoding == IniEncoding::Bytes) return file.text;
  std::string bytes = file.encoding == IniEncoding::Utf16Le ? kUtf16LeMark : kUtf16BeMark;
  // A text has at most as many units as bytes.
  bytes.reserve(2 + 2 * file.text.size() + file.oddByte.size());
  if (!ForEachUtf16Unit(file.text, [&](char16_t unit) { AppendUnit(bytes, unit, file.encoding); }))
    return std::nullopt;
  bytes += file.oddByte;
  return bytes;
}
