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
// too, so a number typed under a comma locale still reads. Digits, signs and separators typed
// through a Japanese input method ("３．５", "－２", "ー２") read as their ASCII forms. Returns
// false on anything else, and for what is no finite number: "nan", "inf" and magnitudes
// beyond 1E308, the range of a double (which every graph and formula computes in).
bool TryStrToFloat(const QString &text, Extended &value);
bool TryStrToFloat(const char *begin, const char *end, Extended &value);
// Whether a value is a finite number of a magnitude of at most 1E308.
bool IsFiniteNumber(Extended value);
// Full-width digits, signs, separators and letters (U+FF01..U+FF5E) as ASCII, the ideographic
// space as a space, and the dashes a Japanese keyboard gives for a minus ("ー", "ｰ", "―") as
// "-", as formulas read them: a number typed through an input method reads like one typed
// directly.
QString HalfWidthNumberText(const QString &text);
// The same, raising EConvertError on a bad number.
Extended StrToFloat(const QString &text);
bool TryStrToInt(const QString &text, int &value);
int StrToInt(const QString &text);
