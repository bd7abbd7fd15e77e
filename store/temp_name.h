#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The temporary file of a replacement is named after its target, the writing
// process, a counter, and the size and check (ContentCheck) of what it is to
// hold: "nolu.ini.<pid>-<n>-<size>-<check>.tmp". Written whole, its bytes
// agree with its name; cut short by a kill, or torn by a power cut before
// its flush, they do not. Earlier saves named theirs without the last two
// ("nolu.ini.<pid>-<n>.tmp"). Only names of exactly these forms are ever
// taken for files of ours.
std::string TempFileName(std::string_view target, std::uint32_t processId, int attempt,
                         std::string_view content);

// FNV-1a over the bytes: a cut or a changed byte gives another value but by
// a chance of one in 2^32.
std::uint32_t ContentCheck(std::string_view bytes);

struct TempFileForm {
  std::uint32_t processId = 0;
  // What a whole file holds, when the name tells.
  std::optional<std::uint64_t> size;
  std::uint32_t check = 0;
};

// What a file name of one of our temporary forms for this target name tells,
// or nothing when the name is anything else.
std::optional<TempFileForm> ParseTempFileName(std::string_view fileName,
                                              std::string_view targetName);

// Whether the bytes are those a file of this form was named for.
bool IsWholeAsNamed(const TempFileForm& form, std::string_view bytes);
