/*
 * Tests that TRecordExpressionCalc evaluates formulas with bracketed value names against the
 * record given to SetRecordData. CheckCases runs a table of TCase rows, each holding a formula,
 * the expected value and the expected error number, and checks that the record's IndicationKind is
 * unchanged after each row. The tests cover a plain record, timed and blood pressure records,
 * error positions, a calculator with no record, and English value names.
 */
#include "calc/record_expression_calc.h"

#include <gtest/gtest.h>
#include <memory>

#include "model/act_data.h"
#include "model/category.h"
#include "model/record_data.h"
#include "formula_case.h"
#include "support/test_support.h"

namespace {

// Evaluates each row against the record; the record's IndicationKind must be the same after
// every row, whether it succeeded or failed.
void CheckCases(TRecordData &record, const TCase *cases, int count)
{
    TRecordExpressionCalc calc;
    calc.SetRecordData(&record);
    // The kind is read once before the loop, so a row that changes it and fails to restore it is
    // reported on that row.
    const int kind = record.IndicationKind();
    for (int i = 0; i < count; ++i) {
        const TCase &c = cases[i];
        const QString formula = QString::fromUtf16(c.Formula);
        SCOPED_TRACE(formula.toStdString());
        if (c.Error == OK) {
            // v starts at 0, so a throw leaves 0 and the value check also reports the row.
            double v = 0;
            EXPECT_NO_THROW(v = calc.Calc(formula));
            EXPECT_DOUBLE_EQ(v, c.Value);
        } else {
            // Only EExpressionError is caught; any other exception escapes and fails the whole
            // test.
            try {
                calc.Calc(formula);
                ADD_FAILURE() << "no error";
            } catch (const EExpressionError &e) {
                EXPECT_EQ(e.ErrorNumber(), c.Error);
            }
        }
        EXPECT_EQ(record.IndicationKind(), kind);
    }
}

TEST(RecordExpressionCalc, PlainRecord)
{
    TRecordData record;
    record.SetData(25);
    record.SetIndicationKind(0);
    // With data 25, [回数] evaluates to 1. A number or name glued to "]" is a syntax error, but a
    // space or parenthesis makes it a product: "[記録] PI" is 25π and "[記録](2)" is 50. "%" divides
    // by 100, so 25% is 0.25. Full-width brackets, operators and a leading "＝" are accepted, so
    // "＝［記録］＊２" gives 50.
    const TCase cases[] = {
        {u"[記録] > 20", 1, OK},
        {u"[記録]*2", 50, OK},
        {u"[回数]", 1, OK},
        {u"[記録]", 25, OK},
        {u"[記録1]", 0, enSyntaxError},
        {u"[記録", 0, enSyntaxError},
        {u"[記録$]", 0, enSyntaxError},
        {u"記録", 0, enSyntaxError},
        {u"2[記録]", 0, enSyntaxError},
        {u"[記録]PI", 0, enSyntaxError},
        {u"[記録]2", 0, enSyntaxError},
        {u"[記録].5", 0, enSyntaxError},
        {u"[記録] PI", 25 * Pi, OK},
        {u"[記録](2)", 50, OK},
        {u"[記録]%", 0.25, OK},
        {u"SQRT [記録]", 5, OK},
        {u"[記録]^2", 625, OK},
        {u"-[記録] + [回数]", -24, OK},
        {u"([記録] >= 25) | ([回数] > 5)", 1, OK},
        {u"[ 記録]", 0, enSyntaxError},
        {u"[]", 0, enSyntaxError},
        {u"[速度]", 0, enSyntaxError},
        {u"＝［記録］＊２", 50, OK},
    };
    CheckCases(record, cases, int(std::size(cases)));
}

TEST(RecordExpressionCalc, TimedAndOtherRecords)
{
    // 12 km in the default hour from 00:00 to 01:00: speed 12 km/h.
    std::unique_ptr<TActData> jogging(CreateActData(ctJogging));
    // The cast relies on the jogging category creating a TTimeRecord.
    auto *timed = static_cast<TTimeRecord *>(jogging->RecordData());
    timed->SetData(12);
    // "> 12" is false at exactly 12, so the second "|" row is 0 once the distance falls below 20.
    // The table expects [体重] to be 60 even though no weight is set.
    const TCase timedCases[] = {
        {u"[距離]", 12, OK},
        {u"[速度]", 12, OK},
        {u"([距離] >= 10) | ([速度] > 12)", 1, OK},
        {u"([距離] >= 20) | ([速度] > 12)", 0, OK},
        {u"[体重]", 60, OK},
        // "ー" in the title and in the formula both become "-".
        {u"[カロリー] > 0", 1, OK},
        {u"[記録]", 0, enSyntaxError},
    };
    CheckCases(*timed, timedCases, int(std::size(timedCases)));

    std::unique_ptr<TActData> pressure(CreateActData(ctBloodPressure));
    auto *bp = static_cast<TBloodPressureRecord *>(pressure->RecordData());
    bp->SetData(130);
    bp->SetMinBloodPressure(95);
    bp->SetPulse(70);
    // The record is set to 130, 95 and 70. The first row is 1 because 95 >= 90, and the second is
    // 0 because 130 < 140 and 95 < 100.
    const TCase bpCases[] = {
        {u"([最大血圧] >= 140) | ([最低血圧] >= 90)", 1, OK},
        {u"([最大血圧] >= 140) | ([最低血圧] >= 100)", 0, OK},
        {u"[脈拍] - 70", 0, OK},
    };
    CheckCases(*bp, bpCases, int(std::size(bpCases)));
}

TEST(RecordExpressionCalc, ErrorPositions)
{
    TRecordData record;
    TRecordExpressionCalc calc;
    calc.SetRecordData(&record);
    struct TPos
    {
        const char16_t *Formula;
        int Index;
    };
    // ErrorIndex counts from 1: in "1+[記録1]" the "[" is the third character, and in "[記録]X" the
    // "X" is the fifth.
    const TPos cases[] = {
        {u"1+[記録1]", 3}, // the "[" of an unknown name
        {u"1+[記録", 3},   // the "[" of an unclosed name
        {u"[記録]X", 5},   // the character glued to the "]"
    };
    for (const TPos &c : cases) {
        const QString formula = QString::fromUtf16(c.Formula);
        SCOPED_TRACE(formula.toStdString());
        try {
            calc.Calc(formula);
            ADD_FAILURE() << "no error";
        } catch (const EExpressionError &e) {
            EXPECT_EQ(e.ErrorNumber(), enSyntaxError);
            EXPECT_EQ(e.ErrorIndex(), c.Index);
        }
    }
}

TEST(RecordExpressionCalc, WithoutRecordEveryNameIsUnknown)
{
    TRecordExpressionCalc calc;
    // With no record set, every bracketed name is unknown, while plain arithmetic still evaluates.
    EXPECT_THROW(calc.Calc(QStringLiteral("[記録]")), EExpressionError);
    EXPECT_EQ(calc.Calc(QStringLiteral("1+2")), 3);
}

} // namespace

