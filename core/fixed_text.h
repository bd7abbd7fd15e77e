#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Text put together in a caller's fixed, NUL-terminated buffer; what does not
// fit is cut, as snprintf cuts. Numbers are written digit by digit: the C
// runtime's printf family would be a large part of a small executable, and
// std::to_chars divides in 64 bits, which the 32-bit target does in libgcc.
class FixedText {
 public:
  FixedText(char* buffer, std::size_t capacity);

  FixedText& Add(std::string_view text);
  // At least minDigits digits, zero-padded after any sign, as "%.2d" pads.
  FixedText& AddNumber(std::int64_t value, int minDigits = 1);

 private:
  char* buffer_;
  std::size_t capacity_;
  std::size_t length_ = 0;
};
