/*
 * Three-way merge of two diaries (mine and theirs) against their common base. Actions are matched
 * by GUID, days by date, link-list entries by upper-case code and category settings by index. The
 * constructor serializes all three diaries so that link and category entries compare in their file
 * form. It then plans each item, deciding which side the item comes from and appending a
 * TMergeConflict for each clash. The caller sets each conflict's Choice, directly or with
 * ChooseAll, then calls Result, which throws until every conflict is chosen and then builds a new
 * Diary from the plans, counting what theirs contributed. Memo lines and each day's order of
 * actions merge with the line merge MergeLines.
 */
#include "diary_merge.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "file/day_data_file.h"
#include "model/act_data.h"
#include "model/category_info.h"
#include "model/date_time.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/graph_info.h"
#include "model/link_data.h"
#include "model/num_text.h"
#include "model/shown_text.h"

bool TMergeCounts::IsChanged() const
{
    // True when any item at all came from theirs.
    return ActionsFromTheirs || DaysFromTheirs || LinksFromTheirs || CategoriesFromTheirs;
}

// --- memo lines ----------------------------------------------------------------------------

namespace {

// For each line of b, the index of the line of a it is matched with by a longest common
// subsequence, or -1.
std::vector<int> MergeLineMatch(const QStringList &a, const QStringList &b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // Indexed by the lines of b; -1 marks a line of b with no partner in a.
    std::vector<int> match(static_cast<size_t>(m), -1);
    // Common head and tail first: most memos differ in a few lines.
    qsizetype head = 0;
    while (head < n && head < m && a[head] == b[head]) {
        match[static_cast<size_t>(head)] = static_cast<int>(head);
        ++head;
    }
    qsizetype tail = 0;
    // Bounded by n - head and m - head, so head and tail never claim the same line: for a = [x]
    // and b = [x, x], head becomes 1 and this loop stops at once because n - head is 0.
    while (tail < n - head && tail < m - head && a[n - 1 - tail] == b[m - 1 - tail]) {
        match[static_cast<size_t>(m - 1 - tail)] = static_cast<int>(n - 1 - tail);
        ++tail;
    }
    const qsizetype an = n - head - tail;
    const qsizetype bn = m - head - tail;
    // When nothing is left in the middle, or the table would pass four million cells, the middle
    // lines stay unmatched and the caller sees them as changed; the cap bounds the memory of len.
    if (an == 0 || bn == 0 || an * bn > 4000000)
        return match;
    // len[at(i, j)] is the length of the longest common subsequence of the middle suffixes a[head
    // + i..] and b[head + j..]. It is filled from the end backward, and the extra last row and
    // column stay 0 for the empty suffix.
    std::vector<int> len(static_cast<size_t>((an + 1) * (bn + 1)), 0);
    const auto at = [bn](qsizetype i, qsizetype j) { return static_cast<size_t>(i * (bn + 1) + j); };
    for (qsizetype i = an - 1; i >= 0; --i)
        for (qsizetype j = bn - 1; j >= 0; --j)
            len[at(i, j)] = a[head + i] == b[head + j] ? len[at(i + 1, j + 1)] + 1
                                                       : std::max(len[at(i + 1, j)], len[at(i, j + 1)]);
    qsizetype i = 0;
    qsizetype j = 0;
    // Walks the table forward. Equal lines match; otherwise it skips the line whose skipping keeps
    // the longer subsequence, and on a tie the line of a. For a = [p, q, r], b = [q, r, s]:
    // len[at(1, 0)] = 2 beats len[at(0, 1)] = 1, so p is skipped, then q and r match, giving [1,
    // 2, -1].
    while (i < an && j < bn) {
        if (a[head + i] == b[head + j]) {
            match[static_cast<size_t>(head + j)] = static_cast<int>(head + i);
            ++i;
            ++j;
        } else if (len[at(i + 1, j)] >= len[at(i, j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

QStringList MergeLineSlice(const QStringList &lines, qsizetype from, qsizetype to)
{
    // Lines [from, to); empty when from equals to.
    return lines.mid(from, to - from);
}

} // namespace

// Merges line lists; returns false, with mine unchanged in result, when a stretch was changed
// differently on both sides.
bool MergeLines(const QStringList &base, const QStringList &mine, const QStringList &theirs, QStringList &result)
{
    // Identical sides, or theirs unchanged, keep mine; mine unchanged takes theirs whole.
    if (mine == theirs || theirs == base) {
        result = mine;
        return true;
    }
    if (mine == base) {
        result = theirs;
        return true;
    }
    // Base lines kept by both sides are the anchors; between two anchors each side has one
    // stretch, which is merged as a whole.
    const std::vector<int> mineMatch = MergeLineMatch(base, mine);
    const std::vector<int> theirsMatch = MergeLineMatch(base, theirs);
    // Inverts the matches: inMine[k] is the index in mine of base line k, or -1 where mine dropped
    // or changed it.
    std::vector<int> inMine(static_cast<size_t>(base.size()), -1);
    std::vector<int> inTheirs(static_cast<size_t>(base.size()), -1);
    for (size_t j = 0; j < mineMatch.size(); ++j)
        if (mineMatch[j] >= 0)
            inMine[static_cast<size_t>(mineMatch[j])] = static_cast<int>(j);
    for (size_t j = 0; j < theirsMatch.size(); ++j)
        if (theirsMatch[j] >= 0)
            inTheirs[static_cast<size_t>(theirsMatch[j])] = static_cast<int>(j);
    QStringList out;
    qsizetype b0 = 0;
    qsizetype m0 = 0;
    qsizetype t0 = 0;
    bool clean = true;
    // Merges the stretch from the last anchor (b0, m0, t0) up to, not including, the next. The
    // rule is the same as for whole lists, and two different insertions at one place are both
    // kept. Any other change on both sides clears clean.
    const auto stretch = [&](qsizetype b1, qsizetype m1, qsizetype t1) {
        const QStringList b = MergeLineSlice(base, b0, b1);
        const QStringList m = MergeLineSlice(mine, m0, m1);
        const QStringList t = MergeLineSlice(theirs, t0, t1);
        if (m == t || t == b)
            out += m;
        else if (m == b)
            out += t;
        else if (b.isEmpty())
            // Lines added at one place on both sides: both are kept, mine first.
            out += m + t;
        else
            clean = false;
    };
    for (qsizetype i = 0; i < base.size(); ++i) {
        const int m = inMine[static_cast<size_t>(i)];
        const int t = inTheirs[static_cast<size_t>(i)];
        // A base line is an anchor only when both sides kept it and both matches lie after the
        // last anchor. A line moved back on either side is skipped, so stretches never overlap.
        if (m < 0 || t < 0 || m < m0 || t < t0)
            continue;
        stretch(i, m, t);
        out.append(base[i]);
        b0 = i + 1;
        m0 = m + 1;
        t0 = t + 1;
    }
    // The last stretch runs to the ends of all three lists. For base [a, b, c], mine [a, B, c] and
    // theirs [a, b, c, d]: the anchors are a and c, the middle stretch takes mine's B and the tail
    // takes theirs' d, giving [a, B, c, d].
    stretch(base.size(), mine.size(), theirs.size());
    // On a clash the whole list stays mine, and the caller decides from its conflict's choice.
    if (!clean) {
        result = mine;
        return false;
    }
    result = out;
    return true;
}

// --- the fields of an action ---------------------------------------------------------------

namespace {

// Each accessor returns the action's record as that record class, or null when the record is of
// another class.
const TTimeRecord *MergeTimeRecord(const TActData &a) { return dynamic_cast<const TTimeRecord *>(a.RecordData()); }
const TEnergyConsumptionRecord *MergeEnergyRecord(const TActData &a)
{
    return dynamic_cast<const TEnergyConsumptionRecord *>(a.RecordData());
}
const TWalkingRecord *MergeWalkingRecord(const TActData &a) { return dynamic_cast<const TWalkingRecord *>(a.RecordData()); }
const TFishingRecord *MergeFishingRecord(const TActData &a) { return dynamic_cast<const TFishingRecord *>(a.RecordData()); }
const TBloodPressureRecord *MergePressureRecord(const TActData &a)
{
    return dynamic_cast<const TBloodPressureRecord *>(a.RecordData());
}

QString MergeNumberText(Extended v) { return FloatToStr(v); }

// The codes of an action's links, upper-cased, in order.
QStringList MergeLinkCodes(const TActData &a)
{
    // Links that are not TGuidLink are skipped, so the list can be shorter than the links.
    QStringList codes;
    for (const TLinkData *link : *a.LinkDataList())
        if (auto guid = dynamic_cast<const TGuidLink *>(link))
            codes.append(guid->GuidCode().toUpper());
    return codes;
}

// The counts must be equal and, position by position, the GUID codes must be equal ignoring case.
// Order matters, and a non-GUID link at any position makes the lists differ.
bool MergeSameLinks(const TActData &a, const TActData &b)
{
    const TLinkDataList &x = *a.LinkDataList();
    const TLinkDataList &y = *b.LinkDataList();
    if (x.Count() != y.Count())
        return false;
    for (int i = 0; i < x.Count(); ++i) {
        auto p = dynamic_cast<const TGuidLink *>(x.Get(i));
        auto q = dynamic_cast<const TGuidLink *>(y.Get(i));
        if (!p || !q || p->GuidCode().compare(q->GuidCode(), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// The shown titles of an action's links, for the conflict lines.
QString MergeLinkTitles(const TActData &a)
{
    QStringList titles;
    for (const TLinkData *link : *a.LinkDataList())
        titles.append(link->Title());
    return titles.join(QStringLiteral(", "));
}

// A value of a kind-specific field, empty where the action's class lacks it.
template <typename TAct>
QString MergeActText(const TActData &a, QString (TAct::*get)() const)
{
    // An action of another class gives an empty string, so two actions that both lack the field
    // compare equal on it.
    auto act = dynamic_cast<const TAct *>(&a);
    return act ? (act->*get)() : QString();
}

// One field of an action: how two actions compare on it, how it is shown, how it is copied.
struct TMergeField
{
    // Untranslated label, passed through TDiaryMerge::tr where shown.
    const char *Name;
    // Equality of the two actions on this field.
    bool (*Same)(const TActData &, const TActData &);
    // Shown value; an empty text leaves the field out of the conflict lines.
    QString (*Text)(const TActData &);
    // Copies the field from the second action onto the first; a no-op for category and links,
    // which Build sets otherwise.
    void (*Copy)(TActData &, const TActData &);
};

// Fields handled on their own: the kind decides the action's class, the memo merges by lines,
// the links by code, the day is where the action stands.
enum { mfCategory, mfMemo, mfLinks, mfFirstPlain };

// A field with a plain getter and setter: equal by ==, shown by applying text to the value, copied
// with set. get and set may be member paths such as Place()->Title().
#define NUVIK_MERGE_SIMPLE(name, get, set, text)                                                               \
    TMergeField                                                                                                \
    {                                                                                                          \
        name, [](const TActData &a, const TActData &b) { return a.get == b.get; },                            \
            [](const TActData &a) -> QString { return text(a.get); }, [](TActData &to, const TActData &from) { \
                to.set(from.get);                                                                              \
            }                                                                                                  \
    }

QString MergeSameText(const QString &s) { return s; }
QString MergeIntText(int v) { return QString::number(v); }
QString MergeTimeText(TDateTime v) { return TimeToHMStr(v); }

// A field of a record class: equal when both lack it; copied only between records that have it.
template <typename TRec, typename TValue>
struct TMergeRecordField
{
    static bool Same(const TRec *a, const TRec *b, TValue (TRec::*get)() const)
    {
        // Both missing compare equal and one missing compares unequal, so an action whose record
        // lacks the class differs from one that has it.
        return !a || !b ? a == b : (a->*get)() == (b->*get)();
    }
};

// Built once on first call. The first three entries must stay at the indices mfCategory, mfMemo
// and mfLinks, which PlanFields and Build rely on.
const std::vector<TMergeField> &MergeFields()
{
    static const std::vector<TMergeField> fields{
        {QT_TRANSLATE_NOOP("TDiaryMerge", "カテゴリ"),
         [](const TActData &a, const TActData &b) { return a.Category() == b.Category() && a.UserCategory() == b.UserCategory(); },
         [](const TActData &a) -> QString { return a.Category() == ctUserCategory && !a.UserCategory().isEmpty() ? a.UserCategory() : ShownCategoryName(a.Category()); },
         [](TActData &, const TActData &) {}},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "メモ"), [](const TActData &a, const TActData &b) { return a.Memo() == b.Memo(); },
         [](const TActData &a) -> QString { return a.Memo().join(QStringLiteral(" / ")); },
         [](TActData &to, const TActData &from) { to.Memo() = from.Memo(); }},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "リンク"), MergeSameLinks, MergeLinkTitles, [](TActData &, const TActData &) {}},
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "タイトル"), Title(), SetTitle, MergeSameText),
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "タグ"), Tag(), SetTag, MergeSameText),
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "天気"), Weather(), SetWeather, MergeSameText),
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "気温"), Temperature(), SetTemperature, MergeNumberText),
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "風向"), WindDirection(), SetWindDirection, WindDirectionName),
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "風速"), WindSpeed(), SetWindSpeed, MergeNumberText),
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "場所"), Place()->Title(), Place()->SetTitle, MergeSameText),
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "住所"), Place()->Address(), Place()->SetAddress, MergeSameText),
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "緯度"), Place()->Latitude(), Place()->SetLatitude, MergeNumberText),
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "経度"), Place()->Longitude(), Place()->SetLongitude, MergeNumberText),
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "表示"), RecordData()->IndicationKind(), RecordData()->SetIndicationKind, MergeIntText),
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "データ"), RecordData()->Data(), RecordData()->SetData, MergeNumberText),
        NUVIK_MERGE_SIMPLE(QT_TRANSLATE_NOOP("TDiaryMerge", "時刻"), RecordData()->StartTime(), RecordData()->SetStartTime, MergeTimeText),
        {QT_TRANSLATE_NOOP("TDiaryMerge", "単位"),
         [](const TActData &a, const TActData &b) { return a.RecordData()->Tani == b.RecordData()->Tani; },
         [](const TActData &a) -> QString { return a.RecordData()->Tani.join(QStringLiteral(", ")); },
         [](TActData &to, const TActData &from) {
             // Copies the Tani strings position by position, only up to the shorter list, so the
             // target keeps its own count of entries.
             QStringList &tani = to.RecordData()->Tani;
             for (qsizetype i = 0; i < tani.size() && i < from.RecordData()->Tani.size(); ++i)
                 tani[i] = from.RecordData()->Tani[i];
         }},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "終了時刻"),
         [](const TActData &a, const TActData &b) {
             // End time compares through TMergeRecordField, so an action without a time record
             // differs from one that has one.
             return TMergeRecordField<TTimeRecord, TDateTime>::Same(MergeTimeRecord(a), MergeTimeRecord(b), &TTimeRecord::EndTime);
         },
         [](const TActData &a) -> QString { return MergeTimeRecord(a) ? MergeTimeText(MergeTimeRecord(a)->EndTime()) : QString(); },
         [](TActData &to, const TActData &from) {
             // The accessor takes a const action, so its result is cast back to writable for the
             // target. Nothing is written unless both records are of the class.
             if (auto t = const_cast<TTimeRecord *>(MergeTimeRecord(to)); t && MergeTimeRecord(from))
                 t->SetEndTime(MergeTimeRecord(from)->EndTime());
         }},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "体重"),
         [](const TActData &a, const TActData &b) {
             return TMergeRecordField<TEnergyConsumptionRecord, Extended>::Same(MergeEnergyRecord(a), MergeEnergyRecord(b),
                                                                                &TEnergyConsumptionRecord::Weight);
         },
         [](const TActData &a) -> QString { return MergeEnergyRecord(a) ? MergeNumberText(MergeEnergyRecord(a)->Weight()) : QString(); },
         [](TActData &to, const TActData &from) {
             if (auto t = const_cast<TEnergyConsumptionRecord *>(MergeEnergyRecord(to)); t && MergeEnergyRecord(from))
                 t->SetWeight(MergeEnergyRecord(from)->Weight());
         }},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "歩数"),
         [](const TActData &a, const TActData &b) {
             return TMergeRecordField<TWalkingRecord, int>::Same(MergeWalkingRecord(a), MergeWalkingRecord(b), &TWalkingRecord::Pedometer);
         },
         [](const TActData &a) -> QString { return MergeWalkingRecord(a) ? QString::number(MergeWalkingRecord(a)->Pedometer()) : QString(); },
         [](TActData &to, const TActData &from) {
             if (auto t = const_cast<TWalkingRecord *>(MergeWalkingRecord(to)); t && MergeWalkingRecord(from))
                 t->SetPedometer(MergeWalkingRecord(from)->Pedometer());
         }},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "大きさ"),
         [](const TActData &a, const TActData &b) {
             return TMergeRecordField<TFishingRecord, Extended>::Same(MergeFishingRecord(a), MergeFishingRecord(b), &TFishingRecord::Dimension);
         },
         [](const TActData &a) -> QString { return MergeFishingRecord(a) ? MergeNumberText(MergeFishingRecord(a)->Dimension()) : QString(); },
         [](TActData &to, const TActData &from) {
             if (auto t = const_cast<TFishingRecord *>(MergeFishingRecord(to)); t && MergeFishingRecord(from))
                 t->SetDimension(MergeFishingRecord(from)->Dimension());
         }},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "水温"),
         [](const TActData &a, const TActData &b) {
             return TMergeRecordField<TFishingRecord, Extended>::Same(MergeFishingRecord(a), MergeFishingRecord(b),
                                                                      &TFishingRecord::WaterTemperature);
         },
         [](const TActData &a) -> QString {
             return MergeFishingRecord(a) ? MergeNumberText(MergeFishingRecord(a)->WaterTemperature()) : QString();
         },
         [](TActData &to, const TActData &from) {
             if (auto t = const_cast<TFishingRecord *>(MergeFishingRecord(to)); t && MergeFishingRecord(from))
                 t->SetWaterTemperature(MergeFishingRecord(from)->WaterTemperature());
         }},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "最低血圧"),
         [](const TActData &a, const TActData &b) {
             return TMergeRecordField<TBloodPressureRecord, Extended>::Same(MergePressureRecord(a), MergePressureRecord(b),
                                                                            &TBloodPressureRecord::MinBloodPressure);
         },
         [](const TActData &a) -> QString {
             return MergePressureRecord(a) ? MergeNumberText(MergePressureRecord(a)->MinBloodPressure()) : QString();
         },
         [](TActData &to, const TActData &from) {
             if (auto t = const_cast<TBloodPressureRecord *>(MergePressureRecord(to)); t && MergePressureRecord(from))
                 t->SetMinBloodPressure(MergePressureRecord(from)->MinBloodPressure());
         }},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "脈拍"),
         [](const TActData &a, const TActData &b) {
             return TMergeRecordField<TBloodPressureRecord, Extended>::Same(MergePressureRecord(a), MergePressureRecord(b),
                                                                            &TBloodPressureRecord::Pulse);
         },
         [](const TActData &a) -> QString { return MergePressureRecord(a) ? MergeNumberText(MergePressureRecord(a)->Pulse()) : QString(); },
         [](TActData &to, const TActData &from) {
             if (auto t = const_cast<TBloodPressureRecord *>(MergePressureRecord(to)); t && MergePressureRecord(from))
                 t->SetPulse(MergePressureRecord(from)->Pulse());
         }},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "魚種"),
         [](const TActData &a, const TActData &b) {
             // Compares as empty when either action is not a TFishingAct.
             return MergeActText(a, &TFishingAct::FishSpecies) == MergeActText(b, &TFishingAct::FishSpecies);
         },
         [](const TActData &a) { return MergeActText(a, &TFishingAct::FishSpecies); },
         [](TActData &to, const TActData &from) {
             // Copied only when both actions are of the class; otherwise the target keeps its own
             // value or lacks the field.
             if (auto t = dynamic_cast<TFishingAct *>(&to); t && dynamic_cast<const TFishingAct *>(&from))
                 t->SetFishSpecies(MergeActText(from, &TFishingAct::FishSpecies));
         }},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "出発地"),
         [](const TActData &a, const TActData &b) {
             return MergeActText(a, &TTimePlaceAct::DeparturePlace) == MergeActText(b, &TTimePlaceAct::DeparturePlace);
         },
         [](const TActData &a) { return MergeActText(a, &TTimePlaceAct::DeparturePlace); },
         [](TActData &to, const TActData &from) {
             if (auto t = dynamic_cast<TTimePlaceAct *>(&to); t && dynamic_cast<const TTimePlaceAct *>(&from))
                 t->SetDeparturePlace(MergeActText(from, &TTimePlaceAct::DeparturePlace));
         }},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "到着地"),
         [](const TActData &a, const TActData &b) {
             return MergeActText(a, &TTimePlaceAct::ArrivalPlace) == MergeActText(b, &TTimePlaceAct::ArrivalPlace);
         },
         [](const TActData &a) { return MergeActText(a, &TTimePlaceAct::ArrivalPlace); },
         [](TActData &to, const TActData &from) {
             if (auto t = dynamic_cast<TTimePlaceAct *>(&to); t && dynamic_cast<const TTimePlaceAct *>(&from))
                 t->SetArrivalPlace(MergeActText(from, &TTimePlaceAct::ArrivalPlace));
         }},
        {"URL",
         [](const TActData &a, const TActData &b) { return MergeActText(a, &TEvaluationAct::Url) == MergeActText(b, &TEvaluationAct::Url); },
         [](const TActData &a) { return MergeActText(a, &TEvaluationAct::Url); },
         [](TActData &to, const TActData &from) {
             if (auto t = dynamic_cast<TEvaluationAct *>(&to); t && dynamic_cast<const TEvaluationAct *>(&from))
                 t->SetUrl(MergeActText(from, &TEvaluationAct::Url));
         }},
        {QT_TRANSLATE_NOOP("TDiaryMerge", "著者"),
         [](const TActData &a, const TActData &b) { return MergeActText(a, &TBookAct::Author) == MergeActText(b, &TBookAct::Author); },
         [](const TActData &a) { return MergeActText(a, &TBookAct::Author); },
         [](TActData &to, const TActData &from) {
             if (auto t = dynamic_cast<TBookAct *>(&to); t && dynamic_cast<const TBookAct *>(&from))
                 t->SetAuthor(MergeActText(from, &TBookAct::Author));
         }},
    };
    return fields;
}

