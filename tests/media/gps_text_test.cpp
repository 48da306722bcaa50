/*
 * Checks the fast GPS number and date-time readers against the general conversions and against
 * texts they must refuse. Numbers must match the general conversion bit for bit, and a refused
 * text leaves the output untouched. Date-times cover UTC, offsets east and west, seconds fractions
 * kept or dropped, and impossible dates.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media/gps_text.h"
#include "model/num_text.h"

namespace {
// Passes the string's bytes as a begin and end range, so texts with embedded whitespace or no
// terminator are read the same way.
bool GpsFloat(const std::string &text, Extended &value)
{
    return TryGpsFloat(text.data(), text.data() + text.size(), value);
}
}

TEST(GpsText, NumbersReadExactlyAsTheGeneralConversion)
{
    // Every plain decimal must give the very bits of the general conversion.
    std::vector<std::string> texts = {"0",         "-0",         "35.6520566666", "139.7",
                                      "-70.25",     ".5",         "5.",            "+12",
                                      "1234567890123456789", "0.1234567890123456789",
                                      "99999999999999999999", "3776.0000000000000000001",
                                      "1e3",       "2,5",        " 7 ",           "\t-1.25\r\n"};
    // A fixed seed makes the 20000 generated decimals the same on every run.
    unsigned long long seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        std::string digits = std::to_string(seed >> 11);
        // The length runs from 1 to the digit count and the point from 0 to the length. For
        // example, with length 3, point 0 gives ".abc" and point 3 gives "abc.", so both edge
        // forms are tested.
        const size_t length = 1 + (seed >> 3) % digits.size();
        digits.resize(length);
        const size_t point = (seed >> 7) % (length + 1);
        std::string text = (seed & 1 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
        texts.push_back(text);
    }
    for (const std::string &text : texts) {
        Extended fast = 0, general = 0;
        const bool okFast = GpsFloat(text, fast);
        // The general side also counts as accepted when only the trimmed text converts, so padded
        // texts such as " 7 " are expected to be read.
        const bool okGeneral = TryStrToFloat(text.data(), text.data() + text.size(), general)
                               || TryStrToFloat(QString::fromStdString(text).trimmed(), general);
        ASSERT_EQ(okFast, okGeneral) << text;
        if (okFast) {
            // Compares the first 10 bytes of both values, so the results must be identical bit for
            // bit, not merely compare equal.
            ASSERT_EQ(std::memcmp(&fast, &general, 10), 0) << text;
        }
    }
}

TEST(GpsText, NumbersThatAreNoPositions)
{
    for (const char *text : {"", " ", "-", ".", "1.2.3", "12a", "nan", "inf", "-inf", "1e999999", "0x10", "1 2"}) {
        // The value starts at 42 so any write on failure would show.
        Extended v = 42;
        EXPECT_FALSE(GpsFloat(text, v)) << text;
        EXPECT_EQ(v, 42) << text;
    }
}

TEST(GpsText, DateTimes)
{
    const TDateTime t = EncodeDate(2015, 3, 14) + EncodeTime(1, 2, 3);
    const struct
    {
        const char *text;
        bool readZone, ok;
        TDateTime value;
    } cases[] = {
        {"2015-03-14T01:02:03Z", true, true, t},
        {"2015/03/14 01:02:03", true, true, t},
        {"2015-03-14T01:02:03.999Z", true, true, t},
        {"2015-03-14T10:02:03+09:00", true, true, t},
        {"2015-03-14T10:02:03.5+09:00", true, true, t},
        {"2015-03-13T20:02:03-05:00", true, true, t},
        {"2015-03-14T10:02:03+09:00", false, true, t + EncodeTime(9, 0, 0)},
        {"2015-03-14T01:02", true, false, 0},
        {"2015-02-29T01:02:03Z", true, false, 0},
        {"2015-03-14T24:00:00Z", true, false, 0},
        {"2015-03-14T01:60:00Z", true, false, 0},
        {"2015.03.14T01:02:03Z", true, false, 0},
        {"20150314T010203Z", true, false, 0},
    };
    for (const auto &c : cases) {
        // A failed read must leave this -7 in place.
        TDateTime value = -7;
        EXPECT_EQ(TryGpsDateTime(c.text, c.text + std::strlen(c.text), c.readZone, value), c.ok) << c.text;
        if (c.ok)
            EXPECT_NEAR(value, c.value, 1e-9) << c.text;
        else
            EXPECT_EQ(value, -7) << c.text;
    }

    // A fraction of a second, when asked for, east and west of UTC.
    const struct
    {
        const char *text;
        TDateTime value;
    } fractions[] = {
        {"2015-03-14T01:02:03.25Z", t + 0.25 / 86400},
        {"2015-03-14T10:02:03.5+09:00", t + 0.5 / 86400},
        {"2015-03-13T20:02:03.125-05:00", t + 0.125 / 86400},
        {"2015-03-14T01:02:03Z", t},
    };
    for (const auto &f : fractions) {
        TDateTime value = 0;
        // The trailing true asks for the fraction; 0.25 s adds 0.25/86400 of a day.
        ASSERT_TRUE(TryGpsDateTime(f.text, f.text + std::strlen(f.text), true, value, true)) << f.text;
        EXPECT_NEAR(value, f.value, 1e-10) << f.text; // a tenth of a second is about 1e-6
    }
}
