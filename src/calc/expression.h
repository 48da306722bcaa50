#pragma once
// Formula evaluator for the formulas users type into search conditions: numbers, + - * / ^,
// comparisons, bitwise & and | on integers, parentheses, implicit multiplication and a fixed
// table of functions and constants. It scans and computes in one pass, without a tree.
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

// Raised on every failed evaluation. ErrorIndex is the 1-based position of the failure in the
// normalised formula.
class EExpressionError : public ENuvikError
{
public:
    EExpressionError(TExpressionErrorNumber AErrorNumber, int AErrorIndex);
    TExpressionErrorNumber ErrorNumber() const { return FErrorNumber; }
    int ErrorIndex() const { return FErrorIndex; }

private:
    TExpressionErrorNumber FErrorNumber;
    int FErrorIndex;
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
    [[noreturn]] void RaiseErrorAt(TExpressionErrorNumber ANumber, int AIndex);
    // An arithmetic result that is not a finite number is error 4.
    double CheckMath(double AValue);

    TExpressionErrorNumber FErrorNumber = enNotError;
    int FErrorIndex = 0;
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