#undef NUVIK_MERGE_SIMPLE

// Where an action stands in one version.
struct TMergeActAt
{
    // The action and the day it stands on in one version; both are null when the version lacks the
    // action.
    const TActData *Act = nullptr;
    const TDayData *Day = nullptr;
};

bool MergeSameAct(const TMergeActAt &a, const TMergeActAt &b)
{
    // Equal only on the same date and every field in the table; both Act and Day must be non-null.
    if (a.Day->DateData() != b.Day->DateData())
        return false;
    for (const TMergeField &f : MergeFields())
        if (!f.Same(*a.Act, *b.Act))
            return false;
    return true;
}

// The printed XML of every entry of the link lists and of every category settings object, by
// code: the file's own form, so that every stored field counts.
struct TMergeSerialized
{
    // Printed XML of each entry of the three link lists.
    QHash<QString, QByteArray> Links;  // by upper-case code
    // Attribute lines of the same entries, for conflict display.
    QHash<QString, QStringList> LinkLines;
    // Indexed by category code.
    QByteArray Categories[CategoryCount];
    QStringList CategoryLines[CategoryCount];
};

struct TMergeStringWriter : pugi::xml_writer
{
    std::string Text;
    // Appends each chunk pugixml writes, so Text ends with the whole printed node.
    void write(const void *data, size_t size) override { Text.append(static_cast<const char *>(data), size); }
};

