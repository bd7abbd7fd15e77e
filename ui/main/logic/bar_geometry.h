#pragma once

#include <cstdint>

// The arithmetic of the two bars, apart from any drawing.

// The elapsed width of the phase bar: (width * s) div len, where len is the
// phase length (at least 1) and s the phase second clamped to 0..len.
std::int32_t PhaseBarFill(std::int32_t width, std::int32_t phaseLength, std::int32_t phaseSecond);

// Where text of the given extent starts when centred in a span: (span -
// extent) div 2, truncated toward zero, so a text wider than the span starts
// before it.
std::int32_t CentredTextOffset(std::int32_t span, std::int32_t extent);

struct OverallBarInput {
  std::int32_t height = 0;
  std::int32_t cyclesDone = 0, cycleSecond = 0;
  std::int32_t p1 = 0, p2 = 0, p3 = 0, p4 = 0;
  std::int32_t numOfCycles = 0;
};

// The filled rows of the overall bar, from the bottom:
// f = (H*e + e div 2) div T, cut to H, with e = CyclesDone*L + CycleSecond,
// T = NumOfCycles*L (0 counts as 1) and L the sum of the phases. Exact for
// every input: T reaches 2^64 with four phases of 2^31-1, so no product is
// formed in a fixed-width type.
std::int32_t OverallBarFill(const OverallBarInput& input);
