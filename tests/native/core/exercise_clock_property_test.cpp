// Random operations on the clock with a fixed seed; after each one the
// invariants that hold for any sequence of normalised settings are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "core/text_to_int.h"
#include "recording_requests.h"  // ResetRecords

namespace {

// Logs the requests like RecordingRequests, but with no heap allocation per
// call, so millions of steps stay fast under the sanitizers.
class CountingRequests final : public ClockRequests {
 public:
  enum Kind { kSound, kTooltip, kHover, kRepaint };
  struct Call {
    Kind kind;
    int phase;
    char text[kDisplayTextCapacity];
  };
  // A step makes at most four requests (sound, tooltip, hover, repaint), so eight slots leave room
  // to show surplus ones when a check fails.
  static constexpr int kMaxCalls = 8;

  bool cursorOver = false;
  Call calls[kMaxCalls] = {};
  int count = 0;  // may exceed kMaxCalls; the extra calls are counted, not kept

  void PlayPhaseSound(int phase) override { Add(kSound, phase, ""); }
  void SetTrayTooltip(const char* text) override { Add(kTooltip, 0, text); }
  // The display text is copied at the moment of the request, so a later change to it shows up as a
  // mismatch in CheckTick.
  void Repaint() override { Add(kRepaint, 0, PhaseView.DisplayText); }
  bool IsCursorOverMainWindow() override {
    Add(kHover, 0, "");
    return cursorOver;
  }

  // An index past the recorded or kept calls yields false instead of reading a stale slot, so
  // callers need not check the count first.
  bool Is(int index, Kind kind, int phase, const char* text) const {
    if (index < 0 || index >= std::min(count, kMaxCalls)) return false;
    const Call& call = calls[index];
    return call.kind == kind && call.phase == phase && std::strcmp(call.text, text) == 0;
  }
  std::string Describe() const {
    static const char* const kNames[] = {"sound", "tooltip", "hover", "repaint"};
    std::string log;
    for (int i = 0; i < std::min(count, kMaxCalls); ++i) {
      log += std::string(kNames[calls[i].kind]) + " " + std::to_string(calls[i].phase) + " '" +
             calls[i].text + "'; ";
    }
    return log + "(" + std::to_string(count) + " calls)";
  }