void MergeElementLines(pugi::xml_node node, const QString &prefix, QStringList &lines)
{
    // Flattens an element into "name: value" lines, attributes first, then child elements depth
    // first with their path as prefix. Text nodes are not listed. For <x a="1"><y b="2"/></x> this
    // gives "a: 1" and "y/b: 2".
    for (pugi::xml_attribute a : node.attributes())
        lines.append(prefix + QString::fromUtf8(a.name()) + QStringLiteral(": ") + QString::fromUtf8(a.value()));
    for (pugi::xml_node c : node.children())
        if (c.type() == pugi::node_element)
            MergeElementLines(c, prefix + QString::fromUtf8(c.name()) + QLatin1Char('/'), lines);
}

QByteArray MergePrinted(pugi::xml_node node)
{
    TMergeStringWriter w;
    // Raw format with no indentation, so equal content prints equal bytes.
    node.print(w, "", pugi::format_raw, pugi::encoding_utf8);
    return QByteArray::fromStdString(w.Text);
}

TMergeSerialized MergeSerialize(const Diary &diary)
{
    TMergeSerialized s;
    TDayDataList noDays;
    TDayDataFile file;
    // An empty day list, so the saved bytes hold only the settings and link lists.
    file.SetDayDataList(&noDays);
    // The setters take non-const pointers.
    auto &d = const_cast<Diary &>(diary);
    file.SetCategoryInfoList(&d.CategoryInfoList());
    file.SetFileList(&d.FileList());
    file.SetThingList(&d.ThingList());
    file.SetPersonList(&d.PersonList());
    const QByteArray bytes = file.SaveToBytes();
    pugi::xml_document doc;
    // If the bytes do not parse, every map and array stays empty.
    if (!doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())))
        return s;
    pugi::xml_node root = doc.document_element();
    for (const char *section : {"ファイルリスト", "物リスト", "人リスト"})
        for (pugi::xml_node c : root.child(section).children()) {
            // Entries are keyed by their code attribute upper-cased, matching MergeCode.
            const QString code = QString::fromUtf8(c.attribute("コード").value()).toUpper();
            s.Links.insert(code, MergePrinted(c));
            QStringList lines;
            MergeElementLines(c, QString(), lines);
            s.LinkLines.insert(code, lines);
        }
    pugi::xml_node categories = root.child("カテゴリリスト");
    for (int code = 0; code < CategoryCount; ++code) {
        const QByteArray name = "カテゴリ" + QByteArray::number(code);
        // Each code's settings element is looked up by a name built from the code.
        pugi::xml_node c = categories.child(name.constData());
        s.Categories[code] = MergePrinted(c);
        MergeElementLines(c, QString(), s.CategoryLines[code]);
    }
    return s;
}

