#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "core/color_ref.h"
#include "core/exercise_settings.h"
#include "core/field_count.h"

// The keys of the settings file, in the order they are exchanged and a new
// file lists them, each with the field of ExerciseSettings it keeps. The
// exchange walks this table for those fields, and a file holding nothing but
// these keys is taken for one of our own saves (stray files), so a key added
// here is written, read and recognised. The checks below fail the build when
// a field of the record has no key here.
inline constexpr char kSettingsSection[] = "Main";

// The values of the main window the file keeps, which the exchange applies
// one by one: the four bounds first, the font height and the alpha last.
inline constexpr char kFormLeftKey[] = "FormLeft";
inline constexpr char kFormTopKey[] = "FormTop";
inline constexpr char kFormWidthKey[] = "FormWidth";
inline constexpr char kFormHeightKey[] = "FormHeight";
inline constexpr char kFontHeightKey[] = "FontHeight";
inline constexpr char kTransparencyKey[] = "Transparency";

// The field of ExerciseSettings behind a key, by its kind: a number, a flag
// (written 1 or 0, any other number reads as set) or a colour (written as the
// signed integer of its 32 bits). None for a value of the main window.
struct SettingsField {
  constexpr SettingsField() = default;
  constexpr SettingsField(SettingsMember<std::int32_t> field) : number(field) {}
  constexpr SettingsField(SettingsMember<bool> field) : flag(field) {}
  constexpr SettingsField(SettingsMember<ColorRef> field) : color(field) {}
  constexpr bool IsSet() const { return number || flag || color; }

  SettingsMember<std::int32_t> number = nullptr;
  SettingsMember<bool> flag = nullptr;
  SettingsMember<ColorRef> color = nullptr;
};

struct SettingsKeyName {
  const char* name;
  SettingsField field;
};

inline constexpr SettingsKeyName kSettingsKeys[] = {
    {kFormLeftKey, {}},
    {kFormTopKey, {}},
    {kFormWidthKey, {}},
    {kFormHeightKey, {}},
    {"p1, sek", &ExerciseSettingsRecord::P1},
    {"p2, sek", &ExerciseSettingsRecord::P2},
    {"p3, sek", &ExerciseSettingsRecord::P3},
    {"p4, sek", &ExerciseSettingsRecord::P4},
    {"NumOfCycles", &ExerciseSettingsRecord::NumOfCycles},
    {"ShowSummary", &ExerciseSettingsRecord::ShowSummary},
    {"PlaySound", &ExerciseSettingsRecord::PlaySound},
    {"ShowCmnProgress", &ExerciseSettingsRecord::ShowCmnProgress},
    {"Color1", &ExerciseSettingsRecord::Color1},
    {"Color2", &ExerciseSettingsRecord::Color2},
    {"Color3", &ExerciseSettingsRecord::Color3},
    {"Color4", &ExerciseSettingsRecord::Color4},
    {"Colorb", &ExerciseSettingsRecord::Colorb},
    {kFontHeightKey, {}},
    {kTransparencyKey, {}},
};

namespace settings_keys_check {

constexpr std::size_t kCount = std::size(kSettingsKeys);

// The window's values where the exchange takes them, and no field there.
constexpr bool WindowKeysAtTheEnds() {
  const std::string_view bounds[] = {kFormLeftKey, kFormTopKey, kFormWidthKey, kFormHeightKey};
  const std::string_view last[] = {kFontHeightKey, kTransparencyKey};
  constexpr std::size_t kLastFrom = kCount - std::size(last);
  for (std::size_t i = 0; i < kCount; ++i) {
    const bool inBounds = i < std::size(bounds), inLast = i >= kLastFrom;
    if (kSettingsKeys[i].field.IsSet() == (inBounds || inLast)) return false;
    if (inBounds && kSettingsKeys[i].name != bounds[i]) return false;
    if (inLast && kSettingsKeys[i].name != last[i - kLastFrom]) return false;
  }
  return true;
}

constexpr bool SameField(const SettingsField& a, const SettingsField& b) {
  return (a.number && a.number == b.number) || (a.flag && a.flag == b.flag) ||
         (a.color && a.color == b.color);
}

// Each field of ExerciseSettings under exactly one key.
constexpr bool EveryFieldOnce() {
  std::size_t fields = 0;
  for (std::size_t i = 0; i < kCount; ++i) {
    if (!kSettingsKeys[i].field.IsSet()) continue;
    ++fields;
    for (std::size_t j = 0; j < i; ++j) {
      if (SameField(kSettingsKeys[i].field, kSettingsKeys[j].field)) return false;
    }
  }
  return fields == FieldCount<ExerciseSettingsRecord>();
}

}  // namespace settings_keys_check

static_assert(settings_keys_check::WindowKeysAtTheEnds(),
              "the bounds first, the font height and the alpha last, the fields between");
static_assert(settings_keys_check::EveryFieldOnce(),
              "every field of ExerciseSettings under one key of its own");
