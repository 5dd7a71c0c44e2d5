#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Forms are built and driven without a display; nothing here needs to be seen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
