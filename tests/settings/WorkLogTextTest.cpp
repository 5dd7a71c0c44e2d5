// The work log as one text, as the settings program and the timer's work log box show it.
#include "kewa/settings/WorkLogText.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kewa::settings {
namespace {

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(WorkLogText, OldestFirstJoinedBySingleCarriageReturns)
{
    WorkLog log;
    log[0] = {QStringLiteral("04-05-01 09:15"), utf8("完整休息三分钟")};
    log[9] = {QStringLiteral("04-04-22 15:10"), utf8("联网矫正时间")};
    const QString blank = QStringLiteral("      ");
    QStringList lines{QStringLiteral("04-04-22 15:10      ") + utf8("联网矫正时间")};
    for (int i = 0; i < 8; ++i)
        lines.append(blank);
    lines.append(QStringLiteral("04-05-01 09:15      ") + utf8("完整休息三分钟"));
    EXPECT_EQ(workLogText(log), lines.join(u'\r'));
}

} // namespace
} // namespace kewa::settings
