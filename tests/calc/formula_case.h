#pragma once
// One row of a formula table: the formula, the value it gives and the error it raises.
#include "calc/expression.h"

constexpr double Pi = 3.141592653589793;
constexpr TExpressionErrorNumber OK = enNotError;

struct TCase
{
    const char16_t *Formula;
    double Value;                 // expected value when Error is enNotError
    TExpressionErrorNumber Error; // expected error number
};
