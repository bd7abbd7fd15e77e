#include "ui/params/binding/parameters_dialog_events.h"

#include "ui/params/parameters_dialog.h"

namespace {

void OnIsShown(void*, bool& shown) { shown = IsParametersDialogShown(); }
void OnShow(void*) { ShowParametersDialog(); }
void OnHide(void*) { HideParametersDialog(); }

}  // namespace

ParametersDialogEvents MakeParametersDialogEvents() {
  // The dialog's procedures find the dialog themselves: no context.
  ParametersDialogEvents events;
  events.isShown = {&OnIsShown, nullptr};
  events.show = {&OnShow, nullptr};
  events.hide = {&OnHide, nullptr};
  return events;
}
