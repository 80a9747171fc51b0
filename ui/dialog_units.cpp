#include "ui/dialog_units.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <cmath>

#include "ui/utf8_text.h"

namespace korvel::ui {
namespace {

// Rounds half away from zero, as the platform's multiply-divide does.
int MulDiv(int value, int numerator, int denominator) {
    return static_cast<int>(
        std::lround(static_cast<double>(value) * numerator / static_cast<double>(denominator)));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the Latin letters, as the platform measures a dialog font.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    base_x_ = (letters / 26 + 1) / 2;
    base_y_ = metrics.height();
}

int DialogUnits::ToPixelsX(int dlu) const {
    return MulDiv(dlu, base_x_, 4);
}

int DialogUnits::ToPixelsY(int dlu) const {
    return MulDiv(dlu, base_y_, 8);
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
}

QFont DialogFont(std::string_view family, int points) {
    const QString name = FromUtf8(family);
    // The shell dialog font exists only on one platform; these faces have similar proportions.
    static const bool substituted = [] {
        QFont::insertSubstitutions(
            QStringLiteral("MS Shell Dlg"),
            QStringList{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(name, points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace korvel::ui
