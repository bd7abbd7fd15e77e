#include "store/exchange_settings_file.h"

#include <algorithm>
#include <cstdint>

#include "core/color_ref.h"
#include "core/exercise_settings.h"
#include "core/int32_bits.h"
#include "core/saturate.h"
#include "store/ini_file.h"
#include "store/settings_keys.h"

namespace {

std::int32_t ExchangeInt(IniFile& ini, SettingsKey key, std::int32_t current) {
  return ini.ExchangeInt(KeyName(key), current);
}

bool ExchangeFlag(IniFile& ini, SettingsKey key, bool current) {
  return ini.ExchangeFlag(KeyName(key), current);
}

// The file holds a colour as the signed integer with the same 32 bits.
void ExchangeColor(IniFile& ini, SettingsKey key, ColorRef& color) {
  color = static_cast<ColorRef>(ExchangeInt(ini, key, Int32FromBits(color)));
}

// Each edge is applied before the next is exchanged, so the window system may
// adjust one before the next is read.
void ExchangeBounds(IniFile& ini, SettingsWindow& window) {
  window.SetLeft(ExchangeInt(ini, SettingsKey::FormLeft, window.GetBounds().left));
  window.SetTop(ExchangeInt(ini, SettingsKey::FormTop, window.GetBounds().top));
  window.SetWidth(ExchangeInt(ini, SettingsKey::FormWidth, window.GetBounds().width));
  window.SetHeight(ExchangeInt(ini, SettingsKey::FormHeight, window.GetBounds().height));
}

// A window left beyond the right or bottom edge of the primary screen comes
// back to that edge. Edges are worked out in 64 bits, as a width read from
// the file may be anything.
void PullBackBeyondPrimaryScreen(SettingsWindow& window) {
  const std::int32_t screenWidth = window.PrimaryScreenWidth();
  const std::int32_t screenHeight = window.PrimaryScreenHeight();
  WindowBounds bounds = window.GetBounds();
  if (bounds.left > screenWidth)
    window.SetLeft(SaturateToInt32(std::int64_t{screenWidth} - bounds.width));
  bounds = window.GetBounds();
  if (bounds.top > screenHeight)
    window.SetTop(SaturateToInt32(std::int64_t{screenHeight} - bounds.height));
}

// The edge that puts the whole window inside the screen, or 0 when it is
// larger than the screen.
std::int32_t EdgeInside(std::int32_t edge, std::int32_t size, std::int32_t screen) {
  if (size >= screen) return 0;
  return SaturateToInt32(
      std::clamp<std::int64_t>(edge, 0, std::int64_t{screen} - std::max(size, 0)));
}

// A window that no monitor shows (its monitor is gone, or the file was edited)
// could never be reached again; it is moved into the primary screen.
void BringOntoPrimaryScreen(SettingsWindow& window) {
  const WindowBounds bounds = window.GetBounds();
  if (window.AnyMonitorShows(bounds)) return;
  window.SetLeft(EdgeInside(bounds.left, bounds.width, window.PrimaryScreenWidth()));
  window.SetTop(EdgeInside(bounds.top, bounds.height, window.PrimaryScreenHeight()));
}

void ExchangeExerciseSettings(IniFile& ini, ExerciseSettingsRecord& settings) {
  settings.P1 = ExchangeInt(ini, SettingsKey::P1, settings.P1);
  settings.P2 = ExchangeInt(ini, SettingsKey::P2, settings.P2);
  settings.P3 = ExchangeInt(ini, SettingsKey::P3, settings.P3);
  settings.P4 = ExchangeInt(ini, SettingsKey::P4, settings.P4);
  settings.NumOfCycles = ExchangeInt(ini, SettingsKey::NumOfCycles, settings.NumOfCycles);
  settings.ShowSummary = ExchangeFlag(ini, SettingsKey::ShowSummary, settings.ShowSummary);
  settings.PlaySound = ExchangeFlag(ini, SettingsKey::PlaySound, settings.PlaySound);
  settings.ShowCmnProgress =
      ExchangeFlag(ini, SettingsKey::ShowCmnProgress, settings.ShowCmnProgress);
  ExchangeColor(ini, SettingsKey::Color1, settings.Color1);
  ExchangeColor(ini, SettingsKey::Color2, settings.Color2);
  ExchangeColor(ini, SettingsKey::Color3, settings.Color3);
  ExchangeColor(ini, SettingsKey::Color4, settings.Color4);
  ExchangeColor(ini, SettingsKey::Colorb, settings.Colorb);
}

}  // namespace

void ExchangeSettingsFile(bool write, const std::string& iniPath, SettingsWindow& window) {
  IniFile ini(iniPath, kSettingsSection, write);
  ExchangeBounds(ini, window);
  // The file has the bounds as they were; the corrections only move the window.
  PullBackBeyondPrimaryScreen(window);
  BringOntoPrimaryScreen(window);
  ExchangeExerciseSettings(ini, ExerciseSettings);
  window.SetFontHeight(ExchangeInt(ini, SettingsKey::FontHeight, window.GetFontHeight()));
  // The window keeps the low 8 bits of whatever the file holds.
  window.SetAlpha(ExchangeInt(ini, SettingsKey::Transparency, window.GetAlpha()));
  // An unwritable file is tolerated silently; it is then left as it was.
  if (write) ini.Commit();
}
