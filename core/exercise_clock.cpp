#include "core/exercise_clock.h"

#include "core/display_text.h"
#include "core/exercise_settings.h"
#include "core/fixed_text.h"
#include "core/saturate.h"

ExerciseStateRecord ExerciseState;
PhaseViewRecord PhaseView;

namespace {

constexpr std::size_t kTooltipCapacity = 64;

void SetDisplayText(const char* text) {
  FixedText(PhaseView.DisplayText, sizeof PhaseView.DisplayText).Add(text);
}

void RequestCycleTooltip(ClockRequests& requests) {
  char text[kTooltipCapacity];
  FixedText(text, sizeof text).Add("Nolu - ").AddNumber(ExerciseState.CyclesDone).Add(" cycles");
  requests.SetTrayTooltip(text);
}

// Phase ends in 64 bits: four 32-bit lengths may sum past 2^31-1, and the
// phase choice relies on E1 <= E2 <= E3 <= L.
struct PhaseEnds {
  std::int64_t e1, e2, e3, length;
};

PhaseEnds CurrentPhaseEnds() {
  const ExerciseSettingsRecord& settings = ExerciseSettings;
  PhaseEnds ends{};
  ends.e1 = settings.P1;
  ends.e2 = ends.e1 + settings.P2;
  ends.e3 = ends.e2 + settings.P3;
  ends.length = ends.e3 + settings.P4;
  return ends;
}

int SoundPhase(std::int64_t s, const PhaseEnds& ends) {
  if (s <= ends.e1) return 1;
  if (s <= ends.e2) return 2;
  if (s <= ends.e3) return 3;
  return 4;
}

// The view tests downwards with >, the sound upwards with <=; with ordered ends
// both pick the same phase.
int ShownPhase(std::int64_t s, const PhaseEnds& ends) {
  if (s > ends.e3) return 4;
  if (s > ends.e2) return 3;
  if (s > ends.e1) return 2;
  return 1;
}

void ShowPhase(std::int64_t s, const PhaseEnds& ends) {
  const ExerciseSettingsRecord& settings = ExerciseSettings;
  const ColorRef colors[] = {settings.Color1, settings.Color2, settings.Color3, settings.Color4};
  const std::int32_t lengths[] = {settings.P1, settings.P2, settings.P3, settings.P4};
  const std::int64_t starts[] = {0, ends.e1, ends.e2, ends.e3};
  const int index = ShownPhase(s, ends) - 1;
  PhaseView.PhaseColor = colors[index];
  PhaseView.PhaseLength = lengths[index];
  // s > start >= 0 for normalised lengths, so this lies in (0, s]; the clamp
  // only matters if negative lengths slipped past the normalisation.
  PhaseView.PhaseSecond = SaturateToInt32(s - starts[index]);
}

void CompleteCycle(ClockRequests& requests) {
  // A counting step has CyclesDone < NumOfCycles, so this cannot pass 2^31-1;
  // saturating still keeps a hand-set record from wrapping.
  ExerciseState.CyclesDone = SaturateToInt32(std::int64_t{ExerciseState.CyclesDone} + 1);
  ExerciseState.CycleSecond = 0;
  RequestCycleTooltip(requests);
  // Recomputed here: the sum is taken with the settings in force at this step.
  ExerciseState.CompletedSeconds =
      SaturateToInt32(ExerciseState.CompletedSeconds + CycleLength(ExerciseSettings));
}

}  // namespace

void Tick(bool paused, ClockRequests& requests) {
  if (paused) {
    SetDisplayText("Paused");
    requests.Repaint();
    return;
  }
  if (ExerciseState.CyclesDone >= ExerciseSettings.NumOfCycles) {
    SetDisplayText("The End");
    requests.Repaint();
    return;
  }

  // With a cycle longer than 2^31-1 s the count stops at the top (after 68 years).
  ExerciseState.CycleSecond = SaturateToInt32(std::int64_t{ExerciseState.CycleSecond} + 1);
  const std::int64_t s = ExerciseState.CycleSecond;
  const PhaseEnds ends = CurrentPhaseEnds();

  if (ExerciseSettings.PlaySound) requests.PlayPhaseSound(SoundPhase(s, ends));
  ShowPhase(s, ends);
  if (s >= ends.length) CompleteCycle(requests);
  RefreshDisplayText(requests.IsCursorOverMainWindow(), requests);
}

void ResetTime(ClockRequests& requests) {
  ExerciseState.CycleSecond = 0;
  ExerciseState.CompletedSeconds = 0;
  ExerciseState.CyclesDone = 0;
  RequestCycleTooltip(requests);
}