 private:
  // Slots are not cleared between steps; setting count to 0 is enough, since Is and Describe read
  // only below count. The copy is cut to the slot's size and always terminated.
  void Add(Kind kind, int phase, const char* text) {
    if (count < kMaxCalls) {
      Call& call = calls[count];
      call.kind = kind;
      call.phase = phase;
      std::snprintf(call.text, sizeof call.text, "%s", text);
    }
    ++count;
  }
};

constexpr std::uint32_t kSeed = 0x4E6F6C75;
constexpr int kOperations = 2000000;  // about 3 s with the sanitizers, well under 1 s under Wine
constexpr std::int64_t kMax = 2147483647;

// An invariant that does not hold names itself; checked without gtest's
// per-assertion cost, which would dominate millions of steps.
#define REQUIRE(condition)               \
  do {                                   \
    if (!(condition)) return #condition; \
  } while (false)

// A second implementation of the summary text, built on printf, to compare with the clock's own.
// The sum is taken in 64 bits because both counters can be near 2^31-1. For 3600 completed seconds
// and a running second of 125 the total is 3725, giving 1:02:05.
void ExpectedSummary(const ExerciseStateRecord& state, char* text, std::size_t size) {
  const long long total = static_cast<long long>(state.CompletedSeconds) + state.CycleSecond;
  const long long hours = total / 3600, minutes = total % 3600 / 60, seconds = total % 60;
  const long cycles = state.CyclesDone;
  if (hours == 0) {
    std::snprintf(text, size, "%lld:%.2lld=%ld", minutes, seconds, cycles);
  } else {
    std::snprintf(text, size, "%lld:%.2lld:%.2lld=%ld", hours, minutes, seconds, cycles);
  }
}

class ClockPropertyTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRecords(); }

  std::uint32_t Next() { return random(); }
  bool Chance(std::uint32_t percent) { return Next() % 100 < percent; }

  // What ApplyParameters hands the clock: a typed number, read and normalised.
  // A round trip through the text must give the number back.
  std::int32_t TypedNumber() {
    // The upper half of the 32-bit range turns into negative numbers, so the normalising functions
    // get input they must change.
    const std::int32_t typed = static_cast<std::int32_t>(Next());
    char text[16];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(typed));
    const std::int32_t read = TextToInt(text);
    // The caller expects a number, not a message, so the failure is recorded here and the main
    // loop finds it through HasFailure.
    if (read != typed) ADD_FAILURE() << "TextToInt(\"" << text << "\") gave " << read;
    return read;
  }
  // Half of the draws are short phases of 1 to 30 seconds, so cycles do complete; a quarter are
  // zero, to exercise skipped phases. The rest are lengths within 1000 of the maximum and typed
  // numbers, whose sums can pass 2^31-1.
  std::int32_t RandomPhaseLength() {
    switch (Next() % 8) {
      case 0:
      case 1:
        return 0;
      case 2:
        return static_cast<std::int32_t>(kMax - Next() % 1000);
      case 3:
        return NormalisePhaseLength(TypedNumber());
      default:
        return static_cast<std::int32_t>(1 + Next() % 30);
    }
  }
  // Small limits make the exercise end often, while no limit and large typed numbers let it run
  // on. Each branch gives at least 1, which JumpAhead needs for its modulo.
  std::int32_t RandomCycleCount() {
    switch (Next() % 4) {
      case 0:
        return 1;
      case 1:
        return kNoCycleLimit;
      case 2:
        return NormaliseCycleCount(TypedNumber());
      default:
        return static_cast<std::int32_t>(1 + Next() % 5);
    }
  }

  // Returns nullptr, or the text of the first condition that does not hold. The clock's state is
  // left alone, so a cycle can be shortened or lengthened while it runs, and the limit can drop
  // below the cycles already done.
  const char* ChangeSettings() {
    ExerciseSettingsRecord& s = ExerciseSettings;
    s.P1 = RandomPhaseLength();
    s.P2 = RandomPhaseLength();
    s.P3 = RandomPhaseLength();
    s.P4 = RandomPhaseLength();
    s.Color1 = Next();
    s.Color2 = Next();
    s.Color3 = Next();
    s.Color4 = Next();
    s.NumOfCycles = RandomCycleCount();
    s.PlaySound = Chance(80);
    s.ShowSummary = Chance(30);
    REQUIRE(std::min({s.P1, s.P2, s.P3, s.P4}) >= 0);
    REQUIRE(s.NumOfCycles >= 1);
    return nullptr;
  }

  // A state as after a very long run, so the counters' top end is reached.
  void JumpAhead() {
    // Masking the top bit keeps the counters within 0 to 2^31-1, the range the clock itself keeps.
    ExerciseState.CycleSecond = static_cast<std::int32_t>(Next() & 0x7FFFFFFF);
    ExerciseState.CompletedSeconds = static_cast<std::int32_t>(Next() & 0x7FFFFFFF);
    // The remainder stays below the limit, so the exercise has not ended and the next unpaused
    // step really counts from the high values.
    ExerciseState.CyclesDone = static_cast<std::int32_t>(
        Next() % static_cast<std::uint32_t>(ExerciseSettings.NumOfCycles));
  }

  // A reset zeroes the counters and asks for one tooltip, with no repaint: the old text and phase
  // second stay until the next step.
  const char* CheckReset() {
    const PhaseViewRecord view = PhaseView;
    requests.count = 0;
    ResetTime(requests);
    REQUIRE(requests.count == 1 &&
            requests.Is(0, CountingRequests::kTooltip, 0, "Nolu - 0 cycles"));
    REQUIRE(ExerciseState.CycleSecond == 0);
    REQUIRE(ExerciseState.CompletedSeconds == 0);
    REQUIRE(ExerciseState.CyclesDone == 0);
    REQUIRE(PhaseView.PhaseSecond == view.PhaseSecond);
    REQUIRE(std::strcmp(PhaseView.DisplayText, view.DisplayText) == 0);
    return nullptr;
  }

  // Works out from the state before the step what one Tick must do, then compares the records and
  // the order of the requests. The copies have to be taken before Tick, which changes the globals
  // in place.
  const char* CheckTick() {
    const bool paused = Chance(10);
    requests.cursorOver = Chance(30);
    const ExerciseSettingsRecord& settings = ExerciseSettings;
    const ExerciseStateRecord before = ExerciseState;
    const PhaseViewRecord viewBefore = PhaseView;
    // Running ends of the phases, starting with 0. The first operand is widened before adding,
    // since two phases near 2^31-1 would overflow 32 bits.
    const std::int64_t ends[] = {0, settings.P1, std::int64_t{settings.P1} + settings.P2,
                                 std::int64_t{settings.P1} + settings.P2 + settings.P3,
                                 CycleLength(settings)};
    const std::int64_t length = ends[4];
    // False when new settings made the cycle shorter than the seconds already counted, and also
    // for a cycle of length 0. The limits on the phase second and on the new count do not apply
    // then.
    const bool inRange = before.CycleSecond < length;  // not shortened below the count

    requests.count = 0;
    Tick(paused, requests);
    // Exactly one repaint per step, always the last request, drawing the final text.
    const int last = requests.count - 1;
    REQUIRE(last >= 0 && requests.Is(last, CountingRequests::kRepaint, 0, PhaseView.DisplayText));
    for (int i = 0; i < last; ++i)
      REQUIRE(i < CountingRequests::kMaxCalls &&
              requests.calls[i].kind != CountingRequests::kRepaint);

    // A frozen step changes only the text. Paused is tested first, so it wins when the exercise
    // has also ended.
    if (paused || before.CyclesDone >= settings.NumOfCycles) {
      REQUIRE(requests.count == 1);
      REQUIRE(std::strcmp(PhaseView.DisplayText, paused ? "Paused" : "The End") == 0);
      REQUIRE(ExerciseState.CycleSecond == before.CycleSecond);
      REQUIRE(ExerciseState.CompletedSeconds == before.CompletedSeconds);
      REQUIRE(ExerciseState.CyclesDone == before.CyclesDone);
      REQUIRE(PhaseView.PhaseColor == viewBefore.PhaseColor);
      REQUIRE(PhaseView.PhaseLength == viewBefore.PhaseLength);
      REQUIRE(PhaseView.PhaseSecond == viewBefore.PhaseSecond);
      return nullptr;
    }

    // The count stops at 2^31-1 rather than wrapping; the addition is done in 64 bits so that it
    // cannot overflow before the cap.
    const std::int64_t s = std::min<std::int64_t>(std::int64_t{before.CycleSecond} + 1, kMax);
    int phase = 4;  // the one phase whose seconds (E(k-1), Ek] hold s; phase 4 past E3
    for (int k = 1; k <= 3; ++k) {
      // The start is excluded and the end included, so a phase of length 0 holds no second and is
      // skipped. With phases 9, 9, 2, 0 the ends are 0, 9, 18, 20, 20, and second 10 falls in
      // phase 2.
      if (ends[k - 1] < s && s <= ends[k]) {
        phase = k;
        break;
      }
    }
    const ColorRef colors[] = {settings.Color1, settings.Color2, settings.Color3, settings.Color4};
    const std::int32_t lengths[] = {settings.P1, settings.P2, settings.P3, settings.P4};
    REQUIRE(PhaseView.PhaseColor == colors[phase - 1]);
    REQUIRE(PhaseView.PhaseLength == lengths[phase - 1]);
    REQUIRE(PhaseView.PhaseSecond == s - ends[phase - 1]);
    REQUIRE(PhaseView.PhaseSecond >= 1);
    REQUIRE(!inRange || PhaseView.PhaseSecond <= PhaseView.PhaseLength);

    const bool completes = s >= length;
    REQUIRE(inRange || (completes && phase == 4));
    // In order: sound, tooltip, the hover question, repaint.
    int next = 0;
    // The index moves only for requests that are due, so with the sound off the tooltip or the
    // hover question is expected first.
    if (settings.PlaySound) REQUIRE(requests.Is(next++, CountingRequests::kSound, phase, ""));
    if (completes) {
      char tooltip[32];
      // The cycle count is below the limit here, so adding one cannot overflow even where long has
      // 32 bits.
      std::snprintf(tooltip, sizeof tooltip, "Nolu - %ld cycles", before.CyclesDone + 1L);
      REQUIRE(requests.Is(next++, CountingRequests::kTooltip, 0, tooltip));
    }
    REQUIRE(requests.Is(next++, CountingRequests::kHover, 0, ""));
    // Nothing may stand between the hover question and the repaint.
    REQUIRE(next == last);

    if (completes) {
      REQUIRE(ExerciseState.CycleSecond == 0);
      REQUIRE(ExerciseState.CyclesDone == before.CyclesDone + 1);
      // The cycle's length is added, not the seconds counted: a cycle cut to 8 seconds at second
      // 16 adds 8. The total stops at 2^31-1.
      REQUIRE(ExerciseState.CompletedSeconds == std::min(before.CompletedSeconds + length, kMax));
    } else {
      REQUIRE(ExerciseState.CycleSecond == s);
      REQUIRE(ExerciseState.CyclesDone == before.CyclesDone);
      REQUIRE(ExerciseState.CompletedSeconds == before.CompletedSeconds);
    }
    REQUIRE(!inRange || ExerciseState.CycleSecond < length);

    char text[kDisplayTextCapacity];
    // The text is drawn from the state after the step, so on a completing step the summary already
    // includes the finished cycle, and the bare cycle second reads 0.
    if (requests.cursorOver) {
      ExpectedSummary(ExerciseState, text, sizeof text);
    } else {
      std::snprintf(text, sizeof text, "%ld",
                    static_cast<long>(settings.ShowSummary ? ExerciseState.CycleSecond
                                                           : PhaseView.PhaseSecond));
    }
    REQUIRE(std::strcmp(PhaseView.DisplayText, text) == 0);
    return nullptr;
  }

  std::mt19937 random{kSeed};
  CountingRequests requests;
};

