/*
 * Checks the password codec, which turns decimal text into stored decimal text and back by a fixed
 * offset, as decoding 0 shows. Both directions refuse text that is not a plain signed 32-bit
 * decimal with ConversionError. They refuse, with PasswordRangeError, results that would leave the
 * signed 32-bit range or could not be encoded back.
 */
#include "kewa/store/PasswordCodec.h"

#include <gtest/gtest.h>

using namespace kewa::store;

TEST(PasswordCodec, RoundTripAndLeadingZeros)
{
    EXPECT_EQ(encodePassword("580742"), "1043573");
    EXPECT_EQ(decodePassword("1043573"), "580742");
    // Leading zeros are not kept: the decoded result is the number, not the original text.
    EXPECT_EQ(decodePassword(encodePassword("012345")), "12345");
    EXPECT_EQ(decodePassword(encodePassword("000000")), "0");
    EXPECT_EQ(decodePassword("0"), "-462831"); // a hand-edited store decodes, minus sign and all
}

TEST(PasswordCodec, EncodedValueOutsideSigned32BitsIsRefused)
{
    EXPECT_EQ(encodePassword("2147020816"), "2147483647"); // the largest that fits
    EXPECT_THROW(encodePassword("2147020817"), PasswordRangeError);
    EXPECT_THROW(encodePassword("2147483647"), PasswordRangeError);
}

TEST(PasswordCodec, StoredValueThatCouldNotBeEncodedAgainIsRefused)
{
    EXPECT_EQ(decodePassword("-2147020817"), "-2147483648"); // the smallest that encodes again
    EXPECT_EQ(encodePassword(decodePassword("-2147020817")), "-2147020817");
    try {
        decodePassword("-2147020818");
        FAIL() << "accepted";
    } catch (const PasswordRangeError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("'-2147020818' is not a stored password"));
    }
    // The smallest 32-bit integer parses, but it is refused because its decoded value would fall
    // below the range.
    EXPECT_THROW(decodePassword("-2147483648"), PasswordRangeError);
}

class NotDecimal : public ::testing::TestWithParam<const char*> {};

TEST_P(NotDecimal, ConversionFailsWithTheRegistryLayerText)
{
    const QString text = QString::fromUtf8(GetParam());
    try {
        decodePassword(text);
        FAIL() << "accepted " << GetParam();
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    EXPECT_THROW(encodePassword(text), ConversionError);
}

// Empty text, signs alone, spaces, hex forms, full-width digits and values beyond 32 bits all
// count as not decimal.
INSTANTIATE_TEST_SUITE_P(Codec, NotDecimal,
                         ::testing::Values("", "-", "12a", " 12", "0x1F", "$1F", "１２３", "2147483648",
                                           "-2147483649", "99999999999999999999", "        请输入密码！"));

TEST(PasswordCodec, ParseIntegerAcceptsTheFull32BitRange)
{
    EXPECT_EQ(parseInteger("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(parseInteger("+2147483647"), 2147483647);
    EXPECT_EQ(parseInteger("007"), 7);
}
