/*
 * Finds a dialog template by comparing its id with each in turn, giving null when none matches.
 */
#include "res/dialog_templates.h"

namespace res {

const ui::DialogTemplate* FindDialogTemplate(int id) {
    for (const ui::DialogTemplate* dialog :
         {&MainDialogTemplate(), &PageBaseTemplate(), &RimoPageTemplate(), &SelkPageTemplate(),
          &TarnPageTemplate(), &UlvoPageTemplate()}) {
        if (dialog->id == id) return dialog;
    }
    return nullptr;
}

}  // namespace res
