/*
 * Moves values between a dialog's controls and its members, one call per control, with the
 * direction fixed for the whole pass. Each exchange looks its control or radio group up by id,
 * then either reads it into the reference it was given or writes the reference's value into it. A
 * missing id or a control of the wrong class ends the program through qFatal, so the code after
 * those checks can rely on a non-null pointer.
 */
#include "ui/data_exchange.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QtGlobal>

#include "ui/window_text.h"

namespace korvel::ui {

QWidget* DataExchange::Required(int id) const {
    QWidget* control = controls_.Find(id);
    // A page that exchanges a control its template lacks is a build mistake, not a user error.
    if (control == nullptr) qFatal("data exchange: no control with id %d", id);
    return control;
}

void DataExchange::WrongKind(int id) {
    qFatal("data exchange: control %d is not of the kind the member expects", id);
}

void DataExchange::ComboIndex(int id, int& index) {
    auto* combo = qobject_cast<QComboBox*>(Required(id));
    if (combo == nullptr) WrongKind(id);
    if (IsSaving()) {
        index = combo->currentIndex();
    } else {
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
}

void DataExchange::RadioIndex(int first_id, int& index) {
    QButtonGroup* group = controls_.FindRadioGroup(first_id);
    if (group == nullptr) qFatal("data exchange: no radio group starts at id %d", first_id);
    if (IsSaving()) {
        // checkedId() is -1 when no button is checked, the same value that clears the group on
        // load.
        index = group->checkedId();
        return;
    }
    // An exclusive group refuses to uncheck its last button, so "none" needs it relaxed.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) {
        button->setChecked(group->id(button) == index);
    }
    group->setExclusive(true);
}

void DataExchange::Check(int id, int& state) {
    auto* box = qobject_cast<QCheckBox*>(Required(id));
    if (box == nullptr) WrongKind(id);
    if (IsSaving()) {
        switch (box->checkState()) {
            case Qt::Unchecked:
                state = 0;
                break;
            case Qt::Checked:
                state = 1;
                break;
            case Qt::PartiallyChecked:
                state = 2;
                break;
        }
    } else {
        // Values other than 1 and 2 load as unchecked, so a state of 5 comes back as 0 on save.
        box->setCheckState(state == 1   ? Qt::Checked
                           : state == 2 ? Qt::PartiallyChecked
                                        : Qt::Unchecked);
    }
}

void DataExchange::Text(int id, QString& text) {
    QWidget* control = Required(id);
    if (IsSaving()) {
        text = GetWindowText(*control);
    } else {
        SetWindowText(*control, text);
    }
}

}  // namespace korvel::ui
