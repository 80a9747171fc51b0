#ifndef KORVEL_BENCHMARKS_SAME_CONTROLS_DIALOG_H
#define KORVEL_BENCHMARKS_SAME_CONTROLS_DIALOG_H

#include <QDialog>

namespace korvel::bench {

// A second floor for start-up: the main window's buttons and a tab widget whose four pages hold
// the same controls, texts and items as KorvelCtrl's pages, made with plain Qt calls in the
// simplest way (fixed pixel scale, no data exchange, no colours, no device layer). What separates
// KorvelCtrl from the bare dialog, beyond this, is our own work.
class SameControlsDialog : public QDialog {
  public:
    SameControlsDialog();
};

}  // namespace korvel::bench

#endif
