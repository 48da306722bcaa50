/*
 * Evaluates a typed arithmetic and logical formula to a double by recursive descent. Calc
 * normalises the text (maths signs, full-width characters, upper case), appends a "$" marker and
 * reads one token ahead through NextToken, which leaves the token in Token and its number or
 * operator in Value and Oprt. The levels run CalcLogical (or), CalcAnd, CalcNot, CalcExpression
 * (sign, + -, comparisons, single & |), CalcTerm (* /, implicit multiplication), CalcPower and
 * CalcFactor (numbers, parentheses, constants, functions). Every failure goes through
 * RaiseErrorAt, which stores the error number and a 1-based position in the normalised text and
 * throws EExpressionError.
 */
#include "expression.h"

#include "model/half_width.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Angle conversion factors in extended precision; each product is rounded to double before
// it is used further.
constexpr long double PiL = 3.141592653589793238462643383279502884L;
// Long double keeps the factors finer than double until Mul rounds each product once.
constexpr long double DegToRadL = PiL / 180.0L;
constexpr long double GradToRadL = PiL / 200.0L;
constexpr long double RadToDegL = 180.0L / PiL;
constexpr long double RadToGradL = 200.0L / PiL;
// The value a formula's PI or π yields.
constexpr double PiD = 3.141592653589793;

double Mul(double x, long double factor)
{
    // The product is formed in long double and rounded to double once.
    return static_cast<double>(x * factor);
}

// Rounds to the nearest multiple of 1E-15 (ties to even), so that SIN 30 is exactly 0.5 and
// COS 90 exactly 0.
double Round15(double x)
{
    // A result a few units off in the last place, such as 0.49999999999999994, scales to about
    // 499999999999999.94, rounds to 500000000000000 and divides back to 0.5.
    const long double scaled = static_cast<long double>(x) * 1e15L;
    // When the scaled value reaches 1e30 (|x| of 1e15 or more), the double has no digits as fine
    // as 1E-15. NaN also fails this test and is returned unchanged.
    if (!(std::fabs(scaled) < 1e30L))
        return x; // already far coarser than 1E-15
    return static_cast<double>(std::nearbyintl(scaled) / 1e15L);
}

bool IsMathSign(char16_t ch)
{
    // These are the same five characters ReplaceMathSigns turns into "*", "/" and "-". The two
    // lists must stay alike, or NormalizeFormula would skip a needed replacement.
    return ch == 0x00D7 || ch == 0x00F7 || ch == 0x30FC || ch == 0xFF70 || ch == 0x2015;
}

const QHash<QString, TExpType> &NameTable()
{
    // The keys are upper case because NormalizeFormula upper-cases ASCII letters before lookup, so
    // a typed "sin" finds "SIN". Lookup is exact, so an unlisted spelling becomes etOthers.
    static const QHash<QString, TExpType> table = {
        {QStringLiteral("TRUE"), etTrue},
        {QStringLiteral("FALSE"), etFalse},
        {QStringLiteral("SIN"), etSin},
        {QStringLiteral("COS"), etCos},
        {QStringLiteral("TAN"), etTan},
        {QStringLiteral("SINR"), etSinRad},
        {QStringLiteral("COSR"), etCosRad},
        {QStringLiteral("TANR"), etTanRad},
        {QStringLiteral("SING"), etSinGrad},
        {QStringLiteral("COSG"), etCosGrad},
        {QStringLiteral("TANG"), etTanGrad},
        {QStringLiteral("ASIN"), etArcSin},
        {QStringLiteral("ACOS"), etArcCos},
        {QStringLiteral("ATAN"), etArcTan},
        {QStringLiteral("ASINR"), etArcSinRad},
        {QStringLiteral("ACOSR"), etArcCosRad},
        {QStringLiteral("ATANR"), etArcTanRad},
        {QStringLiteral("ASING"), etArcSinGrad},
        {QStringLiteral("ACOSG"), etArcCosGrad},
        {QStringLiteral("ATANG"), etArcTanGrad},
        {QStringLiteral("SINH"), etSinH},
        {QStringLiteral("COSH"), etCosH},
        {QStringLiteral("TANH"), etTanH},
        {QStringLiteral("ASINH"), etArcSinH},
        {QStringLiteral("ACOSH"), etArcCosH},
        {QStringLiteral("ATANH"), etArcTanH},
        {QStringLiteral("LOG"), etLog10},
        {QStringLiteral("LN"), etLn},
        {QStringLiteral("SQRT"), etSqrt},
        {QStringLiteral("EXP"), etExp},
        {QStringLiteral("INT"), etInt},
        {QStringLiteral("PI"), etPi},
        {QString(QChar(0x03C0)), etPi},
        {QStringLiteral("%"), etPercent},
        {QStringLiteral("FACT"), etFactorial},
        {QStringLiteral("DEGTORAD"), etDegToRad},
        {QStringLiteral("RADTODEG"), etRadToDeg},
        {QStringLiteral("DEGTOGRAD"), etDegToGrad},
        {QStringLiteral("GRADTODEG"), etGradToDeg},
        {QStringLiteral("RADTOGRAD"), etRadToGrad},
        {QStringLiteral("GRADTORAD"), etGradToRad},
        // Logical operators; the Japanese words too, for a formula typed in Japanese.
        {QStringLiteral("AND"), etAndOp},
        {QStringLiteral("OR"), etOrOp},
        {QStringLiteral("NOT"), etNotOp},
        {QStringLiteral("かつ"), etAndOp},
        {QStringLiteral("または"), etOrOp},
    };
    return table;
}

