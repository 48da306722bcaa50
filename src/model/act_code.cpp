#include "act_code.h"

#include <QByteArray>
#include <QSet>

#include "model/act_data.h"
#include "model/day_data.h"

namespace {

// The name space of the derived codes: any fixed GUID of the program's own.
const QUuid DerivedCodeSpace(0x6e75766b, 0x6163, 0x5401, 0x8a, 0x2d, 0x41, 0x63, 0x74, 0x43, 0x6f, 0x64);

void AppendNumber(QByteArray &key, double value)
{
    key.append(QByteArray::number(value, 'g', 17));
    key.append('\x1f');
}

void AppendText(QByteArray &key, const QString &text)
{
    key.append(text.toUtf8());
    key.append('\x1f');
}

} // namespace

QUuid DerivedActionCode(double date, int ordinal, const TActData &act)
{
    QByteArray key;
    key.reserve(128);
    AppendNumber(key, date);
    AppendNumber(key, ordinal);
    AppendNumber(key, act.Category());
    AppendText(key, act.UserCategory());
    AppendText(key, act.Title());
    AppendNumber(key, static_cast<double>(act.RecordData()->StartTime()));
    AppendNumber(key, static_cast<double>(act.RecordData()->Data()));
    for (const QString &line : act.Memo())
        AppendText(key, line);
    return QUuid::createUuidV5(DerivedCodeSpace, key);
}

void GiveActionCodes(TDayDataList &days)
{
    QSet<QUuid> seen;
    int total = 0;
    for (const TDayData *day : days)
        total += day->ActDataList()->Count();
    seen.reserve(total);
    for (TDayData *day : days) {
        const TActDataList &acts = *day->ActDataList();
        for (int i = 0; i < acts.Count(); ++i) {
            TActData *act = acts.Get(i);
            if (!act->GuidCode().isNull() && !seen.contains(act->GuidCode())) {
                seen.insert(act->GuidCode());
                continue;
            }
            QUuid code = DerivedActionCode(day->DateData(), i, *act);
            // Two actions that hold the same in one place of one day cannot both be there; a
            // copied element with the code of an earlier one can, and is counted on.
            for (int n = 1; code.isNull() || seen.contains(code); ++n)
                code = QUuid::createUuidV5(code, QByteArray::number(n));
            act->SetGuidCode(code);
            seen.insert(code);
        }
    }
}
