#ifndef KORVEL_UI_DIALOG_H
#define KORVEL_UI_DIALOG_H

#include <QDialog>

#include "ui/dialog_template.h"
#include "ui/template_host.h"

namespace ui {

// The platform's answer ids of a modal dialog.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// A top-level dialog built from a template and run modally. A button with id 1 or 2 issues the
// OK or cancel command; either ends the dialog. Escape cancels, and Enter with no default
// button gives OK.
class Dialog : public QDialog, public TemplateHost {
    Q_OBJECT

  public:
    explicit Dialog(const DialogTemplate& dialog, QWidget* parent = nullptr);

    // Builds the window and runs OnInitDialog; DoModal does this itself when needed.
    bool Create();
    // Returns kIdOk or kIdCancel.
    int DoModal();

  protected:
    // Runs the data exchange in the load direction; returning true gives the focus to the
    // first control with a tab stop.
    virtual bool OnInitDialog();
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ApplyWindowStyles();
    void FocusFirstTabStop();

    const DialogTemplate& template_;
};

}  // namespace ui

#endif
