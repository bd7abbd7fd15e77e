/*
 * Maps a phase number to its sound name, checking the range before indexing.
 */
#include "ui/main/logic/phase_sound.h"

const char* PhaseSoundName(int phase) {
  static const char* const kNames[] = {"P1SND", "P2SND", "P3SND", "P4SND"};
  if (phase < 1 || phase > 4) return nullptr;
  return kNames[phase - 1];
}
