#pragma once
// Formulas over the values of one record: a value is written as its title in square brackets,
// for example "([距離] >= 10) | ([速度] > 12)". The category search evaluates its "=" conditions
// with it, once per action.
#include "calc/expression.h"

class TRecordData;

class TRecordExpressionCalc : public TExpression
{
public:
    // The record whose values the variables read; not owned, must outlive each Calc.
    TRecordData *RecordData() const { return FRecordData; }
    void SetRecordData(TRecordData *ARecordData) { FRecordData = ARecordData; }

protected:
    void NextToken() override;
    double CalcFactor() override;
    // Reads "[title]" into Value; on entry C is the "[".
    virtual void ReadVariable();

private:
    TRecordData *FRecordData = nullptr;
};
