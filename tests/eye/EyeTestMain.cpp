#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The rest's windows are built and driven without a display; their handlers are
    // called directly. What must be seen or grabbed is tested end to end under Xvfb.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
