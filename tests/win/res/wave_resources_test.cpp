/*
 * Loads the four phase sounds from this executable's resources and checks their container,
 * loudness, timing and spectrum. Every test runs once per row of kSounds and loads its resource
 * afresh. WalkChunks splits the file into chunks, Samples picks the levels out of the data chunk,
 * and Analyse turns them into energy per frequency. Samples gives nothing when the data is missing
 * or cut off, so the tests on levels first assert that there are some.
 */
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <complex>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/portable/phase_sounds.h"
#include "tests/win/res/resource_reading.h"

namespace {

constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
constexpr int kSilence = 128;
constexpr double kFullScale = 127;
constexpr double kPi = 3.14159265358979323846;

struct SoundCase {
  const char* name;
  // The headers (12 bytes RIFF, 24 format chunk, 8 data header) come on top of the data, plus a
  // pad byte when its size is odd: 255 + 44 + 1 = 300.
  std::uint32_t fileBytes, sampleRate, dataBytes;
  // The strongest component and most of the energy lie in this band.
  double lowHz, highHz;
  // Bounds on the first and the last sample that is not silence.
  double firstAudibleMinMs, firstAudibleMaxMs, lastAudibleMinMs, lastAudibleMaxMs;
};

void PrintTo(const SoundCase& sound, std::ostream* out) { *out << sound.name; }

// P1 is silence with a click at its very end; the others start at once and die away.
const SoundCase kSounds[] = {
    {kExpectedPhaseSound[1], 300, 22050, 255, 7500, 10500, 9.5, 11.0, 11.0, 11.6},
    {kExpectedPhaseSound[2], 1516, 22050, 1472, 0, 600, 0, 1, 30, 55},
    {kExpectedPhaseSound[3], 3148, 32000, 3104, 900, 1300, 0, 1, 50, 80},
    {kExpectedPhaseSound[4], 2042, 22050, 1998, 2800, 3600, 0, 1, 55, 85},
};

struct Chunk {
  std::string tag;
  std::uint32_t size;
  std::size_t body;
};

struct RiffLayout {
  std::vector<Chunk> chunks;
  std::size_t end = 0;  // where the walk over the chunks stopped
};

// Walks the chunks after the form type; an odd chunk is followed by its pad byte.
RiffLayout WalkChunks(const ResourceBytes& file) {
  RiffLayout layout;
  std::size_t offset = 12;
  // Fewer than 8 bytes left cannot hold a chunk header and end the walk. For the file of 300 bytes
  // the offset goes 12, 12 + 8 + 16 = 36, 36 + 8 + 255 + 1 = 300.
  while (offset + 8 <= file.size) {
    Chunk chunk{std::string(reinterpret_cast<const char*>(file.data + offset), 4),
                ReadU32(file.data + offset + 4), offset + 8};
    layout.chunks.push_back(chunk);
    offset = chunk.body + chunk.size + chunk.size % 2;
  }
  layout.end = offset;
  return layout;
}

// The 8-bit sample levels of the data chunk.
std::vector<int> Samples(const ResourceBytes& file) {
  // The loop's reference to the member keeps the whole temporary layout alive.
  for (const Chunk& chunk : WalkChunks(file).chunks) {
    if (chunk.tag == "data" && chunk.body + chunk.size <= file.size) {
      return std::vector<int>(file.data + chunk.body, file.data + chunk.body + chunk.size);
    }
  }
  return {};
}

struct Spectrum {
  double dominantHz = 0;
  double bandShare = 0;  // share of the energy between lowHz and highHz
};

// A plain DFT over the whole sound; the bins are fine enough for sounds this short.
Spectrum Analyse(const std::vector<int>& levels, const SoundCase& sound) {
  const std::size_t n = levels.size();
  // The factor repeats every n steps, so n stored values and k * i % n replace a sine and cosine
  // per term.
  std::vector<std::complex<double>> twiddle(n);
  for (std::size_t m = 0; m < n; ++m)
    twiddle[m] = std::polar(1.0, -2 * kPi * static_cast<double>(m) / static_cast<double>(n));
  Spectrum result;
  double strongest = 0, total = 0, inBand = 0;
  // Bin 0 is the constant offset and stays out; above n / 2 the bins of a real signal mirror the
  // lower ones.
  for (std::size_t k = 1; k <= n / 2; ++k) {
    std::complex<double> sum;
    for (std::size_t i = 0; i < n; ++i)
      sum += static_cast<double>(levels[i] - kSilence) * twiddle[k * i % n];
    double energy = std::norm(sum);
    // Bins lie sampleRate / n apart: about 86 Hz for 255 samples at 22050, about 10 Hz for 3104 at
    // 32000.
    double hz = static_cast<double>(k) * sound.sampleRate / static_cast<double>(n);
    total += energy;
    if (hz >= sound.lowHz && hz <= sound.highHz) inBand += energy;
    if (energy > strongest) {
      strongest = energy;
      result.dominantHz = hz;
    }
  }
  // Pure silence has no energy and gets share 0 in place of a division by zero.
  result.bandShare = total > 0 ? inBand / total : 0;
  return result;
}

class WaveResource : public testing::TestWithParam<SoundCase> {
 protected:
  ResourceBytes Load() const { return LoadOwnResource("WAVE", GetParam().name, kNeutral); }
  double Milliseconds(std::ptrdiff_t sample) const {
    return 1000.0 * static_cast<double>(sample) / GetParam().sampleRate;
  }
};

TEST_P(WaveResource, IsLanguageNeutralRiffWaveWithOnlyFormatAndData) {
  const SoundCase& sound = GetParam();
  EXPECT_EQ(ResourceLanguages("WAVE", sound.name), std::vector<WORD>{kNeutral});
  ResourceBytes file = Load();
  // Has to stop the test on a mismatch: the reads below count on the header bytes being there, and
  // a missing resource has size 0.
  ASSERT_EQ(file.size, sound.fileBytes);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data), 4), "RIFF");
  // The RIFF size leaves out its own tag and size field: 292 for 300 bytes.
  EXPECT_EQ(ReadU32(file.data + 4), sound.fileBytes - 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data + 8), 4), "WAVE");

  RiffLayout layout = WalkChunks(file);
  ASSERT_EQ(layout.chunks.size(), 2u);
  EXPECT_EQ(layout.end, file.size) << "chunk sizes do not add up to the file";
  const Chunk& format = layout.chunks[0];
  ASSERT_EQ(format.tag, "fmt ");
  ASSERT_EQ(format.size, 16u);
  const std::uint8_t* f = file.data + format.body;
  EXPECT_EQ(ReadU16(f), WAVE_FORMAT_PCM);
  EXPECT_EQ(ReadU16(f + 2), 1) << "channels";
  EXPECT_EQ(ReadU32(f + 4), sound.sampleRate);
  EXPECT_EQ(ReadU32(f + 8), sound.sampleRate) << "byte rate";
  EXPECT_EQ(ReadU16(f + 12), 1) << "block align";
  EXPECT_EQ(ReadU16(f + 14), 8) << "bits per sample";
  EXPECT_EQ(layout.chunks[1].tag, "data");
  EXPECT_EQ(layout.chunks[1].size, sound.dataBytes);
}

