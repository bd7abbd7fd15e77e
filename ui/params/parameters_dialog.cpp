#include "ui/params/parameters_dialog.h"

ParametersDialogRecord* ParametersDialog = nullptr;
std::int32_t UpdateCount = 0;

namespace {

// Plain 32-bit wrap-around, with no undefined overflow at the ends.
std::int32_t Step(std::int32_t value, std::uint32_t delta) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + delta);
}

// Auto-sized controls: their text's extent plus these extras.
constexpr int kLabelExtraWidth = 1;
constexpr int kLabelExtraHeight = 1;
constexpr int kCheckBoxExtraWidth = 24;  // room for the check mark
constexpr int kCheckBoxExtraHeight = 6;

constexpr char kInitialEditText[] = "0";

// In pixels of the form's client area, with a size instead of a right and bottom edge.
struct Bounds {
  int left, top, width, height;
};

void SelectWholeText(kit::EditBox& box) { box.SelectAll(); }

void MakeLabel(ParametersForm& form, kit::Label& label, const char* caption, DWORD alignment,
               const Bounds& bounds) {
  kit::LabelArgs args;
  args.text = caption;
  // Captions in plain ASCII read the same in this code page, so one setting serves them and the
  // Cyrillic ones.
  args.codePage = kCaptionCodePage;
  args.style = alignment;
  args.left = bounds.left;
  args.top = bounds.top;
  args.width = bounds.width;
  args.height = bounds.height;
  args.parent = form.Handle();
  args.font = form.Font();
  label.Create(args);
  form.AddChild(label.Handle());
}

void MakeAutoSizedLabel(ParametersForm& form, kit::Label& label, const char* caption,
                        DWORD alignment, int left, int top) {
  // The zero size is a placeholder until AutoSize measures the text.
  MakeLabel(form, label, caption, alignment, Bounds{left, top, 0, 0});
  label.AutoSize(kLabelExtraWidth, kLabelExtraHeight);
}

void MakeEditBox(ParametersForm& form, kit::EditBox& box, const Bounds& bounds) {
  kit::WindowArgs args;
  args.text = kInitialEditText;
  args.style = ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP;
  args.exStyle = WS_EX_CLIENTEDGE;  // the sunken 3-D edge
  args.left = bounds.left;
  args.top = bounds.top;
  args.width = bounds.width;
  args.height = bounds.height;
  args.parent = form.Handle();
  box.Create(args, form.Font());
  box.onChange = kit::Bind<&NotifyParametersChanged>();
  box.onFocus = kit::Bind<&SelectWholeText>(box);
  form.AddTabStop(box, FocusKind::EditBox);
}

void MakeSwatch(ParametersForm& form, ColorSwatch& swatch, const Bounds& bounds) {
  swatch.Create(form.Handle(), bounds.left, bounds.top, bounds.width, bounds.height);
  swatch.onPaint = kit::Bind<&PaintSwatch>(swatch);
  swatch.onDoubleClick = kit::Bind<&PickSwatchColor>(swatch);
  swatch.onChange = kit::Bind<&NotifyParametersChanged>();
  form.AddChild(swatch.Handle());
}

void MakeCheckBox(ParametersForm& form, kit::CheckBox& box, const char* caption, int left,
                  int top) {
  kit::WindowArgs args;
  args.text = caption;
  args.style = BS_AUTOCHECKBOX | WS_TABSTOP;
  args.left = left;
  args.top = top;
  args.parent = form.Handle();
  box.Create(args, form.Font());
  box.AutoSize(kCheckBoxExtraWidth, kCheckBoxExtraHeight);
  box.onClick = kit::Bind<&NotifyParametersChanged>();
  form.AddTabStop(box, FocusKind::CheckBox);
}

