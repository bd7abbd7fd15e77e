/*
 * Builds temporary file names and reads them back, so that a leftover file can be judged by its
 * name alone. The writer appends its fields to the target's name; the parser takes them off in the
 * same order, moving one position through the text, and the last check hashes the bytes again.
 * Writer, parser and hash must change together, or files already on disk stop matching.
 */
#include "store/temp_name.h"

#include "core/fixed_text.h"

namespace {

// Decimal digits without a leading zero, at most 10 of them; advances `at`.
std::optional<std::uint64_t> Number(std::string_view text, std::size_t& at) {
  const std::size_t begin = at;
  std::uint64_t value = 0;
  // Ten digits stay below 10^10, so `value` cannot overflow; an eleventh is left unread and fails
  // the caller's next match.
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - begin < 10) {
    value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
    ++at;
  }
  // "0" passes and "07" does not, so each number has one spelling.
  const bool leadingZero = at - begin > 1 && text[begin] == '0';
  if (at == begin || leadingZero) return std::nullopt;
  return value;
}

// A number that follows a separator at `at`, which it passes.
std::optional<std::uint64_t> NumberAfter(char separator, std::string_view text, std::size_t& at) {
  if (at >= text.size() || text[at] != separator) return std::nullopt;
  return Number(text, ++at);
}

}  // namespace

std::uint32_t ContentCheck(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char byte : bytes) {
    // Without the cast a signed char 0xE9 would widen to 0xFFFFFFE9 and change the hash.
    hash ^= static_cast<unsigned char>(byte);
    hash *= 16777619u;
  }
  return hash;
}

std::string TempFileName(std::string_view target, std::uint32_t processId, int attempt,
                         std::string_view content) {
  // ".4294967295-2147483647-4294967295-4294967295.tmp" at the most
  char suffix[64];
  FixedText(suffix, sizeof suffix)
      .Add(".")
      .AddNumber(processId)
      .Add("-")
      .AddNumber(attempt)
      .Add("-")
      .AddNumber(static_cast<std::int64_t>(content.size()))
      .Add("-")
      .AddNumber(ContentCheck(content))
      .Add(".tmp");
  std::string name(target);
  name += suffix;
  return name;
}

std::optional<TempFileForm> ParseTempFileName(std::string_view fileName,
                                              std::string_view targetName) {
  if (fileName.substr(0, targetName.size()) != targetName) return std::nullopt;
  std::size_t at = targetName.size();
  const std::optional<std::uint64_t> process = NumberAfter('.', fileName, at);
  // The range test must precede the narrowing below; the counter's value is dropped.
  if (!process || *process > UINT32_MAX || !NumberAfter('-', fileName, at)) return std::nullopt;
  TempFileForm form;
  form.processId = static_cast<std::uint32_t>(*process);
  // Another '-' commits the name to the long form: both numbers must follow.
  if (at < fileName.size() && fileName[at] == '-') {
    form.size = NumberAfter('-', fileName, at);
    const std::optional<std::uint64_t> check = NumberAfter('-', fileName, at);
    if (!form.size || !check || *check > UINT32_MAX) return std::nullopt;
    form.check = static_cast<std::uint32_t>(*check);
  }
  if (fileName.substr(at) != ".tmp") return std::nullopt;
  return form;
}

bool IsWholeAsNamed(const TempFileForm& form, std::string_view bytes) {
  // A short-form name has no size, so it never counts as whole.
  return form.size && *form.size == bytes.size() && form.check == ContentCheck(bytes);
}
