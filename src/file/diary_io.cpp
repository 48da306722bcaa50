#include "diary_io.h"

#include <QSet>
#include <utility>

#include "file/day_data_file.h"
#include "file/diary_writer.h"
#include "file/diary_versions.h"
#include "model/diary.h"

namespace {
void SwapLinkLists(TLinkDataList &a, TLinkDataList &b)
{
    TLinkDataList tmp;
    tmp.CopyList(a);
    a.CopyList(b);
    b.CopyList(tmp);
}

// Removes from the actions every link that is not in one of the diary's master lists.
void DropForeignLinks(Diary &diary)
{
    QSet<const TLinkData *> known;
    for (const TLinkDataList *list : {&diary.FileList(), &diary.ThingList(), &diary.PersonList()})
        for (const TLinkData *link : *list)
            known.insert(link);
    for (TDayData *day : diary.DayDataList())
        for (TActData *act : *day->ActDataList()) {
            TLinkDataList *links = act->LinkDataList();
            for (int i = links->Count() - 1; i >= 0; --i)
                if (!known.contains(links->Get(i)))
                    links->Delete(i);
        }
}

void Attach(TDayDataFile &file, Diary &diary, TDiaryFileValues &v, TChildWindowInfo &c)
{
    file.SetDayDataList(&diary.DayDataList());
    file.SetCategoryInfoList(&diary.CategoryInfoList());
    file.SetFileList(&diary.FileList());
    file.SetThingList(&diary.ThingList());
    file.SetPersonList(&diary.PersonList());
    file.SetMultiDayGraphInfo(diary.MultiGraphInfo1());
    file.SetMultiDayGraphInfo2(diary.MultiGraphInfo2());
    file.SetChildWindowInfo(&c);
    file.SetComboCategory(v.ComboCategory);
    file.SetDayGraphCategory(v.DayGraphCategory);
    file.SetMonthGraphCategory(v.MonthGraphCategory);
    file.SetYearGraphCategory(v.YearGraphCategory);
    file.SetMultiDayGraphCategory(v.MultiDayGraphCategory);
    file.SetMultiDayGraphCategory2(v.MultiDayGraphCategory2);
    file.SetMultiDayGraphRecordKind(v.MultiDayGraphRecordKind);
    file.SetMultiDayGraphRecordKind2(v.MultiDayGraphRecordKind2);
    file.SetLeft(v.Left);
    file.SetTop(v.Top);
    file.SetWidth(v.Width);
    file.SetHeight(v.Height);
    file.SetAncestors(v.Ancestors);
}
}

void LoadDiary(Diary &diary, const QString &fileName, TDiaryFileValues *values, TChildWindowInfo *childWindowInfo,
               TDiaryFileStamp *stamp)
{
    // Settings start as the open diary's, so that a file without them keeps them.
    Diary fresh;
    fresh.CategoryInfoList().CopyList(diary.CategoryInfoList());
    fresh.MultiGraphInfo1()->Assign(*diary.MultiGraphInfo1());
    fresh.MultiGraphInfo2()->Assign(*diary.MultiGraphInfo2());
    TDiaryFileValues v = values ? *values : TDiaryFileValues();
    TChildWindowInfo c = childWindowInfo ? *childWindowInfo : TChildWindowInfo();

    TDayDataFile file;
    file.SetFileName(fileName);
    // The values come back with the file's own version, which is known by its stamp.
    file.SetIsStamped(stamp != nullptr || values != nullptr);
    Attach(file, fresh, v, c);
    file.Load();

    v.ComboCategory = file.ComboCategory();
    v.DayGraphCategory = file.DayGraphCategory();
    v.MonthGraphCategory = file.MonthGraphCategory();
    v.YearGraphCategory = file.YearGraphCategory();
    v.MultiDayGraphCategory = file.MultiDayGraphCategory();
    v.MultiDayGraphCategory2 = file.MultiDayGraphCategory2();
    v.MultiDayGraphRecordKind = file.MultiDayGraphRecordKind();
    v.MultiDayGraphRecordKind2 = file.MultiDayGraphRecordKind2();
    v.Left = file.Left();
    v.Top = file.Top();
    v.Width = file.Width();
    v.Height = file.Height();
    v.Ancestors = NextDiaryAncestors(DiaryVersionCode(file.Stamp()), file.Ancestors());

    // Lists the file does not hold stay as the open diary has them.
    if (!file.IsListLoaded(dlFiles))
        SwapLinkLists(diary.FileList(), fresh.FileList());
    if (!file.IsListLoaded(dlThings))
        SwapLinkLists(diary.ThingList(), fresh.ThingList());
    if (!file.IsListLoaded(dlPersons))
        SwapLinkLists(diary.PersonList(), fresh.PersonList());
    if (!file.IsListLoaded(dlDays)) {
        std::swap(diary.DayDataList().Items(), fresh.DayDataList().Items());
        // Kept days must not refer to links of a list the file replaced.
        if (file.IsListLoaded(dlFiles) || file.IsListLoaded(dlThings) || file.IsListLoaded(dlPersons))
            DropForeignLinks(fresh);
    }

    diary.Swap(fresh);
    if (stamp)
        *stamp = file.Stamp();
    if (values)
        *values = v;
    if (childWindowInfo)
        *childWindowInfo = c;
}

