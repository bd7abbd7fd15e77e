#pragma once

#include <cstddef>
#include <string_view>

// The keys of the settings file, in the order they are exchanged and a new
// file lists them. The exchange routine names each one from here, and a file
// holding nothing but these keys is taken for one of our own saves (stray
// files), so a key added here is both written and recognised.
inline constexpr char kSettingsSection[] = "Main";

enum class SettingsKey {
  FormLeft,
  FormTop,
  FormWidth,
  FormHeight,
  P1,
  P2,
  P3,
  P4,
  NumOfCycles,
  ShowSummary,
  PlaySound,
  ShowCmnProgress,
  Color1,
  Color2,
  Color3,
  Color4,
  Colorb,
  FontHeight,
  Transparency,
};

struct SettingsKeyName {
  SettingsKey key;
  const char* name;
};

inline constexpr SettingsKeyName kSettingsKeys[] = {
    {SettingsKey::FormLeft, "FormLeft"},
    {SettingsKey::FormTop, "FormTop"},
    {SettingsKey::FormWidth, "FormWidth"},
    {SettingsKey::FormHeight, "FormHeight"},
    {SettingsKey::P1, "p1, sek"},
    {SettingsKey::P2, "p2, sek"},
    {SettingsKey::P3, "p3, sek"},
    {SettingsKey::P4, "p4, sek"},
    {SettingsKey::NumOfCycles, "NumOfCycles"},
    {SettingsKey::ShowSummary, "ShowSummary"},
    {SettingsKey::PlaySound, "PlaySound"},
    {SettingsKey::ShowCmnProgress, "ShowCmnProgress"},
    {SettingsKey::Color1, "Color1"},
    {SettingsKey::Color2, "Color2"},
    {SettingsKey::Color3, "Color3"},
    {SettingsKey::Color4, "Color4"},
    {SettingsKey::Colorb, "Colorb"},
    {SettingsKey::FontHeight, "FontHeight"},
    {SettingsKey::Transparency, "Transparency"},
};

constexpr bool SettingsKeysInOrder() {
  for (std::size_t i = 0; i < sizeof kSettingsKeys / sizeof kSettingsKeys[0]; ++i) {
    if (kSettingsKeys[i].key != static_cast<SettingsKey>(i)) return false;
  }
  return true;
}
static_assert(SettingsKeysInOrder(), "each key at the place of its number");
static_assert(sizeof kSettingsKeys / sizeof kSettingsKeys[0] ==
                  static_cast<std::size_t>(SettingsKey::Transparency) + 1,
              "a name for every key");

constexpr const char* KeyName(SettingsKey key) {
  return kSettingsKeys[static_cast<std::size_t>(key)].name;
}