// A new link of the same class with the same fields and code.
TLinkData *MergeCloneLink(const TLinkData *link)
{
    TLinkData *copy = nullptr;
    // Tests run in order and the first match decides the class of the copy; a link matching none
    // becomes a plain TLinkData.
    if (dynamic_cast<const TPersonLink *>(link))
        copy = new TPersonLink(TGuidLink::TNoCode());
    else if (dynamic_cast<const TThingLink *>(link))
        copy = new TThingLink(TGuidLink::TNoCode());
    else if (dynamic_cast<const TImageFileLink *>(link))
        copy = new TImageFileLink(TGuidLink::TNoCode());
    else if (dynamic_cast<const TGpsFileLink *>(link))
        copy = new TGpsFileLink(TGuidLink::TNoCode());
    else if (dynamic_cast<const TViewFileLink *>(link))
        copy = new TViewFileLink(TGuidLink::TNoCode());
    else if (dynamic_cast<const TFileLink *>(link))
        copy = new TFileLink(TGuidLink::TNoCode());
    else
        copy = new TLinkData();
    copy->Assign(link);
    return copy;
}

QString MergeCode(const TLinkData *link)
{
    auto guid = dynamic_cast<const TGuidLink *>(link);
    // Empty for a non-GUID link, so all such links share one key in the hashes below.
    return guid ? guid->GuidCode().toUpper() : QString();
}

} // namespace

// --- the merge -----------------------------------------------------------------------------

struct TDiaryMerge::TImpl
{
    // Only references are kept: the three diaries must outlive the merge object.
    const Diary &Base;
    const Diary &Mine;
    const Diary &Theirs;
    // Plans keep indices into this vector, so entries are only appended.
    std::vector<TMergeConflict> Conflicts;

    // One item's decision: which side it comes from, or, for a conflict, which conflict decides.
    enum TTake { tkMine, tkTheirs, tkNone, tkMerged, tkConflict };

    // The plan for one action GUID: where it stands in base, mine and theirs (null parts where
    // absent), and the decision.
    struct TActPlan
    {
        QUuid Code;
        TMergeActAt B, M, T;
        TTake Take = tkMine;
        // For a field merge: the side of each field (tkMine or tkTheirs; tkConflict where the
        // conflict decides), the merged memo and link codes.
        std::vector<char> Fields;
        // True when the merged action takes theirs' date.
        bool DayFromTheirs = false;
        // True when both sides moved the action to different dates.
        bool DayConflict = false;
        QStringList Memo;
        bool MemoConflict = false;
        QStringList LinkCodes;
        // Index into Conflicts, or -1 when there is none.
        int Conflict = -1;
    };
    std::vector<TActPlan> Acts;

    struct TDayPlan
    {
        TDateTime Date = 0;
        const TDayData *B = nullptr, *M = nullptr, *T = nullptr;
        TTake Take = tkMine;  // tkNone: the day's own values are deleted
        QString Weather;
        QStringList Memo;
        bool WeatherConflict = false;
        bool MemoConflict = false;
        int Conflict = -1;
    };
    std::vector<TDayPlan> Days;

    struct TLinkPlan
    {
        QString Code;
        const TLinkData *M = nullptr, *T = nullptr;
        TTake Take = tkMine;
        int Conflict = -1;
    };
    // Indexed 0 files, 1 things, 2 persons, as List maps them.
    std::vector<TLinkPlan> Links[3];

    // Decision per category code.
    TTake Categories[CategoryCount];
    // Conflict index per category code, -1 where there is none.
    int CategoryConflicts[CategoryCount];

    // Printed forms of base, mine and theirs; they must be filled before PlanLinks and
    // PlanCategories read them.
    TMergeSerialized SB, SM, ST;

    TImpl(const Diary &base, const Diary &mine, const Diary &theirs) : Base(base), Mine(mine), Theirs(theirs) {}

    int AddConflict(TMergeConflict conflict)
    {
        Conflicts.push_back(std::move(conflict));
        // Returns the new conflict's index.
        return static_cast<int>(Conflicts.size()) - 1;
    }

    static QHash<QUuid, TMergeActAt> Index(const Diary &d)
    {
        QHash<QUuid, TMergeActAt> index;
        int count = 0;
        for (const TDayData *day : d.DayDataList())
            count += day->ActDataList()->Count();
        // Reserves for every action first, so the hash does not regrow while filling.
        index.reserve(count);
        for (const TDayData *day : d.DayDataList())
            for (const TActData *act : *day->ActDataList())
                index.insert(act->GuidCode(), {act, day});
        return index;
    }

