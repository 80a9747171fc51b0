#include "ui/tool_tip.h"

namespace korvel::ui {

bool ToolTip::Create(QWidget* parent, bool always_tip) {
    if (parent == nullptr) return false;
    parent_ = parent;
    always_tip_ = always_tip;
    return true;
}

bool ToolTip::AddTool(QWidget* tool, const QString& text) {
    if (parent_ == nullptr || tool == nullptr) return false;
    tool->setToolTip(text);
    if (always_tip_) {
        // Qt asks the tool's top-level window whether tips may show while it is inactive.
        parent_->setAttribute(Qt::WA_AlwaysShowToolTips);
        tool->window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    }
    return true;
}

}  // namespace korvel::ui
