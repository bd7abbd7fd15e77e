// Arbitrary bytes as nolu.ini: read them, apply the normalisation the way the
// dialog applies it (each value through its edit text and TextToInt), write the
// result back into the same file and read it again. Nothing may crash, the
// settings' invariants must hold, all nineteen values must come back, the
// file keeps its encoding, and its bytes survive the trip through the 8-bit
// form the reader works on (UTF-16 files included) exactly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/exercise_settings.h"
#include "core/text_to_int.h"
#include "store/exchange_settings_file.h"
#include "store/file_io.h"
#include "store/ini_encoding.h"
#include "tests/support/portable/fake_settings_window.h"
#include "tests/support/portable/records.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

namespace fs = std::filesystem;

const std::string& SettingsPath() {
  static const std::string path = [] {
    const fs::path folder =
        fs::temp_directory_path() / ("nolu-fuzz-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    static const fs::path removeAtExit = folder;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(removeAtExit, ignored);
    });
    return (folder / "nolu.ini").string();
  }();
  return path;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr);
  if (size) FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
  FUZZ_CHECK(std::fclose(file) == 0);
}

// What the dialog does with an integer: shows it as text and reads it back.
std::int32_t ThroughEdit(std::int32_t value) {
  const std::int32_t read = TextToInt(std::to_string(value).c_str());
  FUZZ_CHECK(read == value);
  return read;
}

void ApplyAsTheDialogDoes(ExerciseSettingsRecord& settings, FakeSettingsWindow& window) {
  settings.P1 = NormalisePhaseLength(ThroughEdit(settings.P1));
  settings.P2 = NormalisePhaseLength(ThroughEdit(settings.P2));
  settings.P3 = NormalisePhaseLength(ThroughEdit(settings.P3));
  settings.P4 = NormalisePhaseLength(ThroughEdit(settings.P4));
  settings.NumOfCycles = NormaliseCycleCount(ThroughEdit(settings.NumOfCycles));
  window.SetFontHeight(ThroughEdit(window.GetFontHeight()));
  window.SetAlpha(ThroughEdit(window.GetAlpha()));
}

void CheckInvariants(const ExerciseSettingsRecord& settings, const FakeSettingsWindow& window) {
  FUZZ_CHECK(settings.P1 >= 0 && settings.P2 >= 0 && settings.P3 >= 0 && settings.P4 >= 0);
  FUZZ_CHECK(settings.NumOfCycles >= 1);
  FUZZ_CHECK(CycleLength(settings) >= 0);
  FUZZ_CHECK(window.alpha >= 0 && window.alpha <= 255);
}

// Every value differs from the one given, so a key that is not read back shows.
ExerciseSettingsRecord Poisoned(const ExerciseSettingsRecord& s) {
  ExerciseSettingsRecord p;
  p.P1 = s.P1 ^ 1;
  p.P2 = s.P2 ^ 1;
  p.P3 = s.P3 ^ 1;
  p.P4 = s.P4 ^ 1;
  p.Color1 = s.Color1 ^ 1u;
  p.Color2 = s.Color2 ^ 1u;
  p.Color3 = s.Color3 ^ 1u;
  p.Color4 = s.Color4 ^ 1u;
  p.Colorb = s.Colorb ^ 1u;
  p.NumOfCycles = s.NumOfCycles ^ 1;
  p.ShowSummary = !s.ShowSummary;
  p.PlaySound = !s.PlaySound;
  p.ShowCmnProgress = !s.ShowCmnProgress;
  return p;
}

void CheckSameValues(const ExerciseSettingsRecord& a, const FakeSettingsWindow& wa,
                     const ExerciseSettingsRecord& b, const FakeSettingsWindow& wb) {
  FUZZ_CHECK(wa.bounds.left == wb.bounds.left);
  FUZZ_CHECK(wa.bounds.top == wb.bounds.top);
  FUZZ_CHECK(wa.bounds.width == wb.bounds.width);
  FUZZ_CHECK(wa.bounds.height == wb.bounds.height);
  FUZZ_CHECK(a.P1 == b.P1 && a.P2 == b.P2 && a.P3 == b.P3 && a.P4 == b.P4);
  FUZZ_CHECK(a.NumOfCycles == b.NumOfCycles);
  FUZZ_CHECK(a.ShowSummary == b.ShowSummary);
  FUZZ_CHECK(a.PlaySound == b.PlaySound);
  FUZZ_CHECK(a.ShowCmnProgress == b.ShowCmnProgress);
  FUZZ_CHECK(a.Color1 == b.Color1 && a.Color2 == b.Color2 && a.Color3 == b.Color3);
  FUZZ_CHECK(a.Color4 == b.Color4 && a.Colorb == b.Colorb);
  FUZZ_CHECK(wa.fontHeight == wb.fontHeight);
  FUZZ_CHECK(wa.alpha == wb.alpha);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = SettingsPath();
  WriteFile(path, data, size);
  // Whatever the bytes, their 8-bit form gives them back exactly.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const IniFileText decoded = DecodeIniFile(bytes);
  FUZZ_CHECK(EncodeIniFile(decoded) == bytes);

  ResetRecords();
  FakeSettingsWindow window;
  ExchangeSettingsFile(false, path, window);
  ApplyAsTheDialogDoes(ExerciseSettings, window);
  CheckInvariants(ExerciseSettings, window);

  // Written into the same file, so the writer has to cope with whatever else it holds.
  ExchangeSettingsFile(true, path, window);
  const ExerciseSettingsRecord written = ExerciseSettings;
  std::string stored;
  FUZZ_CHECK(ReadWholeFile(path, stored) == FileReadResult::Read);
  FUZZ_CHECK(DecodeIniFile(stored).encoding == decoded.encoding);

  ExerciseSettings = Poisoned(written);
  FakeSettingsWindow reread;
  reread.bounds = WindowBounds{window.bounds.left ^ 1, window.bounds.top ^ 1,
                               window.bounds.width ^ 1, window.bounds.height ^ 1};
  reread.fontHeight = window.fontHeight ^ 1;
  reread.alpha = window.alpha ^ 1;
  ExchangeSettingsFile(false, path, reread);
  CheckSameValues(written, window, ExerciseSettings, reread);
  return 0;
}
