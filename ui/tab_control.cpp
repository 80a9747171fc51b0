#include "ui/tab_control.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

namespace ui {

TabControl::TabControl(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setFocusPolicy(Qt::ClickFocus);
    connect(bar_, &QTabBar::currentChanged, this, [this](int) { emit SelChange(); });
}

int TabControl::InsertItem(int index, const QString& text) {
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

int TabControl::SetCurSel(int index) {
    const int previous = bar_->currentIndex();
    if (index < 0 || index >= bar_->count()) return -1;
    const QSignalBlocker quiet(bar_);
    bar_->setCurrentIndex(index);
    return previous;
}

void TabControl::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.tabBarSize = bar_->sizeHint();
    frame.rect = rect().adjusted(0, bar_->height() - 1, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void TabControl::resizeEvent(QResizeEvent*) {
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
}

}  // namespace ui
