/*
 * Builds a dialog of plain Qt widgets from the resource templates of the main window and its four
 * pages. The constructor sizes the dialog, fills one tab per page template and then adds the main
 * template's own controls. For each template item, AddControls has a widget made, places it in
 * scaled pixels and hides it if it is not marked visible. Qt's parent ownership frees all the
 * widgets with the dialog.
 */
#include "benchmarks/same_controls_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <iterator>

#include "res/dialog_templates.h"

namespace korvel::bench {
namespace {

QString Text(std::string_view text) {
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// About what an 8-point dialog font makes of a dialog unit.
QRect Pixels(const ui::ControlTemplate& item) {
    // Multiplies before dividing, as 3 / 2 alone would be 1 in integers: 50 by 14 units become 75
    // by 24 pixels.
    return QRect(item.x * 3 / 2, item.y * 7 / 4, item.cx * 3 / 2, item.cy * 7 / 4);
}

// Returns a widget owned by `parent`, or null for a tab control, which the constructor makes
// itself.
QWidget* MakeControl(const ui::ControlTemplate& item, QWidget* parent) {
    switch (item.kind) {
        case ui::ControlKind::kStatic:
            return new QLabel(Text(item.text), parent);
        case ui::ControlKind::kPushButton:
            return new QPushButton(Text(item.text), parent);
        case ui::ControlKind::kRadioButton:
            return new QRadioButton(Text(item.text), parent);
        case ui::ControlKind::kCheckBox:
            return new QCheckBox(Text(item.text), parent);
        case ui::ControlKind::kGroupBox:
            return new QGroupBox(Text(item.text), parent);
        case ui::ControlKind::kEdit:
            return new QLineEdit(parent);
        case ui::ControlKind::kUpDown:
            return new QSpinBox(parent);
        case ui::ControlKind::kComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable((item.styles & ui::kDropDown) != 0);
            for (std::string_view text : item.items) combo->addItem(Text(text));
            return combo;
        }
        case ui::ControlKind::kTabControl:
            break;
    }
    return nullptr;
}

void AddControls(const ui::DialogTemplate& dialog, QWidget* parent) {
    for (const ui::ControlTemplate& item : dialog.controls) {
        QWidget* control = MakeControl(item, parent);
        if (control == nullptr) continue;
        control->setGeometry(Pixels(item));
        // An explicit hide lasts when the dialog is shown; other children appear with their
        // parent.
        if ((item.styles & ui::kVisible) == 0) control->hide();
    }
}

}  // namespace

SameControlsDialog::SameControlsDialog() {
    const ui::DialogTemplate& main = res::MainDialogTemplate();
    setWindowTitle(Text(main.caption));
    resize(main.cx * 3 / 2, main.cy * 7 / 4);
    auto* tabs = new QTabWidget(this);
    // Uses the size set by resize above: a 600 by 400 dialog gets 580 by 340 tabs, leaving 50
    // pixels below them.
    tabs->setGeometry(10, 10, width() - 20, height() - 60);
    // In model-type order, as the program's tabs.
    const ui::DialogTemplate* pages[] = {&res::RimoPageTemplate(), &res::SelkPageTemplate(),
                                         &res::TarnPageTemplate(), &res::UlvoPageTemplate()};
    // The index picks both page and caption, so the array must keep the order ModelTabCaption
    // uses.
    for (int model_type = 0; model_type < static_cast<int>(std::size(pages)); ++model_type) {
        // Made without a parent because addTab takes ownership.
        auto* widget = new QWidget;
        AddControls(*pages[model_type], widget);
        tabs->addTab(widget, Text(res::ModelTabCaption(model_type)));
    }
    // Added after the tabs, so these controls stack above them where they overlap.
    AddControls(main, this);
}

}  // namespace korvel::bench
