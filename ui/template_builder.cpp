#include "ui/template_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

#include "ui/combo_box.h"
#include "ui/tab_control.h"

namespace ui {
namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool Has(Styles styles, Style style) {
    return (styles & style) != 0;
}

bool IsBuddyOfNext(const DialogTemplate& dialog, size_t index) {
    const auto& controls = dialog.controls;
    return controls[index].kind == ControlKind::kEdit && index + 1 < controls.size() &&
           controls[index + 1].kind == ControlKind::kUpDown &&
           Has(controls[index + 1].styles, kAutoBuddy);
}

// Texts must never be cut: a font wider than the one the template was drawn for widens the
// control to the right, keeping its place.
void WidenToFit(QWidget& control, QRect& rect) {
    rect.setWidth(std::max(rect.width(), control.sizeHint().width()));
}

QWidget* MakeStatic(const ControlTemplate& item, QWidget& host, QRect& rect) {
    auto* label = new QLabel(ToQString(item.text), &host);
    label->setAlignment(Has(item.styles, kCenter) ? Qt::AlignHCenter | Qt::AlignTop
                                                  : Qt::AlignLeft | Qt::AlignTop);
    WidenToFit(*label, rect);
    return label;
}

QWidget* MakeComboBox(const ControlTemplate& item, QWidget& host, QRect& rect) {
    auto* combo = new ComboBox(Has(item.styles, kSort), &host);
    if (Has(item.styles, kDropDown)) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    for (std::string_view text : item.items) combo->AddString(ToQString(text));
    // The template's height includes the dropped-down list; the closed box is one line high.
    rect.setHeight(combo->sizeHint().height());
    return combo;
}

QWidget* MakeEdit(const ControlTemplate& item, QWidget& host) {
    auto* edit = new QLineEdit(&host);
    edit->setReadOnly(Has(item.styles, kReadOnly));
    edit->setAlignment(Has(item.styles, kCenter) ? Qt::AlignCenter
                                                 : Qt::AlignLeft | Qt::AlignVCenter);
    edit->setFrame(Has(item.styles, kBorder) || Has(item.styles, kStaticEdge));
    if (Has(item.styles, kNumber)) {
        edit->setValidator(new QIntValidator(0, 2147483647, edit));
    }
    return edit;
}

QWidget* MakeSpinBox(QWidget& host) {
    auto* spin = new QSpinBox(&host);
    // The platform's default range, until the page sets its own.
    spin->setRange(0, 100);
    spin->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return spin;
}

QWidget* MakeButton(const ControlTemplate& item, QWidget& host, QRect& rect) {
    const QString text = ToQString(item.text);
    switch (item.kind) {
        case ControlKind::kRadioButton: {
            auto* radio = new QRadioButton(text, &host);
            WidenToFit(*radio, rect);
            return radio;
        }
        case ControlKind::kCheckBox: {
            auto* box = new QCheckBox(text, &host);
            WidenToFit(*box, rect);
            return box;
        }
        case ControlKind::kGroupBox: {
            auto* group = new QGroupBox(text, &host);
            // A group box is only a frame: the controls inside it take the clicks.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            return group;
        }
        default: {
            auto* button = new QPushButton(text, &host);
            button->setDefault(Has(item.styles, kDefPushButton));
            return button;
        }
    }
}

Qt::FocusPolicy FocusPolicyOf(const ControlTemplate& item) {
    if (item.kind == ControlKind::kStatic || item.kind == ControlKind::kGroupBox) {
        return Qt::NoFocus;
    }
    return Has(item.styles, kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace

ControlMap BuildControls(QWidget& host, const DialogTemplate& dialog, const DialogUnits& units) {
    ControlMap controls;
    QButtonGroup* radio_group = nullptr;
    QWidget* buddy = nullptr;
    QWidget* previous_tab_stop = nullptr;
    std::vector<QWidget*> group_boxes;

    for (size_t index = 0; index < dialog.controls.size(); ++index) {
        const ControlTemplate& item = dialog.controls[index];
        QRect rect = units.ToPixels(item.x, item.y, item.cx, item.cy);
        QWidget* control = nullptr;

        if (item.kind == ControlKind::kUpDown && buddy != nullptr) {
            // Already built with its buddy edit.
            controls.Add(item.id, buddy);
            buddy = nullptr;
            continue;
        }
        switch (item.kind) {
            case ControlKind::kStatic:
                control = MakeStatic(item, host, rect);
                break;
            case ControlKind::kComboBox:
                control = MakeComboBox(item, host, rect);
                break;
            case ControlKind::kEdit:
                if (IsBuddyOfNext(dialog, index)) {
                    control = MakeSpinBox(host);
                    buddy = control;
                } else {
                    control = MakeEdit(item, host);
                }
                break;
            case ControlKind::kUpDown:
                control = MakeSpinBox(host);
                break;
            case ControlKind::kTabControl:
                control = new TabControl(&host);
                break;
            case ControlKind::kPushButton:
            case ControlKind::kRadioButton:
            case ControlKind::kCheckBox:
            case ControlKind::kGroupBox:
                control = MakeButton(item, host, rect);
                break;
        }
        control->setGeometry(rect);
        control->setFocusPolicy(FocusPolicyOf(item));
        if (!Has(item.styles, kVisible)) control->setVisible(false);
        if (item.kind == ControlKind::kGroupBox) group_boxes.push_back(control);

        // A group mark ends the running radio group; a radio button outside one starts one.
        if (Has(item.styles, kGroup)) radio_group = nullptr;
        if (item.kind == ControlKind::kRadioButton) {
            if (radio_group == nullptr) {
                radio_group = new QButtonGroup(&host);
                controls.AddRadioGroup(item.id, radio_group);
            }
            radio_group->addButton(static_cast<QAbstractButton*>(control),
                                   static_cast<int>(radio_group->buttons().size()));
        }

        if (Has(item.styles, kTabStop)) {
            if (previous_tab_stop != nullptr) QWidget::setTabOrder(previous_tab_stop, control);
            previous_tab_stop = control;
        }
        controls.Add(item.id, control);
    }
    // Frames go under the controls they surround.
    for (QWidget* group_box : group_boxes) group_box->lower();
    return controls;
}

}  // namespace ui
