/*
 * Builds a small diary with known values for the graph window tests, through the model's own calls
 * to add days and acts. It also lists the category names in the order a category box shows them,
 * and records the window messages posted to a TMessageLog.
 */
#include "graph_test_diary.h"

#include "widgets/messages.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/record_data.h"
#include "support/test_support.h"

#include <QComboBox>

namespace {

// Finds or creates the day, then adds one act of Kind with Value. The user category name is set
// only for ctUserCategory.
void Add(Diary &Document, TDateTime Date, TCategoryType Kind, Extended Value, const QString &User = QString())
{
    TDayData *day = Document.FindOrAddDay(Date);
    TActData *act = CreateActData(Kind);
    act->RecordData()->SetData(Value);
    if (Kind == ctUserCategory)
        act->SetUserCategory(User);
    Document.AddAction(day, act);
}

} // namespace

const QString Jogging = CategoryName(ctJogging);
const QString Weight = CategoryName(ctWeight);
// The 2024/1/20 point is 7, the 5 and 2 of that day added together.
const TPoints JoggingDays = {{At(2024, 1, 5), 3}, {At(2024, 1, 20), 7}, {At(2024, 3, 10), 4}, {At(2025, 2, 1), 6}};

void MakeGraphTestDiary(Diary &Document)
{
    Add(Document, EncodeDate(2024, 1, 5), ctJogging, 3);
    Add(Document, EncodeDate(2024, 1, 5), ctWeight, 60);
    Add(Document, EncodeDate(2024, 1, 20), ctJogging, 5);
    Add(Document, EncodeDate(2024, 1, 20), ctJogging, 2);
    Add(Document, EncodeDate(2024, 1, 20), ctWeight, 62);
    Add(Document, EncodeDate(2024, 1, 20), ctUserCategory, 30, QStringLiteral("ヨガ"));
    Add(Document, EncodeDate(2024, 3, 10), ctJogging, 4);
    Add(Document, EncodeDate(2024, 3, 10), ctWeight, 61.5);
    Add(Document, EncodeDate(2025, 2, 1), ctJogging, 6);
    // Days are sorted by date once every entry has been added.
    Document.DayDataList().DateSort();
}

QStringList GraphTestCategories()
{
    QStringList names{QStringLiteral("ヨガ")};
    // Codes run from 1 to CategoryCount - 1, and ctUserCategory is added after them.
    for (int code = 1; code < CategoryCount; ++code)
        names.append(CategoryName(code));
    names.append(CategoryName(ctUserCategory));
    return names;
}

void FillGraphCategoryBox(QComboBox *Box)
{
    Box->clear();
    Box->addItems(GraphTestCategories());
    // Index -1 leaves the box with nothing selected.
    Box->setCurrentIndex(-1);
}

QList<qint64> TMessageLog::Of(int Msg) const
{
    QList<qint64> params;
    for (const auto &m : Messages)
        if (m.first == Msg)
            params.append(m.second);
    return params;
}

void TMessageLog::customEvent(QEvent *Event)
{
    // Only window messages are logged, as pairs of message number and WParam; other events are
    // ignored.
    if (IsWindowMessage(Event)) {
        auto *message = static_cast<TWindowMessage *>(Event);
        Messages.append({message->Msg(), message->WParam()});
    }
}
