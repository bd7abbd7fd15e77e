#pragma once

// The WAVE resource each breathing phase ticks with, as the user hears it:
// phases 1 to 4 have one each, index 0 stands for "no phase" and has none.
// Written out here once for every test, not taken from the program's table,
// so a wrong entry there is caught.
constexpr const char* kExpectedPhaseSound[5] = {nullptr, "P1SND", "P2SND", "P3SND", "P4SND"};
