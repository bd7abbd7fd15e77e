#pragma once

#include <optional>
#include <string>

// How the bytes of a settings file hold its text. Windows' profile functions
// and editors also write UTF-16 with a byte order mark. The INI reader works
// on 8-bit text, so a UTF-16 file is handed to it as WTF-8: UTF-8 that also
// carries unpaired surrogates. Each sequence of 16-bit units has exactly one
// such form and back, the ASCII names, "=", blanks and line ends stay single
// bytes, and every line the store does not set comes back unit for unit,
// whatever it holds.
enum class IniEncoding { Bytes, Utf16Le, Utf16Be };

struct IniFileText {
  IniEncoding encoding = IniEncoding::Bytes;
  std::string text;     // Bytes: the file as it is, a UTF-8 mark included
  std::string oddByte;  // UTF-16: the last byte of a file of odd size, kept last
};

IniFileText DecodeIniFile(std::string bytes);

// The bytes of the file; nothing when a UTF-16 text is not WTF-8, which the
// text of a decoded file with ASCII edits always is.
std::optional<std::string> EncodeIniFile(const IniFileText& file);