TEST_F(ClockPropertyTest, RandomOperationsKeepTheClockInvariants) {
  int counting = 0, completed = 0, ended = 0;
  for (int i = 0; i < kOperations; ++i) {
    // Of 1000 draws, 10 reset, 20 change the settings, 1 jumps ahead and the other 969 tick, which
    // leaves room for whole cycles between changes.
    const std::uint32_t op = Next() % 1000;
    const std::int32_t cyclesBefore = ExerciseState.CyclesDone;
    const char* broken = nullptr;
    if (op < 10) {
      broken = CheckReset();
    } else if (op < 30) {
      broken = ChangeSettings();
    } else if (op < 31) {
      JumpAhead();
    } else {
      broken = CheckTick();
      // A paused or ended step only repaints, while a counting step also asks about the cursor, so
      // more than one request marks a counting step.
      counting += requests.count > 1;
      completed += ExerciseState.CyclesDone > cyclesBefore;
      ended += std::strcmp(PhaseView.DisplayText, "The End") == 0;
    }
    // These signs are checked after each kind of operation, including JumpAhead, which has no
    // check of its own.
    if (broken == nullptr) {
      if (ExerciseState.CycleSecond < 0) broken = "CycleSecond >= 0";
      if (ExerciseState.CompletedSeconds < 0) broken = "CompletedSeconds >= 0";
      if (ExerciseState.CyclesDone < 0) broken = "CyclesDone >= 0";
    }
    // HasFailure catches what TypedNumber recorded without a message. Stopping at the first
    // failure keeps the logged requests of the operation that caused it.
    if (broken != nullptr || HasFailure()) {
      FAIL() << (broken ? broken : "") << " broken at operation " << i << " (seed " << kSeed
             << "); requests: " << requests.Describe();
    }
  }
  // The mix must really reach counting steps, completions and ends, not only pauses.
  EXPECT_GT(counting, kOperations / 4);
  EXPECT_GT(completed, kOperations / 100);
  EXPECT_GT(ended, kOperations / 100);
}

}  // namespace
