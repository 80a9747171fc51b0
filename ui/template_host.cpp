/*
 * Building goes in a fixed order: the font is set first because the dialog units are made from it,
 * and those units then size the dialog and place its controls.
 */
#include "ui/template_host.h"

#include "ui/template_builder.h"

namespace korvel::ui {

bool TemplateHost::UpdateData(bool save_and_validate) {
    DataExchange dx(controls_, save_and_validate ? DataExchange::Direction::kSave
                                                 : DataExchange::Direction::kLoad);
    DoDataExchange(dx);
    return true;
}

// A dialog without an override exchanges nothing.
void TemplateHost::DoDataExchange(DataExchange&) {}

void TemplateHost::BuildFromTemplate(QWidget& self, const DialogTemplate& dialog) {
    self.setFont(DialogFont(dialog.font_name, dialog.font_points));
    units_.emplace(self.font());
    self.resize(units_->ToPixelsX(dialog.cx), units_->ToPixelsY(dialog.cy));
    controls_ = BuildControls(self, dialog, *units_);
}

}  // namespace korvel::ui