    static QString ActTitle(const TMergeActAt &at)
    {
        const TActData *a = at.Act;
        const QString kind = MergeFields()[mfCategory].Text(*a);
        // Date, the kind's shown name, then the title framed by the translatable pattern.
        return at.Day->DateStr() + QLatin1Char(' ') + kind + TDiaryMerge::tr("「%1」").arg(a->Title());
    }

    static QStringList ActLines(const TMergeActAt &at)
    {
        QStringList lines;
        lines.append(TDiaryMerge::tr("日付") + QStringLiteral(": ") + at.Day->DateStr());
        // Fields with empty text are left out, so kind-specific fields the action's class lacks do
        // not appear.
        for (const TMergeField &f : MergeFields()) {
            const QString text = f.Text(*at.Act);
            if (!text.isEmpty())
                lines.append(TDiaryMerge::tr(f.Name) + QStringLiteral(": ") + text);
        }
        return lines;
    }

    void PlanActs(const QString &theirsName)
    {
        const QHash<QUuid, TMergeActAt> b = Index(Base);
        const QHash<QUuid, TMergeActAt> m = Index(Mine);
        const QHash<QUuid, TMergeActAt> t = Index(Theirs);
        // A version that shares no action with the base (or, without a base, with mine) is
        // another diary altogether.
        const QHash<QUuid, TMergeActAt> &known = b.isEmpty() ? m : b;
        // Skipped when either side has no actions, so an empty diary merges with anything.
        if (!known.isEmpty() && !t.isEmpty()) {
            bool shared = false;
            for (auto it = t.cbegin(); it != t.cend() && !shared; ++it)
                shared = known.contains(it.key());
            // Throws EDiaryMergeError naming theirsName before any action is planned.
            if (!shared)
                throw EDiaryMergeError(TDiaryMerge::tr("%1 はこの日記の写しではありません（共通の行動がひとつもありません）。マージしません。")
                                           .arg(theirsName));
        }
        // In diary order: mine's days, then what only theirs has.
        QSet<QUuid> planned;
        // Each GUID is planned once: mine's actions in mine's order, then those only theirs has,
        // in theirs' order. Actions only the base has get no plan and vanish, as deleted on both
        // sides.
        const auto plan = [&](const QUuid &code) {
            if (planned.contains(code))
                return;
            planned.insert(code);
            TActPlan p;
            p.Code = code;
            p.B = b.value(code);
            p.M = m.value(code);
            p.T = t.value(code);
            PlanAct(p);
            Acts.push_back(std::move(p));
        };
        Acts.reserve(static_cast<size_t>(m.size()) + 16);
        for (const TDayData *day : Mine.DayDataList())
            for (const TActData *act : *day->ActDataList())
                plan(act->GuidCode());
        for (const TDayData *day : Theirs.DayDataList())
            for (const TActData *act : *day->ActDataList())
                plan(act->GuidCode());
    }

    void PlanAct(TActPlan &p)
    {
        // Both sides have the action. Equal sides keep mine; mine unchanged from base takes
        // theirs; theirs unchanged keeps mine; otherwise it merges field by field.
        if (p.M.Act && p.T.Act) {
            if (MergeSameAct(p.M, p.T))
                p.Take = tkMine;
            else if (p.B.Act && MergeSameAct(p.M, p.B))
                p.Take = tkTheirs;
            else if (p.B.Act && MergeSameAct(p.T, p.B))
                p.Take = tkMine;
            else
                PlanFields(p);
            return;
        }
        // Exactly one side has it, since a plan exists only for codes in mine or theirs.
        const TMergeActAt &only = p.M.Act ? p.M : p.T;
        const bool isMine = p.M.Act != nullptr;
        if (!p.B.Act) {
            // Added on one side.
            p.Take = isMine ? tkMine : tkTheirs;
            return;
        }
        // The side that kept it left it as the base had it, so the other side's delete wins and
        // tkNone drops it.
        if (MergeSameAct(only, p.B)) {
            // Deleted on the other side, left alone on this one.
            p.Take = tkNone;
            return;
        }
        // Changed on one side, deleted on the other.
        TMergeConflict c;
        c.Kind = TMergeConflict::mkAction;
        c.Title = ActTitle(only);
        (isMine ? c.Mine : c.Theirs) = ActLines(only);
        c.IsDeletedMine = !isMine;
        c.IsDeletedTheirs = isMine;
        c.Fields.append(TDiaryMerge::tr("削除"));
        p.Take = tkConflict;
        // Fields stays empty, which Build uses to tell this delete conflict from a field conflict.
        p.Conflict = AddConflict(std::move(c));
    }

    void PlanFields(TActPlan &p)
    {
        const std::vector<TMergeField> &fields = MergeFields();
        p.Take = tkMerged;
        p.Fields.assign(fields.size(), tkMine);
        QStringList conflicting;
        // The same rule per field as for the whole action, with mine winning ties. Without a base
        // both base tests are false, so any difference becomes a conflict.
        const auto decide = [&](bool sameMT, bool sameMB, bool sameTB) -> char {
            if (sameMT)
                return tkMine;
            if (sameMB)
                return tkTheirs;
            if (sameTB)
                return tkMine;
            return tkConflict;
        };
        const bool hasBase = p.B.Act != nullptr;
        {
            const TDateTime dm = p.M.Day->DateData();
            const TDateTime dt = p.T.Day->DateData();
            // The date decides like a field: for base day 3, mine day 3 and theirs day 5, mine
            // equals base, so theirs' date wins.
            const char day = decide(dm == dt, hasBase && dm == p.B.Day->DateData(), hasBase && dt == p.B.Day->DateData());
            p.DayFromTheirs = day == tkTheirs;
            p.DayConflict = day == tkConflict;
            if (p.DayConflict)
                conflicting.append(TDiaryMerge::tr("日付"));
        }
        for (size_t i = 0; i < fields.size(); ++i) {
            const TMergeField &f = fields[i];
            if (i == mfMemo) {
                const QStringList base = hasBase ? p.B.Act->Memo() : QStringList();
                // A failed line merge makes the memo a conflict; p.Memo then holds mine's memo and
                // is not used.
                p.MemoConflict = !MergeLines(base, p.M.Act->Memo(), p.T.Act->Memo(), p.Memo);
                p.Fields[i] = p.MemoConflict ? tkConflict : tkMerged;
            } else if (i == mfLinks) {
                // Links added on either side are kept, links removed on either side go.
                const QStringList base = hasBase ? MergeLinkCodes(*p.B.Act) : QStringList();
                const QStringList mine = MergeLinkCodes(*p.M.Act);
                const QStringList theirs = MergeLinkCodes(*p.T.Act);
                p.LinkCodes.clear();
                // For base [A, B], mine [A, C] and theirs [B, D]: A goes because theirs removed
                // it, B goes because mine removed it, C and D are added, giving [C, D].
                for (const QString &code : mine)
                    if (!(base.contains(code) && !theirs.contains(code)))
                        p.LinkCodes.append(code);
                for (const QString &code : theirs)
                    if (!base.contains(code) && !mine.contains(code))
                        p.LinkCodes.append(code);
                p.Fields[i] = tkMerged;
            } else {
                p.Fields[i] = decide(f.Same(*p.M.Act, *p.T.Act), hasBase && f.Same(*p.M.Act, *p.B.Act),
                                     hasBase && f.Same(*p.T.Act, *p.B.Act));
            }
            if (p.Fields[i] == tkConflict)
                conflicting.append(TDiaryMerge::tr(f.Name));
        }
        // With no clashing field the action stays tkMerged with no conflict entry.
        if (conflicting.isEmpty())
            return;
        TMergeConflict c;
        c.Kind = TMergeConflict::mkAction;
        c.Title = ActTitle(p.M);
        c.Mine = ActLines(p.M);
        c.Theirs = ActLines(p.T);
        c.Fields = conflicting;
        // Take stays tkMerged even with a conflict; Build finds the conflict through p.Conflict.
        p.Conflict = AddConflict(std::move(c));
    }

