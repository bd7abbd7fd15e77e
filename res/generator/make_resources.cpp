// Writes the four tick sounds and the tray icon into the folder given as its argument.
// Not part of the CMake build (res/ is built only for Windows); build and run it by hand:
//   g++ -std=c++17 -O2 res/generator/make_resources.cpp -o /tmp/mk && /tmp/mk res
// Everything is computed from fixed formulas, so a run gives the same files again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The loudest sample of every sound sits at a third of the 8-bit range around silence.
constexpr double kPeakLevel = 42.0;
constexpr int kSilence = 128;

using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(Bytes& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

void PutTag(Bytes& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

bool WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

// ---- Sounds ----------------------------------------------------------------------------------

// A smooth rise over `attack`, an exponential fall with time constant `tau`, and a cosine fade
// that reaches exact silence at `end`, so the tail never rattles in the lowest bit.
double Envelope(double t, double attack, double tau, double end, double fade) {
  if (t < 0 || t >= end) return 0;
  double e = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : std::exp(-(t - attack) / tau);
  if (t > end - fade) e *= 0.5 + 0.5 * std::cos(kPi * (t - (end - fade)) / fade);
  return e;
}

// Silence, then a Hann-windowed 9 kHz burst of about 1 ms that ends with the data.
double ClickSample(double t) {
  constexpr double kStart = 0.01045, kLength = 0.00113, kFrequency = 9000;
  double u = (t - kStart) / kLength;
  if (u < 0 || u > 1) return 0;
  return (0.5 - 0.5 * std::cos(2 * kPi * u)) * std::sin(2 * kPi * kFrequency * (t - kStart));
}

// A knock: a pitch that drops from 260 Hz to 140 Hz in the first 20 ms, with a faint overtone.
double KnockSample(double t) {
  constexpr double kHigh = 260, kLow = 140, kSweep = 0.020;
  double s = std::min(t, kSweep);
  double phase = 2 * kPi * (kHigh * s - (kHigh - kLow) * s * s / (2 * kSweep) + kLow * (t - s));
  double body = std::sin(phase) * Envelope(t, 0.0015, 0.014, 0.052, 0.012);
  double overtone = 0.3 * std::sin(2 * kPi * 410 * t) * Envelope(t, 0.0015, 0.005, 0.030, 0.010);
  return body + overtone;
}

double ToneSample(double t) {
  double wave = std::sin(2 * kPi * 1100 * t) + 0.15 * std::sin(2 * kPi * 2200 * t);
  return wave * Envelope(t, 0.001, 0.024, 0.078, 0.015);
}

double TickSample(double t) {
  double wave = std::sin(2 * kPi * 3200 * t) + 0.3 * std::sin(2 * kPi * 6400 * t + 0.5) +
                0.12 * std::sin(2 * kPi * 9600 * t + 1.0);
  return wave * Envelope(t, 0.0005, 0.022, 0.082, 0.015);
}

struct SoundRecipe {
  const char* file;
  std::uint32_t sampleRate;
  std::uint32_t dataBytes;
  double (*sample)(double seconds);
};

constexpr SoundRecipe kSounds[] = {
    {"P1SND.wav", 22050, 255, ClickSample},
    {"P2SND.wav", 22050, 1472, KnockSample},
    {"P3SND.wav", 32000, 3104, ToneSample},
    {"P4SND.wav", 22050, 1998, TickSample},
};

Bytes RenderSamples(const SoundRecipe& recipe) {
  std::vector<double> wave(recipe.dataBytes);
  double peak = 0;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    wave[i] = recipe.sample(static_cast<double>(i) / recipe.sampleRate);
    peak = std::max(peak, std::fabs(wave[i]));
  }
  Bytes samples;
  for (double v : wave) {
    long level = std::lround(v * kPeakLevel / peak);
    samples.push_back(static_cast<std::uint8_t>(std::clamp(kSilence + level, 0L, 255L)));
  }
  return samples;
}

// RIFF/WAVE with exactly one 16-byte "fmt " chunk and one "data" chunk: 8-bit mono PCM.
// An odd data chunk is followed by a pad byte, which counts in the RIFF size but not in
// the data chunk's own size.
Bytes WaveFile(const SoundRecipe& recipe) {
  constexpr unsigned kFormatPcm = 1, kChannels = 1, kBitsPerSample = 8, kBlockAlign = 1;
  constexpr std::uint32_t kFormatChunkBytes = 16;
  Bytes samples = RenderSamples(recipe);
  std::uint32_t pad = samples.size() % 2;
  Bytes out;
  PutTag(out, "RIFF");
  PutU32(out, 4 + (8 + kFormatChunkBytes) + (8 + recipe.dataBytes + pad));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, kFormatChunkBytes);
  PutU16(out, kFormatPcm);
  PutU16(out, kChannels);
  PutU32(out, recipe.sampleRate);
  PutU32(out, recipe.sampleRate * kBlockAlign);
  PutU16(out, kBlockAlign);
  PutU16(out, kBitsPerSample);
  PutTag(out, "data");
  PutU32(out, recipe.dataBytes);
  out.insert(out.end(), samples.begin(), samples.end());
  if (pad) out.push_back(0);
  return out;
}

// ---- Icon ------------------------------------------------------------------------------------

// Indices of the standard 16-colour palette that the cloud uses.
enum Colour : std::uint8_t { kBlack = 0, kLightGrey = 7, kDarkGrey = 8, kWhite = 15 };

