/*
 * Converts between numbers and text. FloatToStr builds the general form through GeneralText, which
 * reshapes the output of std::to_chars, and the fixed forms use printf formatting. Text is read by
 * first mapping full-width input to ASCII with HalfWidthNumberText, then passing it to the
 * byte-range TryStrToFloat, which trims it, maps a comma to a point and rejects anything that is
 * not a finite number up to 1E308. StrToFloat and StrToInt wrap the Try forms and raise
 * EConvertError when they fail.
 */
#include "num_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "errors.h"
#include <QCoreApplication>

namespace {
// Writes the general form into buf and returns its length.
int GeneralText(Extended value, char *buf, int size)
{
    // to_chars would write these as lower-case words, so they get fixed upper-case texts here.
    if (std::isnan(value))
        return std::snprintf(buf, size, "NAN");
    if (std::isinf(value))
        return std::snprintf(buf, size, value < 0 ? "-INF" : "INF");
    if (value == 0)
        value = 0; // no "-0"
    char tmp[64];
    // With general format and precision 15, to_chars gives at most 15 significant digits, drops
    // trailing zeros and switches to an exponent only for very large or very small magnitudes.
    auto r = std::to_chars(tmp, tmp + sizeof tmp, value, std::chars_format::general, 15);
    // When there is no exponent, e equals r.ptr and the loop below copies the whole text.
    const char *e = std::find(tmp, r.ptr, 'e');
    int n = 0;
    for (const char *p = tmp; p < e && n < size - 1; ++p)
        buf[n++] = *p;
    if (e != r.ptr) {
        // "1e+20" -> "1E20", "1.5e-07" -> "1.5E-7"
        const char *p = e + 1;
        bool neg = false;
        if (*p == '+' || *p == '-')
            neg = *p++ == '-';
        // Stops one short of the end, so an exponent made only of zeros still keeps one digit.
        while (p < r.ptr - 1 && *p == '0')
            ++p;
        buf[n++] = 'E';
        if (neg)
            buf[n++] = '-';
        while (p < r.ptr && n < size - 1)
            buf[n++] = *p++;
    }
    buf[n] = 0;
    return n;
}
}

QString FloatToStr(Extended value)
{
    char buf[64];
    const int n = GeneralText(value, buf, sizeof buf);
    return QString::fromLatin1(buf, n);
}

QString FormatFloat1(Extended value)
{
    return QString::asprintf("%.1Lf", value);
}

QString FormatFloat0(Extended value)
{
    // A negative value that rounds to zero, such as -0.4, prints as "-0" and is shown as "0".
    QString s = QString::asprintf("%.0Lf", value);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

bool IsFiniteNumber(Extended value)
{
    // 1E308 rather than the largest double itself: a value just below that is written with 15
    // digits as a text above it, which would then no longer read back.
    return std::isfinite(value) && std::fabs(value) <= 1e308L;
}

QString HalfWidthNumberText(const QString &text)
{
    QString s = text;
    for (QChar &qc : s) {
        const char16_t ch = qc.unicode();
        // The full-width block U+FF01..U+FF5E lies exactly 0xFEE0 above ASCII 0x21..0x7E, so '３'
        // (U+FF13) becomes '3' (U+0033).
        if (ch >= 0xFF01 && ch <= 0xFF5E)
            qc = QChar(char16_t(ch - 0xFEE0));
        else if (ch == 0x3000)
            qc = QLatin1Char(' ');
        else if (ch == 0x30FC || ch == 0xFF70 || ch == 0x2015)
            qc = QLatin1Char('-');
    }
    return s;
}

bool TryStrToFloat(const char *begin, const char *end, Extended &value)
{
    // Only spaces and tabs are trimmed, so a text made only of those is rejected.
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    if (begin == end)
        return false;
    // from_chars does not accept a leading '+', so it is skipped here.
    if (*begin == '+')
        ++begin;
    // from_chars reads only '.', so a comma separator is mapped first.
    char buf[128];
    // The text is copied only when it holds a comma; a text of 128 characters or more that needs
    // this copy is rejected rather than cut short.
    if (std::memchr(begin, ',', end - begin)) {
        if (end - begin >= static_cast<long>(sizeof buf))
            return false;
        int n = 0;
        for (const char *p = begin; p < end; ++p)
            buf[n++] = *p == ',' ? '.' : *p;
        begin = buf;
        end = buf + n;
    }
    Extended v = 0;
    auto r = std::from_chars(begin, end, v);
    // A partial read is also rejected, so "3.5kg" fails instead of giving 3.5.
    if (r.ec != std::errc() || r.ptr != end)
        return false;
    // "nan", "inf" and "infinity" are read by the parser, but they are no numbers to keep.
    if (!IsFiniteNumber(v))
        return false;
    value = v;
    return true;
}

bool TryStrToFloat(const QString &text, Extended &value)
{
    // Characters that toLatin1 cannot represent become '?', and the parse then rejects them.
    const QByteArray a = HalfWidthNumberText(text).toLatin1();
    return TryStrToFloat(a.constData(), a.constData() + a.size(), value);
}

Extended StrToFloat(const QString &text)
{
    Extended v = 0;
    if (!TryStrToFloat(text, v))
        throw EConvertError(QCoreApplication::translate("NumText", "'%1' は正しい浮動小数点値ではありません").arg(text));
    return v;
}

bool TryStrToInt(const QString &text, int &value)
{
    bool ok = false;
    const QString t = HalfWidthNumberText(text).trimmed();
    int v = 0;
    // "$1F" and "0x1F" both read as hexadecimal 31; an empty rest after the prefix fails.
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toInt(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    // On failure, value keeps whatever it held before.
    if (ok)
        value = v;
    return ok;
}

int StrToInt(const QString &text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(QCoreApplication::translate("NumText", "'%1' は正しい整数値ではありません").arg(text));
    return v;
}
