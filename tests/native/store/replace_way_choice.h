#pragma once

#include "store/file_system.h"

// The way this run of the store's tests replaces files (replace_way_choice.cpp).
ReplaceWay RunsReplaceWay();

// Another way for as long as it lives; this run's way again afterwards.
class ReplaceWayFor {
 public:
  explicit ReplaceWayFor(ReplaceWay way) { ChooseReplaceWay(way); }
  ~ReplaceWayFor() { ChooseReplaceWay(RunsReplaceWay()); }
  ReplaceWayFor(const ReplaceWayFor&) = delete;
  ReplaceWayFor& operator=(const ReplaceWayFor&) = delete;
};
