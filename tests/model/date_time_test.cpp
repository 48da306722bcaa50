/*
 * Checks the date and time helpers and the number text helpers. A TDateTime counts days from
 * 1899/12/30, with the fraction as the time of day. The tests pin that base, the month arithmetic,
 * the fixed date and time forms read and written, and the general number format with its 15
 * significant digits. The reading tests cover what TryStrToFloat takes and refuses, including text
 * typed in full width, and check that a refused text leaves the output value alone.
 */
#include <gtest/gtest.h>

#include "model/date_time.h"
#include "model/errors.h"
#include "model/num_text.h"
#include "support/test_support.h"

TEST(DateTime, BaseAndConversions)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    EXPECT_EQ(DateTimeToQDate(36526.5), QDate(2000, 1, 1));
    EXPECT_EQ(DateTimeToQTime(36526.5), QTime(12, 0));
    EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0), 0.25);
    // The time is written only when the fraction is not zero; TimeToHMStr drops the seconds rather
    // than rounding.
    EXPECT_EQ(DateTimeToStr(36526.75), QStringLiteral("2000/01/01 18:00:00"));
    EXPECT_EQ(DateTimeToStr(36526), QStringLiteral("2000/01/01"));
    EXPECT_EQ(TimeToHMStr(EncodeTime(7, 5, 59)), QStringLiteral("07:05"));
    EXPECT_EQ(DateToWeekStr(EncodeDate(2024, 1, 5)), QStringLiteral("2024/01/05 (金)"));
}

TEST(DateTime, IncMonthClipsToMonthEnd)
{
    struct Case { QDate from; int months; QDate to; };
    // A day past the end of the target month clips to its last day, so 31 March less a month is
    // the 28th or, in a leap year, the 29th.
    const Case cases[] = {
        {QDate(2023, 3, 31), -1, QDate(2023, 2, 28)},
        {QDate(2024, 3, 31), -1, QDate(2024, 2, 29)},
        {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},
        {QDate(2024, 12, 15), 1, QDate(2025, 1, 15)},
        {QDate(2024, 3, 31), -12, QDate(2023, 3, 31)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateTimeToQDate(IncMonth(QDateToDateTime(c.from), c.months)), c.to) << c.from.toString().toStdString();
    // The time of day survives the month step.
    EXPECT_DOUBLE_EQ(TimeOf(IncMonth(EncodeDate(2024, 3, 31) + 0.5, -1)), 0.5);
}

TEST(DateTime, ParsesFixedForms)
{
    TDateTime v = 0;
    EXPECT_TRUE(TryStrToDate(QStringLiteral("2024/02/29"), v));
    EXPECT_EQ(DateTimeToQDate(v), QDate(2024, 2, 29));
    // A date that does not exist is refused.
    EXPECT_FALSE(TryStrToDate(QStringLiteral("2023/02/29"), v));
    EXPECT_FALSE(TryStrToDate(QStringLiteral("yesterday"), v));
    // Hours may have one digit; hour 25 is refused.
    EXPECT_TRUE(TryStrToTime(QStringLiteral("7:30"), v));
    EXPECT_DOUBLE_EQ(v, EncodeTime(7, 30, 0));
    EXPECT_FALSE(TryStrToTime(QStringLiteral("25:00"), v));
}

TEST(NumText, GeneralFormat)
{
    struct Case { Extended v; const char *text; };
    // Up to 15 significant digits are kept: 1/3 prints 15 threes, a 16-digit whole number turns to
    // exponent form rounded to 15 digits, and negative zero prints as 0.
    const Case cases[] = {
        {0, "0"}, {-0.0L, "0"}, {12, "12"}, {-3.5L, "-3.5"}, {0.1L, "0.1"}, {1.0L / 3, "0.333333333333333"},
        {468.5625L, "468.5625"}, {1e20L, "1E20"}, {1.5e-7L, "1.5E-7"}, {0.0001L, "0.0001"},
        {123456789012345.0L, "123456789012345"}, {1234567890123456.0L, "1.23456789012346E15"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToStr(c.v), QString::fromLatin1(c.text));
    EXPECT_EQ(FormatFloat0(468.5625L), QStringLiteral("469"));
    // 12.25 is an exact tie and rounds up; a whole number still gets its decimal, so 3 gives 3.0.
    EXPECT_EQ(FormatFloat1(12.25L), QStringLiteral("12.3"));
    EXPECT_EQ(FormatFloat1(3), QStringLiteral("3.0"));
}

TEST(NumText, ParsesAnyDecimalText)
{
    Extended v = 0;
    EXPECT_TRUE(TryStrToFloat(QStringLiteral(" 7 "), v));
    EXPECT_EQ(v, 7);
    // A comma reads as the decimal point, and spaces around the number are trimmed.
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("1,5"), v));
    EXPECT_EQ(v, 1.5L);
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("1.5E-7"), v));
    EXPECT_FALSE(TryStrToFloat(QStringLiteral(""), v));
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("12abc"), v));
    EXPECT_THROW(StrToFloat(QStringLiteral("x")), EConvertError);
    // The value survives a round trip through its text.
    const Extended x = 0.1L + 0.2L;
    EXPECT_TRUE(TryStrToFloat(FloatToStr(x), v));
    EXPECT_NEAR(static_cast<double>(v), static_cast<double>(x), 1e-15);
}

