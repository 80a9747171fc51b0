#include "res/program_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QString>
#include <optional>

namespace korvel::res {
namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 256};

QIcon LoadProgramIcon() {
    QIcon icon;
    for (int size : kIconSizes) {
        icon.addFile(QStringLiteral(":/korvel/icons/korvelctrl-%1.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

// Qt decodes every image of an icon set as soon as a file is added; the 256-pixel one alone
// cost a noticeable share of start-up. This engine reads the set the first time anything asks
// for a size or a picture, and answers exactly as the loaded set does.
class DeferredProgramIconEngine : public QIconEngine {
  public:
    DeferredProgramIconEngine() = default;
    DeferredProgramIconEngine(const DeferredProgramIconEngine& other) = default;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Device pixels, as the engine interface counts them.
        return Loaded().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("KorvelProgramIcon"); }
    QIconEngine* clone() const override { return new DeferredProgramIconEngine(*this); }

  private:
    const QIcon& Loaded() {
        if (!loaded_) loaded_ = LoadProgramIcon();
        return *loaded_;
    }

    std::optional<QIcon> loaded_;
};

}  // namespace

QIcon ProgramIcon() {
    return QIcon(new DeferredProgramIconEngine);
}

}  // namespace korvel::res
