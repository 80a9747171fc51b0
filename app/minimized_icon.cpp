/*
 * Centres an icon, rounding odd gaps up: width 37, icon 32 give 3.
 */
#include "app/minimized_icon.h"

namespace korvel::app {

QPoint MinimizedIconOrigin(QSize client, QSize icon) {
    return QPoint((client.width() - icon.width() + 1) / 2,
                  (client.height() - icon.height() + 1) / 2);
}

}  // namespace korvel::app