bool IsFunctionOrConstant(TExpType token)
{
    // Every token value at or after etSin counts, so the order of TExpType decides what this
    // accepts.
    return token >= etSin;
}

bool IsConstant(TExpType token)
{
    // Constants take no argument; all other function tokens read one factor.
    return token == etPi || token == etPercent;
}

} // namespace

EExpressionError::EExpressionError(TExpressionErrorNumber AErrorNumber, int AErrorIndex,
                                   TExpressionErrorDetail ADetail, const QString &ADetailText)
    : ENuvikError(QStringLiteral("Error")),
      FErrorNumber(AErrorNumber),
      FErrorIndex(AErrorIndex),
      FDetail(ADetail),
      FDetailText(ADetailText)
{
}

// C starts as a blank, so SkipBlanks treats a fresh calculator as standing before a blank.
TExpression::TExpression()
    : C(u' ')
{
}

TExpression::~TExpression() = default;

void TExpression::SetFormula(int AIndex, QChar AValue)
{
    // The index is 1-based; an index outside the text is ignored.
    if (AIndex >= 1 && AIndex <= FormulaStr.size())
        FormulaStr[AIndex - 1] = AValue;
}

QString TExpression::ReplaceMathSigns(const QString &AText)
{
    QString s = AText;
    s.replace(QChar(0x00D7), QLatin1Char('*'));
    s.replace(QChar(0x00F7), QLatin1Char('/'));
    s.replace(QChar(0x30FC), QLatin1Char('-'));
    s.replace(QChar(0xFF70), QLatin1Char('-'));
    s.replace(QChar(0x2015), QLatin1Char('-'));
    return s;
}

QString TExpression::ToHalfWidth(const QString &AText)
{
    return ::ToHalfWidth(AText);
}

QString TExpression::NormalizeFormula(const QString &AText)
{
    // Most formulas and titles need no change: hand them back without copying.
    bool signs = false;
    bool wide = false;
    bool lower = false;
    for (const QChar qc : AText) {
        const char16_t ch = qc.unicode();
        // Signs and wide characters are all non-ASCII, so only characters above 0x7F need those
        // tests.
        if (ch < 0x80) {
            lower = lower || (ch >= u'a' && ch <= u'z');
        } else {
            signs = signs || IsMathSign(ch);
            wide = wide || NeedsHalfWidth(ch);
        }
    }
    QString s = AText;
    if (signs)
        s = ReplaceMathSigns(s);
    if (wide)
        s = ToHalfWidth(s);
    // Full-width small letters have become ASCII ones just now.
    if (lower || wide) {
        // Only ASCII letters are upper-cased, so "sin 30" becomes "SIN 30" and other scripts pass
        // unchanged.
        for (QChar &qc : s) {
            if (qc.unicode() >= u'a' && qc.unicode() <= u'z')
                qc = QChar(char16_t(qc.unicode() - 0x20));
        }
    }
    return s;
}