// In the order of the record: the creation order is also the keyboard order
// of the tab stops.
void MakeControls(ParametersDialogRecord& dialog) {
  ParametersForm& form = dialog.window;
  MakeLabel(form, dialog.P1Label, kP1Caption, SS_RIGHT, {18, 12, 55, 13});
  MakeLabel(form, dialog.P2Label, kP2Caption, SS_RIGHT, {18, 36, 55, 13});
  MakeLabel(form, dialog.P3Label, kP3Caption, SS_RIGHT, {18, 60, 55, 13});
  MakeLabel(form, dialog.P4Label, kP4Caption, SS_RIGHT, {18, 84, 55, 13});
  // Starts left of the client area so that its text ends at x = 73 like the others.
  MakeLabel(form, dialog.CyclesLabel, "No. of cycles", SS_RIGHT, {-5, 132, 78, 13});
  MakeAutoSizedLabel(form, dialog.TransparencyLabel, "Transparency", SS_RIGHT, 7, 179);
  MakeLabel(form, dialog.FontsizeLabel, "Fontsize", SS_RIGHT, {18, 156, 55, 13});
  MakeAutoSizedLabel(form, dialog.BackgroundColorLabel, "Background color", SS_LEFTNOWORDWRAP, 33,
                     108);
  MakeEditBox(form, dialog.P1Edit, {80, 8, 33, 21});
  MakeSwatch(form, dialog.ColorbSwatch, {123, 107, 18, 17});
  MakeEditBox(form, dialog.P2Edit, {80, 32, 33, 21});
  MakeSwatch(form, dialog.Color4Swatch, {123, 82, 18, 17});
  MakeEditBox(form, dialog.P3Edit, {80, 56, 33, 21});
  MakeSwatch(form, dialog.Color3Swatch, {123, 57, 18, 18});
  MakeEditBox(form, dialog.P4Edit, {80, 80, 33, 21});
  MakeSwatch(form, dialog.Color2Swatch, {123, 33, 18, 18});
  MakeEditBox(form, dialog.CyclesEdit, {80, 128, 33, 21});
  MakeEditBox(form, dialog.FontSizeEdit, {80, 152, 33, 21});
  MakeEditBox(form, dialog.TransparencyEdit, {80, 176, 33, 21});
  int top = kFirstCheckBoxTop;
  for (const CheckBoxRow& row : kCheckBoxes) {
    MakeCheckBox(form, dialog.*row.box, row.caption, kCheckBoxLeft, top);
    top += kCheckBoxPitch;
  }
  MakeSwatch(form, dialog.Color1Swatch, {123, 9, 18, 18});
}

}  // namespace

ParametersDialogRecord::~ParametersDialogRecord() {
  // Cleared only if it still points here, so destroying an older record leaves a newer one
  // published. This runs before the members are destroyed, so a control of the published record
  // that reports while it goes finds no dialog.
  if (ParametersDialog == this) ParametersDialog = nullptr;
}

void CreateParametersDialog(std::unique_ptr<ParametersDialogRecord>& slot, HWND owner) {
  slot = std::make_unique<ParametersDialogRecord>();
  // Published before the controls exist; OnParametersChanged is still unset, so a report during
  // creation goes nowhere.
  ParametersDialog = slot.get();
  // On failure the record stays in the slot without controls; the show, hide and is-shown
  // functions test the window handle before they use it.
  if (!slot->window.Create(owner, kParametersCaption, kDialogClientWidth, kDialogClientHeight))
    return;
  MakeControls(*slot);
}

// Calls nest: after two BeginUpdate calls, reports resume only with the second EndUpdate.
void BeginUpdate() { UpdateCount = Step(UpdateCount, 1u); }

// Adding ~0u subtracts one modulo 2^32, so 1 becomes 0. An unpaired call would leave -1, and the
// next BeginUpdate would only reach 0 and suppress nothing.
void EndUpdate() { UpdateCount = Step(UpdateCount, ~0u); }

void NotifyParametersChanged() {
  if (UpdateCount > 0) return;
  if (!ParametersDialog || !ParametersDialog->OnParametersChanged) return;
  ParametersDialog->OnParametersChanged(*ParametersDialog);
}

// A window manager's frame may minimise it (the style has no such button),
// and then it has no taskbar button to come back from. Wine 8 ignores such a
// minimise of a window without a minimise box: the program learns only that
// the activation went to no window. Put away so, it counts as hidden, and a
// show maps it again; minimised as the system knows it, it is restored.
bool IsParametersDialogShown(const ParametersDialogRecord& dialog) {
  HWND window = dialog.window.Handle();
  return window && IsWindowVisible(window) && !IsIconic(window) && !dialog.window.PutAwayUnseen();
}

void ShowParametersDialog(ParametersDialogRecord& dialog) {
  HWND window = dialog.window.Handle();
  if (!window) return;
  if (IsIconic(window)) {
    ShowWindow(window, SW_RESTORE);
  } else {
    // A show of a shown window does not reach the window manager.
    if (IsWindowVisible(window)) ShowWindow(window, SW_HIDE);
    ShowWindow(window, SW_SHOW);
  }
  // SW_SHOW leaves a window that is already shown where it is in the z-order.
  SetForegroundWindow(window);
}

void HideParametersDialog(ParametersDialogRecord& dialog) {
  if (HWND window = dialog.window.Handle()) ShowWindow(window, SW_HIDE);
}

bool IsParametersDialogShown() {
  return ParametersDialog && IsParametersDialogShown(*ParametersDialog);
}

void ShowParametersDialog() {
  if (ParametersDialog) ShowParametersDialog(*ParametersDialog);
}

void HideParametersDialog() {
  if (ParametersDialog) HideParametersDialog(*ParametersDialog);
}
