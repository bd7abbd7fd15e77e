#pragma once

#include <cstdint>

// Edges of rectangles on the screen, where a value read from the settings
// file may be anything.

// The far edge of a span that starts at `edge` and is `size` long (right =
// left + width, bottom = top + height), held to the 32-bit range.
std::int32_t FarEdge(std::int32_t edge, std::int32_t size);

// How far below the virtual screen the hidden bar waits as the owner of its
// menu.
constexpr std::int32_t kParkingMargin = 50;

// The top edge that puts a window below the whole virtual screen (the bounding
// rectangle of all monitors), so that no monitor shows it, whatever its left
// edge.
std::int32_t ParkedTop(std::int32_t virtualScreenTop, std::int32_t virtualScreenHeight);

// A screen point packed as the window system packs a message's position: x
// in the low 16 bits, y in the high 16 bits, each signed, so that monitors
// left of or above the primary one give negative values.
struct PackedPoint {
  std::int32_t x, y;
};
PackedPoint UnpackScreenPoint(std::uint32_t packed);