    void PlanDays()
    {
        // std::map keys put the plans in date order.
        std::map<TDateTime, TDayPlan> days;
        for (const TDayData *d : Base.DayDataList())
            days[d->DateData()].B = d;
        for (const TDayData *d : Mine.DayDataList())
            days[d->DateData()].M = d;
        for (const TDayData *d : Theirs.DayDataList())
            days[d->DateData()].T = d;
        Days.reserve(days.size());
        for (auto &[date, p] : days) {
            p.Date = date;
            // A date only the base has gets no plan, so that day's own values are dropped.
            if (!p.M && !p.T)
                continue;
            PlanDay(p);
            Days.push_back(p);
        }
    }

    static bool SameDay(const TDayData *a, const TDayData *b)
    {
        // Only weather and memo are compared; a day's actions are planned on their own.
        return a->Weather() == b->Weather() && a->Memo() == b->Memo();
    }

    void PlanDay(TDayPlan &p)
    {
        if (p.M && p.T) {
            // Equal sides, or theirs unchanged from base, keep mine.
            if (SameDay(p.M, p.T) || (p.B && SameDay(p.T, p.B))) {
                p.Take = tkMine;
                return;
            }
            if (p.B && SameDay(p.M, p.B)) {
                p.Take = tkTheirs;
                return;
            }
            p.Take = tkMerged;
            const QString bw = p.B ? p.B->Weather() : QString();
            // Weather decides like a field, with mine winning ties; with no base, bw is empty.
            if (p.M->Weather() == p.T->Weather() || p.T->Weather() == bw)
                p.Weather = p.M->Weather();
            else if (p.M->Weather() == bw)
                p.Weather = p.T->Weather();
            else
                p.WeatherConflict = true;
            // Without a base the memo merges against an empty list.
            p.MemoConflict = !MergeLines(p.B ? p.B->Memo() : QStringList(), p.M->Memo(), p.T->Memo(), p.Memo);
            if (!p.WeatherConflict && !p.MemoConflict)
                return;
            TMergeConflict c;
            c.Kind = TMergeConflict::mkDay;
            c.Title = p.M->DateStr();
            c.Mine = DayLines(p.M);
            c.Theirs = DayLines(p.T);
            if (p.WeatherConflict)
                c.Fields.append(TDiaryMerge::tr("天気"));
            if (p.MemoConflict)
                c.Fields.append(TDiaryMerge::tr("メモ"));
            // Take is tkConflict while both sides exist, so Build still merges the values and uses
            // the choice only for the clashing ones.
            p.Take = tkConflict;
            p.Conflict = AddConflict(std::move(c));
            return;
        }
        const TDayData *only = p.M ? p.M : p.T;
        const bool isMine = p.M != nullptr;
        if (!p.B) {
            p.Take = isMine ? tkMine : tkTheirs;
            return;
        }
        // Unchanged where it was kept, so the other side's delete wins.
        if (SameDay(only, p.B)) {
            p.Take = tkNone;
            return;
        }
        TMergeConflict c;
        c.Kind = TMergeConflict::mkDay;
        c.Title = only->DateStr();
        (isMine ? c.Mine : c.Theirs) = DayLines(only);
        c.IsDeletedMine = !isMine;
        c.IsDeletedTheirs = isMine;
        c.Fields.append(TDiaryMerge::tr("削除"));
        p.Take = tkConflict;
        p.Conflict = AddConflict(std::move(c));
    }

    static QStringList DayLines(const TDayData *d)
    {
        // The weather line always comes first, even when the weather is empty; then one line per
        // memo line.
        QStringList lines{TDiaryMerge::tr("天気") + QStringLiteral(": ") + d->Weather()};
        for (const QString &line : d->Memo())
            lines.append(TDiaryMerge::tr("メモ") + QStringLiteral(": ") + line);
        return lines;
    }

    static const TLinkDataList &List(const Diary &d, int which)
    {
        // 0 files, 1 things, any other value persons.
        return which == 0 ? d.FileList() : which == 1 ? d.ThingList() : d.PersonList();
    }

    void PlanLinks()
    {
        static const TMergeConflict::TKind kinds[3] = {TMergeConflict::mkFile, TMergeConflict::mkThing, TMergeConflict::mkPerson};
        for (int which = 0; which < 3; ++which) {
            // Links sharing a code, including all non-GUID links under the empty code, keep the
            // last one.
            QHash<QString, const TLinkData *> mineByCode;
            for (const TLinkData *link : List(Mine, which))
                mineByCode.insert(MergeCode(link), link);
            QHash<QString, const TLinkData *> theirsByCode;
            for (const TLinkData *link : List(Theirs, which))
                theirsByCode.insert(MergeCode(link), link);
            std::vector<TLinkPlan> &plans = Links[which];
            const auto plan = [&](const QString &code) {
                TLinkPlan p;
                p.Code = code;
                p.M = mineByCode.value(code);
                p.T = theirsByCode.value(code);
                // Comparison is of printed XML, so any stored field counts; inBase comes from the
                // base's printed entries, not its list objects.
                const bool inBase = SB.Links.contains(code);
                const QByteArray base = SB.Links.value(code);
                const QByteArray mine = SM.Links.value(code);
                const QByteArray theirs = ST.Links.value(code);
                if (p.M && p.T) {
                    // Same rules as for actions: equal, or theirs unchanged, keeps mine; mine
                    // unchanged takes theirs; otherwise a conflict.
                    if (mine == theirs || (inBase && theirs == base))
                        p.Take = tkMine;
                    else if (inBase && mine == base)
                        p.Take = tkTheirs;
                    else
                        p.Take = tkConflict;
                } else if (!inBase) {
                    p.Take = p.M ? tkMine : tkTheirs;
                } else if ((p.M ? mine : theirs) == base) {
                    p.Take = tkNone;
                } else {
                    p.Take = tkConflict;
                }
                if (p.Take == tkConflict) {
                    TMergeConflict c;
                    c.Kind = kinds[which];
                    // Titled from whichever side still has the link.
                    c.Title = (p.M ? p.M : p.T)->Title();
                    if (p.M)
                        c.Mine = SM.LinkLines.value(code);
                    if (p.T)
                        c.Theirs = ST.LinkLines.value(code);
                    c.IsDeletedMine = !p.M;
                    c.IsDeletedTheirs = !p.T;
                    p.Conflict = AddConflict(std::move(c));
                }
                plans.push_back(p);
            };
            // Mine's order first, then theirs' codes that mine lacks. Codes only the base has get
            // no plan and vanish.
            for (const TLinkData *link : List(Mine, which))
                plan(MergeCode(link));
            for (const TLinkData *link : List(Theirs, which))
                if (!mineByCode.contains(MergeCode(link)))
                    plan(MergeCode(link));
        }
    }

    void PlanCategories()
    {
        for (int code = 0; code < CategoryCount; ++code) {
            CategoryConflicts[code] = -1;
            const QByteArray &b = SB.Categories[code];
            const QByteArray &m = SM.Categories[code];
            const QByteArray &t = ST.Categories[code];
            // Each code's settings compare as whole printed objects. Equal sides or theirs
            // unchanged keep mine; mine unchanged takes theirs.
            if (m == t || t == b) {
                Categories[code] = tkMine;
            } else if (m == b) {
                Categories[code] = tkTheirs;
            } else {
                Categories[code] = tkConflict;
                TMergeConflict c;
                c.Kind = TMergeConflict::mkCategory;
                c.Title = TDiaryMerge::tr("%1 の設定").arg(ShownCategoryName(code));
                c.Mine = SM.CategoryLines[code];
                c.Theirs = ST.CategoryLines[code];
                CategoryConflicts[code] = AddConflict(std::move(c));
            }
        }
    }

