#include "ui/main/logic/bar_geometry.h"

#include "core/non_negative.h"
#include "ui/main/logic/wide_unsigned.h"

namespace {

// Phase lengths and counters are never negative; reading them as 0 if they
// were keeps the unsigned arithmetic below sound.
std::uint64_t Widened(std::int32_t value) { return static_cast<std::uint64_t>(NonNegative(value)); }

}  // namespace

std::int32_t PhaseBarFill(std::int32_t width, std::int32_t phaseLength, std::int32_t phaseSecond) {
  const std::int64_t len = phaseLength > 0 ? phaseLength : 1;
  std::int64_t s = phaseSecond;
  if (s < 0) s = 0;
  if (s > len) s = len;
  // |width| * s is below 2^62, and the quotient, cut toward 0, is at most |width|.
  return static_cast<std::int32_t>(std::int64_t{width} * s / len);
}

std::int32_t CentredTextOffset(std::int32_t span, std::int32_t extent) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(span) - extent) / 2);
}

std::int32_t OverallBarFill(const OverallBarInput& input) {
  if (input.height <= 0) return 0;
  // A cycle count at or below 0 (never left so by the settings) gives a
  // negative T and with it an empty filling.
  if (input.numOfCycles < 0) return 0;
  const std::uint64_t length =
      Widened(input.p1) + Widened(input.p2) + Widened(input.p3) + Widened(input.p4);
  // Each product is below 2^33 * 2^31 plus 2^31, so it fits 64 unsigned bits.
  const std::uint64_t elapsed = Widened(input.cyclesDone) * length + Widened(input.cycleSecond);
  std::uint64_t total = static_cast<std::uint64_t>(input.numOfCycles) * length;
  if (total == 0) total = 1;
  const std::uint64_t height = static_cast<std::uint64_t>(input.height);

  // e >= T gives H*e + e div 2 >= H*T, that is f >= H: the full bar.
  if (elapsed >= total) return input.height;
  // Otherwise the quotient is at most H and only the numerator needs more
  // than 64 bits.
  const WideUnsigned numerator = Add(Multiply(height, elapsed), elapsed / 2);
  const std::uint64_t filled = DivideToNarrow(numerator, total);
  return filled > height ? input.height : static_cast<std::int32_t>(filled);
}
