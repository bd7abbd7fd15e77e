// Arbitrary text through TextToInt and the normalisation of the dialog's
// values: no undefined behaviour, the result of an independent reading of the
// same rule, and the invariants of the settings after normalising.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/exercise_settings.h"
#include "core/text_to_int.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::uint64_t kLow32 = 0xFFFFFFFFull;
constexpr std::uint64_t kTwoTo31 = 0x80000000ull;
constexpr std::uint64_t kTwoTo32 = 0x100000000ull;

// Optional sign, decimal digits up to the first other character, modulo 2^32.
std::int32_t ReferenceTextToInt(const char* text) {
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  std::uint64_t value = 0;
  while (*text >= '0' && *text <= '9')
    value = (value * 10 + static_cast<std::uint64_t>(*text++ - '0')) & kLow32;
  if (negative) value = (kTwoTo32 - value) & kLow32;
  return static_cast<std::int32_t>(value >= kTwoTo31 ? static_cast<std::int64_t>(value) -
                                                           static_cast<std::int64_t>(kTwoTo32)
                                                     : static_cast<std::int64_t>(value));
}

void CheckOneValue(const std::string& text) {
  const std::int32_t value = TextToInt(text.c_str());
  FUZZ_CHECK(value == ReferenceTextToInt(text.c_str()));
  FUZZ_CHECK(TextToInt(std::to_string(value).c_str()) == value);

  const std::int32_t phase = NormalisePhaseLength(value);
  FUZZ_CHECK(phase >= 0);
  FUZZ_CHECK(value < 0 ? phase == 0 : phase == value);
  const std::int32_t cycles = NormaliseCycleCount(value);
  FUZZ_CHECK(cycles >= 1);
  FUZZ_CHECK(value <= 0 ? cycles == kNoCycleLimit : cycles == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // TextToInt reads up to the first NUL, as it does from an edit box.
  const std::string input(reinterpret_cast<const char*>(data), size);
  CheckOneValue(input);
  FUZZ_CHECK(TextToInt(nullptr) == 0);

  // The four phase edits, one per line, as ApplyParameters reads them.
  ExerciseSettingsRecord settings;
  std::int32_t* const phases[] = {&settings.P1, &settings.P2, &settings.P3, &settings.P4};
  std::size_t at = 0;
  std::int64_t sum = 0;
  for (std::int32_t* phase : phases) {
    const std::size_t end = std::min(input.find('\n', at), input.size());
    const std::string line = at <= input.size() ? input.substr(at, end - at) : std::string();
    *phase = NormalisePhaseLength(TextToInt(line.c_str()));
    sum += *phase;
    at = end + 1;
  }
  FUZZ_CHECK(CycleLength(settings) == sum);
  FUZZ_CHECK(CycleLength(settings) >= 0);
  return 0;
}
