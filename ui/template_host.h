#ifndef KORVEL_UI_TEMPLATE_HOST_H
#define KORVEL_UI_TEMPLATE_HOST_H

#include <QWidget>
#include <optional>

#include "ui/control_map.h"
#include "ui/data_exchange.h"
#include "ui/dialog_template.h"
#include "ui/dialog_units.h"

namespace korvel::ui {

// What every dialog built from a template has: its controls by id, its dialog units and its
// data exchange.
class TemplateHost {
  public:
    virtual ~TemplateHost() = default;

    QWidget* GetDlgItem(int id) const { return controls_.Find(id); }
    const ControlMap& Controls() const { return controls_; }
    // Valid once the dialog was built.
    const DialogUnits& Units() const { return *units_; }
    // Runs the data exchange: save true takes the controls' values into the members, false
    // puts the members into the controls.
    bool UpdateData(bool save_and_validate = true);

  protected:
    virtual void DoDataExchange(DataExchange& dx);
    // Sets the template's font and size on self and builds its controls.
    void BuildFromTemplate(QWidget& self, const DialogTemplate& dialog);
    bool IsBuilt() const { return units_.has_value(); }

  private:
    ControlMap controls_;
    std::optional<DialogUnits> units_;
};

}  // namespace korvel::ui

#endif
