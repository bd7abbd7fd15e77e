#pragma once

#include <cstdint>

class ClockRequests;

void RefreshDisplayText(bool cursorOverMainWindow, ClockRequests& requests);

// Left/top edges are inside, right/bottom edges outside.
bool IsPointInBounds(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top,
                     std::int32_t width, std::int32_t height);
