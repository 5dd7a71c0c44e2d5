// gtest main for tests that need a QApplication. Without a platform chosen, the
// offscreen one is used, so the suite also lists and runs without an X server.
#include "kewa/widgets/QtTranslations.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As in the programs: Qt's own texts in Chinese.
    kewa::widgets::installQtTranslations(app);
    // Opening the settings window tidies the maxim file of the install folder: a folder
    // of the run's own, not the one beside the test program.
    QTemporaryDir install;
    if (qEnvironmentVariableIsEmpty("KEWA_HOME"))
        qputenv("KEWA_HOME", install.path().toLocal8Bit());
    return RUN_ALL_TESTS();
}
