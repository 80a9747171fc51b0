#ifndef KORVEL_UI_DIALOG_H
#define KORVEL_UI_DIALOG_H

#include <QDialog>
#include <QPushButton>

#include "ui/dialog_template.h"
#include "ui/template_host.h"

namespace korvel::ui {

// The platform's answer ids of a modal dialog.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// A top-level dialog built from a template and run modally. A button with id 1 or 2 issues the
// OK or cancel command; either ends the dialog. Escape cancels. Enter presses the focused push
// button, else the default button, else the OK button; in a dialog with none of them it does
// nothing.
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
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ApplyWindowStyles();
    // The button Enter presses when no push button has the focus: the default one, else OK;
    // null when there is neither.
    QPushButton* EnterButton() const;
    void FocusFirstTabStop();

    const DialogTemplate& template_;
};

}  // namespace korvel::ui

#endif
