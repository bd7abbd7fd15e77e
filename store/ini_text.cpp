#include "store/ini_text.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "core/text_to_int.h"
#include "store/ascii_case.h"

namespace {

// The blanks the profile reader strips around names and values; Ctrl+Z is
// among them because DOS editors ended text files with it.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

enum class LineKind { Blank, Section, Key };

// One line of the text. Offsets index the whole text; name and value are
// trimmed. A key line without "=" has an empty value at the end of its name.
struct IniLine {
  std::size_t end = 0;   // the line break, or the end of the text
  std::size_t next = 0;  // the start of the following line
  LineKind kind = LineKind::Blank;
  std::size_t nameBegin = 0, nameEnd = 0;
  std::size_t valueBegin = 0, valueEnd = 0;
  bool hasEquals = false;
};

void Trim(std::string_view text, std::size_t& begin, std::size_t& end) {
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
}

// memchr keeps the scan of a multi-megabyte file quick in unoptimised builds.
std::size_t FindByte(std::string_view text, std::size_t begin, std::size_t end, char byte) {
  if (begin >= end) return end;
  const void* found = std::memchr(text.data() + begin, byte, end - begin);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : end;
}

IniLine ReadLine(std::string_view text, std::size_t begin) {
  IniLine line;
  const std::size_t end = FindByte(text, begin, FindByte(text, begin, text.size(), '\n'), '\r');
  line.end = end;
  // CR LF, LF and a lone CR each end one line.
  line.next = end;
  if (line.next < text.size() && text[line.next] == '\r') ++line.next;
  if (line.next < text.size() && text[line.next] == '\n') ++line.next;

  std::size_t first = begin, last = end;
  Trim(text, first, last);
  if (first == last) return line;

  if (text[first] == '[') {
    const std::size_t close = FindByte(text, first + 1, last, ']');
    if (close < last) {
      line.kind = LineKind::Section;
      line.nameBegin = first + 1;
      line.nameEnd = close;
      Trim(text, line.nameBegin, line.nameEnd);
      return line;
    }
    // A "[" without "]" is no header: the profile reader takes it as a key.
  }

  line.kind = LineKind::Key;
  const std::size_t equals = FindByte(text, first, last, '=');
  line.nameBegin = first;
  if (equals == last) {
    line.nameEnd = last;
    line.valueBegin = line.valueEnd = last;
    return line;
  }
  line.hasEquals = true;
  line.nameEnd = equals;
  line.valueBegin = equals + 1;
  line.valueEnd = last;
  Trim(text, line.nameBegin, line.nameEnd);
  Trim(text, line.valueBegin, line.valueEnd);
  return line;
}

std::string_view Name(std::string_view text, const IniLine& line) {
  return text.substr(line.nameBegin, line.nameEnd - line.nameBegin);
}

// A UTF-8 byte order mark left by an editor is not part of the first line.
std::size_t ContentStart(std::string_view text) {
  return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

// The start of the first line after the header of the first matching section.
std::optional<std::size_t> FindSectionBody(std::string_view text, std::string_view section) {
  for (std::size_t pos = ContentStart(text); pos < text.size();) {
    const IniLine line = ReadLine(text, pos);
    if (line.kind == LineKind::Section && SameFolded(Name(text, line), section)) return line.next;
    pos = line.next;
  }
  return std::nullopt;
}

// New lines follow the line end the text already uses.
std::string_view LineEndOf(std::string_view text) {
  const std::size_t pos = text.find_first_of("\r\n");
  return (pos != std::string_view::npos && text[pos] == '\n') ? "\n" : "\r\n";
}

// Later entries for the same key replace earlier ones, so each key is set once.
std::vector<IniEntry> DistinctEntries(const std::vector<IniEntry>& entries) {
  std::vector<IniEntry> distinct;
  for (const IniEntry& entry : entries) {
    bool known = false;
    for (IniEntry& earlier : distinct) {
      if (!SameFolded(earlier.key, entry.key)) continue;
      earlier.value = entry.value;
      known = true;
      break;
    }
    if (!known) distinct.push_back(entry);
  }
  return distinct;
}

}  // namespace

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
  const std::optional<std::size_t> body = FindSectionBody(text, section);
  if (!body) return std::nullopt;
  for (std::size_t pos = *body; pos < text.size();) {
    const IniLine line = ReadLine(text, pos);
    if (line.kind == LineKind::Section) break;
    if (line.kind == LineKind::Key && SameFolded(Name(text, line), key))
      return text.substr(line.valueBegin, line.valueEnd - line.valueBegin);
    pos = line.next;
  }
  return std::nullopt;
}

std::optional<std::int32_t> ReadIniInt(std::string_view text, std::string_view section,
                                       std::string_view key) {
  const std::optional<std::string_view> value = FindIniValue(text, section, key);
  // An empty value keeps the current one, as GetPrivateProfileInt does.
  if (!value || value->empty()) return std::nullopt;
  // The rule for any other text is the platform's, atoi-like: an optional
  // sign, then digits up to the first non-digit, wrapping modulo 2^32
  // ("12abc" -> 12, "+5" -> 5, "4294967295" -> -1). Text without a leading
  // digit, such as "abc" or "0x1F" past its "0", reads as 0, not as missing.
  return TextToInt(*value);
}

std::string SetIniValues(std::string_view text, std::string_view section,
                         const std::vector<IniEntry>& entries) {
  // The entries not met in the section yet; those left over are added at its end.
  std::vector<IniEntry> missing = DistinctEntries(entries);
  const std::string_view lineEnd = LineEndOf(text);
  // The result is built front to back: the text up to each change, then the change.
  std::string result;
  result.reserve(text.size() + 64 * missing.size());
  std::size_t copied = 0;
  const auto copyUpTo = [&](std::size_t at) {
    result.append(text.substr(copied, at - copied));
    copied = at;
  };

  std::size_t insertAt = text.size();
  bool needsLineEnd = text.size() > ContentStart(text) && !IsLineBreak(text.back());
  const std::optional<std::size_t> body = FindSectionBody(text, section);
  if (body) {
    // Added keys go after the last line of the section that is not blank.
    insertAt = *body;
    needsLineEnd = *body > 0 && !IsLineBreak(text[*body - 1]);
    for (std::size_t pos = *body; pos < text.size();) {
      const IniLine line = ReadLine(text, pos);
      if (line.kind == LineKind::Section) break;
      if (line.kind == LineKind::Key) {
        insertAt = line.next;
        needsLineEnd = line.next == line.end;
        for (auto entry = missing.begin(); entry != missing.end(); ++entry) {
          if (!SameFolded(Name(text, line), entry->key)) continue;
          copyUpTo(line.valueBegin);
          if (!line.hasEquals) result += '=';
          result += entry->value;
          copied = line.valueEnd;
          missing.erase(entry);
          break;
        }
      }
      pos = line.next;
    }
  }

  // The addition comes after every replaced value, as insertAt is past them.
  if (!body || !missing.empty()) {
    copyUpTo(insertAt);
    if (needsLineEnd) result += lineEnd;
    if (!body) {
      result += '[';
      result += section;
      result += ']';
      result += lineEnd;
    }
    for (const IniEntry& entry : missing) {
      result += entry.key;
      result += '=';
      result += entry.value;
      result += lineEnd;
    }
  }
  copyUpTo(text.size());
  return result;
}
