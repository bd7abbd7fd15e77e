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

// The file holds a colour as the signed integer with the same 32 bits.
void ExchangeColor(IniFile& ini, const char* key, ColorRef& color) {
  color = static_cast<ColorRef>(ini.ExchangeInt(key, Int32FromBits(color)));
}

// Each edge is applied before the next is exchanged, so the window system may
// adjust one before the next is read.
void ExchangeBounds(IniFile& ini, SettingsWindow& window) {
  window.SetLeft(ini.ExchangeInt(kFormLeftKey, window.GetBounds().left));
  window.SetTop(ini.ExchangeInt(kFormTopKey, window.GetBounds().top));
  window.SetWidth(ini.ExchangeInt(kFormWidthKey, window.GetBounds().width));
  window.SetHeight(ini.ExchangeInt(kFormHeightKey, window.GetBounds().height));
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

// The keys of the record's fields, in the table's order.
void ExchangeExerciseSettings(IniFile& ini, ExerciseSettingsRecord& settings) {
  for (const SettingsKeyName& key : kSettingsKeys) {
    const SettingsField& field = key.field;
    if (field.number) {
      settings.*field.number = ini.ExchangeInt(key.name, settings.*field.number);
    } else if (field.flag) {
      settings.*field.flag = ini.ExchangeFlag(key.name, settings.*field.flag);
    } else if (field.color) {
      ExchangeColor(ini, key.name, settings.*field.color);
    }
  }
}

}  // namespace

void ExchangeSettingsFile(bool write, const std::string& iniPath, SettingsWindow& window) {
  IniFile ini(iniPath, kSettingsSection, write);
  ExchangeBounds(ini, window);
  // The file has the bounds as they were; the corrections only move the window.
  PullBackBeyondPrimaryScreen(window);
  BringOntoPrimaryScreen(window);
  ExchangeExerciseSettings(ini, ExerciseSettings);
  window.SetFontHeight(ini.ExchangeInt(kFontHeightKey, window.GetFontHeight()));
  // The window keeps the low 8 bits of whatever the file holds.
  window.SetAlpha(ini.ExchangeInt(kTransparencyKey, window.GetAlpha()));
  // An unwritable file is tolerated silently; it is then left as it was.
  if (write) ini.Commit();
}
