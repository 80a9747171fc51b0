#include "ui/spin_position.h"

namespace korvel::ui {
namespace {

// The text the box shows for a value, as Qt writes it.
QString TextOf(const QSpinBox& spin, int value) {
    QString text = spin.locale().toString(value);
    if (!spin.isGroupSeparatorShown()) text.remove(spin.locale().groupSeparator());
    return spin.prefix() + text + spin.suffix();
}

}  // namespace

void SetSpinPosition(QSpinBox& spin, int position) {
    if (spin.value() == position && spin.text() == TextOf(spin, position)) return;
    spin.setValue(position);
}

}  // namespace korvel::ui
