#include "ui/main/logic/point_in_bounds.h"

bool IsPointInBounds(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top,
                     std::int32_t width, std::int32_t height) {
  // A window near the edge of the coordinate range must not wrap its right edge.
  return left <= x && x < std::int64_t{left} + width && top <= y && y < std::int64_t{top} + height;
}