double TExpression::Calc(const QString &AFormula)
{
    // The limit applies to the typed length, before normalising.
    if (AFormula.size() > MaxFormulaLength) {
        // The formula is not scanned: the error points at the first character beyond the limit.
        FErrorNumber = enExpressionMaxLengthOver;
        FErrorIndex = MaxFormulaLength + 1;
        throw EExpressionError(FErrorNumber, FErrorIndex);
    }
    // The typed text is kept so that TypedText can quote what the user wrote.
    FTypedFormula = AFormula;
    FormulaStr = NormalizeFormula(AFormula);
    // Per-call state is reset, so an operator or error from the previous formula cannot leak into
    // this one.
    FAfterOperator = false;
    FOperatorText.clear();
    FErrorNumber = enNotError;
    FErrorIndex = 0;
    // An empty formula is 0 without error. A blank-only formula is not empty here and ends in an
    // edFormulaEnds error.
    if (FormulaStr.isEmpty())
        return 0;
    // NextToken reads "$" as etNewLine, so every level stops at the end without a separate length
    // test.
    FormulaStr.append(QLatin1Char('$'));
    // Judging by the reads below, C is the character at 1-based position FormulaIndex - 1,
    // GetFormula(FormulaIndex) is the next one and FormulaIndex - 2 the previous one.
    FormulaIndex = 1;
    C = QLatin1Char(' ');
    Token = etNewLine;

    NextToken();
    const double result = CalcLogical();
    // Leftover tokens, such as the second ")" of "(1))", are an error instead of being ignored.
    if (Token != etNewLine)
        RaiseUnexpectedToken();
    // Every step checks its own result; this holds the whole formula to it as well, so that
    // no infinite or undefined value ever comes out as a result.
    if (!std::isfinite(result))
        RaiseErrorAt(enMathError, FormulaStr.size() - 1);
    return result;
}

void TExpression::RaiseError(TExpressionErrorNumber ANumber)
{
    // FormulaIndex - 2 is the position of the character the reader last took.
    RaiseErrorAt(ANumber, FormulaIndex - 2);
}

void TExpression::RaiseErrorAt(TExpressionErrorNumber ANumber, int AIndex, TExpressionErrorDetail ADetail,
                               const QString &ADetailText)
{
    // Clamped, so no message names position 0 or below.
    FErrorIndex = AIndex < 1 ? 1 : AIndex;
    // The reader is moved to the end, so the calculator is left in its end state after the throw.
    FormulaIndex = FormulaStr.size();
    Token = etNewLine;
    C = QLatin1Char(' ');
    FErrorNumber = ANumber;
    throw EExpressionError(ANumber, FErrorIndex, ADetail, ADetailText);
}

QString TExpression::TypedText(int AIndex, int ALength) const
{
    // Normalising keeps the length unless a voiced kana was split; then the typed text cannot
    // be matched position by position and the normalised one serves.
    const QString &text = FTypedFormula.size() + 1 == FormulaStr.size() ? FTypedFormula : FormulaStr;
    // qMax keeps a start before 1 or a negative length from reaching mid.
    return text.mid(qMax(0, AIndex - 1), qMax(0, ALength));
}

void TExpression::RaiseUnexpectedToken()
{
    const int at = FormulaIndex - 2;
    // The most specific description wins: the reason stored for etOthers, then a missing value
    // after an operator, then an early end, then the token itself.
    if (Token == etOthers)
        RaiseErrorAt(enSyntaxError, at, FOthersDetail, FOthersText);
    if (FAfterOperator)
        RaiseErrorAt(enSyntaxError, at, edValueMissing, FOperatorText);
    if (Token == etNewLine)
        RaiseErrorAt(enSyntaxError, at, edFormulaEnds);
    RaiseErrorAt(enSyntaxError, at, edUnexpected, TokenText().trimmed());
}

void TExpression::TakeOperator()
{
    // The operator text is kept for edValueMissing; for "1 +" the error names "+". CalcFactor
    // clears FAfterOperator once a value is read.
    FOperatorText = TokenText().trimmed();
    FAfterOperator = true;
    NextToken();
}

