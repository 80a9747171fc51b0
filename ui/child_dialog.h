#ifndef KORVEL_UI_CHILD_DIALOG_H
#define KORVEL_UI_CHILD_DIALOG_H

#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "ui/color_context.h"
#include "ui/dialog_template.h"
#include "ui/solid_brush.h"
#include "ui/template_host.h"

namespace korvel::ui {

// A dialog that lives inside another window, built from a template and created hidden. Before
// its controls are painted it asks OnCtlColor for their colours: when it is shown and whenever
// it is invalidated.
class ChildDialog : public QWidget, public TemplateHost {
    Q_OBJECT

  public:
    // The template named here is the one Create() without a template uses.
    explicit ChildDialog(const DialogTemplate& default_template, QWidget* parent = nullptr);

    bool Create(QWidget* parent) { return Create(default_template_, parent); }
    bool Create(const DialogTemplate& dialog, QWidget* parent);
    // Repaints the whole dialog, asking every control for its colours again.
    void Invalidate();

  protected:
    // Runs the data exchange in the load direction.
    virtual bool OnInitDialog();
    // Answers a control's colour request: the brush that fills it, or null for the default
    // colours; text colour and text background go into dc.
    virtual const SolidBrush* OnCtlColor(ColorContext& dc, QWidget* control, CtlColorKind kind);
    void showEvent(QShowEvent* event) override;

  private:
    using ColorPair = std::pair<std::optional<ColorRef>, std::optional<ColorRef>>;
    // A control that asks for colours, once even where two ids name it, and the kind of request
    // it makes; an edit's depends on whether it is read-only at the time.
    struct ColorTarget {
        QWidget* control;
        CtlColorKind kind;
        const QLineEdit* edit;
    };

    void ApplyControlColors();
    // Worked out once the controls exist: asking every widget for its class on each status
    // shown was most of what showing it cost.
    const std::vector<ColorTarget>& ColorTargets();
    // The dialog's own palette with a fill and a text colour put in.
    const QPalette& PaletteWith(const ColorPair& colors);

    const DialogTemplate& default_template_;
    // Most controls ask for the same few colours, on every status shown: their palettes are
    // made once, for as long as the dialog's own palette stays the same.
    std::map<ColorPair, QPalette> palettes_;
    std::vector<ColorTarget> color_targets_;
    qint64 palettes_base_ = 0;
};

// The kind of colour request a control makes.
CtlColorKind CtlColorKindOf(const QWidget& control);

}  // namespace korvel::ui

#endif
