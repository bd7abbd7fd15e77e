#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/color_ref.h"
#include "core/exercise_settings.h"
#include "store/settings_keys.h"
#include "ui/params/parameters_dialog.h"

// Which control of the Parameters dialog stands for which field of
// ExerciseSettings. PopulateParameters fills each control from its field and
// ApplyParameters sets each field from its control, both from these tables,
// so a field cannot be filled and then not applied. The font height and the
// transparency belong to the main window and are filled and applied by name.
// The checks below fail the build when a field stored in the settings file,
// or a check box of the dialog, has no row here.
struct NumberBinding {
  DialogMember<kit::EditBox> box;
  SettingsMember<std::int32_t> field;
  std::int32_t (*normalise)(std::int32_t);  // what a typed number becomes
};
struct ColorBinding {
  DialogMember<ColorSwatch> swatch;
  SettingsMember<ColorRef> field;
};
struct SwitchBinding {
  DialogMember<kit::CheckBox> box;
  SettingsMember<bool> field;
};

inline constexpr NumberBinding kNumberBindings[] = {
    {&ParametersDialogRecord::P1Edit, &ExerciseSettingsRecord::P1, &NormalisePhaseLength},
    {&ParametersDialogRecord::P2Edit, &ExerciseSettingsRecord::P2, &NormalisePhaseLength},
    {&ParametersDialogRecord::P3Edit, &ExerciseSettingsRecord::P3, &NormalisePhaseLength},
    {&ParametersDialogRecord::P4Edit, &ExerciseSettingsRecord::P4, &NormalisePhaseLength},
    {&ParametersDialogRecord::CyclesEdit, &ExerciseSettingsRecord::NumOfCycles,
     &NormaliseCycleCount},
};
inline constexpr ColorBinding kColorBindings[] = {
    {&ParametersDialogRecord::Color1Swatch, &ExerciseSettingsRecord::Color1},
    {&ParametersDialogRecord::Color2Swatch, &ExerciseSettingsRecord::Color2},
    {&ParametersDialogRecord::Color3Swatch, &ExerciseSettingsRecord::Color3},
    {&ParametersDialogRecord::Color4Swatch, &ExerciseSettingsRecord::Color4},
    {&ParametersDialogRecord::ColorbSwatch, &ExerciseSettingsRecord::Colorb},
};
inline constexpr SwitchBinding kSwitchBindings[] = {
    {&ParametersDialogRecord::ShowCmnProgressCheck, &ExerciseSettingsRecord::ShowCmnProgress},
    {&ParametersDialogRecord::ShowSummaryCheck, &ExerciseSettingsRecord::ShowSummary},
    {&ParametersDialogRecord::PlaySoundCheck, &ExerciseSettingsRecord::PlaySound},
};

namespace parameter_bindings_check {

// How many rows of a binding table bind `field`.
template <typename Binding, std::size_t count, typename Field>
constexpr int TimesBound(const Binding (&bindings)[count], SettingsMember<Field> field) {
  int times = 0;
  for (const Binding& binding : bindings) times += binding.field == field ? 1 : 0;
  return times;
}

// Every field the settings file keeps has one control, and the tables have
// no rows besides.
constexpr bool EveryStoredFieldBoundOnce() {
  std::size_t numbers = 0, colors = 0, switches = 0;
  for (const SettingsKeyName& key : kSettingsKeys) {
    const SettingsField& field = key.field;
    if (field.number) {
      ++numbers;
      if (TimesBound(kNumberBindings, field.number) != 1) return false;
    } else if (field.color) {
      ++colors;
      if (TimesBound(kColorBindings, field.color) != 1) return false;
    } else if (field.flag) {
      ++switches;
      if (TimesBound(kSwitchBindings, field.flag) != 1) return false;
    }
  }
  return numbers == std::size(kNumberBindings) && colors == std::size(kColorBindings) &&
         switches == std::size(kSwitchBindings);
}

// Every check box the dialog makes stands for one switch.
constexpr bool EveryCheckBoxBoundOnce() {
  for (const CheckBoxRow& row : kCheckBoxes) {
    int times = 0;
    for (const SwitchBinding& binding : kSwitchBindings) times += binding.box == row.box ? 1 : 0;
    if (times != 1) return false;
  }
  return std::size(kCheckBoxes) == std::size(kSwitchBindings);
}

}  // namespace parameter_bindings_check

static_assert(parameter_bindings_check::EveryStoredFieldBoundOnce(),
              "every field of the settings file bound to one control of the dialog");
static_assert(parameter_bindings_check::EveryCheckBoxBoundOnce(),
              "every check box of the dialog bound to one switch");