double TExpression::CheckMath(double AValue)
{
    // NaN or an infinity from any step becomes enMathError at the current position.
    if (!std::isfinite(AValue))
        RaiseError(enMathError);
    return AValue;
}

bool TExpression::IsLetter(QChar ch)
{
    return ch.isLetter();
}

bool TExpression::IsNumberChar() const
{
    if (C.isDigit() || C == QLatin1Char('.'))
        return true;
    // "E" belongs to a number only before a digit or "-digit", so "2E3" reads as 2000, while in
    // "2EXP 1" the E starts the name EXP.
    if (C == QLatin1Char('E')) {
        const QChar next = GetFormula(FormulaIndex);
        return next.isDigit() || (next == QLatin1Char('-') && GetFormula(FormulaIndex + 1).isDigit());
    }
    // "-" belongs to a number only right after "E", as in "1E-5"; elsewhere it is an operator.
    if (C == QLatin1Char('-'))
        return GetFormula(FormulaIndex - 2) == QLatin1Char('E');
    return false;
}

void TExpression::SkipBlanks()
{
    // Stopping at the end keeps the loop from spinning on the blank that the end leaves in C.
    while (C == QLatin1Char(' ')) {
        Advance();
        if (EndPassed())
            break;
    }
    // FTokenStart is where TokenText starts the token's text.
    FTokenStart = FormulaIndex - 1;
}

void TExpression::NextToken()
{
    SkipBlanks();
    // "%" is read like a name so it can match the "%" entry of NameTable.
    if (IsLetter(C) || C == QLatin1Char('%')) {
        Token = ReadIdent();
        // An unknown name keeps its own text for the edUnknownName message.
        if (Token == etOthers) {
            FOthersDetail = edUnknownName;
            FOthersText = TokenText();
        }
        return;
    }
    if (EndPassed()) {
        Token = etNewLine;
        C = QLatin1Char(' ');
        return;
    }
    const char16_t ch = C.unicode();
    if (ch == u'$') {
        // A "$" typed by the user ends the formula like the appended marker.
        Token = etNewLine;
        C = QLatin1Char(' ');
        return;
    }
    if (C.isDigit() || ch == u'.') {
        ReadNumber();
        Token = etNumber;
        return;
    }
    // Preset, so any character left to the default branch is reported as unexpected by itself.
    FOthersDetail = edUnexpected;
    FOthersText = QString(C);
    switch (ch) {
    case u'&':
    case u'|':
        // Doubled, they are the logical AND and OR; alone, the bitwise ones as ever.
        if (GetFormula(FormulaIndex) == C) {
            ++FormulaIndex;
            Token = ch == u'&' ? etAndOp : etOrOp;
        } else {
            Token = etAddop;
            Oprt = ch;
        }
        break;
    case u'!':
        if (GetFormula(FormulaIndex) == QLatin1Char('=')) {
            ++FormulaIndex;
            Token = etAddop;
            // OpNotEqual, like OpLessEqual and OpGreaterEqual, stands for a two-character operator
            // in Oprt.
            Oprt = OpNotEqual;
        } else {
            // A lone "!" is logical not, like NOT.
            Token = etNotOp;
        }
        break;
    case u'+':
    case u'-':
    case u'=':
        // "=" compares for equality; CalcExpression yields 1 or 0.
        Token = etAddop;
        Oprt = ch;
        break;
    case u'*':
    case u'/':
        Token = etMulop;
        Oprt = ch;
        break;
    case u'^':
        Token = etPower;
        Oprt = ch;
        break;
    case u'(':
        Token = etLParen;
        break;
    case u')':
        Token = etRParen;
        break;
    case u'<': {
        // "<" needs a blank or "=" after it; "<2" and "<>" are not operators.
        const QChar next = GetFormula(FormulaIndex);
        if (next == QLatin1Char(' ')) {
            Token = etAddop;
            Oprt = u'<';
        } else if (next == QLatin1Char('=')) {
            ++FormulaIndex;
            Token = etAddop;
            Oprt = OpLessEqual;
        } else {
            Token = etOthers;
            FOthersDetail = next == QLatin1Char('>') ? edUnexpected : edBlankNeeded;
            FOthersText = next == QLatin1Char('>') ? QStringLiteral("<>") : QStringLiteral("<");
        }
        break;
    }
    case u'>':
        // ">" needs a blank before it.
        if (GetFormula(FormulaIndex - 2) == QLatin1Char(' ')) {
            Token = etAddop;
            if (GetFormula(FormulaIndex) == QLatin1Char('=')) {
                ++FormulaIndex;
                Oprt = OpGreaterEqual;
            } else {
                Oprt = u'>';
            }
        } else {
            Token = etOthers;
            FOthersDetail = edBlankNeeded;
            FOthersText = QStringLiteral(">");
        }
        break;
    default:
        Token = etOthers;
        break;
    }
    // Moves past the operator's first character; a second one was already skipped by
    // ++FormulaIndex.
    Advance();
}

