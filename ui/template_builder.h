#ifndef KORVEL_UI_TEMPLATE_BUILDER_H
#define KORVEL_UI_TEMPLATE_BUILDER_H

#include <QWidget>

#include "ui/control_map.h"
#include "ui/dialog_template.h"
#include "ui/dialog_units.h"

namespace korvel::ui {

// Creates the controls of a template as children of host, placed in pixels, in template order
// (which is also the tab order), and returns them by id. An edit followed by an up-down control
// that takes it as its buddy becomes one spin box answering to both ids.
ControlMap BuildControls(QWidget& host, const DialogTemplate& dialog, const DialogUnits& units);

}  // namespace korvel::ui

#endif
