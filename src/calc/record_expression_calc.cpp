#include "record_expression_calc.h"

#include <QStringView>
#include <cmath>

#include "model/record_data.h"
#include "model/shown_text.h"

void TRecordExpressionCalc::NextToken()
{
    SkipBlanks();
    if (!EndPassed() && C == QLatin1Char('[')) {
        ReadVariable();
        Token = etSign;
        Advance();
        return;
    }
    TExpression::NextToken();
}

double TRecordExpressionCalc::CalcFactor()
{
    if (Token == etSign) {
        // A variable is a primary like a number.
        const double v = Value;
        FAfterOperator = false;
        NextToken();
        return v;
    }
    return TExpression::CalcFactor();
}

void TRecordExpressionCalc::ReadVariable()
{
    const int open = FormulaIndex - 1; // position of "["
    Advance();

    // The name runs up to the first "]" before the end marker. Errors of a name point at its
    // "[".
    const int close = FormulaStr.indexOf(QLatin1Char(']'), open); // 0-based
    if (close < 0 || close >= FormulaStr.size() - 1)
        RaiseErrorAt(enSyntaxError, open, edUnclosedName);
    const QStringView name = QStringView(FormulaStr).mid(open, close - open);

    // The titles are normalised like the formula, so full-width letters and letter case do
    // not matter. The values are read per indication kind, which leaves the record's own
    // IndicationKind as it is.
    int kind = -1;
    if (FRecordData) {
        for (int i = 0; i < FRecordData->RecordNumber(); ++i) {
            // A value's English name works as well, whatever language the program speaks.
            const QString title = FRecordData->ViewTitleFor(i);
            const QString english = EnglishName(title);
            if (NormalizeFormula(title) == name || (!english.isEmpty() && NormalizeFormula(english) == name)) {
                kind = i;
                break;
            }
        }
    }
    if (kind < 0)
        RaiseErrorAt(enSyntaxError, open, edUnknownValueName, TypedText(open, name.size() + 2));

    // Continue behind the "]": the advance of NextToken makes the character after it current.
    FormulaIndex += name.size();
    const QChar next = GetFormula(FormulaIndex);
    if (IsLetter(next) || next.isDigit() || next == QLatin1Char('.'))
        RaiseErrorAt(enSyntaxError, FormulaIndex, edUnexpected, TypedText(FormulaIndex, 1));
    Value = static_cast<double>(FRecordData->ViewDataFor(kind));
    // A value that is no finite number (beyond the range of a double) cannot be computed with.
    if (!std::isfinite(Value))
        RaiseErrorAt(enMathError, open);
}