void TExpression::ReadNumber()
{
    QString text;
    do {
        text.append(C);
        Advance();
    } while (!EndPassed() && IsNumberChar());
    // One trailing blank belongs to the number; number characters after it spoil it, so
    // "1 2" is an error rather than two numbers.
    if (C == QLatin1Char(' ')) {
        text.append(C);
        Advance();
        while (!EndPassed() && IsNumberChar()) {
            text.append(C);
            Advance();
        }
    }

    // trimmed drops the one trailing blank. "1 2" stays "1 2", from_chars stops at the blank and
    // the number is rejected.
    const QString trimmed = text.trimmed();
    const auto badNumber = [&] { RaiseErrorAt(enSyntaxError, FormulaIndex - 2, edBadNumber, trimmed); };
    // The length test in the loop keeps n below the buffer size.
    char buf[MaxFormulaLength + 8];
    int n = 0;
    for (const QChar qc : trimmed) {
        const char16_t ch = qc.unicode();
        // QChar::isDigit also accepts digits of other scripts, which from_chars cannot read.
        if (ch >= 0x80 || n >= MaxFormulaLength)
            badNumber(); // a digit of another script, or no number at all
        buf[n++] = static_cast<char>(ch);
    }
    double v = 0;
    // The text starts with a digit or ".", so from_chars sees forms like "1.5", "2E3" and "1E-5";
    // a lone "." fails.
    const auto r = std::from_chars(buf, buf + n, v);
    if (n == 0 || r.ptr != buf + n)
        badNumber();
    // "1E-400" reads as 0, while "1E400" is a bad number.
    if (r.ec == std::errc::result_out_of_range) {
        // Too small for a double reads as 0; too large is no number.
        const char *e = std::find(buf, buf + n, 'E');
        // Only an "E" directly followed by "-" marks an underflow.
        if (e == buf + n || e + 1 == buf + n || e[1] != '-')
            badNumber();
        v = 0;
    } else if (r.ec != std::errc()) {
        badNumber();
    }
    Value = v;
}

TExpType TExpression::ReadIdent()
{
    IdentBuff.clear();
    do {
        IdentBuff.append(C);
        Advance();
    } while (!EndPassed() && IsIdentChar());
    // A name not in the table gives etOthers.
    return NameTable().value(IdentBuff, etOthers);
}

double TExpression::CalcLogical()
{
    double result = CalcAnd();
    while (Token == etOrOp) {
        TakeOperator();
        // Both sides are computed, so an error on the right is never hidden by the left.
        const double right = CalcAnd();
        // Yields 1 or 0, so "0 or 2" is 1.
        result = (result != 0 || right != 0) ? 1 : 0;
    }
    return result;
}

double TExpression::CalcAnd()
{
    double result = CalcNot();
    while (Token == etAndOp) {
        TakeOperator();
        const double right = CalcNot();
        // Yields 1 or 0; both sides are computed here as well.
        result = (result != 0 && right != 0) ? 1 : 0;
    }
    return result;
}

double TExpression::CalcNot()
{
    if (Token == etNotOp) {
        TakeOperator();
        // Recursive, so "not not 3" is 1.
        return CalcNot() == 0 ? 1 : 0;
    }
    return CalcExpression();
}

