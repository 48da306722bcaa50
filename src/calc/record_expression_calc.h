#pragma once
// Formulas over the values of one record: a value is written as its title in square brackets,
// for example "([距離] >= 10) | ([速度] > 12)". The category search evaluates its "=" conditions
// with it, once per action.
#include "calc/expression.h"

class TActData;
class TRecordData;

class TRecordExpressionCalc : public TExpression
{
public:
    // The record whose values the variables read; not owned, must outlive each Calc.
    TRecordData *RecordData() const { return FRecordData; }
    void SetRecordData(TRecordData *ARecordData) { FRecordData = ARecordData; }
    // The action whose linked track gives the track values ("[平均心拍]", "[AvgHR]" and the
    // others of TrackValueNames); not owned. Without one the names are known but read as no
    // value. Setting it clears HasMissingValue.
    const TActData *ActData() const { return FActData; }
    void SetActData(const TActData *AActData)
    {
        FActData = AActData;
        FMissingValue = false;
    }
    // A track value the formula named was not there (no track, an unreadable file, a track
    // without heart rate): the result means nothing for this action, which no condition meets.
    bool HasMissingValue() const { return FMissingValue; }

protected:
    void NextToken() override;
    double CalcFactor() override;
    // Reads "[title]" into Value; on entry C is the "[".
    virtual void ReadVariable();

private:
    // The value of a track value name, when the name is one; false otherwise.
    bool ReadTrackValue(QStringView name);

    TRecordData *FRecordData = nullptr;
    const TActData *FActData = nullptr;
    bool FMissingValue = false;
};
