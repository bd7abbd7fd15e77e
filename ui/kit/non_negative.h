#pragma once

namespace kit {

// A width or height that came out negative counts as 0: an empty window or
// area, never one that Windows might read another way.
constexpr int NonNegative(int value) { return value < 0 ? 0 : value; }

}  // namespace kit
