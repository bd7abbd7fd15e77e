/*
 * Checks the sound name of phases 1 to 4 and that 0, 5 and -1 give nullptr.
 */
#include "ui/main/logic/phase_sound.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/portable/phase_sounds.h"

TEST(PhaseSoundName, OneResourcePerPhaseAndNoneOutsideThem) {
  // Wrapping the name in std::string compares characters; two plain pointers would compare
  // addresses.
  for (int phase = 1; phase <= 4; ++phase)
    EXPECT_EQ(std::string(PhaseSoundName(phase)), kExpectedPhaseSound[phase]) << phase;
  EXPECT_EQ(PhaseSoundName(0), nullptr);
  EXPECT_EQ(PhaseSoundName(5), nullptr);
  EXPECT_EQ(PhaseSoundName(-1), nullptr);
}
