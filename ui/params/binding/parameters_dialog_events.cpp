#include "ui/params/binding/parameters_dialog_events.h"

#include "ui/params/parameters_dialog.h"

namespace {

// Show and Hide have forms for the global dialog too, which a binding could
// not tell apart.
void OnIsShown(ParametersDialogRecord& dialog, bool& shown) {
  shown = IsParametersDialogShown(dialog);
}
void OnShow(ParametersDialogRecord& dialog) { ShowParametersDialog(dialog); }
void OnHide(ParametersDialogRecord& dialog) { HideParametersDialog(dialog); }

}  // namespace

ParametersDialogEvents MakeParametersDialogEvents(ParametersDialogRecord& dialog) {
  ParametersDialogEvents events;
  events.isShown = kit::Bind<&OnIsShown>(dialog);
  events.show = kit::Bind<&OnShow>(dialog);
  events.hide = kit::Bind<&OnHide>(dialog);
  return events;
}
