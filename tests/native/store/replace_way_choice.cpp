// The store's tests run with the way of replacing a file that the system
// chooses and, on Windows, once more through ReplaceFileW
// (NOLU_REPLACE_WAY=replace), which the system does not choose under Wine.
#include "tests/native/store/replace_way_choice.h"

#include <cstdlib>
#include <string_view>

ReplaceWay RunsReplaceWay() {
  const char* way = std::getenv("NOLU_REPLACE_WAY");
  return way && std::string_view(way) == "replace" ? ReplaceWay::Replace : ReplaceWay::BySystem;
}

namespace {

const bool kWayChosen = [] {
  ChooseReplaceWay(RunsReplaceWay());
  return true;
}();

}  // namespace
