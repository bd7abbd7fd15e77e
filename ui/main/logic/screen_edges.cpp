/*
 * Computes screen edges without wrap-around and unpacks signed screen points.
 */
#include "ui/main/logic/screen_edges.h"

#include "core/saturate.h"

std::int32_t FarEdge(std::int32_t edge, std::int32_t size) {
  return SaturateToInt32(std::int64_t{edge} + size);
}

std::int32_t ParkedTop(std::int32_t virtualScreenTop, std::int32_t virtualScreenHeight) {
  // For example, top 0 and height 1080 give 1130.
  return FarEdge(FarEdge(virtualScreenTop, virtualScreenHeight), kParkingMargin);
}

PackedPoint UnpackScreenPoint(std::uint32_t packed) {
  // The 16-bit cast restores the sign: 0xFFFF becomes -1.
  return PackedPoint{static_cast<std::int16_t>(packed & 0xFFFFu),
                     static_cast<std::int16_t>(packed >> 16)};
}
