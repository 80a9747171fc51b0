#include "ui/combo_box.h"

#include <QLineEdit>

namespace korvel::ui {

ComboBox::ComboBox(bool sorted, QWidget* parent) : QComboBox(parent), sorted_(sorted) {}

int ComboBox::AddString(const QString& text) {
    return InsertKeepingSelection(sorted_ ? SortedPlace(text) : count(), text);
}

int ComboBox::InsertString(int index, const QString& text) {
    if (index < 0 || index > count()) index = count();
    return InsertKeepingSelection(index, text);
}

void ComboBox::DeleteString(int index) {
    if (index >= 0 && index < count()) removeItem(index);
}

void ComboBox::ResetContent() {
    clear();
    if (isEditable()) clearEditText();
}

void ComboBox::ShowDropDown() {
    showPopup();
}

int ComboBox::SortedPlace(const QString& text) const {
    // After every item that is not greater, so equal texts keep the order of adding.
    int place = 0;
    while (place < count() && QString::compare(itemText(place), text, Qt::CaseInsensitive) <= 0) {
        ++place;
    }
    return place;
}

int ComboBox::InsertKeepingSelection(int index, const QString& text) {
    // Qt selects the first item put into an empty box and copies it into the edit field; the
    // box must show what it showed before.
    const bool was_empty = count() == 0;
    const QString edit_text = isEditable() ? lineEdit()->text() : QString();
    insertItem(index, text);
    if (was_empty) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(edit_text);
    }
    return index;
}

}  // namespace korvel::ui
