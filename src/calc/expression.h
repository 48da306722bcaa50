#pragma once
// Formula evaluator for the formulas users type into search conditions: numbers, + - * / ^,
// comparisons, bitwise & and | on integers, the logical AND, OR and NOT (also "&&", "||", "!",
// "かつ", "または"), parentheses, implicit multiplication and a fixed table of functions and
// constants. It scans and computes in one pass, without a tree.
//
// Precedence, lowest first: OR; AND; NOT; then + - & | = < > <= >= together, left to right;
// * /; ^. The logical operators bind more loosely than the comparisons, so
// "[A] > 5 and [B] < 2" means what it reads as; "&" and "|" keep their place beside "+" and
// "-" so that formulas written with them keep the value they always had.
// Text typed with a Japanese keyboard is accepted: full-width characters, "×", "÷" and the
// dash look-alikes are normalised first, and ASCII letters are case-insensitive.
#include <QString>

#include "model/errors.h"

enum TExpressionErrorNumber {
    enNotError,
    enSyntaxError,
    enPowerError,
    enInfinityError,
    enMathError,
    enExpressionMaxLengthOver
};

// What exactly went wrong, for a message in words; ErrorNumber stays the coarse class.
enum TExpressionErrorDetail {
    edNone,
    edValueMissing,      // an operator with nothing after it; DetailText is the operator
    edFormulaEnds,       // the formula ends where a value should come
    edUnknownName,       // a word that is no function, constant or operator; DetailText is it
    edUnknownValueName,  // "[name]" that the record has no value of; DetailText is "[name]"
    edUnclosedName,      // "[" without "]"
    edUnexpected,        // a character that cannot stand here; DetailText is it
    edBlankNeeded,       // "<" or ">" written without its blank; DetailText is the operator
    edBadNumber,         // DetailText is the number as written
    edParenMissing       // "(" without ")" before more text
};

// Raised on every failed evaluation. ErrorIndex is the 1-based position of the failure in the
// normalised formula.
class EExpressionError : public ENuvikError
{
public:
    EExpressionError(TExpressionErrorNumber AErrorNumber, int AErrorIndex,
                     TExpressionErrorDetail ADetail = edNone, const QString &ADetailText = QString());
    TExpressionErrorNumber ErrorNumber() const { return FErrorNumber; }
    int ErrorIndex() const { return FErrorIndex; }
    TExpressionErrorDetail Detail() const { return FDetail; }
    const QString &DetailText() const { return FDetailText; }

private:
    TExpressionErrorNumber FErrorNumber;
    int FErrorIndex;
    TExpressionErrorDetail FDetail;
    QString FDetailText;
};

enum TExpType {
    etNewLine,
    etOthers,
    etTrue,
    etFalse,
    etNumber,
    etAddop,
    etMulop,
    etPower,
    etSign,
    etRParen,
    etLParen,
    // logical operators
    etAndOp,
    etOrOp,
    etNotOp,
    // functions and constants, one token per name
    etSin,
    etCos,
    etTan,
    etSinRad,
    etCosRad,
    etTanRad,
    etSinGrad,
    etCosGrad,
    etTanGrad,
    etArcSin,
    etArcCos,
    etArcTan,
    etArcSinRad,
    etArcCosRad,
    etArcTanRad,
    etArcSinGrad,
    etArcCosGrad,
    etArcTanGrad,
    etSinH,
    etCosH,
    etTanH,
    etArcSinH,
    etArcCosH,
    etArcTanH,
    etLog10,
    etLn,
    etSqrt,
    etExp,
    etInt,
    etPi,
    etPercent,
    etFactorial,
    etDegToRad,
    etRadToDeg,
    etDegToGrad,
    etGradToDeg,
    etRadToGrad,
    etGradToRad
};

class TExpression
{
public:
    // Operator codes of "<=" and ">=" (the other operators use their own character).
    static constexpr int OpLessEqual = 0x10000 + 1;
    static constexpr int OpGreaterEqual = 0x10000 + 2;
    static constexpr int OpNotEqual = 0x10000 + 3;
    // Longest formula accepted, in UTF-16 code units.
    static constexpr int MaxFormulaLength = 1024;

