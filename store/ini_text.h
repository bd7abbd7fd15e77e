#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// INI text read and rewritten the way the Windows profile functions see it:
// names match without regard to ASCII letter case, the first matching section
// and the first matching key in it win, blanks around names and values do not
// count, and every byte that is not a name or value being set is kept as is.

// The value of the key, blanks trimmed; empty when the line has no "=".
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// The integer stored under the key; nothing when the key is missing or its
// value is empty, so that the caller keeps its current value.
std::optional<std::int32_t> ReadIniInt(std::string_view text, std::string_view section,
                                       std::string_view key);

struct IniEntry {
  std::string key;
  std::string value;
};

// The text with each entry set in the section: an existing key gets the value
// in place, a missing one is added at the end of the section, a missing
// section at the end of the text. New lines take the text's own line end
// (CR LF for a text that has none).
std::string SetIniValues(std::string_view text, std::string_view section,
                         const std::vector<IniEntry>& entries);
