#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/environment.h"

int main(int argc, char** argv) {
    // Headless unless told otherwise.
    korvel::test::SetEnvDefault("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's messages bear the program file's name; these run under another file name.
    QApplication::setApplicationName(QStringLiteral("KorvelCtrl"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
