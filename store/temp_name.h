#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/fixed_text.h"

// The temporary file of a replacement is named after its target, the writing
// process and a counter: "nolu.ini.<pid>-<n>.tmp". Only names of exactly this
// form are ever taken for strays of ours.
template <typename Char>
std::basic_string<Char> TempFileName(std::basic_string_view<Char> target, std::uint32_t processId,
                                     int attempt) {
  char suffix[32];  // ".4294967295--2147483648.tmp" at the most
  FixedText(suffix, sizeof suffix)
      .Add(".")
      .AddNumber(processId)
      .Add("-")
      .AddNumber(attempt)
      .Add(".tmp");
  std::basic_string<Char> name(target);
  for (const char* c = suffix; *c; ++c) name += Char(*c);
  return name;
}

namespace temp_name_detail {

// Decimal digits without a leading zero, at most 10 of them; advances `at`.
template <typename Char>
std::optional<std::uint64_t> Number(std::basic_string_view<Char> text, std::size_t& at) {
  const std::size_t begin = at;
  std::uint64_t value = 0;
  while (at < text.size() && text[at] >= Char('0') && text[at] <= Char('9') && at - begin < 10) {
    value = value * 10 + static_cast<std::uint64_t>(text[at] - Char('0'));
    ++at;
  }
  const bool leadingZero = at - begin > 1 && text[begin] == Char('0');
  if (at == begin || leadingZero) return std::nullopt;
  return value;
}

}  // namespace temp_name_detail

// The process id in a file name of our temporary form for this target name,
// or nothing when the name is anything else.
template <typename Char>
std::optional<std::uint32_t> TempFileProcess(std::basic_string_view<Char> fileName,
                                             std::basic_string_view<Char> targetName) {
  using temp_name_detail::Number;
  if (fileName.substr(0, targetName.size()) != targetName) return std::nullopt;
  std::size_t at = targetName.size();
  if (at >= fileName.size() || fileName[at] != Char('.')) return std::nullopt;
  const std::optional<std::uint64_t> process = Number(fileName, ++at);
  if (!process || *process > UINT32_MAX) return std::nullopt;
  if (at >= fileName.size() || fileName[at] != Char('-')) return std::nullopt;
  if (!Number(fileName, ++at)) return std::nullopt;
  const Char tmp[] = {Char('.'), Char('t'), Char('m'), Char('p')};
  if (fileName.substr(at) != std::basic_string_view<Char>(tmp, 4)) return std::nullopt;
  return static_cast<std::uint32_t>(*process);
}
