#include "ui/main/logic/screen_edges.h"

#include <algorithm>
#include <limits>

std::int32_t FarEdge(std::int32_t edge, std::int32_t size) {
  const std::int64_t far = std::int64_t{edge} + size;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      far, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ParkedTop(std::int32_t virtualScreenTop, std::int32_t virtualScreenHeight) {
  return FarEdge(FarEdge(virtualScreenTop, virtualScreenHeight), kParkingMargin);
}

PackedPoint UnpackScreenPoint(std::uint32_t packed) {
  return PackedPoint{static_cast<std::int16_t>(packed & 0xFFFFu),
                     static_cast<std::int16_t>(packed >> 16)};
}
