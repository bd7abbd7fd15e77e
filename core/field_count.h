#pragma once

#include <cstddef>
#include <utility>

// The number of fields of a plain record (an aggregate without bases), found
// as the most initialisers its braces take. A table that must name every
// field of a record checks its length against this, so a field added to the
// record and forgotten in the table fails the build.
namespace field_count_detail {

struct AnyValue {
  template <typename T>
  constexpr operator T() const {
    return T{};
  }
};

template <typename Record, typename... Values>
constexpr auto Takes(int) -> decltype(Record{std::declval<Values>()...}, true) {
  return true;
}
template <typename Record, typename...>
constexpr bool Takes(...) {
  return false;
}

}  // namespace field_count_detail

template <typename Record, typename... Values>
constexpr std::size_t FieldCount() {
  using field_count_detail::AnyValue;
  if constexpr (field_count_detail::Takes<Record, Values..., AnyValue>(0)) {
    return FieldCount<Record, Values..., AnyValue>();
  } else {
    return sizeof...(Values);
  }
}
