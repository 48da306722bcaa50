#include "gps_text.h"

#include <QDate>
#include <cmath>

#include "model/num_text.h"

namespace {
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDateSeparator(char c)
{
    return c == '-' || c == '/';
}
}

bool TryGpsFloat(const char *begin, const char *end, Extended &value)
{
    while (begin < end && IsSpace(*begin))
        ++begin;
    while (end > begin && IsSpace(end[-1]))
        --end;
    Extended v = 0;
    if (!TryStrToFloat(begin, end, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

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
    if (!QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return false;
    value = EncodeDate(year, month, day) + EncodeTime(hour, minute, second);
    return true;
}

bool TryGpsDateTime(const char *begin, const char *end, bool readZone, TDateTime &value)
{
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
            ++z;
            while (z < end && *z >= '0' && *z <= '9')
                ++z;
        }
        int zh = 0, zm = 0;
        if (end - z >= 6 && (*z == '+' || *z == '-') && TryGpsDigits(z + 1, 2, zh) && z[3] == ':'
            && TryGpsDigits(z + 4, 2, zm) && zh <= 23 && zm <= 59) {
            const double offset = (zh * 60 + zm) / 1440.0;
            t += *z == '+' ? -offset : offset;
        }
    }
    value = t;
    return true;
}
