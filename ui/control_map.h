#ifndef KORVEL_UI_CONTROL_MAP_H
#define KORVEL_UI_CONTROL_MAP_H

#include <QButtonGroup>
#include <QWidget>
#include <map>
#include <vector>

namespace korvel::ui {

// The controls a template built, found by id. The widgets belong to their dialog.
class ControlMap {
  public:
    void Add(int id, QWidget* control);
    void AddRadioGroup(int first_id, QButtonGroup* group);

    QWidget* Find(int id) const;
    template <class T>
    T* Find(int id) const {
        return qobject_cast<T*>(Find(id));
    }
    QButtonGroup* FindRadioGroup(int first_id) const;
    // The id a control was built with; -1 when it has none.
    int IdOf(const QWidget* control) const;
    // Every control in template order, with its id.
    const std::vector<std::pair<int, QWidget*>>& All() const { return controls_; }

  private:
    std::vector<std::pair<int, QWidget*>> controls_;
    std::map<int, QWidget*> by_id_;
    std::map<int, QButtonGroup*> radio_groups_;
};

}  // namespace korvel::ui

#endif