void SaveDiary(const Diary &diary, const QString &fileName, const TDiaryFileValues *values,
               const TChildWindowInfo *childWindowInfo, TDiaryFileStamp *stamp)
{
    TDiaryFileValues v = values ? *values : TDiaryFileValues();
    TChildWindowInfo c = childWindowInfo ? *childWindowInfo : TChildWindowInfo();
    TDayDataFile file;
    file.SetFileName(fileName);
    file.SetIsStamped(stamp != nullptr);
    // The worker takes the lists for reading too; saving only reads them.
    Attach(file, const_cast<Diary &>(diary), v, c);
    file.Save();
    if (stamp)
        *stamp = file.Stamp();
}

void CheckDiary(Diary &diary, const QString &fileName, const TDiaryProblemHandler &problem)
{
    TDiaryFileValues v;
    TChildWindowInfo c;
    TDayDataFile file;
    file.SetFileName(fileName);
    Attach(file, diary, v, c);
    file.SetProblemHandler(problem);
    file.Load();
}

struct TDiaryBytesPrinter::TState
{
    struct TOut : pugi::xml_writer
    {
        QByteArray Bytes;
        void write(const void *data, size_t size) override
        {
            Bytes.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
        }
    };
    TDiaryFileValues Values;
    TChildWindowInfo Windows;
    TDayDataFile File;
    TOut Out;
    std::unique_ptr<TDiaryPartWriter> Writer;
};

TDiaryBytesPrinter::TDiaryBytesPrinter(const Diary &diary, const TDiaryFileValues &values,
                                       const TChildWindowInfo &childWindowInfo)
    : FState(std::make_unique<TState>())
{
    FState->Values = values;
    FState->Windows = childWindowInfo;
    // Room for the whole document at once: a buffer that grows is copied each time it doubles,
    // and the last copies of a long diary would each hold the thread for tens of milliseconds.
    // The room is generous (a long diary takes some 2.6 kB a day); pages never written are
    // never taken from the system.
    const qsizetype days = diary.DayDataList().Count();
    const qsizetype links = diary.FileList().Count() + diary.ThingList().Count() + diary.PersonList().Count();
    FState->Out.Bytes.reserve(days * 4096 + links * 512 + (1 << 20));
    // Printing only reads the lists.
    Attach(FState->File, const_cast<Diary &>(diary), FState->Values, FState->Windows);
    FState->Writer = std::make_unique<TDiaryPartWriter>(FState->File, FState->Out);
}

TDiaryBytesPrinter::~TDiaryBytesPrinter() = default;

bool TDiaryBytesPrinter::PrintSome(const QDeadlineTimer &deadline)
{
    if (FState->Writer->IsShapeChanged()) {
        // A day or a link came or went since the last part: what is printed no longer fits.
        FState->Out.Bytes.clear();
        FState->Writer = std::make_unique<TDiaryPartWriter>(FState->File, FState->Out);
    }
    return FState->Writer->PrintSome(deadline);
}

QByteArray TDiaryBytesPrinter::TakeBytes()
{
    return std::move(FState->Out.Bytes);
}
