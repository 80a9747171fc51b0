#include "ui/template_builder.h"

#include <QAbstractButton>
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
#include <cstdlib>
#include <vector>

#include "ui/combo_box.h"
#include "ui/horizontal_spin_box.h"
#include "ui/tab_control.h"
#include "ui/utf8_text.h"

namespace korvel::ui {
namespace {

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
    auto* label = new QLabel(FromUtf8(item.text), &host);
    label->setAlignment(Has(item.styles, kCenter) ? Qt::AlignHCenter | Qt::AlignTop
                                                  : Qt::AlignLeft | Qt::AlignTop);
    WidenToFit(*label, rect);
    return label;
}

QWidget* MakeComboBox(const ControlTemplate& item, QWidget& host, QRect& rect) {
    auto* combo = new ComboBox(Has(item.styles, kSort), &host);
    // Items first: making a box editable measures it, and Qt keeps that first measure.
    for (std::string_view text : item.items) combo->AddString(FromUtf8(text));
    if (Has(item.styles, kDropDown)) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    WidenToFit(*combo, rect);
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

// up_down: the template's up-down control, which decides where the arrows point.
QWidget* MakeSpinBox(const ControlTemplate& up_down, QWidget& host, const DialogUnits& units) {
    QSpinBox* spin = Has(up_down.styles, kHorz)
                         ? new HorizontalSpinBox(units.ToPixelsX(up_down.cx), &host)
                         : new QSpinBox(&host);
    // The platform's default range, until the page sets its own.
    spin->setRange(0, 100);
    spin->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return spin;
}

QWidget* MakeButton(const ControlTemplate& item, QWidget& host, QRect& rect) {
    const QString text = FromUtf8(item.text);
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

// Controls that hold a value the user sets, and so need a caption a screen reader can say.
bool TakesCaption(const QWidget& control) {
    if (qobject_cast<const QComboBox*>(&control) != nullptr) return true;
    if (qobject_cast<const QSpinBox*>(&control) != nullptr) return true;
    const auto* edit = qobject_cast<const QLineEdit*>(&control);
    return edit != nullptr && !edit->isReadOnly();
}

struct Placed {
    QWidget* control;
    QRect dlu;
};

// The templates put a caption right above its control, flush with its left edge; the text in
// the user's sight is the control's accessible name. A label whose buddy the control is gives
// both the name and the label relation the platform's screen readers follow.
void BuddyCaptions(const std::vector<Placed>& placed) {
    constexpr int kSlack = 4;  // dialog units between a caption and its control, at most
    for (const Placed& value : placed) {
        if (!TakesCaption(*value.control)) continue;
        QLabel* caption = nullptr;
        int best_gap = kSlack + 1;
        for (const Placed& other : placed) {
            auto* label = qobject_cast<QLabel*>(other.control);
            if (label == nullptr) continue;
            const int gap = value.dlu.top() - (other.dlu.y() + other.dlu.height());
            const bool flush = std::abs(other.dlu.x() - value.dlu.x()) <= 2;
            if (flush && gap >= 0 && gap < best_gap) {
                caption = label;
                best_gap = gap;
            }
        }
        if (caption != nullptr) caption->setBuddy(value.control);
    }
}

// Radio buttons whose group is a tab stop make one stop together, as the platform's do: Tab
// lands on the checked button (on the first while none is), and the arrow keys move within.
void KeepOneTabStop(QButtonGroup& group) {
    const auto update = [&group] {
        const QList<QAbstractButton*> buttons = group.buttons();
        if (buttons.isEmpty()) return;
        QAbstractButton* stop =
            group.checkedButton() != nullptr ? group.checkedButton() : buttons.front();
        for (QAbstractButton* button : buttons) {
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    QObject::connect(&group, &QButtonGroup::buttonToggled, &group, update);
    update();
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
    bool radio_group_tab_stop = false;
    std::vector<QButtonGroup*> tab_stop_groups;
    std::vector<Placed> placed;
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
                    control = MakeSpinBox(dialog.controls[index + 1], host, units);
                    buddy = control;
                } else {
                    control = MakeEdit(item, host);
                }
                break;
            case ControlKind::kUpDown:
                control = MakeSpinBox(item, host, units);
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
        bool joins_tab_order = Has(item.styles, kTabStop);
        if (item.kind == ControlKind::kRadioButton) {
            if (radio_group == nullptr) {
                radio_group = new QButtonGroup(&host);
                controls.AddRadioGroup(item.id, radio_group);
                // The group's first button carries the tab stop for all of them.
                radio_group_tab_stop = joins_tab_order;
                if (radio_group_tab_stop) tab_stop_groups.push_back(radio_group);
            }
            radio_group->addButton(static_cast<QAbstractButton*>(control),
                                   static_cast<int>(radio_group->buttons().size()));
            joins_tab_order = radio_group_tab_stop;
        }

        if (joins_tab_order) {
            if (previous_tab_stop != nullptr) QWidget::setTabOrder(previous_tab_stop, control);
            previous_tab_stop = control;
        }
        controls.Add(item.id, control);
        placed.push_back({control, QRect(item.x, item.y, item.cx, item.cy)});
    }
    // Frames go under the controls they surround.
    for (QWidget* group_box : group_boxes) group_box->lower();
    for (QButtonGroup* group : tab_stop_groups) KeepOneTabStop(*group);
    BuddyCaptions(placed);
    return controls;
}

}  // namespace korvel::ui
