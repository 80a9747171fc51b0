#ifndef KORVEL_RES_DIALOG_TEMPLATES_H
#define KORVEL_RES_DIALOG_TEMPLATES_H

#include <cstdint>
#include <string>

#include "ui/dialog_template.h"

// The program's dialog templates, by resource id.
namespace korvel::res {

const ui::DialogTemplate& MainDialogTemplate();  // 102
const ui::DialogTemplate& PageBaseTemplate();    // 103, never shown
const ui::DialogTemplate& RimoPageTemplate();    // 130
const ui::DialogTemplate& SelkPageTemplate();    // 131
const ui::DialogTemplate& TarnPageTemplate();    // 132
const ui::DialogTemplate& UlvoPageTemplate();    // 133

// The main window's tab for a model: "Korvel " and the model's name, capitalised.
std::string ModelTabCaption(int32_t model_type);

}  // namespace korvel::res

#endif