// The English names of the values work beside the Japanese ones, in any letter case and
// whatever language the program speaks (no translation is installed here).
TEST(RecordExpressionCalc, EnglishValueNames)
{
    std::unique_ptr<TActData> jogging(CreateActData(ctJogging));
    auto *timed = static_cast<TTimeRecord *>(jogging->RecordData());
    timed->SetData(12);
    // Names match in any letter case but only in full, so "[Distancee]" fails. "[Record]" is a
    // plain-record name and is unknown for a timed record.
    const TCase timedCases[] = {
        {u"[Distance]", 12, OK},
        {u"[distance] * 2", 24, OK},
        {u"[SPEED] + [距離]", 24, OK},
        {u"([Distance] >= 10) & ([Weight] > 0)", 1, OK},
        {u"[Calories] > 0", 1, OK},
        {u"[Record]", 0, enSyntaxError},
        {u"[Distancee]", 0, enSyntaxError},
    };
    CheckCases(*timed, timedCases, int(std::size(timedCases)));

    TRecordData plain;
    plain.SetData(25);
    const TCase plainCases[] = {
        {u"[Record] + [Count]", 26, OK},
        {u"[Distance]", 0, enSyntaxError},
    };
    CheckCases(plain, plainCases, int(std::size(plainCases)));

    std::unique_ptr<TActData> fishing(CreateActData(ctFishing));
    // No fishing values are set, so this row only checks that the three names resolve and that
    // their sum with default values is not negative.
    const TCase fishingCases[] = {
        {u"[Catch] + [Size] + [Water temperature] >= 0", 1, OK},
    };
    CheckCases(*fishing->RecordData(), fishingCases, int(std::size(fishingCases)));

    std::unique_ptr<TActData> pressure(CreateActData(ctBloodPressure));
    auto *bp = static_cast<TBloodPressureRecord *>(pressure->RecordData());
    bp->SetData(130);
    bp->SetMinBloodPressure(95);
    bp->SetPulse(70);
    const TCase bpCases[] = {
        {u"([Systolic] >= 140) | ([Diastolic] >= 90)", 1, OK},
        {u"[Pulse] - 70", 0, OK},
    };
    CheckCases(*bp, bpCases, int(std::size(bpCases)));
}
