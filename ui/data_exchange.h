#ifndef KORVEL_UI_DATA_EXCHANGE_H
#define KORVEL_UI_DATA_EXCHANGE_H

#include <QString>
#include <QWidget>

#include "ui/control_map.h"

namespace korvel::ui {

// One pass of a dialog's data exchange: in the load direction members go into the controls, in
// the save direction the controls' values come back into the members. Binding a control to a
// member happens in either direction.
class DataExchange {
  public:
    enum class Direction { kLoad, kSave };

    DataExchange(const ControlMap& controls, Direction direction)
        : controls_(controls), direction_(direction) {}

    bool IsSaving() const { return direction_ == Direction::kSave; }

    // Selected item of a combo box; -1 for none, and loading -1 (or an index past the end)
    // leaves the box without a selection.
    void ComboIndex(int id, int& index);
    // Index of the checked button in the radio group that starts at first_id; -1 for none.
    void RadioIndex(int first_id, int& index);
    // Check box state: 0 unchecked, 1 checked, 2 indeterminate.
    void Check(int id, int& state);
    void Text(int id, QString& text);

    template <class T>
    void Control(int id, T*& control) {
        control = qobject_cast<T*>(Required(id));
        if (control == nullptr) WrongKind(id);
    }

  private:
    QWidget* Required(int id) const;
    [[noreturn]] static void WrongKind(int id);

    const ControlMap& controls_;
    Direction direction_;
};

}  // namespace korvel::ui

#endif
