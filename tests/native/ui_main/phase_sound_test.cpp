/*
 * Pins the mapping of phases 1 to 4 to their sound names, with null for the numbers just outside.
 */
#include "ui/main/logic/phase_sound.h"

#include <gtest/gtest.h>

#include <string>

TEST(PhaseSoundName, OneResourcePerPhase) {
  EXPECT_EQ(std::string(PhaseSoundName(1)), "P1SND");
  EXPECT_EQ(std::string(PhaseSoundName(2)), "P2SND");
  EXPECT_EQ(std::string(PhaseSoundName(3)), "P3SND");
  EXPECT_EQ(std::string(PhaseSoundName(4)), "P4SND");
  EXPECT_EQ(PhaseSoundName(0), nullptr);
  EXPECT_EQ(PhaseSoundName(5), nullptr);
}
