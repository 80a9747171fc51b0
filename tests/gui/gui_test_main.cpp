#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    // Headless unless told otherwise.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // The program's messages bear the program file's name; these run under another file name.
    QApplication::setApplicationName(QStringLiteral("KorvelCtrl"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
