#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Forms are built and driven without a display; nothing here needs to be seen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A zone with daylight-saving changes (a rule, so no zone database is needed), so the
    // clock's rows can correct across one.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
