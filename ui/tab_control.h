#ifndef KORVEL_UI_TAB_CONTROL_H
#define KORVEL_UI_TAB_CONTROL_H

#include <QRect>
#include <QString>
#include <QTabBar>
#include <QWidget>

namespace korvel::ui {

// A tab control: a row of tabs over a framed area. The pages are not its children; the dialog
// places them over the area and shows the one of the selected tab. The tabs are no tab stop:
// Ctrl+Tab and Ctrl+PgDn select the next tab, Ctrl+Shift+Tab and Ctrl+PgUp the previous one,
// wherever the focus is in the window, and wrap around at either end.
class TabControl : public QWidget {
    Q_OBJECT

  public:
    explicit TabControl(QWidget* parent = nullptr);

    int InsertItem(int index, const QString& text);
    void DeleteAllItems();
    int GetItemCount() const { return bar_->count(); }
    // -1 when no tab is selected.
    int GetCurSel() const { return bar_->currentIndex(); }
    // Selects a tab without a change notification, as the platform does; returns the previous one.
    int SetCurSel(int index);
    QRect GetClientRect() const { return rect(); }
    QTabBar* Bar() const { return bar_; }

  signals:
    // The user selected another tab.
    void SelChange();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Selects the tab step places away, as a user's choice.
    void SelectNeighbour(int step);

    QTabBar* bar_;
};

}  // namespace korvel::ui

#endif
