#pragma once
#include <windows.h>

#include <cstdint>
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
constexpr int kDialogClientHeight = 279;

// What a change of any control reports to: a procedure and its context.
using ParametersChangedCallback = kit::Handler<>;

// The dialog and its controls, each of which lives as long as the record.
// Part of the program reads and writes them through the components:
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
  kit::Label P3Label;
  kit::Label P4Label;
  kit::Label FontsizeLabel;
  ColorSwatch Color1Swatch;
  ColorSwatch Color2Swatch;
  ColorSwatch Color3Swatch;
  ColorSwatch Color4Swatch;
  ColorSwatch ColorbSwatch;
  kit::EditBox P1Edit;
  kit::EditBox P2Edit;
  kit::EditBox P3Edit;
  kit::EditBox P4Edit;
  kit::EditBox FontSizeEdit;
  kit::Label BackgroundColorLabel;
  kit::Label P2Label;
  kit::EditBox TransparencyEdit;
  kit::Label TransparencyLabel;
  kit::CheckBox ShowSummaryCheck;
  kit::CheckBox PlaySoundCheck;
  kit::Label CyclesLabel;
  kit::EditBox CyclesEdit;
  kit::CheckBox ShowCmnProgressCheck;
  ParametersChangedCallback OnParametersChanged;  // unset until it is installed
};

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

// Shown and not minimised.
bool IsParametersDialogShown(const ParametersDialogRecord& dialog);
// Shows and activates the dialog where it was last, restored if minimised.
void ShowParametersDialog(ParametersDialogRecord& dialog);
// Hides it; every control keeps its value.
void HideParametersDialog(ParametersDialogRecord& dialog);
// The same for ParametersDialog; without it the dialog counts as hidden.
bool IsParametersDialogShown();
void ShowParametersDialog();
void HideParametersDialog();
