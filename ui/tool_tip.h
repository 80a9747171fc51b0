#ifndef KORVEL_UI_TOOL_TIP_H
#define KORVEL_UI_TOOL_TIP_H

#include <QString>
#include <QWidget>

namespace korvel::ui {

// A tooltip control: tools are controls that show a tip while the mouse rests on them. Qt routes
// the mouse to the tips itself, so no message relay is needed.
class ToolTip {
  public:
    // With always_tip the tips show even while the window is not the active one.
    bool Create(QWidget* parent, bool always_tip);
    bool AddTool(QWidget* tool, const QString& text);
    bool IsCreated() const { return parent_ != nullptr; }

  private:
    QWidget* parent_ = nullptr;
    bool always_tip_ = false;
};

}  // namespace korvel::ui

#endif
