#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes 8-bit RGB pixels, row by row from the top, as a PNG file, with a
// deflate coder of its own (fixed codes, short-distance matches), so no
// library is needed.
bool WritePng(const std::string& path, std::uint32_t width, std::uint32_t height,
              const std::vector<std::uint8_t>& rgb);
