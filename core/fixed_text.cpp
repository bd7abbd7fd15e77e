#include "core/fixed_text.h"

#include <cstring>

namespace {

constexpr std::size_t kMaxDigits = 20;  // 2^64 has 20 decimal digits

}  // namespace

FixedText::FixedText(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {
  if (capacity_ > 0) buffer_[0] = '\0';
}

FixedText& FixedText::Add(std::string_view text) {
  if (capacity_ == 0) return *this;
  const std::size_t room = capacity_ - 1 - length_;
  const std::size_t count = text.size() < room ? text.size() : room;
  std::memcpy(buffer_ + length_, text.data(), count);
  length_ += count;
  buffer_[length_] = '\0';
  return *this;
}

FixedText& FixedText::AddNumber(std::int64_t value, int minDigits) {
  // The magnitude in unsigned arithmetic, so that the most negative value has one.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // The digits from the last, at the end of the array.
  char digits[kMaxDigits];
  std::size_t count = 0;
  std::uint64_t rest = magnitude;
  do {
    digits[kMaxDigits - 1 - count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (value < 0) Add("-");
  const std::size_t width = minDigits > 0 ? static_cast<std::size_t>(minDigits) : 0;
  for (std::size_t padded = count; padded < width; ++padded) Add("0");
  return Add(std::string_view(digits + kMaxDigits - count, count));
}
