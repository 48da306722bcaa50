#pragma once
// Numbers as text. Files, hints and lists use the general format: at most 15 significant
// digits, trailing zeros dropped, "." as the decimal separator whatever the locale, and the
// exponent form ("1.5E-7", "1E20") for very small or very large magnitudes.
#include <QString>

#include "date_time.h"

QString FloatToStr(Extended value);
// Fixed forms with one and with no decimal ("%.1f", "%.0f").
QString FormatFloat1(Extended value);
QString FormatFloat0(Extended value);

// Reads a decimal number ("12", "-3.5", "1e-3", " 7 "); "," is taken as the decimal separator
// too, so a number typed under a comma locale still reads. Returns false on anything else.
bool TryStrToFloat(const QString &text, Extended &value);
bool TryStrToFloat(const char *begin, const char *end, Extended &value);
// The same, raising EConvertError on a bad number.
Extended StrToFloat(const QString &text);
bool TryStrToInt(const QString &text, int &value);
int StrToInt(const QString &text);
