#include "core/field_count.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

struct Empty {};
struct OneFlag {
  bool on = true;
};
// Fields of each kind the settings record has, default values and all.
struct Mixed {
  std::int32_t number = 7;
  bool flag = false;
  std::uint32_t color = 0x00FFFFFF;
  std::int32_t another = -1;
};

// The count the settings file's key table is checked against: one that
// missed a field of some kind would let a setting go unstored.
TEST(FieldCount, CountsEveryFieldOfAPlainRecord) {
  struct Case {
    const char* record;
    std::size_t fields, expected;
  };
  const Case cases[] = {
      {"Empty", FieldCount<Empty>(), 0},
      {"OneFlag", FieldCount<OneFlag>(), 1},
      {"Mixed", FieldCount<Mixed>(), 4},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fields, c.expected) << c.record;
}

}  // namespace
