// Which maxim the timer shows: the chosen categories as one list, by a draw; the counts
// from the maxim file.
#include "kewa/settings/IniFile.h"
#include "kewa/testing/MaximFiles.h"
#include "kewa/timer/MaximChoice.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kewa::timer::chooseMaxim;
using kewa::timer::MaximPlace;

TEST(MaximChoice, TheChosenCategoriesAsOneList)
{
    // Each row picks the categories as bits: the rows expect 1 for "a", 2 for "b" and 4 for "c".
    // The draw is an index into those categories' maxims laid end to end.
    struct Row {
        int categories;
        quint32 draw;
        std::optional<MaximPlace> expected;
    };
    // With all three categories chosen the list holds 2 + 3 + 4 = 9 maxims. Draw 2 lands on b0
    // because a uses indexes 0 and 1, and draw 8 lands on c3 because 8 - 5 = 3. With categories 5
    // the list is a then c, six long, so draw 2 is c0 and draw 5 is c3.
    const kewa::timer::MaximCounts counts = {2, 3, 4};
    const Row rows[] = {
        {7, 0, MaximPlace{"a", 0}},  {7, 2, MaximPlace{"b", 0}}, {7, 8, MaximPlace{"c", 3}},
        {7, 9, MaximPlace{"a", 0}},  // in order, the list starts again
        {5, 2, MaximPlace{"c", 0}},  {5, 5, MaximPlace{"c", 3}}, {2, 4, MaximPlace{"b", 1}},
        {0, 3, std::nullopt},        // no category chosen
        {7, 4294967295u, MaximPlace{"b", 1}}, // the largest draw: 4294967295 % 9 == 3
    };
    // The row's categories and draw go into the failure message, so a failing row can be told
    // apart from the others.
    for (const Row& row : rows)
        EXPECT_EQ(chooseMaxim(row.categories, counts, row.draw), row.expected)
            << "categories " << row.categories << " draw " << row.draw;
    // Chosen categories that hold no maxims give no place, just as choosing no category does.
    EXPECT_EQ(chooseMaxim(7, {0, 0, 0}, 5), std::nullopt);
}

TEST(MaximChoice, CountsFromTheFileOrItsMaxims)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kewa.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[a]\naa=2\na0=x\na1=y\n[b]\nb0=p\nb1=q\nb2=r\nb3=o\nb4=s\n[c]\ncc=0\n");
    file.close();
    // Section "a" gives its count key aa=2, and section "c" has cc=0, which comes back as 0.
    EXPECT_EQ(kewa::timer::maximCounts(kewa::settings::IniFile(path).read()), (kewa::timer::MaximCounts{2, 3, 0}));
}

TEST(MaximChoice, EveryMaximOfALargeFileCountsWithOrWithoutItsCountKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kewa.ini"));
    // The same counts are expected whether the writer stores the count keys or leaves only the
    // numbered maxims, 100000 of them in all.
    for (const bool withCounts : {true, false}) {
        ASSERT_TRUE(kewa::testing::writeNumberedMaximFile(path, {40000, 35000, 25000}, 0, withCounts));
        EXPECT_EQ(kewa::timer::maximCounts(kewa::settings::IniFile(path).read()),
                  (kewa::timer::MaximCounts{40000, 35000, 25000}))
            << "with counts " << withCounts;
    }
}
