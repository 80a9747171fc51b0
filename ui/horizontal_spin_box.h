#ifndef KORVEL_UI_HORIZONTAL_SPIN_BOX_H
#define KORVEL_UI_HORIZONTAL_SPIN_BOX_H

#include <QSpinBox>
#include <QToolButton>

namespace korvel::ui {

// An up-down control with left and right arrows side by side at the right edge of its number
// box: left lowers the position by one, right raises it, and so do the Left and Right keys.
// Qt's spin box only stacks its arrows.
class HorizontalSpinBox : public QSpinBox {
    Q_OBJECT

  public:
    // arrows_width: the width both arrows take together, in pixels.
    explicit HorizontalSpinBox(int arrows_width, QWidget* parent = nullptr);

    QToolButton* LeftArrow() const { return left_; }
    QToolButton* RightArrow() const { return right_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* MakeArrow(Qt::ArrowType type, const QString& name, int step);

    int arrows_width_;
    QToolButton* left_;
    QToolButton* right_;
};

}  // namespace korvel::ui

#endif