double TExpression::CalcExpression()
{
    // The leading sign applies to the first term after its powers, so "-2^2" is -4.
    double sign = 1;
    if (Token == etAddop) {
        if (Oprt == u'-')
            sign = -1;
        TakeOperator();
    }
    double result = CalcTerm() * sign;
    // Sums, comparisons and single & | share one level, evaluated left to right: "1 + 2 > 2" is 3
    // > 2, giving 1.
    while (Token == etAddop) {
        const int op = Oprt;
        TakeOperator();
        const double right = CalcTerm();
        switch (op) {
        case u'+':
            result = CheckMath(result + right);
            break;
        case u'-':
            result = CheckMath(result - right);
            break;
        case u'<':
            result = result < right ? 1 : 0;
            break;
        case u'>':
            result = result > right ? 1 : 0;
            break;
        case OpLessEqual:
            result = result <= right ? 1 : 0;
            break;
        case OpGreaterEqual:
            result = result >= right ? 1 : 0;
            break;
        case u'=':
            result = result == right ? 1 : 0;
            break;
        case OpNotEqual:
            result = result != right ? 1 : 0;
            break;
        case u'&':
            // Both sides are truncated first: 6 & 3 is 2, 6 | 3 is 7 and 6.9 & 3 is also 2.
            result = static_cast<double>(ToInt64(result) & ToInt64(right));
            break;
        case u'|':
            result = static_cast<double>(ToInt64(result) | ToInt64(right));
            break;
        default:
            break;
        }
    }
    return result;
}

qint64 TExpression::ToInt64(double AValue)
{
    // Truncation toward zero; a value outside the 64-bit range has no integer form.
    const double t = std::trunc(AValue);
    // The upper bound is exclusive because 2^63 is outside qint64; NaN fails both comparisons.
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0))
        RaiseError(enMathError);
    return static_cast<qint64>(t);
}

double TExpression::CalcTerm()
{
    double result = CalcPower();
    for (;;) {
        if (Token == etMulop) {
            const int op = Oprt;
            TakeOperator();
            const double right = CalcPower();
            if (op == u'*') {
                result = CheckMath(result * right);
            } else {
                // Division by zero gets its own error before any dividing.
                if (right == 0)
                    RaiseError(enInfinityError);
                result = CheckMath(result / right);
            }
        } else if (Token == etLParen || IsFunctionOrConstant(Token)) {
            // Implicit multiplication: 2(3+1), 2PI, 50%, 2 SIN 30.
            result = CheckMath(result * CalcPower());
        } else {
            return result;
        }
    }
}

double TExpression::CalcPower()
{
    double result = CalcFactor();
    // Left to right, so "2^3^2" is (2^3)^2, that is 64.
    while (Token == etPower) {
        TakeOperator();
        const double right = CalcFactor();
        // 0^0 and 0 to a negative power are refused; (-8)^0.5 gives NaN, which CheckMath catches.
        if (result == 0 && right <= 0)
            RaiseError(enPowerError);
        result = CheckMath(std::pow(result, right));
    }
    return result;
}

double TExpression::CalcFactor()
{
    const TExpType token = Token;
    switch (token) {
    case etTrue:
        // Reading a value clears FAfterOperator, so a later error is not blamed on the previous
        // operator.
        FAfterOperator = false;
        NextToken();
        return 1;
    case etFalse:
        FAfterOperator = false;
        NextToken();
        return 0;
    case etNumber: {
        const double v = Value;
        FAfterOperator = false;
        NextToken();
        return v;
    }
    case etLParen: {
        // "(" is taken as an operator, so "2*(" reports a missing value after "(".
        TakeOperator();
        const double v = CalcLogical();
        if (Token == etRParen) {
            NextToken();
        } else if (!AtFormulaEnd()) {
            // Closing parentheses may be left out only at the end.
            if (Token == etOthers)
                RaiseErrorAt(enSyntaxError, FormulaIndex - 2, FOthersDetail, FOthersText);
            RaiseErrorAt(enSyntaxError, FormulaIndex - 2, edParenMissing);
        }
        return v;
    }
    default:
        break;
    }
    if (IsConstant(token)) {
        FAfterOperator = false;
        NextToken();
        // % is 0.01 and takes effect through implicit multiplication.
        return token == etPi ? PiD : 0.01;
    }
    if (IsFunctionOrConstant(token)) {
        // The argument is a single factor: "SIN 30+1" is sin 30 + 1, and "SIN 30^2" is (sin 30)^2,
        // that is 0.25.
        TakeOperator();
        const double x = CalcFactor();
        return CheckMath(CalcFunction(token, x));
    }
    // Any other token, such as ")", an operator, the end or an unknown name, ends here;
    // RaiseUnexpectedToken always throws.
    RaiseUnexpectedToken();
}