constexpr std::uint8_t kVgaPalette[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

struct Circle {
  double x, y, r;
};

// The cloud in unit coordinates (y downwards): three puffs on a flat base with round ends.
constexpr Circle kPuffs[] = {
    {0.52, 0.40, 0.21}, {0.28, 0.55, 0.14}, {0.76, 0.50, 0.15},
    {0.18, 0.68, 0.10}, {0.84, 0.68, 0.10},
};
constexpr double kBaseTop = 0.58, kBaseBottom = 0.78, kBaseLeft = 0.18, kBaseRight = 0.84;

bool InCloud(double x, double y) {
  for (const Circle& c : kPuffs) {
    if ((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= c.r * c.r) return true;
  }
  return x >= kBaseLeft && x <= kBaseRight && y >= kBaseTop && y <= kBaseBottom;
}

// The shadow the middle puff casts on the side puffs just below its rim.
bool InCrease(double x, double y, double pixel) {
  const Circle& top = kPuffs[0];
  double d = std::sqrt((x - top.x) * (x - top.x) + (y - top.y) * (y - top.y));
  return y < kBaseTop && d > top.r && d < top.r + 1.5 * pixel;
}

// -1 for a transparent pixel, otherwise a palette index.
std::vector<int> DrawCloud(int size) {
  const double pixel = 1.0 / size;
  auto inside = [&](int i, int j) {
    return i >= 0 && j >= 0 && i < size && j < size &&
           InCloud((i + 0.5) * pixel, (j + 0.5) * pixel);
  };
  // Light falls from the upper left, so the lower right rim is shaded: first dark, then light grey.
  const double darkBand = 2.0, lightBand = size >= 32 ? 4.5 : 3.0;
  std::vector<int> image(static_cast<std::size_t>(size) * size, -1);
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) {
      if (!inside(i, j)) continue;
      int& out = image[static_cast<std::size_t>(j) * size + i];
      if (!inside(i - 1, j) || !inside(i + 1, j) || !inside(i, j - 1) || !inside(i, j + 1)) {
        out = kBlack;
        continue;
      }
      double x = (i + 0.5) * pixel, y = (j + 0.5) * pixel, depth = 0;
      while (depth < lightBand && InCloud(x + 0.45 * depth * pixel, y + depth * pixel))
        depth += 0.25;
      if (depth <= darkBand)
        out = kDarkGrey;
      else if (depth < lightBand || InCrease(x, y, pixel))
        out = kLightGrey;
      else
        out = kWhite;
    }
  }
  return image;
}

// One icon image: BITMAPINFOHEADER of double height, the palette, the 4-bit colour rows and
// the 1-bit AND mask, both bottom-up with rows padded to 32 bits.
Bytes IconImage(int size) {
  std::vector<int> image = DrawCloud(size);
  const int colourStride = (size * 4 + 31) / 32 * 4, maskStride = (size + 31) / 32 * 4;
  Bytes colour(static_cast<std::size_t>(colourStride) * size, 0);
  Bytes mask(static_cast<std::size_t>(maskStride) * size, 0);
  for (int j = 0; j < size; ++j) {
    int row = size - 1 - j;
    for (int i = 0; i < size; ++i) {
      int index = image[static_cast<std::size_t>(j) * size + i];
      if (index < 0) {
        mask[static_cast<std::size_t>(row) * maskStride + i / 8] |= 0x80 >> (i % 8);
        index = kBlack;  // black under a set mask bit leaves the screen as it is
      }
      std::uint8_t& pair = colour[static_cast<std::size_t>(row) * colourStride + i / 2];
      pair |= static_cast<std::uint8_t>(i % 2 == 0 ? index << 4 : index);
    }
  }
  Bytes out;
  PutU32(out, 40);
  PutU32(out, size);
  PutU32(out, 2 * size);
  PutU16(out, 1);  // planes
  PutU16(out, 4);  // bits per pixel
  PutU32(out, 0);  // BI_RGB
  PutU32(out, static_cast<std::uint32_t>(colour.size() + mask.size()));
  for (int k = 0; k < 4; ++k) PutU32(out, 0);  // resolution and colour counts
  for (const auto& rgb : kVgaPalette) {
    out.push_back(rgb[2]);
    out.push_back(rgb[1]);
    out.push_back(rgb[0]);
    out.push_back(0);
  }
  out.insert(out.end(), colour.begin(), colour.end());
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

Bytes IconFile() {
  constexpr int kSizes[] = {32, 16};
  constexpr std::uint32_t kDirectoryBytes = 6, kEntryBytes = 16;
  std::vector<Bytes> images;
  for (int size : kSizes) images.push_back(IconImage(size));
  Bytes out;
  PutU16(out, 0);  // reserved
  PutU16(out, 1);  // icon, not cursor
  PutU16(out, static_cast<unsigned>(images.size()));
  std::uint32_t offset = kDirectoryBytes + kEntryBytes * static_cast<std::uint32_t>(images.size());
  for (std::size_t k = 0; k < images.size(); ++k) {
    out.push_back(static_cast<std::uint8_t>(kSizes[k]));
    out.push_back(static_cast<std::uint8_t>(kSizes[k]));
    out.push_back(16);  // colours
    out.push_back(0);
    PutU16(out, 1);  // planes
    PutU16(out, 4);  // bits per pixel
    PutU32(out, static_cast<std::uint32_t>(images[k].size()));
    PutU32(out, offset);
    offset += static_cast<std::uint32_t>(images[k].size());
  }
  for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  bool ok = true;
  for (const SoundRecipe& recipe : kSounds)
    ok = WriteFile(folder + recipe.file, WaveFile(recipe)) && ok;
  ok = WriteFile(folder + "nolu.ico", IconFile()) && ok;
  if (!ok) std::fprintf(stderr, "could not write every file into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