TEST_P(WaveResource, PeaksNearAThirdOfFullScale) {
  std::vector<int> levels = Samples(Load());
  ASSERT_FALSE(levels.empty());
  int peak = 0;
  for (int level : levels) peak = std::max(peak, std::abs(level - kSilence));
  // With full scale 127 the bounds are 25.4 and 63.5, so whole peaks from 26 to 63 pass.
  EXPECT_GE(peak, 0.2 * kFullScale);
  EXPECT_LE(peak, 0.5 * kFullScale);
}

TEST_P(WaveResource, SoundsOnlyWithinItsTimes) {
  const SoundCase& sound = GetParam();
  std::vector<int> levels = Samples(Load());
  ASSERT_FALSE(levels.empty());
  auto audible = [](int level) { return level != kSilence; };
  auto first = std::find_if(levels.begin(), levels.end(), audible);
  ASSERT_NE(first, levels.end()) << "the sound is all silence";
  auto last = std::find_if(levels.rbegin(), levels.rend(), audible);
  double firstMs = Milliseconds(first - levels.begin());
  // A reverse iterator at the final sample is n before rend, so one less gives index n - 1: index
  // 254 at 22050 Hz is 11.52 ms.
  double lastMs = Milliseconds(levels.rend() - last - 1);
  EXPECT_GE(firstMs, sound.firstAudibleMinMs);
  EXPECT_LE(firstMs, sound.firstAudibleMaxMs);
  EXPECT_GE(lastMs, sound.lastAudibleMinMs);
  EXPECT_LE(lastMs, sound.lastAudibleMaxMs);
}

TEST_P(WaveResource, HasItsEnergyInItsOwnBand) {
  const SoundCase& sound = GetParam();
  std::vector<int> levels = Samples(Load());
  ASSERT_FALSE(levels.empty());
  Spectrum spectrum = Analyse(levels, sound);
  EXPECT_GE(spectrum.dominantHz, sound.lowHz);
  EXPECT_LE(spectrum.dominantHz, sound.highHz);
  EXPECT_GE(spectrum.bandShare, 0.8) << "dominant " << spectrum.dominantHz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(PhaseSounds, WaveResource, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<SoundCase>& param) {
                           // Becomes the suffix of the test's name, which GoogleTest wants unique
                           // and made of letters, digits and underscores.
                           return std::string(param.param.name);
                         });

}  // namespace