    bool FromTheirs(TTake take, int conflict) const
    {
        // The conflict index is read only for tkConflict, so -1 elsewhere is never used as an
        // index.
        return take == tkTheirs || (take == tkConflict && Conflicts[static_cast<size_t>(conflict)].Choice == msTheirs);
    }

    std::unique_ptr<Diary> Build(TMergeCounts &counts) const;
};

std::unique_ptr<Diary> TDiaryMerge::TImpl::Build(TMergeCounts &counts) const
{
    auto result = std::make_unique<Diary>();
    // Category settings: each kind as a whole.
    for (int code = 0; code < CategoryCount; ++code) {
        const bool theirs = FromTheirs(Categories[code], CategoryConflicts[code]);
        if (theirs && Categories[code] != tkMine)
            ++counts.CategoriesFromTheirs;
        // The chosen side's settings for this code are assigned as a whole onto the result's
        // entry.
        result->CategoryInfoList().Get(code)->Assign(*(theirs ? Theirs : Mine).CategoryInfo(code));
    }
    // Graph settings always come from mine.
    result->MultiGraphInfo1()->Assign(*Mine.MultiGraphInfo1());
    result->MultiGraphInfo2()->Assign(*Mine.MultiGraphInfo2());

    // Actions first, to know which links they still need.
    struct TBuilt
    {
        TActData *Act;
        TDateTime Date;
        const TActPlan *Plan;
        QStringList LinkCodes;
    };
    std::vector<TBuilt> built;
    built.reserve(Acts.size());
    QSet<QString> neededLinks;
    QHash<QString, const TLinkData *> linkSource;  // by code, for links taken back
    // Remembers the link objects of each kept action by code, so a link the list merge dropped can
    // be restored.
    const auto noteLinks = [&linkSource](const TActData *act) {
        for (const TLinkData *link : *act->LinkDataList())
            linkSource.insert(MergeCode(link), link);
    };
    for (const TActPlan &p : Acts) {
        const bool choiceTheirs = p.Conflict >= 0 && Conflicts[static_cast<size_t>(p.Conflict)].Choice == msTheirs;
        // A field merge is tkMerged, or tkConflict from PlanFields with non-empty Fields; a
        // change-against-delete conflict has empty Fields.
        const bool merged = p.Take == tkMerged || (p.Take == tkConflict && !p.Fields.empty());
        const TMergeActAt *from = nullptr;
        if (p.Take == tkMine)
            from = &p.M;
        else if (p.Take == tkTheirs)
            from = &p.T;
        else if (p.Take == tkConflict && !merged)
            // Changed against deleted: the chosen side's action, or none.
            from = choiceTheirs ? (p.T.Act ? &p.T : nullptr) : (p.M.Act ? &p.M : nullptr);
        // What theirs brought: an action added, changed or deleted as theirs has it.
        bool fromTheirs = p.Take == tkTheirs || (p.Take == tkNone && p.M.Act) || (p.Take == tkConflict && choiceTheirs);
        // A field merge counts when the result differs from mine anywhere: the date, a field from
        // theirs, the merged memo or the merged link codes.
        if (merged && !fromTheirs)
            fromTheirs = p.DayFromTheirs || std::find(p.Fields.begin(), p.Fields.end(), char(tkTheirs)) != p.Fields.end() ||
                         (!p.MemoConflict && p.Memo != p.M.Act->Memo()) || p.LinkCodes != MergeLinkCodes(*p.M.Act);
        if (fromTheirs)
            ++counts.ActionsFromTheirs;
        if (!from && !merged)
            continue;
        TBuilt b{nullptr, 0, &p, {}};
        if (!merged) {
            // CreateActData makes an object of the kind's class, and Assign copies the source's
            // values onto it.
            b.Act = CreateActData(from->Act->Category());
            b.Act->Assign(*from->Act);
            b.Date = from->Day->DateData();
            b.LinkCodes = MergeLinkCodes(*from->Act);
            noteLinks(from->Act);
        } else {
            const auto side = [&](size_t i) {
                const char f = p.Fields[i];
                return f == tkTheirs || (f == tkConflict && choiceTheirs);
            };
            // The side whose kind wins gives the action its class; the other side's winning
            // fields are copied over.
            const bool startTheirs = side(mfCategory);
            const TMergeActAt &start = startTheirs ? p.T : p.M;
            const TMergeActAt &other = startTheirs ? p.M : p.T;
            b.Act = CreateActData(start.Act->Category());
            b.Act->Assign(*start.Act);
            const std::vector<TMergeField> &fields = MergeFields();
            // Starting at mfFirstPlain skips category, memo and links, which are set apart from
            // the table.
            for (size_t i = mfFirstPlain; i < fields.size(); ++i)
                if (side(i) != startTheirs)
                    fields[i].Copy(*b.Act, *other.Act);
            // On a memo conflict the chosen side's whole memo is taken.
            b.Act->Memo() = p.MemoConflict ? (choiceTheirs ? p.T.Act->Memo() : p.M.Act->Memo()) : p.Memo;
            b.LinkCodes = p.LinkCodes;
            noteLinks(p.M.Act);
            noteLinks(p.T.Act);
            const bool dayTheirs = p.DayFromTheirs || (p.DayConflict && choiceTheirs);
            // A date conflict follows the conflict's choice.
            b.Date = (dayTheirs ? p.T : p.M).Day->DateData();
        }
        // The links Assign brought are dropped; the action gets the result's link copies by code
        // after the lists are built.
        b.Act->LinkDataList()->Clear();
        for (const QString &code : b.LinkCodes)
            neededLinks.insert(code);
        built.push_back(std::move(b));
    }

    // Links: the lists as merged, plus any link a kept action still uses.
    QHash<QString, TLinkData *> links;
    TLinkDataList *lists[3] = {&result->FileList(), &result->ThingList(), &result->PersonList()};
    // A link is kept by its plan, or brought back when a kept action still uses it although the
    // plan dropped it.
    for (int which = 0; which < 3; ++which)
        for (const TLinkPlan &p : Links[which]) {
            const TLinkData *from = nullptr;
            if (p.Take == tkMine)
                from = p.M;
            else if (p.Take == tkTheirs)
                from = p.T;
            else if (p.Take == tkConflict)
                from = Conflicts[static_cast<size_t>(p.Conflict)].Choice == msTheirs ? p.T : p.M;
            // Taken from theirs, deleted by theirs, or chosen as theirs in a conflict all count.
            if (p.Take == tkTheirs || (p.Take == tkNone && p.M) ||
                (p.Take == tkConflict && Conflicts[static_cast<size_t>(p.Conflict)].Choice == msTheirs))
                ++counts.LinksFromTheirs;
            // A dropped link still in use comes back from mine if mine has it, else from theirs.
            if (!from && neededLinks.contains(p.Code))
                from = p.M ? p.M : p.T;
            if (!from)
                continue;
            TLinkData *copy = MergeCloneLink(from);
            lists[which]->Add(copy);
            links.insert(p.Code, copy);
        }
    // Codes used by kept actions that no list plan covers are cloned from the action's own link
    // object. Its class picks the list, files by default.
    for (const QString &code : neededLinks)
        if (!links.contains(code))
            if (const TLinkData *from = linkSource.value(code)) {
                TLinkData *copy = MergeCloneLink(from);
                const int which = dynamic_cast<const TPersonLink *>(from) ? 2 : dynamic_cast<const TThingLink *>(from) ? 1 : 0;
                lists[which]->Add(copy);
                links.insert(code, copy);
            }

    // Days: the merged values, and every day an action stands on.
    std::map<TDateTime, TDayData *> days;
    QHash<TDateTime, const TDayPlan *> dayPlans;
    for (const TDayPlan &p : Days) {
        dayPlans.insert(p.Date, &p);
        const TDayData *from = nullptr;
        bool merged = false;
        switch (p.Take) {
        case tkMine:
            from = p.M;
            break;
        case tkTheirs:
            from = p.T;
            ++counts.DaysFromTheirs;
            break;
        // Dropped; counts as theirs when mine had the day, since theirs deleted it.
        case tkNone:
            if (p.M)
                ++counts.DaysFromTheirs;
            break;
        case tkMerged:
            // Merged only when both sides changed the day, so something came from theirs.
            merged = true;
            ++counts.DaysFromTheirs;
            break;
        case tkConflict: {
            const bool theirs = Conflicts[static_cast<size_t>(p.Conflict)].Choice == msTheirs;
            if (theirs)
                ++counts.DaysFromTheirs;
            // With both sides present the values merge, and only clashing ones follow the choice;
            // otherwise the chosen side's day, or none.
            if (p.M && p.T)
                merged = true;
            else
                from = theirs ? p.T : p.M;
            break;
        }
        }
        if (!from && !merged)
            continue;
        auto *day = new TDayData(p.Date);
        if (from) {
            day->SetWeather(from->Weather());
            day->Memo() = from->Memo();
        } else {
            const bool theirs = p.Conflict >= 0 && Conflicts[static_cast<size_t>(p.Conflict)].Choice == msTheirs;
            // A clashing weather or memo takes the chosen side's value; the rest comes from the
            // plan.
            day->SetWeather(p.WeatherConflict ? (theirs ? p.T : p.M)->Weather() : p.Weather);
            day->Memo() = p.MemoConflict ? (theirs ? p.T : p.M)->Memo() : p.Memo;
        }
        days[p.Date] = day;
    }
    QHash<TDateTime, QList<TActData *>> onDay;
    for (const TBuilt &b : built) {
        TActData *act = b.Act;
        // Codes whose link was not kept or restored are skipped.
        for (const QString &code : b.LinkCodes)
            if (TLinkData *link = links.value(code))
                act->LinkDataList()->Add(link);
        onDay[b.Date].append(act);
        if (!days.count(b.Date)) {
            // A day whose own values went, that an action still stands on: it keeps the values
            // of a side that has it.
            auto *day = new TDayData(b.Date);
            if (const TDayPlan *p = dayPlans.value(b.Date)) {
                if (const TDayData *from = p->M ? p->M : p->T) {
                    day->SetWeather(from->Weather());
                    day->Memo() = from->Memo();
                }
            }
            days[b.Date] = day;
        }
    }
    // The order of each day's actions: the two orders merged against the base's as memo lines
    // are (an action one side moved keeps that side's place); where both moved the same ones,
    // mine's, or theirs' where mine kept the base's order. Actions the order lacks follow in the
    // other side's order.
    const auto codesOf = [](const TDayData *day) {
        // GUIDs as strings, so the orders can go through MergeLines; an absent day gives an empty
        // list.
        QStringList codes;
        if (day)
            for (const TActData *act : *day->ActDataList())
                codes.append(act->GuidCode().toString());
        return codes;
    };
    for (auto &[date, day] : days) {
        QList<TActData *> acts = onDay.value(date);
        const TDayPlan *p = dayPlans.value(date);
        // Only days with more than one action and a plan are reordered; otherwise the built order
        // stays, mine's actions and then theirs'.
        if (acts.size() > 1 && p) {
            const QStringList base = codesOf(p->B);
            const QStringList mine = codesOf(p->M);
            const QStringList theirs = codesOf(p->T);
            QStringList merged;
            const bool clean = MergeLines(base, mine, theirs, merged);
            // Mine kept the base's order, so theirs' order leads.
            const bool theirsFirst = p->T && mine == base;
            QHash<QString, int> rank;
            int n = 0;
            // Ranks come first from the merged order (if the merge failed, from theirs when mine
            // kept the base order, else from mine), then from the other orders. Each code keeps
            // its first rank. For mine [x, y] equal to base and theirs [y, x], MergeLines gives
            // theirs, so y ranks 0 and x 1.
            const QStringList *orders[3] = {clean ? &merged : theirsFirst ? &theirs : &mine, theirsFirst ? &mine : &theirs,
                                            theirsFirst ? &theirs : &mine};
            for (const QStringList *order : orders)
                for (const QString &code : *order)
                    if (!rank.contains(code))
                        rank.insert(code, n++);
            // Stable sort, so actions without a rank (INT_MAX) stay at the end in built order.
            std::stable_sort(acts.begin(), acts.end(), [&rank](const TActData *a, const TActData *b) {
                return rank.value(a->GuidCode().toString(), INT_MAX) < rank.value(b->GuidCode().toString(), INT_MAX);
            });
        }
        for (TActData *act : acts) {
            act->SetDayData(day);
            day->ActDataList()->Add(act);
        }
        // Days are added in date order, because the map is keyed by date.
        result->DayDataList().Add(day);
    }
    return result;
}

