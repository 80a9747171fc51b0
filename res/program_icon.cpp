#include "res/program_icon.h"

#include <QString>

namespace res {

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 256}) {
        icon.addFile(QStringLiteral(":/korvel/icons/korvelctrl-%1.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace res
