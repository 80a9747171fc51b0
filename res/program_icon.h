#ifndef KORVEL_RES_PROGRAM_ICON_H
#define KORVEL_RES_PROGRAM_ICON_H

#include <QIcon>

namespace korvel::res {

// Icon resource 128, in every size the icon set holds.
QIcon ProgramIcon();

}  // namespace korvel::res

#endif