TDiaryMerge::TDiaryMerge(const Diary &base, const Diary &mine, const Diary &theirs, const QString &theirsName)
    : F(std::make_unique<TImpl>(base, mine, theirs))
{
    // Serialized first, because PlanLinks and PlanCategories compare the printed forms.
    F->SB = MergeSerialize(base);
    F->SM = MergeSerialize(mine);
    F->ST = MergeSerialize(theirs);
    // PlanActs may throw EDiaryMergeError; the constructor then fails and no merge object exists.
    F->PlanActs(theirsName);
    F->PlanCategories();
    F->PlanLinks();
    F->PlanDays();
    // Conflicts in the order a person reads the diary: settings and lists, then days by date.
    // (Actions and days were planned in mine's order, which is by date already.)
}

TDiaryMerge::~TDiaryMerge() = default;

std::vector<TMergeConflict> &TDiaryMerge::Conflicts()
{
    // Callers set each conflict's Choice through this reference; adding or removing entries would
    // break the indices the plans hold.
    return F->Conflicts;
}

const std::vector<TMergeConflict> &TDiaryMerge::Conflicts() const
{
    return F->Conflicts;
}

void TDiaryMerge::ChooseAll(TMergeSide side)
{
    // Overwrites every choice, including ones already made.
    for (TMergeConflict &c : F->Conflicts)
        c.Choice = side;
}

bool TDiaryMerge::IsResolved() const
{
    // True when there are no conflicts.
    return std::all_of(F->Conflicts.begin(), F->Conflicts.end(), [](const TMergeConflict &c) { return c.Choice != msNone; });
}

bool TDiaryMerge::IsChangedByTheirs() const
{
    // Any conflict, or any plan that does not take mine, counts, whatever the later choices.
    if (!F->Conflicts.empty())
        return true;
    for (const TImpl::TActPlan &p : F->Acts)
        if (p.Take != TImpl::tkMine)
            return true;
    for (const TImpl::TDayPlan &p : F->Days)
        if (p.Take != TImpl::tkMine)
            return true;
    for (const auto &list : F->Links)
        for (const TImpl::TLinkPlan &p : list)
            if (p.Take != TImpl::tkMine)
                return true;
    for (TImpl::TTake take : F->Categories)
        if (take != TImpl::tkMine)
            return true;
    return false;
}

std::unique_ptr<Diary> TDiaryMerge::Result(TMergeCounts *counts) const
{
    // Throws EDiaryMergeError while any conflict has Choice msNone.
    if (!IsResolved())
        throw EDiaryMergeError(tr("競合のうち、どちらを採るか決まっていないものがあります。"));
    TMergeCounts c;
    // Each call builds a fresh Diary and fresh counts from the same plans; counts may be null.
    std::unique_ptr<Diary> result = F->Build(c);
    if (counts)
        *counts = c;
    return result;
}
