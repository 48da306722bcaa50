#include "record_expression_calc.h"

#include <QStringView>
#include <cmath>
#include <vector>

#include "media/track_summary_cache.h"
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
    const bool trackValue = kind < 0 && ReadTrackValue(name);
    if (kind < 0 && !trackValue)
        RaiseErrorAt(enSyntaxError, open, edUnknownValueName, TypedText(open, name.size() + 2));

    // Continue behind the "]": the advance of NextToken makes the character after it current.
    FormulaIndex += name.size();
    const QChar next = GetFormula(FormulaIndex);
    if (IsLetter(next) || next.isDigit() || next == QLatin1Char('.'))
        RaiseErrorAt(enSyntaxError, FormulaIndex, edUnexpected, TypedText(FormulaIndex, 1));
    if (trackValue)
        return;
    Value = static_cast<double>(FRecordData->ViewDataFor(kind));
    // A value that is no finite number (beyond the range of a double) cannot be computed with.
    if (!std::isfinite(Value))
        RaiseErrorAt(enMathError, open);
}

bool TRecordExpressionCalc::ReadTrackValue(QStringView name)
{
    // The names normalised once: a search asks for every action.
    struct TNormalName
    {
        QString Japanese, English;
        const TTrackValueName *Name;
    };
    static const std::vector<TNormalName> names = [] {
        std::vector<TNormalName> list;
        for (const TTrackValueName *n = TrackValueNames(); n->Japanese; ++n)
            list.push_back({NormalizeFormula(QString::fromUtf8(n->Japanese)),
                            NormalizeFormula(QString::fromLatin1(n->English)), n});
        return list;
    }();
    const TTrackValueName *found = nullptr;
    for (const TNormalName &n : names)
        if (n.Japanese == name || n.English == name) {
            found = n.Name;
            break;
        }
    if (!found)
        return false;
    // The track is read (or its cached summary found) only when a formula names its values.
    Value = 0;
    const std::optional<TTrackValues> values = FActData ? TrackSummaryCache::ValuesOf(*FActData) : std::nullopt;
    const double v = values ? (*values).*(found->Value) : NAN;
    if (std::isnan(v))
        FMissingValue = true;
    else
        Value = v;
    return true;
}
