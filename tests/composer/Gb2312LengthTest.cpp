#include "kewa/eye/Gb2312Length.h"

#include <QString>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LengthCase {
    const char* text;
    int bytes;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class Gb2312LengthTable : public ::testing::TestWithParam<LengthCase> {};

TEST_P(Gb2312LengthTable, CountsBytesOfTheGb2312Form)
{
    EXPECT_EQ(kewa::eye::gb2312Length(QString::fromUtf8(GetParam().text)), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, Gb2312LengthTable,
                         ::testing::Values(
                             LengthCase{"", 0},
                             LengthCase{"kewa Tovana", 11},
                             LengthCase{"       ", 7},
                             LengthCase{"为了健康请休息", 14},
                             LengthCase{"哎！朋友,", 9},                    // full-width ！, ASCII comma
                             LengthCase{"嗨!伙计，", 9},                    // ASCII !, full-width ，
                             LengthCase{"Tovana 第一次为您服务!", 22},
                             LengthCase{"       热键Ctrl+Alt+Del和Alt+F4屏蔽！", 37},
                             LengthCase{"电脑工作11小时了，", 18},
                             LengthCase{"「引号」、。", 12},                // CJK punctuation
                             LengthCase{"ＡＢＣ１２３", 12},                // full-width letters and digits
                             LengthCase{"αβγ абв", 13},                    // Greek and Cyrillic are double-byte in GB2312
                             LengthCase{"lǚ xíng", 9},                      // pinyin letters too
                             LengthCase{"约翰·史密斯", 12},                  // middle dot, GB2312 A1A4
                             LengthCase{"休息——眼睛", 12},                  // em dashes, GB2312 A1AA
                             LengthCase{"・―", 4},                           // what glibc puts at A1A4, A1AA
                             // Not in GB2312: counted by the room they take on screen.
                             LengthCase{"們", 2},                            // traditional character
                             LengthCase{"한국", 4},                          // Hangul
                             LengthCase{"😀", 2},                            // emoji, one character of two UTF-16 units
                             LengthCase{"€ß", 2},                            // narrow symbols
                             LengthCase{"e\xCC\x81", 1}                      // e + combining acute
                             ));

} // namespace
