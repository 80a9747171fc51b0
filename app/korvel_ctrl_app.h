#ifndef KORVEL_APP_KORVEL_CTRL_APP_H
#define KORVEL_APP_KORVEL_CTRL_APP_H

#include <QApplication>

// The application: runs the main window as a modal dialog and ends when it closes.
class CKorvelCtrlApp : public QApplication {
    Q_OBJECT

  public:
    CKorvelCtrlApp(int& argc, char** argv);
    ~CKorvelCtrlApp() override;

    // Returns false: the program ends when the dialog has ended, with no event loop after it.
    bool InitInstance();
};

#endif
