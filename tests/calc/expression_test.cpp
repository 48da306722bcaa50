/*
 * Checks TExpression's formula evaluator through tables of formulas that CheckCase runs one row at
 * a time. Each row either gives an expected value, or makes Calc throw EExpressionError with a
 * number and index that must match what the evaluator itself records. Further tests fix the
 * 1-based error positions, the length limit, and how NormalizeFormula and ToHalfWidth map
 * full-width and kana text. They also cover the logical operators beside the bitwise ones and the
 * detail each syntax error names. Most tests run every row on one TExpression, so later rows also
 * run after earlier errors.
 */
#include "calc/expression.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

#include "support/test_support.h"
#include "formula_case.h"

namespace {

// Marks a row whose value is only checked to be very large.
constexpr double Huge = std::numeric_limits<double>::infinity();

// Evaluates one row and checks value or error number.
void CheckCase(TExpression &calc, const TCase &c)
{
    // The table stores UTF-16 literals, so full-width, kana and symbol rows reach Calc with every
    // character intact, and the trace names the formula in any failure message.
    const QString formula = QString::fromUtf16(c.Formula);
    SCOPED_TRACE(formula.toStdString());
    // OK stands for enNotError, so only rows with that number take the value branch; every other
    // row must make Calc throw.
    if (c.Error == OK) {
        double v = 0;
        // When Calc throws, ASSERT_NO_THROW returns from CheckCase alone, so the row is reported
        // and the caller's loop goes on with the next row.
        ASSERT_NO_THROW(v = calc.Calc(formula));
        // Huge is infinity and serves only as a marker compared by equality: such rows, like TANG
        // 100, pass when the finite result exceeds 1e15 in magnitude rather than matching a fixed
        // number.
        if (c.Value == Huge)
            EXPECT_GT(std::fabs(v), 1e15);
        else
            EXPECT_DOUBLE_EQ(v, c.Value);
    } else {
        // A normal return from Calc in an error row is a failure; an exception of any type other
        // than EExpressionError is not caught here and fails the whole test.
        try {
            calc.Calc(formula);
            ADD_FAILURE() << "no error, expected error " << c.Error;
        } catch (const EExpressionError &e) {
            // The thrown error and the evaluator's stored state must agree on number and index,
            // and the message is the fixed text "Error" whatever the number.
            EXPECT_EQ(e.ErrorNumber(), c.Error);
            EXPECT_EQ(calc.ErrorNumber(), c.Error);
            EXPECT_EQ(calc.ErrorIndex(), e.ErrorIndex());
            EXPECT_EQ(e.Message(), QStringLiteral("Error"));
        }
    }
}

// One evaluator serves every row, so each row also checks that an instance recovers from the
// error of the row before it.
TEST(Expression, Examples)
{
    // Rows worth tracing: an empty formula is 0 but one of blanks is an error; missing closing
    // parentheses are supplied at the end, so "((1+2" is 3; "$" ends the formula outside
    // parentheses, so "1+2$xyz" is 3; "^" groups left, so "2^3^2" is (2^3)^2 = 64; unary minus
    // binds looser, so "-2^2" is -4; "<" needs a blank after it and ">" one before it; "3 = 1 + 2"
    // is (3 = 1) + 2 = 2.
    const TCase cases[] = {
        {u"", 0, OK},
        {u"   ", 0, enSyntaxError},
        {u"1+2*3", 7, OK},
        {u"2^3^2", 64, OK},
        {u"-2^2", -4, OK},
        {u"-2+3", 1, OK},
        {u"2*-3", 0, enSyntaxError},
        {u"2^(-1)", 0.5, OK},
        {u"2^-1", 0, enSyntaxError},
        {u"(1+2", 3, OK},
        {u"((1+2", 3, OK},
        {u"((1+2 ", 3, OK},
        {u"(1+2$)", 0, enSyntaxError},
        {u"(1+2)3", 0, enSyntaxError},
        {u"1+2$xyz", 3, OK},
        {u"50%", 0.5, OK},
        {u"2π", 2 * Pi, OK},
        {u"2PI", 2 * Pi, OK},
        {u"2pi", 2 * Pi, OK},
        {u"2(3+1)", 8, OK},
        {u"2 SIN 30", 1, OK},
        {u"(2)3", 0, enSyntaxError},
        {u"2 TRUE", 0, enSyntaxError},
        {u"sin(30)", 0.5, OK},
        {u"ＳＩＮ（３０）", 0.5, OK},
        {u"ｓｉｎ　３０", 0.5, OK},
        {u"SIN 30^2", 0.25, OK},
        {u"SQRT 4 * 2", 4, OK},
        {u"COS 90", 0, OK},
        {u"TAN 45", 1, OK},
        {u"TAN 90", 0, enInfinityError},
        {u"TAN 270", 0, enInfinityError},
        {u"TANR(PI/2)", 0, enInfinityError},
        {u"TANG 100", Huge, OK},
        {u"SQRT(-1)", 0, enSyntaxError},
        {u"LOG 0", 0, enInfinityError},
        {u"LN(-1)", 0, enInfinityError},
        {u"1/0", 0, enInfinityError},
        {u"0/0", 0, enInfinityError},
        {u"0^0", 0, enPowerError},
        {u"0^(-1)", 0, enPowerError},
        {u"ASIN 2", 0, enMathError},
        {u"ACOSH 0", 0, enMathError},
        {u"ATANH 1", 0, enMathError},
        {u"EXP 1000", 0, enMathError},
        {u"(-8)^(1/3)", 0, enMathError},
        {u"(1E300*1E300)", 0, enMathError},
        {u"FACT 5", 120, OK},
        {u"FACT 3.9", 6, OK},
        {u"FACT(-2)", 1, OK},
        {u"FACT 170", 7.257415615307994e306, OK},
        {u"FACT 171", 0, enMathError},
        {u"FACT 1E300", 0, enMathError},
        {u"1 < 2", 1, OK},
        {u"1<2", 0, enSyntaxError},
        {u"1 <2", 0, enSyntaxError},
        {u"1< 2", 1, OK},
        {u"1<=1", 1, OK},
        {u"1 >2", 0, OK},
        {u"3 >2", 1, OK},
        {u"1 > 2", 0, OK},
        {u"1>2", 0, enSyntaxError},
        {u"1> 2", 0, enSyntaxError},
        {u">2", 0, enSyntaxError},
        {u"1 >= 2", 0, OK},
        {u"2 >= 2", 1, OK},
        {u"1>=2", 0, enSyntaxError},
        {u"1 <> 2", 0, enSyntaxError},
        {u"1 + 2 = 3", 1, OK},
        {u"3 = 1 + 2", 2, OK},
        {u"5 & 3", 1, OK},
        {u"5 | 2", 7, OK},
        {u"5.9 & 7", 5, OK},
        {u"-5.9 | 0", -5, OK},
        {u"1E19 & 1", 0, enMathError},
        {u"=1+2", 3, OK},
        {u"+2", 2, OK},
        {u"TRUE + TRUE", 2, OK},
        {u"FALSE", 0, OK},
        {u"1E3", 1000, OK},
        {u"1E-3", 0.001, OK},
        {u"1E+3", 0, enSyntaxError},
        {u"1 2", 0, enSyntaxError},
        {u"1.5 ", 1.5, OK},
        {u".5", 0.5, OK},
        {u"1.", 1, OK},
        {u".", 0, enSyntaxError},
        {u"TRUE-1", 0, enSyntaxError}, // "-" after "E" continues a name
        {u"TRUE - 1", 0, OK},
        {u"2EXP 0", 2, OK},
        {u"1.2.3", 0, enSyntaxError},
        {u"1E400", 0, enSyntaxError},
        {u"1E-400", 0, OK},
        {u"SIN30", 0, enSyntaxError},
        {u"%A", 0, enSyntaxError},
        {u"1+", 0, enSyntaxError},
        {u"*2", 0, enSyntaxError},
        {u"()", 0, enSyntaxError},
        {u")", 0, enSyntaxError},
        // Every binary level is left-associative, and operands keep their sides.
        {u"8-3-2", 3, OK},
        {u"2-3", -1, OK},
        {u"8/4/2", 1, OK},
        {u"1/4", 0.25, OK},
        {u"3^2", 9, OK},
        {u"2^3", 8, OK},
        {u"2 < 1", 0, OK},
        {u"2 > 1", 1, OK},
        {u"2 <= 1", 0, OK},
        {u"1 <= 2", 1, OK},
        {u"3 >= 2", 1, OK},
        {u"2 = 2 = 1", 1, OK},
        // Each level binds tighter than the one below it, on either side of the operator.
        {u"2*3+4", 10, OK},
        {u"2+3*4", 14, OK},
        {u"10-2*3", 4, OK},
        {u"10/2-3", 2, OK},
        {u"2-8/4", 0, OK},
        {u"2*3^2", 18, OK},
        {u"3^2*2", 18, OK},
        {u"2^2/8", 0.5, OK},
        {u"8/2^2", 2, OK},
        {u"2+3^2", 11, OK},
        {u"2(1+1)^3", 16, OK},
        {u"(2+3)*4", 20, OK},
        {u"-2*3", -6, OK},
        {u"-(2-3)", 1, OK},
        {u"-8/2/2", -2, OK},
        {u"4 + 2 & 3", 2, OK},
        {u"5 | 2 + 1", 8, OK},
        {u"2 * 3 < 7", 1, OK},
        {u"7 < 2 * 3", 0, OK},
        {u"1 + 1 >= 3 - 1", -1, OK}, // ((1 + 1) >= 3) - 1: comparisons are on the level of "+"
        {u"6÷2×3", 9, OK},
        {u"１＋２", 3, OK},
        {u"5ー3", 2, OK},
        {u"5ｰ3", 2, OK},
        {u"5―3", 2, OK},
        {u"5−3", 0, enSyntaxError},
        {u"記録", 0, enSyntaxError},
    };
    TExpression calc;
    for (const TCase &c : cases)
        CheckCase(calc, c);
}

// Each trigonometric name comes in three angle units: the plain name works in degrees, the R
// suffix in radians and the G suffix in grads. The inverse functions return their angle in that
// same unit, so ASING 1 is 100. A bare "%" is 0.01, which is why "50%" gives 0.5.
TEST(Expression, NameTable)
{
    struct TName
    {
        const char16_t *Formula;
        double Value;
    };
    const TName names[] = {
        {u"SINR(PI/6)", 0.5},      {u"COSR PI", -1},          {u"TANR(PI/4)", 1},
        {u"SING 100", 1},          {u"COSG 200", -1},         {u"TANG 50", 1},
        {u"ASIN 1", 90},           {u"ACOS 0", 90},           {u"ATAN 1", 45},
        {u"ASINR 1", Pi / 2},      {u"ACOSR(-1)", Pi},        {u"ATANR 1", Pi / 4},
        {u"ASING 1", 100},         {u"ACOSG 0", 100},         {u"ATANG 1", 50},
        {u"SINH 1", std::sinh(1.0)}, {u"COSH 0", 1},          {u"TANH 1", std::tanh(1.0)},
        {u"ASINH 1", std::asinh(1.0)}, {u"ACOSH 1", 0},       {u"ATANH 0.5", std::atanh(0.5)},
        {u"LOG 1000", 3},          {u"LN EXP 2", 2},          {u"EXP 0", 1},
        {u"INT(-2.7)", -2},        {u"INT 2.7", 2},           {u"sqrt 16", 4},
        {u"DEGTORAD 180", Pi},     {u"RADTODEG PI", 180},     {u"DEGTOGRAD 90", 100},
        {u"GRADTODEG 100", 90},    {u"RADTOGRAD PI", 200},    {u"GRADTORAD 200", Pi},
        {u"%", 0.01},              {u"π", Pi},
    };
    TExpression calc;
    for (const TName &n : names) {
        const QString formula = QString::fromUtf16(n.Formula);
        SCOPED_TRACE(formula.toStdString());
        double v = 0;
        ASSERT_NO_THROW(v = calc.Calc(formula));
        EXPECT_NEAR(v, n.Value, 1e-12);
    }
}

// Exact equality is checked here, not a tolerance: degree arguments must yield exactly 0.5, 0 and
// 1, which a plain floating-point sine of the converted radians need not produce.
TEST(Expression, RoundedTrigonometryIsExact)
{
    TExpression calc;
    EXPECT_EQ(calc.Calc(QStringLiteral("SIN 30")), 0.5);
    EXPECT_EQ(calc.Calc(QStringLiteral("COS 60")), 0.5);
    EXPECT_EQ(calc.Calc(QStringLiteral("COS 90")), 0.0);
    EXPECT_EQ(calc.Calc(QStringLiteral("SIN 180")), 0.0);
    EXPECT_EQ(calc.Calc(QStringLiteral("TAN 45")), 1.0);
    // Large tangents are rounded too, without failing.
    EXPECT_NEAR(calc.Calc(QStringLiteral("TAN 89.999")), 57295.7795072, 1e-6);
}

TEST(Expression, ErrorPositions)
{
    struct TPos
    {
        const char16_t *Formula;
        TExpressionErrorNumber Error;
        int Index;
    };
    const TPos cases[] = {
        {u"1+", enSyntaxError, 2},
        {u"1/0", enInfinityError, 3},
        {u"2*-3", enSyntaxError, 3},
        {u"1 <> 2", enSyntaxError, 3},
        {u"(1+2$)", enSyntaxError, 4},
        {u"*2", enSyntaxError, 1},
        // Positions count in the normalised text: the voiced kana becomes two characters.
        {u"1+ガ", enSyntaxError, 4},
        {u"ＬＯＧ　０", enInfinityError, 5},
    };
    TExpression calc;
    for (const TPos &c : cases) {
        const QString formula = QString::fromUtf16(c.Formula);
        SCOPED_TRACE(formula.toStdString());
        try {
            calc.Calc(formula);
            ADD_FAILURE() << "no error";
        } catch (const EExpressionError &e) {
            EXPECT_EQ(e.ErrorNumber(), c.Error);
            EXPECT_EQ(e.ErrorIndex(), c.Index);
        }
    }
}

// The limit is exactly 1024 characters: "1", 511 copies of "+1" and a trailing blank make 1 + 1022
// + 1 = 1024 characters, which evaluate to 1 + 511 = 512.
TEST(Expression, MaximumLength)
{
    TExpression calc;
    // "1+1+...+1" of exactly 1024 characters
    QString formula = QStringLiteral("1") + QStringLiteral("+1").repeated(511) + QStringLiteral(" ");
    ASSERT_EQ(formula.size(), 1024);
    EXPECT_EQ(calc.Calc(formula), 512);
    // One more blank makes 1025 characters, which raises enExpressionMaxLengthOver with index
    // 1025, the first position past the limit.
    formula.append(QLatin1Char(' '));
    try {
        calc.Calc(formula);
        ADD_FAILURE() << "no error";
    } catch (const EExpressionError &e) {
        EXPECT_EQ(e.ErrorNumber(), enExpressionMaxLengthOver);
        EXPECT_EQ(e.ErrorIndex(), 1025);
    }
    // Deep nesting within the limit stays within the stack.
    EXPECT_EQ(calc.Calc(QStringLiteral("(").repeated(1000) + QStringLiteral("7")), 7);
}

// NormalizeFormula is static. It maps full-width letters and digits to upper-case ASCII, × and ÷
// to * and /, and three dash-like marks to "-" while leaving U+2212 alone. It turns the
// ideographic space into a blank, and full-width katakana and Japanese punctuation into their
// half-width forms. π, é, small ヵ and ヶ, and kanji pass through unchanged.
TEST(Expression, NormalizeFormula)
{
    struct TNorm
    {
        const char16_t *Text;
        const char16_t *Normalized;
    };
    const TNorm cases[] = {
        {u"ａｂｃ１２３（）＋", u"ABC123()+"},
        {u"2×3÷4", u"2*3/4"},
        {u"5ー3ｰ2―1−0", u"5-3-2-1−0"},
        {u"　sin", u" SIN"},
        {u"πé", u"πé"},
        {u"アイウガパヴ・ン", u"ｱｲｳｶﾞﾊﾟｳﾞ･ﾝ"},
        {u"ヵヶ", u"ヵヶ"},
        {u"距離", u"距離"},
        {u"「。」、", u"｢｡｣､"},
    };
    for (const TNorm &c : cases) {
        EXPECT_EQ(TExpression::NormalizeFormula(QString::fromUtf16(c.Text)), QString::fromUtf16(c.Normalized));
    }
}

// Every full-width katakana that is mapped must come back unchanged through the compatibility
// composition, which goes from half-width to full-width.
TEST(Expression, HalfWidthKatakanaTable)
{
    // The loop walks the full-width katakana range U+30A1 to U+30FC. Characters that ToHalfWidth
    // leaves unchanged are skipped, and a voiced one such as ガ must give two half-width characters
    // that NFKC recomposes into the original.
    for (char16_t ch = 0x30A1; ch <= 0x30FC; ++ch) {
        const QString full(QChar{ch});
        const QString half = TExpression::ToHalfWidth(full);
        if (half == full)
            continue;
        for (const QChar h : half)
            EXPECT_TRUE(h.unicode() >= 0xFF61 && h.unicode() <= 0xFF9F) << int(ch);
        EXPECT_EQ(half.normalized(QString::NormalizationForm_KC), full) << int(ch);
    }
}

} // namespace

