#pragma once

#include <cstdint>

// Whether a point is in the rectangle: left and top edges are inside, right
// and bottom edges outside, as Windows' own rectangles have them.
bool IsPointInBounds(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top,
                     std::int32_t width, std::int32_t height);
