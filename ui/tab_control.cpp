/*
 * The tab bar holds the tabs and the selection, so this class keeps no copy of either. A user's
 * choice, by mouse or shortcut, changes the bar's current index and leaves as SelChange. The calls
 * that insert, delete or select from code block the bar's signals first, so they stay silent.
 */
#include "ui/tab_control.h"

#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <utility>

namespace korvel::ui {

TabControl::TabControl(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    // The frame drawn in paintEvent supplies the line under the tabs.
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setFocusPolicy(Qt::ClickFocus);
    connect(bar_, &QTabBar::currentChanged, this, [this](int) { emit SelChange(); });
    // Shortcuts, not key handlers: the focused control (a spin box takes PgUp and PgDn) would
    // otherwise see the keys first.
    const std::pair<QKeyCombination, int> keys[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, step = step] { SelectNeighbour(step); });
    }
}

int TabControl::InsertItem(int index, const QString& text) {
    // The first tab added to an empty bar becomes current, which would otherwise emit SelChange.
    const QSignalBlocker quiet(bar_);
    const int at = bar_->insertTab(index, text);
    update();
    return at;
}

void TabControl::DeleteAllItems() {
    const QSignalBlocker quiet(bar_);
    while (bar_->count() > 0) bar_->removeTab(bar_->count() - 1);
    update();
}

// An index out of range changes nothing and returns -1, the same result as when no tab was
// selected before.
int TabControl::SetCurSel(int index) {
    const int previous = bar_->currentIndex();
    if (index < 0 || index >= bar_->count()) return -1;
    const QSignalBlocker quiet(bar_);
    bar_->setCurrentIndex(index);
    return previous;
}

void TabControl::SelectNeighbour(int step) {
    const int count = bar_->count();
    if (count == 0) return;
    // Adding count keeps the sum from going negative: with 3 tabs, stepping back from 0 gives (0 -
    // 1 + 3) % 3 = 2.
    bar_->setCurrentIndex((bar_->currentIndex() + step + count) % count);
}

void TabControl::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.tabBarSize = bar_->sizeHint();
    // The frame starts on the bar's last pixel row, so the two overlap by one pixel.
    frame.rect = rect().adjusted(0, bar_->height() - 1, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void TabControl::resizeEvent(QResizeEvent*) {
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
}

}  // namespace korvel::ui
