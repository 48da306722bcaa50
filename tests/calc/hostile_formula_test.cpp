// Hostile formulas: the longest text, deep parentheses and function chains, numbers beyond
// the range, lone surrogates. Each gives a value or an EExpressionError at a place inside the
// formula, never a crash.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/expression.h"
#include "calc/record_expression_calc.h"
#include "model/record_data.h"

namespace {
QString Repeat(const QString &piece, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}
}

TEST(HostileFormula, EveryFormulaGivesAFiniteValueOrAnErrorInsideIt)
{
    const struct
    {
        const char *What;
        QString Formula;
        // enNotError: the formula has a value.
        TExpressionErrorNumber Error;
    } cases[] = {
        {"a million characters", Repeat(QStringLiteral("1+"), 500000) + QStringLiteral("1"), enExpressionMaxLengthOver},
        {"the longest formula", Repeat(QStringLiteral("1+"), 511) + QStringLiteral("1"), enNotError},
        {"parentheses 500 deep", Repeat(QStringLiteral("("), 500) + QStringLiteral("1") + Repeat(QStringLiteral(")"), 500),
         enNotError},
        {"1,000 open parentheses", Repeat(QStringLiteral("("), 1000), enSyntaxError},
        {"200 functions in a chain", Repeat(QStringLiteral("SIN "), 200) + QStringLiteral("1"), enNotError},
        {"a number beyond the range", QStringLiteral("1E400"), enSyntaxError},
        {"a number of 300 digits", Repeat(QStringLiteral("9"), 300), enNotError},
        {"a number of 1,000 digits", Repeat(QStringLiteral("9"), 1000), enSyntaxError},
        {"a power beyond the range", QStringLiteral("10^400"), enMathError},
        {"the factorial of 2^62", QStringLiteral("FACT 4611686018427387904"), enMathError},
        {"a bitwise and beyond 64 bits", QStringLiteral("1E300 & 1"), enMathError},
        {"lone surrogates", QString(QChar(0xD800)) + QStringLiteral("1+") + QChar(0xDC00), enSyntaxError},
        {"a variable outside a record formula", QStringLiteral("[距離]"), enSyntaxError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        TExpression e;
        try {
            const double v = e.Calc(c.Formula);
            EXPECT_EQ(c.Error, enNotError);
            EXPECT_TRUE(std::isfinite(v));
        } catch (const EExpressionError &error) {
            EXPECT_EQ(error.ErrorNumber(), c.Error);
            EXPECT_GE(error.ErrorIndex(), 1);
            EXPECT_LE(error.ErrorIndex(), qMax(c.Formula.size(), TExpression::MaxFormulaLength) + 1);
        }
    }
}

TEST(HostileFormula, RecordVariablesNeverReadPastTheFormula)
{
    TJoggingRecord record;
    const QString cases[] = {QStringLiteral("["), QStringLiteral("[距離"), QStringLiteral("[]"), QStringLiteral("[距離]]"),
                             QStringLiteral("[[距離]"), Repeat(QStringLiteral("[距離]+"), 100) + QStringLiteral("["),
                             QStringLiteral("[距離]2"), QStringLiteral("2[距離]")};
    for (const QString &formula : cases) {
        SCOPED_TRACE(formula.toStdString());
        TRecordExpressionCalc calc;
        calc.SetRecordData(&record);
        try {
            EXPECT_TRUE(std::isfinite(calc.Calc(formula)));
        } catch (const EExpressionError &error) {
            EXPECT_GE(error.ErrorIndex(), 1);
            EXPECT_LE(error.ErrorIndex(), formula.size() + 1);
        }
    }
}

// A record value that is no finite number (beyond a double, as an old diary may hold) is an
// error with its message where the variable stands, never a value a comparison takes.
TEST(HostileFormula, ARecordValueThatIsNoFiniteNumberIsAnError)
{
    TJoggingRecord record;
    record.SetData(1e400L);
    record.SetStartTime(EncodeTime(7, 0, 0));
    record.SetEndTime(EncodeTime(8, 0, 0));
    for (const QString &formula : {QStringLiteral("[距離] >= 7"), QStringLiteral("1 + [速度]"), QStringLiteral("[距離]")}) {
        SCOPED_TRACE(formula.toStdString());
        TRecordExpressionCalc calc;
        calc.SetRecordData(&record);
        try {
            calc.Calc(formula);
            ADD_FAILURE() << "a value came out";
        } catch (const EExpressionError &error) {
            EXPECT_EQ(error.ErrorNumber(), enMathError);
            EXPECT_EQ(formula.mid(error.ErrorIndex() - 1, 1), QStringLiteral("["));
        }
    }
}

// Digits and signs typed through a Japanese input method read as in a number field.
TEST(HostileFormula, FullWidthNumbersReadAsTheSameNumbers)
{
    TJoggingRecord record;
    record.SetData(3.5L);
    TRecordExpressionCalc calc;
    calc.SetRecordData(&record);
    EXPECT_EQ(calc.Calc(QString::fromUtf16(u"[距離] >= ３．５")), 1);
    EXPECT_EQ(calc.Calc(QString::fromUtf16(u"[距離] > ３．６")), 0);
    EXPECT_EQ(calc.Calc(QString::fromUtf16(u"－２＋[距離]")), 1.5);
    EXPECT_EQ(calc.Calc(QString::fromUtf16(u"ー２＋[距離]")), 1.5);
}
