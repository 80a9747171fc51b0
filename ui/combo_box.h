#ifndef KORVEL_UI_COMBO_BOX_H
#define KORVEL_UI_COMBO_BOX_H

#include <QComboBox>
#include <QString>

namespace korvel::ui {

// A combo box with the platform's list semantics: adding an item never selects it or touches
// the edit field, and a sorted box puts each new item at its case-insensitive place.
class ComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit ComboBox(bool sorted, QWidget* parent = nullptr);

    // Returns the index the item landed at.
    int AddString(const QString& text);
    int InsertString(int index, const QString& text);
    void DeleteString(int index);
    // Removes every item and empties the edit field.
    void ResetContent();
    void ShowDropDown();

  private:
    int SortedPlace(const QString& text) const;
    int InsertKeepingSelection(int index, const QString& text);

    bool sorted_;
};

}  // namespace korvel::ui

#endif