namespace {

// The logical operators: words in either case, their symbols and the Japanese words, binding
// more loosely than the comparisons; "&" and "|" alone keep their bitwise meaning, so a
// formula that worked before gives what it gave.
TEST(Expression, LogicalOperators)
{
    // In "92.9 > 5 & 26.4 > 20", "&" binds on the level of "+", tighter than the comparisons, so
    // the formula reads 92.9 > (5 & 26.4) > 20. Then 5 & 26 is 0, 92.9 > 0 is 1, and 1 > 20 gives
    // 0. In the and/or row, "and" is done first: 1 and 0 is 0, then 0 or 0 is 0.
    const TCase cases[] = {
        {u"92.9 > 5 and 26.4 > 20", 1, OK},
        {u"92.9 > 5 AND 26.4 > 30", 0, OK},
        {u"92.9 > 5 && 26.4 > 20", 1, OK},
        {u"3 > 5 or 26.4 > 20", 1, OK},
        {u"3 > 5 || 2 > 20", 0, OK},
        {u"not 3 > 5", 1, OK},
        {u"!(3 > 5)", 1, OK},
        {u"! 1", 0, OK},
        {u"not not 7", 1, OK},
        {u"1 > 2 or 2 > 1 and 0", 0, OK},  // and binds before or
        {u"(1 > 2 or 2 > 1) and 3", 1, OK},
        {u"2 > 1 かつ 3 > 2", 1, OK},
        {u"2 > 3 または 3 > 2", 1, OK},
        {u"２ ＞ １ ａｎｄ ３ ＞ ２", 1, OK},
        {u"5 != 4", 1, OK},
        {u"5 != 5", 0, OK},
        // As before: bitwise on whole numbers, beside + and -, left to right.
        {u"6 & 3", 2, OK},
        {u"6 | 3", 7, OK},
        {u"92.9 > 5 & 26.4 > 20", 0, OK},
        {u"1 & 1 = 1", 1, OK},
        // Missing operands.
        {u"1 and", 0, enSyntaxError},
        {u"not", 0, enSyntaxError},
        {u"1 && * 1", 0, enSyntaxError},
        {u"and 1", 0, enSyntaxError},
    };
    TExpression calc;
    for (const TCase &c : cases)
        CheckCase(calc, c);
}

// Each syntax error says what is wrong, naming what it can, at the position it always had.
TEST(Expression, ErrorDetails)
{
    // Each syntax error carries a detail kind and the text it names: the operator, the unknown
    // name or the number, or empty text for a missing parenthesis. It also carries the 1-based
    // index checked in ErrorPositions, such as 3 for the "<" of "1 <> 2".
    struct TDetailCase
    {
        const char16_t *Formula;
        TExpressionErrorDetail Detail;
        const char16_t *Text;
        int Index;
    };
    const TDetailCase cases[] = {
        {u"1 >", edValueMissing, u">", 3},
        {u"1 >= and 2", edValueMissing, u">=", 8},
        {u"2 * (", edValueMissing, u"(", 5},
        {u"foo + 1", edUnknownName, u"foo", 3},
        {u"1 + bar", edUnknownName, u"bar", 7},
        {u"1>2", edBlankNeeded, u">", 2},
        {u"1 <2", edBlankNeeded, u"<", 3},
        {u"1 <> 2", edUnexpected, u"<>", 3},
        {u"(1+2)3", edUnexpected, u"3", 6},
        {u"(1+2$)", edParenMissing, u"", 4},
        {u"1 2", edBadNumber, u"1 2", 3},
    };
    TExpression calc;
    for (const TDetailCase &c : cases) {
        const QString formula = QString::fromUtf16(c.Formula);
        SCOPED_TRACE(formula.toStdString());
        try {
            calc.Calc(formula);
            ADD_FAILURE() << "no error";
        } catch (const EExpressionError &e) {
            EXPECT_EQ(e.ErrorNumber(), enSyntaxError);
            EXPECT_EQ(e.Detail(), c.Detail);
            EXPECT_EQ(e.DetailText(), QString::fromUtf16(c.Text));
            EXPECT_EQ(e.ErrorIndex(), c.Index);
        }
    }
}

} // namespace
