// The formula evaluator on any text (the bytes read as UTF-8): a number that is finite, or an
// EExpressionError that points into the formula.
#include <cmath>

#include "calc/expression.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString formula = QString::fromUtf8(FuzzBytes(data, size));
    TExpression expression;
    try {
        const double value = expression.Calc(formula);
        FUZZ_CHECK(std::isfinite(value));
        FUZZ_CHECK(expression.ErrorNumber() == enNotError);
    } catch (const EExpressionError &e) {
        FUZZ_CHECK(e.ErrorNumber() != enNotError);
        FUZZ_CHECK(e.ErrorIndex() >= 1);
        FUZZ_CHECK(e.ErrorIndex() <= qMax(TExpression::NormalizeFormula(formula).size(), TExpression::MaxFormulaLength) + 1);
    }
    return 0;
}
