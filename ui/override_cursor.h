#ifndef KORVEL_UI_OVERRIDE_CURSOR_H
#define KORVEL_UI_OVERRIDE_CURSOR_H

#include <QApplication>
#include <QCursor>

namespace korvel::ui {

// Shows this cursor over every window of the program for the guard's life; guards nest, and the
// previous cursor comes back on every way out of the scope.
class OverrideCursor {
  public:
    explicit OverrideCursor(Qt::CursorShape shape) { QApplication::setOverrideCursor(shape); }
    ~OverrideCursor() { QApplication::restoreOverrideCursor(); }
    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;
};

}  // namespace korvel::ui

#endif
