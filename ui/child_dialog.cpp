/*
 * Builds an embedded dialog from a template and colours its controls through palettes. Create
 * builds the controls once and then runs OnInitDialog; showEvent and Invalidate both run
 * ApplyControlColors, which puts each distinct control's request to the virtual OnCtlColor and
 * turns the answer into a palette. Two caches keep repeated passes cheap: the list of controls,
 * filled at the first pass that finds any, and the palettes, dropped when the dialog's own palette
 * changes.
 */
#include "ui/child_dialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

namespace korvel::ui {

// Only a reference to the template is kept, so the template must outlive the dialog.
ChildDialog::ChildDialog(const DialogTemplate& default_template, QWidget* parent)
    : QWidget(parent), default_template_(default_template) {}

bool ChildDialog::Create(const DialogTemplate& dialog, QWidget* parent) {
    if (IsBuilt()) return false;
    // Qt::Widget makes this an area inside its parent rather than a window of its own; setParent
    // also hides it, so visibility is set afterwards from the template.
    setParent(parent, Qt::Widget);
    BuildFromTemplate(*this, dialog);
    setVisible((dialog.styles & kDialogVisible) != 0);
    OnInitDialog();
    return true;
}

void ChildDialog::Invalidate() {
    // Only the colours change: a control whose palette changes repaints itself, so the rest of
    // the page is not painted again.
    ApplyControlColors();
}

bool ChildDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

const SolidBrush* ChildDialog::OnCtlColor(ColorContext&, QWidget*, CtlColorKind) {
    return nullptr;
}

void ChildDialog::showEvent(QShowEvent* event) {
    ApplyControlColors();
    QWidget::showEvent(event);
}

void ChildDialog::ApplyControlColors() {
    for (const ColorTarget& target : ColorTargets()) {
        QWidget* control = target.control;
        ColorContext dc;
        const CtlColorKind kind =
            target.edit != nullptr ? CtlColorKindOf(*target.edit) : target.kind;
        const SolidBrush* brush = OnCtlColor(dc, control, kind);
        if (brush == nullptr && !dc.text_color()) {
            // An empty palette makes the control inherit its colours again; the test spares
            // controls that have no palette of their own.
            if (control->testAttribute(Qt::WA_SetPalette)) control->setPalette(QPalette());
            continue;
        }
        const std::optional<ColorRef> fill =
            brush != nullptr ? std::optional<ColorRef>(brush->GetColor()) : std::nullopt;
        const QPalette& colors = PaletteWith({fill, dc.text_color()});
        // Setting an equal palette still repolishes and repaints the control.
        if (!control->testAttribute(Qt::WA_SetPalette) || control->palette() != colors) {
            control->setPalette(colors);
        }
    }
}

const std::vector<ChildDialog::ColorTarget>& ChildDialog::ColorTargets() {
    if (!color_targets_.empty()) return color_targets_;
    for (const auto& [id, control] : Controls().All()) {
        const bool listed =
            std::any_of(color_targets_.begin(), color_targets_.end(),
                        [control](const ColorTarget& t) { return t.control == control; });
        if (listed) continue;
        color_targets_.push_back(
            {control, CtlColorKindOf(*control), qobject_cast<const QLineEdit*>(control)});
    }
    return color_targets_;
}

// The returned reference points into palettes_ and holds until a call that finds the dialog's
// palette changed and clears the map.
const QPalette& ChildDialog::PaletteWith(const ColorPair& colors) {
    const QPalette& base = palette();
    if (base.cacheKey() != palettes_base_) {
        palettes_.clear();
        palettes_base_ = base.cacheKey();
    }
    // One lookup both finds and inserts; a new entry starts as a copy of base. For a fill of
    // Rgb(255, 0, 0) and no text colour, Base, Window and Button become red while the text roles
    // keep the dialog's colours.
    auto [place, is_new] = palettes_.try_emplace(colors, base);
    if (!is_new) return place->second;
    QPalette& made = place->second;
    if (const auto& fill = colors.first) {
        for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) {
            made.setColor(role, ToQColor(*fill));
        }
    }
    if (const auto& text = colors.second) {
        for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
            made.setColor(role, ToQColor(*text));
        }
    }
    return made;
}

CtlColorKind CtlColorKindOf(const QWidget& control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->isReadOnly() ? CtlColorKind::kStatic : CtlColorKind::kEdit;
    }
    if (qobject_cast<const QAbstractSpinBox*>(&control) != nullptr) return CtlColorKind::kEdit;
    if (qobject_cast<const QComboBox*>(&control) != nullptr) return CtlColorKind::kListBox;
    if (qobject_cast<const QPushButton*>(&control) != nullptr) return CtlColorKind::kButton;
    // Labels, group boxes, radio buttons and check boxes.
    return CtlColorKind::kStatic;
}

}  // namespace korvel::ui
