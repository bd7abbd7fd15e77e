#pragma once
#include <windows.h>

#include <cstdint>
#include <iterator>
#include <memory>

#include "ui/kit/check_box.h"
#include "ui/kit/edit_box.h"
#include "ui/kit/label.h"
#include "ui/kit/window.h"
#include "ui/params/color_swatch.h"
#include "ui/params/parameters_form.h"

// The captions are 8-bit text of this code page; the phase labels end in
// "\xF1\xE5\xEA", Cyrillic for seconds.
constexpr UINT kCaptionCodePage = 1251;
constexpr char kP1Caption[] = "P1, \xF1\xE5\xEA";
constexpr char kP2Caption[] = "P2, \xF1\xE5\xEA";
constexpr char kP3Caption[] = "P3, \xF1\xE5\xEA";
constexpr char kP4Caption[] = "P4, \xF1\xE5\xEA";
constexpr char kParametersCaption[] = "Parameters";
constexpr int kDialogClientWidth = 150;

// What a change of any control reports to, with the dialog it changed.
struct ParametersDialogRecord;
using ParametersChangedCallback = kit::Handler<const ParametersDialogRecord&>;

// The dialog and its controls, each of which lives as long as the record.
// The controls are listed in their creation order, which is also the
// keyboard order of the tab stops: the edit boxes and the check boxes, with
// the swatches, which take no focus, made between them. A check box is made
// from its row in kCheckBoxes below, where a new one is added too.
// The binding reads and writes them through the components:
//   edit boxes  Text() / SetText(text)    -- SetText reports like typing does
//   swatches    Color() / SetColor(color) -- SetColor neither repaints nor reports
//   check boxes IsChecked() / SetChecked(checked) -- SetChecked raises no click
struct ParametersDialogRecord {
  ParametersDialogRecord() = default;
  ~ParametersDialogRecord();
  ParametersDialogRecord(const ParametersDialogRecord&) = delete;
  ParametersDialogRecord& operator=(const ParametersDialogRecord&) = delete;

  ParametersForm window;
  kit::Label P1Label;
  kit::Label P2Label;
  kit::Label P3Label;
  kit::Label P4Label;
  kit::Label CyclesLabel;
  kit::Label TransparencyLabel;
  kit::Label FontsizeLabel;
  kit::Label BackgroundColorLabel;
  kit::EditBox P1Edit;
  ColorSwatch ColorbSwatch;
  kit::EditBox P2Edit;
  ColorSwatch Color4Swatch;
  kit::EditBox P3Edit;
  ColorSwatch Color3Swatch;
  kit::EditBox P4Edit;
  ColorSwatch Color2Swatch;
  kit::EditBox CyclesEdit;
  kit::EditBox FontSizeEdit;
  kit::EditBox TransparencyEdit;
  kit::CheckBox ShowCmnProgressCheck;
  kit::CheckBox ShowSummaryCheck;
  kit::CheckBox PlaySoundCheck;
  ColorSwatch Color1Swatch;
  ParametersChangedCallback OnParametersChanged;  // unset until it is installed
};

// A control of the record, as the check box list and the bindings name it.
template <typename Control>
using DialogMember = Control ParametersDialogRecord::*;

// The check boxes, made one below the other in this order after the edit
// boxes; the client area ends with the last one. Each stands for a switch of
// the program, bound to it in ui/params/binding/parameter_bindings.h.
struct CheckBoxRow {
  DialogMember<kit::CheckBox> box;
  const char* caption;
};
inline constexpr CheckBoxRow kCheckBoxes[] = {
    {&ParametersDialogRecord::ShowCmnProgressCheck, "Show overall progressbar"},
    {&ParametersDialogRecord::ShowSummaryCheck, "Show summary"},
    {&ParametersDialogRecord::PlaySoundCheck, "Play sound"},
};
constexpr int kCheckBoxLeft = 8;
constexpr int kFirstCheckBoxTop = 208;
constexpr int kCheckBoxPitch = 24;
// One pixel short of where another check box would start.
constexpr int kDialogClientHeight =
    kFirstCheckBoxTop + kCheckBoxPitch * static_cast<int>(std::size(kCheckBoxes)) - 1;

// The one dialog of the process, set by CreateParametersDialog; nullptr
// before and after the record's life.
extern ParametersDialogRecord* ParametersDialog;

// While above 0, NotifyParametersChanged reports nothing.
extern std::int32_t UpdateCount;

// Builds the dialog hidden, owned by `owner`, with every control, and stores
// it in `slot`.
void CreateParametersDialog(std::unique_ptr<ParametersDialogRecord>& slot, HWND owner);

void BeginUpdate();
void EndUpdate();
// Calls OnParametersChanged unless updates are suppressed or it is unset.
void NotifyParametersChanged();

// Shown, not minimised, and not put away unseen since (see the form).
bool IsParametersDialogShown(const ParametersDialogRecord& dialog);
// Shows and activates the dialog where it was last, restored if minimised,
// mapped again if it was shown.
void ShowParametersDialog(ParametersDialogRecord& dialog);
// Hides it; every control keeps its value.
void HideParametersDialog(ParametersDialogRecord& dialog);
// The same for ParametersDialog; without it the dialog counts as hidden.
bool IsParametersDialogShown();
void ShowParametersDialog();
void HideParametersDialog();
