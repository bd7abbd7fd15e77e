#include "store/exchange_settings_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/color_ref.h"
#include "core/exercise_settings.h"
#include "store/ini_file.h"

namespace {

constexpr const char* kSection = "Main";

// Edges are worked out in 64 bits, as a width read from the file may be
// anything; the result is brought back into the 32-bit range.
std::int32_t ToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The file holds a colour as the signed integer with the same 32 bits.
std::int32_t ColorToInt(ColorRef color) {
  return color <= 0x7FFFFFFFu ? static_cast<std::int32_t>(color)
                              : -static_cast<std::int32_t>(~color) - 1;
}

ColorRef IntToColor(std::int32_t value) { return static_cast<ColorRef>(value); }

void ExchangeColor(IniFile& ini, const char* key, ColorRef& color) {
  color = IntToColor(ini.ExchangeInt(key, ColorToInt(color)));
}

// Each edge is applied before the next is exchanged, so the window system may
// adjust one before the next is read.
void ExchangeBounds(IniFile& ini, SettingsWindow& window) {
  window.SetLeft(ini.ExchangeInt("FormLeft", window.GetBounds().left));
  window.SetTop(ini.ExchangeInt("FormTop", window.GetBounds().top));
  window.SetWidth(ini.ExchangeInt("FormWidth", window.GetBounds().width));
  window.SetHeight(ini.ExchangeInt("FormHeight", window.GetBounds().height));
}

// A window left beyond the right or bottom edge of the primary screen comes
// back to that edge.
void PullBackBeyondPrimaryScreen(SettingsWindow& window) {
  const std::int32_t screenWidth = window.PrimaryScreenWidth();
  const std::int32_t screenHeight = window.PrimaryScreenHeight();
  WindowBounds bounds = window.GetBounds();
  if (bounds.left > screenWidth) window.SetLeft(ToInt32(std::int64_t{screenWidth} - bounds.width));
  bounds = window.GetBounds();
  if (bounds.top > screenHeight) window.SetTop(ToInt32(std::int64_t{screenHeight} - bounds.height));
}

// The edge that puts the whole window inside the screen, or 0 when it is
// larger than the screen.
std::int32_t EdgeInside(std::int32_t edge, std::int32_t size, std::int32_t screen) {
  if (size >= screen) return 0;
  return ToInt32(std::clamp<std::int64_t>(edge, 0, std::int64_t{screen} - std::max(size, 0)));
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
  settings.P1 = ini.ExchangeInt("p1, sek", settings.P1);
  settings.P2 = ini.ExchangeInt("p2, sek", settings.P2);
  settings.P3 = ini.ExchangeInt("p3, sek", settings.P3);
  settings.P4 = ini.ExchangeInt("p4, sek", settings.P4);
  settings.NumOfCycles = ini.ExchangeInt("NumOfCycles", settings.NumOfCycles);
  settings.ShowSummary = ini.ExchangeFlag("ShowSummary", settings.ShowSummary);
  settings.PlaySound = ini.ExchangeFlag("PlaySound", settings.PlaySound);
  settings.ShowCmnProgress = ini.ExchangeFlag("ShowCmnProgress", settings.ShowCmnProgress);
  ExchangeColor(ini, "Color1", settings.Color1);
  ExchangeColor(ini, "Color2", settings.Color2);
  ExchangeColor(ini, "Color3", settings.Color3);
  ExchangeColor(ini, "Color4", settings.Color4);
  ExchangeColor(ini, "Colorb", settings.Colorb);
}

}  // namespace

void ExchangeSettingsFile(bool write, const std::string& iniPath, SettingsWindow& window) {
  IniFile ini(iniPath, kSection, write);
  ExchangeBounds(ini, window);
  // The file has the bounds as they were; the corrections only move the window.
  PullBackBeyondPrimaryScreen(window);
  BringOntoPrimaryScreen(window);
  ExchangeExerciseSettings(ini, ExerciseSettings);
  window.SetFontHeight(ini.ExchangeInt("FontHeight", window.GetFontHeight()));
  // The window keeps the low 8 bits of whatever the file holds.
  window.SetAlpha(ini.ExchangeInt("Transparency", window.GetAlpha()));
  // An unwritable file is tolerated silently; it is then left as it was.
  if (write) ini.Commit();
}
