#ifndef KORVEL_APP_MINIMIZED_ICON_H
#define KORVEL_APP_MINIMIZED_ICON_H

#include <QPoint>
#include <QSize>

namespace korvel::app {

// Where the icon goes in a minimised window's client area: centred, with the division
// truncating toward zero, so a client narrower than the icon gives a negative x.
QPoint MinimizedIconOrigin(QSize client, QSize icon);

}  // namespace korvel::app

#endif
