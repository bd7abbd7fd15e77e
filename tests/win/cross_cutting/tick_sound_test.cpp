#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "tests/support/portable/phase_sounds.h"
#include "tests/win/main/main_window_fixture.h"
#include "ui/main/main_window_requests.h"

// The tick sounds as the harness plays them. The program asks asynchronously,
// and then PlaySoundA answers before any device is opened; played to the end
// instead, its answer says whether the whole path ran. On a machine without a
// sound card it runs only with the silent device the scripts give Wine
// (scripts/alsa-silent.conf).
namespace {

struct PlayedSound {
  std::string name;
  DWORD requestedFlags;
  BOOL result;
};
std::vector<PlayedSound> played;

BOOL WINAPI PlayToTheEnd(LPCSTR name, HMODULE module, DWORD flags) {
  // No fallback to the default sound: a resource that is not found must fail.
  const DWORD toTheEnd = (flags & ~static_cast<DWORD>(SND_ASYNC | SND_NOWAIT)) | SND_NODEFAULT;
  const BOOL result = PlaySoundA(name, module, toTheEnd);
  played.push_back({name ? name : "", flags, result});
  return result;
}

class TickSoundTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    played.clear();
  }
};

TEST_F(TickSoundTest, EveryTickOfACycleSoundsItsPhaseAndPlaysToTheEnd) {
  ExerciseSettings.P1 = ExerciseSettings.P2 = ExerciseSettings.P3 = ExerciseSettings.P4 = 2;
  MainWindowRequests requests(Main(), &PlayToTheEnd);
  for (int second = 1; second <= 8; ++second) Tick(false, requests);

  ASSERT_EQ(played.size(), 8u) << "one sound a tick";
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(testing::Message() << "second " << i + 1);
    EXPECT_EQ(played[i].name, kExpectedPhaseSound[i / 2 + 1]) << "two seconds a phase";
    EXPECT_TRUE(played[i].requestedFlags & SND_ASYNC) << "the program never waits for a sound";
    EXPECT_TRUE(played[i].result) << "PlaySoundA failed: no wave output device took the sound";
  }
}

TEST_F(TickSoundTest, ASoundThatIsNotThereFailsToTheEnd) {
  // The check above can fail: a missing resource is reported, not played as silence.
  EXPECT_FALSE(PlayToTheEnd("P9SND", nullptr, SND_RESOURCE | SND_ASYNC | SND_NOWAIT));
}

}  // namespace
