// The three check boxes of the pictures and the music page, which behave alike: the part
// of a rest, random or in order, and the preview file at the day's first rest.
#include "MediaPageFixture.h"

#include <gtest/gtest.h>

namespace kewa::options::testing {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

class MediaPageBoxes : public MediaPageFixture, public ::testing::TestWithParam<const MediaPageKind*> {
public:
    MediaPageBoxes() : MediaPageFixture(*GetParam()) {}
};

std::string kindName(const ::testing::TestParamInfo<const MediaPageKind*>& row) { return row.param->name; }

TEST_P(MediaPageBoxes, UntickingThePartDisablesButKeepsTheOtherTwo)
{
    const MediaPageBox& part = kind.partBox;
    f.setFlag(kind.randomBox.flag, true);
    f.setFlag(kind.firstBox.flag, true);
    openOnPage(); // the installation has picture and music on: rest content 3
    f.broadcast.codes.clear();

    box(part.name)->click();
    EXPECT_FALSE(f.flag(part.flag));
    EXPECT_EQ(f.integer("bj"), kind.contentWithoutPart);
    EXPECT_EQ(message(), text(part.untickedMessage));
    for (const MediaPageBox* other : {&kind.randomBox, &kind.firstBox}) {
        EXPECT_FALSE(box(other->name)->isEnabled()) << other->name;
        EXPECT_TRUE(box(other->name)->isChecked()) << other->name;
        EXPECT_TRUE(f.flag(other->flag)) << other->flag;
    }

    box(part.name)->click();
    EXPECT_TRUE(f.flag(part.flag));
    EXPECT_EQ(f.integer("bj"), 3);
    EXPECT_EQ(message(), text(part.tickedMessage));
    for (const MediaPageBox* other : {&kind.randomBox, &kind.firstBox})
        EXPECT_TRUE(box(other->name)->isEnabled()) << other->name;
    EXPECT_EQ(f.broadcast.codes, (QList<qint32>{kind.changeCode, kind.changeCode}));
}

TEST_P(MediaPageBoxes, RandomBoxSavesBothWays)
{
    const MediaPageBox& random = kind.randomBox;
    openOnPage(); // the installation ticks it
    box(random.name)->click();
    EXPECT_FALSE(f.flag(random.flag));
    EXPECT_EQ(message(), text(random.untickedMessage));
    box(random.name)->click();
    EXPECT_TRUE(f.flag(random.flag));
    EXPECT_EQ(message(), text(random.tickedMessage));
    EXPECT_EQ(f.broadcast.codes, (QList<qint32>{kind.changeCode, kind.changeCode}));
}

INSTANTIATE_TEST_SUITE_P(Pages, MediaPageBoxes, ::testing::Values(&kPicturesPage, &kMusicPage), kindName);

// The first-rest box stores the preview file as file 0: right after a missing number
// that missing file, after the page fell back to the stand-by file that one.
struct FirstRestCase {
    const MediaPageKind* kind;
    const char* name;
    bool fileOneMissing;
    const char* number; // typed before ticking the box, or none
};

class FirstRestBox : public MediaPageFixture, public ::testing::TestWithParam<FirstRestCase> {
public:
    FirstRestBox() : MediaPageFixture(*GetParam().kind) {}
};

TEST_P(FirstRestBox, StoresThePreviewFileAsFileZero)
{
    const FirstRestCase c = GetParam();
    const MediaPageBox& first = kind.firstBox;
    if (c.fileOneMissing)
        setFile(1, missingFile("gone"));
    openOnPage();
    if (c.number)
        typeNumber(c.number);
    const QString expected = c.fileOneMissing ? f.install.file(kind.standBy) : missingFour;
    f.broadcast.codes.clear();

    box(first.name)->click();
    EXPECT_EQ(storedFile(0), expected);
    EXPECT_TRUE(f.flag(first.flag));
    EXPECT_EQ(message(), text(first.tickedMessage));
    EXPECT_EQ(f.broadcast.codes, QList<qint32>{kind.changeCode});

    box(first.name)->click();
    EXPECT_FALSE(f.flag(first.flag));
    EXPECT_EQ(storedFile(0), expected);
    EXPECT_EQ(message(), text(first.untickedMessage));
}

INSTANTIATE_TEST_SUITE_P(Previews, FirstRestBox,
                         ::testing::Values(FirstRestCase{&kPicturesPage, "RightAfterAMissingNumber", false, "4"},
                                           FirstRestCase{&kPicturesPage, "AfterTheShowFellBack", true, nullptr},
                                           FirstRestCase{&kMusicPage, "RightAfterAMissingNumber", false, "4"},
                                           FirstRestCase{&kMusicPage, "AfterTheShowFellBack", true, nullptr}),
                         [](const auto& row) { return std::string(row.param.kind->name) + row.param.name; });

} // namespace
} // namespace kewa::options::testing
