#ifndef KORVEL_BENCHMARKS_BARE_DIALOG_H
#define KORVEL_BENCHMARKS_BARE_DIALOG_H

#include <QDialog>

namespace korvel::bench {

// The floor for start-up and idle memory: a plain Qt dialog with a tab control of four empty
// tabs and seven buttons, as small as a window of that shape can be.
class BareDialog : public QDialog {
  public:
    BareDialog();
};

}  // namespace korvel::bench

#endif
