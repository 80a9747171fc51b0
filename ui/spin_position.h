#ifndef KORVEL_UI_SPIN_POSITION_H
#define KORVEL_UI_SPIN_POSITION_H

#include <QSpinBox>

namespace korvel::ui {

// Moves an up-down control to a position. Qt repaints a spin box, and everything that shows
// through it, on every setValue, even one that changes nothing; a box already showing exactly
// this value is left alone. A half-typed text still gets replaced.
void SetSpinPosition(QSpinBox& spin, int position);

}  // namespace korvel::ui

#endif