    TExpression();
    virtual ~TExpression();
    TExpression(const TExpression &) = delete;
    TExpression &operator=(const TExpression &) = delete;

    // Evaluates AFormula; raises EExpressionError. An empty formula (also one that is empty
    // after normalisation) is 0.
    virtual double Calc(const QString &AFormula);

    int ErrorIndex() const { return FErrorIndex; }
    TExpressionErrorNumber ErrorNumber() const { return FErrorNumber; }

    // One character of the normalised formula with its end marker, 1-based; positions
    // outside the text read as the character 0.
    QChar Formula(int AIndex) const { return GetFormula(AIndex); }
    void SetFormula(int AIndex, QChar AValue);

    // The text as the evaluator sees it: signs replaced, full-width forms made half-width,
    // ASCII letters upper-cased.
    static QString NormalizeFormula(const QString &AText);
    static QString ReplaceMathSigns(const QString &AText);
    // Full-width ASCII forms (U+FF01..U+FF5E) to ASCII, the ideographic space to a space and
    // full-width katakana to half-width katakana (voiced kana become two characters).
    static QString ToHalfWidth(const QString &AText);

protected:
    virtual void NextToken();
    virtual TExpType ReadIdent();
    virtual double CalcFactor();

    double CalcLogical();
    double CalcAnd();
    double CalcNot();
    double CalcExpression();
    double CalcTerm();
    double CalcPower();

    QChar GetFormula(int AIndex) const
    {
        return AIndex >= 1 && AIndex <= FormulaStr.size() ? FormulaStr.at(AIndex - 1) : QChar(0);
    }
    // C := the character at FormulaIndex, then FormulaIndex moves on.
    void Advance() { C = GetFormula(FormulaIndex++); }
    bool EndPassed() const { return FormulaIndex > FormulaStr.size() + 1; }
    // Right after the appended end marker has been read.
    bool AtFormulaEnd() const { return FormulaIndex == FormulaStr.size() + 1; }
    static bool IsLetter(QChar ch);
    bool IsNumberChar() const;
    bool IsIdentChar() const { return IsNumberChar() || IsLetter(C); }
    void ReadNumber();
    void SkipBlanks();

    // Stops the evaluation: the position is that of the last character read.
    [[noreturn]] void RaiseError(TExpressionErrorNumber ANumber);
    [[noreturn]] void RaiseErrorAt(TExpressionErrorNumber ANumber, int AIndex,
                                   TExpressionErrorDetail ADetail = edNone, const QString &ADetailText = QString());
    // A syntax error where a value should stand, named after what stands there instead.
    [[noreturn]] void RaiseValueExpected();
    // The text of the formula as typed between two positions of the normalised text (the
    // normalised text where the two differ in length).
    QString TypedText(int AIndex, int ALength) const;
    // Raises the syntax error of a token that cannot stand where it stands, in words.
    [[noreturn]] void RaiseUnexpectedToken();
    // Moves past an operator (or "(" or a function name) and remembers it, so that a value
    // missing after it can be named.
    void TakeOperator();
    // The text of the current token as typed.
    QString TokenText() const { return TypedText(FTokenStart, qMax(1, FormulaIndex - 1 - FTokenStart)); }
    // An arithmetic result that is not a finite number is error 4.
    double CheckMath(double AValue);

    TExpressionErrorNumber FErrorNumber = enNotError;
    int FErrorIndex = 0;
    QString FTypedFormula;
    // The last operator taken, and whether a value has been read since.
    QString FOperatorText;
    bool FAfterOperator = false;
    // Where the current token starts (1-based), and for an etOthers token what it is.
    int FTokenStart = 0;
    TExpressionErrorDetail FOthersDetail = edUnexpected;
    QString FOthersText;
    QString FormulaStr;
    int FormulaIndex = 1;
    QChar C;
    TExpType Token = etNewLine;
    QString IdentBuff;
    int Oprt = 0;
    double Value = 0;

private:
    double CalcFunction(TExpType AFunction, double x);
    qint64 ToInt64(double AValue);
};
