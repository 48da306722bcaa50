/*
 * Reads numbers and date-times in the fixed forms GPS files write, whatever the regional settings.
 * TryGpsFloat trims XML white space, tries an exact fast path for plain decimals, and otherwise
 * falls back to the general conversion. TryGpsDateTime reads fixed character positions with
 * TryGpsDigits, checks the date with TryGpsEncode, and can then apply a fraction of a second and a
 * zone offset.
 */
#include "gps_text.h"

#include <QDate>
#include <cfloat>
#include <cmath>

#include "media/xml_text.h"
#include "model/num_text.h"

namespace {
// Each separator is checked on its own, so a mixed "2020-01/02" is also accepted.
bool IsDateSeparator(char c)
{
    return c == '-' || c == '/';
}

// Plain decimals of at most 19 digits ("35.6520567", "-12", ".5"), the form of nearly every
// number in a track: the digits make an exact 64-bit integer and 10^k (k <= 19) is exact in
// extended precision, so one division gives the correctly rounded value, as the general
// conversion would, only many times faster.
bool TryPlainDecimal(const char *begin, const char *end, Extended &value)
{
    // fraction stays -1 until a dot is seen, then counts the digits after it. For example,
    // "-12.50" gives mantissa 1250 and fraction 2, so the value is 1250/100 = 12.5, negated.
    const char *p = begin;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    unsigned long long mantissa = 0;
    int digits = 0;
    int fraction = -1;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            // Nineteen digits at most (up to 9999999999999999999) always fit in an unsigned 64-bit
            // value; longer numbers go to the general conversion.
            if (++digits > 19)
                return false;
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            if (fraction >= 0)
                ++fraction;
        } else if (*p == '.' && fraction < 0) {
            fraction = 0;
        } else {
            // A second dot, an exponent or an inner space rejects the fast path rather than the
            // number.
            return false;
        }
    }
    // Text such as ".", "-" or "" has no digits and is left to the general conversion.
    if (digits == 0)
        return false;
    static const Extended Powers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                      1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                      1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
    Extended v = static_cast<Extended>(mantissa);
    if (fraction > 0)
        v /= Powers[fraction];
    value = negative ? -v : v;
    return true;
}
}

bool TryGpsFloat(const char *begin, const char *end, Extended &value)
{
    while (begin < end && IsXmlSpace(*begin))
        ++begin;
    while (end > begin && IsXmlSpace(end[-1]))
        --end;
    Extended v = 0;
    // The exactness argument needs a long double with at least a 64-bit mantissa; with a narrower
    // type only the general conversion is used.
    if (LDBL_MANT_DIG >= 64 && TryPlainDecimal(begin, end, v)) {
        value = v;
        return true;
    }
    // An overflowing value or "inf" text may convert, but it is still refused here.
    if (!TryStrToFloat(begin, end, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// text must hold count readable characters, because the length is not checked here.
bool TryGpsDigits(const char *text, int count, int &value)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

bool TryGpsEncode(int year, int month, int day, int hour, int minute, int second, TDateTime &value)
{
    // The parts come from unsigned digits, so only upper bounds are tested; a leap second of 60 is
    // rejected.
    if (!QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return false;
    value = EncodeDate(year, month, day) + EncodeTime(hour, minute, second);
    return true;
}

bool TryGpsDateTime(const char *begin, const char *end, bool readZone, TDateTime &value, bool readFraction)
{
    // "yyyy-mm-ddThh:mm:ss" is 19 characters long. The character between the date and the time is
    // not checked, so either "T" or a space passes.
    if (end - begin < 19)
        return false;
    const char *p = begin;
    int year, month, day, hour, minute, second;
    if (!TryGpsDigits(p, 4, year) || !IsDateSeparator(p[4]) || !TryGpsDigits(p + 5, 2, month)
        || !IsDateSeparator(p[7]) || !TryGpsDigits(p + 8, 2, day) || !TryGpsDigits(p + 11, 2, hour)
        || p[13] != ':' || !TryGpsDigits(p + 14, 2, minute) || p[16] != ':'
        || !TryGpsDigits(p + 17, 2, second))
        return false;
    TDateTime t = 0;
    if (!TryGpsEncode(year, month, day, hour, minute, second, t))
        return false;
    if (readZone) {
        const char *z = begin + 19;
        if (z < end && *z == '.') {
            // Digits past the ninth are below anything a clock measures and are passed over.
            long long fraction = 0, scale = 1;
            // For ".123456789012", the first nine digits give fraction 123456789 and scale 1e9.
            // The rest are skipped, so z lands on whatever follows.
            for (++z; z < end && *z >= '0' && *z <= '9'; ++z)
                if (scale < 1000000000LL) {
                    fraction = fraction * 10 + (*z - '0');
                    scale *= 10;
                }
            if (readFraction)
                t += static_cast<double>(fraction) / static_cast<double>(scale) / 86400.0;
        }
        int zh = 0, zm = 0;
        // "Z", no suffix, or a form without a colon such as "+0900" fails this test, leaving t
        // unchanged as UTC.
        if (end - z >= 6 && (*z == '+' || *z == '-') && TryGpsDigits(z + 1, 2, zh) && z[3] == ':'
            && TryGpsDigits(z + 4, 2, zm) && zh <= 23 && zm <= 59) {
            const double offset = (zh * 60 + zm) / 1440.0;
            // Local time equals UTC plus the offset, so "12:00+09:00" becomes 03:00 UTC.
            t += *z == '+' ? -offset : offset;
        }
    }
    value = t;
    return true;
}
