/*
 * Wraps one dialog record's functions as handlers that carry the record as a raw context pointer,
 * so the returned events must not be called after the record is destroyed.
 */
#include "ui/params/binding/parameters_dialog_events.h"

#include "ui/params/parameters_dialog.h"

namespace {

ParametersDialogRecord& DialogOf(void* context) {
  return *static_cast<ParametersDialogRecord*>(context);
}

// The answer travels back through the reference.
void OnIsShown(void* dialog, bool& shown) { shown = IsParametersDialogShown(DialogOf(dialog)); }
void OnShow(void* dialog) { ShowParametersDialog(DialogOf(dialog)); }
void OnHide(void* dialog) { HideParametersDialog(DialogOf(dialog)); }

}  // namespace

ParametersDialogEvents MakeParametersDialogEvents(ParametersDialogRecord& dialog) {
  ParametersDialogEvents events;
  events.isShown = {&OnIsShown, &dialog};
  events.show = {&OnShow, &dialog};
  events.hide = {&OnHide, &dialog};
  return events;
}