double TExpression::CalcFunction(TExpType AFunction, double x)
{
    switch (AFunction) {
    case etSin:
        // The degree forms are rounded by Round15 so exact angles give exact results.
        return Round15(std::sin(Mul(x, DegToRadL)));
    case etCos:
        return Round15(std::cos(Mul(x, DegToRadL)));
    case etTan: {
        const double a = Mul(x, DegToRadL);
        // At 90° the rounded cosine is 0, so TAN 90 raises enInfinityError instead of returning a
        // huge number.
        if (Round15(std::cos(a)) == 0)
            RaiseError(enInfinityError);
        return Round15(std::tan(a));
    }
    case etSinRad:
        return Round15(std::sin(x));
    case etCosRad:
        return Round15(std::cos(x));
    case etTanRad:
        if (Round15(std::cos(x)) == 0)
            RaiseError(enInfinityError);
        return Round15(std::tan(x));
    case etSinGrad:
        // The grad forms are not rounded.
        return std::sin(Mul(x, GradToRadL));
    case etCosGrad:
        return std::cos(Mul(x, GradToRadL));
    case etTanGrad:
        return std::tan(Mul(x, GradToRadL));
    case etArcSin:
        // Outside -1..1, asin and acos give NaN, which is caught before the conversion.
        return Mul(CheckMath(std::asin(x)), RadToDegL);
    case etArcCos:
        return Mul(CheckMath(std::acos(x)), RadToDegL);
    case etArcTan:
        return Mul(std::atan(x), RadToDegL);
    case etArcSinRad:
        // The radian inverses return NaN as is; CalcFactor's CheckMath catches it, as it does for
        // acosh below 1 and atanh at ±1.
        return std::asin(x);
    case etArcCosRad:
        return std::acos(x);
    case etArcTanRad:
        return std::atan(x);
    case etArcSinGrad:
        return Mul(CheckMath(std::asin(x)), RadToGradL);
    case etArcCosGrad:
        return Mul(CheckMath(std::acos(x)), RadToGradL);
    case etArcTanGrad:
        return Mul(std::atan(x), RadToGradL);
    case etSinH:
        return std::sinh(x);
    case etCosH:
        return std::cosh(x);
    case etTanH:
        return std::tanh(x);
    case etArcSinH:
        return std::asinh(x);
    case etArcCosH:
        return std::acosh(x);
    case etArcTanH:
        return std::atanh(x);
    case etLog10:
        // LOG and LN of 0 or below raise enInfinityError; SQRT of a negative raises enSyntaxError.
        if (x <= 0)
            RaiseError(enInfinityError);
        return std::log10(x);
    case etLn:
        if (x <= 0)
            RaiseError(enInfinityError);
        return std::log(x);
    case etSqrt:
        if (x < 0)
            RaiseError(enSyntaxError);
        return std::sqrt(x);
    case etExp:
        return std::exp(x);
    case etInt:
        return std::trunc(x);
    case etFactorial: {
        // The argument is truncated: FACT 3.7 is 6, and 0 or below gives 1.
        const qint64 n = ToInt64(x);
        if (n <= 0)
            return 1;
        // 170!, about 7.3E306, is the largest factorial a double holds.
        if (n > 170)
            RaiseError(enMathError); // 171! is beyond the double range
        double product = 1;
        for (qint64 i = 2; i <= n; ++i)
            product *= static_cast<double>(i);
        return product;
    }
    case etDegToRad:
        return Mul(x, DegToRadL);
    case etRadToDeg:
        return Mul(x, RadToDegL);
    case etDegToGrad:
        // Goes through radians, so DEGTOGRAD 90 is 100.
        return Mul(Mul(x, DegToRadL), RadToGradL);
    case etGradToDeg:
        return Mul(Mul(x, GradToRadL), RadToDegL);
    case etRadToGrad:
        return Mul(x, RadToGradL);
    case etGradToRad:
        return Mul(x, GradToRadL);
    default:
        // Token kinds not listed here yield 0.
        return 0;
    }
}
