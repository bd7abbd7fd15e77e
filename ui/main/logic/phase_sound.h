#pragma once

// The WAVE resource that sounds phase 1..4 ("P1SND".."P4SND"), or nullptr
// for any other number.
const char* PhaseSoundName(int phase);
