// Record formulas on any text: the first byte picks the kind of record and its values, the
// rest is the formula (UTF-8), whose "[title]" variables read the record.
#include <cmath>
#include <memory>

#include "calc/record_expression_calc.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/record_data.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned pick = data[0];
    std::unique_ptr<TActData> act(CreateActData(static_cast<int>(pick % CategoryCount)));
    TRecordData *record = act->RecordData();
    // Values that reach the edges a record has: nothing, a plain value, a negative one, one
    // near the top of the range, and a duration of zero.
    static const Extended values[] = {0, 12.5, -3, 1e300};
    record->SetData(values[(pick / CategoryCount) % 4]);
    record->SetStartTime(0.25);
    if (auto *time = dynamic_cast<TTimeRecord *>(record))
        time->SetEndTime((pick & 0x80) ? 0.25 : 0.375);

    const QString formula = QString::fromUtf8(FuzzBytes(data + 1, size - 1));
    TRecordExpressionCalc calc;
    calc.SetRecordData(record);
    try {
        const double value = calc.Calc(formula);
        FUZZ_CHECK(std::isfinite(value));
    } catch (const EExpressionError &e) {
        FUZZ_CHECK(e.ErrorNumber() != enNotError);
        FUZZ_CHECK(e.ErrorIndex() >= 1);
    }
    return 0;
}