// No text that names no finite number reads as one: "nan" and the infinities are what the C
// parser accepts, and a value beyond a double turns infinite in every graph and formula.
TEST(NumText, RefusesWhatIsNoFiniteNumber)
{
    for (const char *text : {"nan", "NAN", "-nan", "inf", "-INF", "Infinity", "+inf", "1e400", "-1e309", "nan(1)"}) {
        Extended v = 42;
        EXPECT_FALSE(TryStrToFloat(QString::fromLatin1(text), v)) << text;
        // A refused text leaves the value untouched.
        EXPECT_EQ(v, 42) << text;
        EXPECT_THROW(StrToFloat(QString::fromLatin1(text)), EConvertError) << text;
        const QByteArray bytes(text);
        // The byte-range form refuses the same texts.
        EXPECT_FALSE(TryStrToFloat(bytes.constData(), bytes.constData() + bytes.size(), v)) << text;
    }
    Extended v = 0;
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("1e308"), v));
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("-1.5e300"), v));
    // The largest value taken reads back from the 15-digit text it is written as.
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("9.999999999999999e307"), v));
    EXPECT_TRUE(TryStrToFloat(FloatToStr(v), v));
    // Its 15-digit text, 1.79769313486232E308, lies above the largest double, so it could not read
    // back and is refused.
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("1.7976931348623157e308"), v));
}

// Digits, signs and separators typed through a Japanese input method read as the same number.
TEST(NumText, ReadsFullWidthDigits)
{
    const struct
    {
        const char16_t *Text;
        Extended Value;
    } floats[] = {
        {u"３．５", 3.5L}, {u"－２", -2}, {u"ー２．２５", -2.25L}, {u"ｰ1", -1},  {u"―4", -4},
        {u"１，５", 1.5L}, {u"＋７", 7},   {u"　８　", 8},           {u"１ｅ３", 1000}, {u"１Ｅ－３", 0.001L},
    };
    // Full-width digits, point, comma, signs and spaces read as their ASCII forms; the long-vowel
    // mark, its half-width form and the horizontal bar all read as minus.
    for (const auto &c : floats) {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(QString::fromUtf16(c.Text), v));
        EXPECT_EQ(v, c.Value);
    }
    int n = 0;
    EXPECT_TRUE(TryStrToInt(QString::fromUtf16(u"１２３"), n));
    EXPECT_EQ(n, 123);
    EXPECT_TRUE(TryStrToInt(QString::fromUtf16(u"－４"), n));
    EXPECT_EQ(n, -4);
    Extended v = 0;
    // A unit after the number still fails, as does nan in full width.
    EXPECT_FALSE(TryStrToFloat(QString::fromUtf16(u"３．５ｋｍ"), v));
    EXPECT_FALSE(TryStrToFloat(QString::fromUtf16(u"ｎａｎ"), v));
}
