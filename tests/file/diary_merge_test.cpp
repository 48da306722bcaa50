// Three-way merge of two versions of one diary, and the codes that match actions across them.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <memory>

#include "file/day_data_file.h"
#include "file/diary_merge.h"
#include "model/act_code.h"
#include "model/category_info.h"
#include "model/diary.h"
#include "support/test_support.h"
#include "diary_fixture.h"

namespace {

// Points a TDayDataFile at each list of the diary and at both multi-day graph settings, then
// writes them all to bytes. The const diary is reached through const_cast so that the same setters
// can be used as when loading.
QByteArray MergeBytesOf(const Diary &diary)
{
    TDayDataFile file;
    auto &d = const_cast<Diary &>(diary);
    file.SetDayDataList(&d.DayDataList());
    file.SetCategoryInfoList(&d.CategoryInfoList());
    file.SetFileList(&d.FileList());
    file.SetThingList(&d.ThingList());
    file.SetPersonList(&d.PersonList());
    file.SetMultiDayGraphInfo(d.MultiGraphInfo1());
    file.SetMultiDayGraphInfo2(d.MultiGraphInfo2());
    return file.SaveToBytes();
}

// Mirrors MergeBytesOf with the same setters in the same order, aimed at a fresh diary that Load
// then fills. Anything the writer is given, the reader must be given too, or the round trip drops
// it.
std::unique_ptr<Diary> MergeLoad(const QByteArray &bytes)
{
    auto diary = std::make_unique<Diary>();
    TDayDataFile file;
    file.SetDayDataList(&diary->DayDataList());
    file.SetCategoryInfoList(&diary->CategoryInfoList());
    file.SetFileList(&diary->FileList());
    file.SetThingList(&diary->ThingList());
    file.SetPersonList(&diary->PersonList());
    file.SetMultiDayGraphInfo(diary->MultiGraphInfo1());
    file.SetMultiDayGraphInfo2(diary->MultiGraphInfo2());
    file.Load(bytes);
    return diary;
}

// A copy as another computer has it: written and read back.
std::unique_ptr<Diary> CopyOf(const Diary &diary)
{
    // The copy is a new Diary, so its actions and links are other objects than the source's.
    // Copies are therefore compared by Describe or by codes, never by pointer.
    return MergeLoad(MergeBytesOf(diary));
}

// Scans days in list order and each day's actions in list order, and returns the first whose title
// matches, or nullptr. Once an edit renames an action, it can no longer be found by its old title.
TActData *ActNamed(Diary &d, const QString &title)
{
    for (TDayData *day : d.DayDataList())
        for (TActData *act : *day->ActDataList())
            if (act->Title() == title)
                return act;
    return nullptr;
}

// Matches by object identity through IndexOf, so the action must belong to this very diary. An
// action from a copy gives nullptr.
TDayData *DayOf(Diary &d, const TActData *act)
{
    for (TDayData *day : d.DayDataList())
        if (day->ActDataList()->IndexOf(act) >= 0)
            return day;
    return nullptr;
}

// FindOrAddDay creates the day when the date is new, so the day list is sorted again afterwards to
// keep days in date order. The category is the kind code cast to TCategoryType, so kind and
// category stay equal.
TActData *AddAct(Diary &d, TDateTime date, int kind, const QString &title)
{
    TDayData *day = d.FindOrAddDay(date);
    TActData *act = CreateActData(kind);
    act->SetCategory(static_cast<TCategoryType>(kind));
    act->SetTitle(title);
    // Each side's edits run again on the expected diary: a new action has the same code there.
    act->SetGuidCode(QUuid::createUuidV5(QUuid(), title.toUtf8() + QByteArray::number(date)));
    d.AddAction(day, act);
    d.DayDataList().DateSort();
    return act;
}

// ASSERT_NE in a void function returns at once on failure, so DeleteActions is never reached with
// a null action.
void DeleteAct(Diary &d, const QString &title)
{
    TActData *act = ActNamed(d, title);
    ASSERT_NE(act, nullptr) << title.toStdString();
    d.DeleteActions(DayOf(d, act), {act});
}

// A new link with a code made from its name, the same each time the edit runs.
template <typename TLink>
TLink *NewLink(TLinkDataList &list, const QString &name)
{
    auto *link = new TLink();
    // The code is the name-based UUID v5 under the null namespace, as a braced upper-case string.
    // The same name gives the same code in mine, theirs and the expected diary, so the merge and
    // the expectation agree on which link is which.
    link->SetGuidCode(QUuid::createUuidV5(QUuid(), name).toString(QUuid::WithBraces).toUpper());
    list.Add(link);
    return link;
}

// Three days with a few actions, a file, a thing and a person.
std::unique_ptr<Diary> MergeBase()
{
    // The links go into the diary's own lists first, and the same objects are then added to
    // actions, so actions refer to shared links. The tests rely on 12/1 holding 朝ラン at index 0 and
    // 体重 at index 1, on 12/2 holding 通勤 and on 12/3 holding 読書.
    auto d = std::make_unique<Diary>();
    auto *file = new TImageFileLink();
    file->SetFileName(QStringLiteral("/photos/a.jpg"));
    d->FileList().Add(file);
    auto *thing = new TThingLink();
    thing->SetName(QStringLiteral("自転車"));
    d->ThingList().Add(thing);
    auto *person = new TPersonLink();
    person->SetLastName(QStringLiteral("山田"));
    d->PersonList().Add(person);
    TActData *run = AddAct(*d, At(2026, 12, 1), ctJogging, QStringLiteral("朝ラン"));
    run->Memo() = {QStringLiteral("川沿い")};
    run->LinkDataList()->Add(file);
    AddAct(*d, At(2026, 12, 1), ctWeight, QStringLiteral("体重"));
    TActData *ride = AddAct(*d, At(2026, 12, 2), ctBicycle, QStringLiteral("通勤"));
    ride->LinkDataList()->Add(thing);
    ride->LinkDataList()->Add(person);
    AddAct(*d, At(2026, 12, 3), ctBook, QStringLiteral("読書"));
    d->FindOrAddDay(At(2026, 12, 1))->Memo() = {QStringLiteral("晴れて寒い")};
    d->FindOrAddDay(At(2026, 12, 2))->SetWeather(QStringLiteral("曇"));
    // Returned through a file round trip, so the base is in the same state as the copies made from
    // it.
    return CopyOf(*d);
}

using TEdit = std::function<void(Diary &)>;

// Conflicts is the count the merge must report. An empty MineWins or TheirsWins is an unset
// std::function, which the test checks before calling it.
struct TMergeCase
{
    const char *Name;
    TEdit Mine;
    TEdit Theirs;
    int Conflicts;
    // With conflicts: the result choosing mine for all, and choosing theirs for all, as edits
    // of the base. Without: what both edits applied one after the other give.
    TEdit MineWins;
    TEdit TheirsWins;
};

// Fails the test and returns without changing anything when no action has the title `from`.
void SetTitle(Diary &d, const QString &from, const QString &to)
{
    TActData *act = ActNamed(d, from);
    ASSERT_NE(act, nullptr) << from.toStdString();
    act->SetTitle(to);
}

// Each call builds its own TDiaryMerge, records the conflict count before any choice is made, sets
// every conflict to `side` with ChooseAll, and then builds the result.
std::unique_ptr<Diary> Merged(const Diary &base, const Diary &mine, const Diary &theirs, TMergeSide side, int *conflicts)
{
    TDiaryMerge merge(base, mine, theirs, QStringLiteral("theirs.nvk"));
    *conflicts = static_cast<int>(merge.Conflicts().size());
    merge.ChooseAll(side);
    return merge.Result();
}

QStringList Described(const Diary &d)
{
    return Describe(d);
}

} // namespace

TEST(DiaryMerge, EditPairsFromOneBase)
{
    // The no-op edit used when only one side changes something.
    const TEdit none = [](Diary &) {};
    const std::vector<TMergeCase> cases{
        {"adds on different days",
         [](Diary &d) { AddAct(d, At(2026, 12, 4), ctWalking, QStringLiteral("散歩")); },
         [](Diary &d) { AddAct(d, At(2026, 12, 2), ctShopping, QStringLiteral("買い物")); }, 0, {}, {}},
        {"adds on the same day",
         [](Diary &d) { AddAct(d, At(2026, 12, 1), ctWalking, QStringLiteral("散歩")); },
         [](Diary &d) { AddAct(d, At(2026, 12, 1), ctShopping, QStringLiteral("買い物")); }, 0, {}, {}},
        {"adds on a new day on both sides",
         [](Diary &d) { AddAct(d, At(2026, 12, 9), ctWalking, QStringLiteral("散歩")); },
         [](Diary &d) { AddAct(d, At(2026, 12, 9), ctShopping, QStringLiteral("買い物")); }, 0, {}, {}},
        {"the same field edited alike on both sides",
         [](Diary &d) { SetTitle(d, QStringLiteral("読書"), QStringLiteral("小説")); },
         [](Diary &d) { SetTitle(d, QStringLiteral("読書"), QStringLiteral("小説")); }, 0,
         [](Diary &d) { SetTitle(d, QStringLiteral("読書"), QStringLiteral("小説")); }, {}},
        {"different fields of one action",
         [](Diary &d) { SetTitle(d, QStringLiteral("朝ラン"), QStringLiteral("夜ラン")); },
         // Found by where it stands: run after mine's edit, the title is another.
         [](Diary &d) { d.FindOrAddDay(At(2026, 12, 1))->ActDataList()->Get(0)->RecordData()->SetData(12.5); }, 0, {}, {}},
        {"the same field edited differently",
         [](Diary &d) { SetTitle(d, QStringLiteral("読書"), QStringLiteral("小説")); },
         [](Diary &d) { SetTitle(d, QStringLiteral("読書"), QStringLiteral("詩集")); }, 1,
         [](Diary &d) { SetTitle(d, QStringLiteral("読書"), QStringLiteral("小説")); },
         [](Diary &d) { SetTitle(d, QStringLiteral("読書"), QStringLiteral("詩集")); }},
        {"edit against delete",
         [](Diary &d) { SetTitle(d, QStringLiteral("体重"), QStringLiteral("朝の体重")); },
         [](Diary &d) { DeleteAct(d, QStringLiteral("体重")); }, 1,
         [](Diary &d) { SetTitle(d, QStringLiteral("体重"), QStringLiteral("朝の体重")); },
         [](Diary &d) { DeleteAct(d, QStringLiteral("体重")); }},
        {"delete against edit",
         [](Diary &d) { DeleteAct(d, QStringLiteral("体重")); },
         [](Diary &d) { ActNamed(d, QStringLiteral("体重"))->RecordData()->SetData(61.2); }, 1,
         [](Diary &d) { DeleteAct(d, QStringLiteral("体重")); },
         [](Diary &d) { ActNamed(d, QStringLiteral("体重"))->RecordData()->SetData(61.2); }},
        {"delete on one side only", none, [](Diary &d) { DeleteAct(d, QStringLiteral("読書")); }, 0, {}, {}},
        {"delete on both sides",
         [](Diary &d) { DeleteAct(d, QStringLiteral("読書")); },
         [](Diary &d) { DeleteAct(d, QStringLiteral("読書")); }, 0,
         [](Diary &d) { DeleteAct(d, QStringLiteral("読書")); }, {}},
        {"memo lines added on both sides",
         [](Diary &d) {
             // Mine appends a line to the day memo and one to the run's memo. Theirs appends a
             // different day line and prepends to the run. Applying mine then theirs gives the day
             // memo [晴れて寒い, 昼は鍋, 夜は雪] and the run memo [5時起き, 川沿い, 膝が痛い], which the merge must
             // match.
             d.FindOrAddDay(At(2026, 12, 1))->Memo().append(QStringLiteral("昼は鍋"));
             ActNamed(d, QStringLiteral("朝ラン"))->Memo().append(QStringLiteral("膝が痛い"));
         },
         [](Diary &d) {
             d.FindOrAddDay(At(2026, 12, 1))->Memo().append(QStringLiteral("夜は雪"));
             ActNamed(d, QStringLiteral("朝ラン"))->Memo().prepend(QStringLiteral("5時起き"));
         },
         0, {}, {}},
        {"one memo line changed differently",
         [](Diary &d) { d.FindOrAddDay(At(2026, 12, 1))->Memo() = {QStringLiteral("晴れて暖かい")}; },
         [](Diary &d) { d.FindOrAddDay(At(2026, 12, 1))->Memo() = {QStringLiteral("雪")}; }, 1,
         [](Diary &d) { d.FindOrAddDay(At(2026, 12, 1))->Memo() = {QStringLiteral("晴れて暖かい")}; },
         [](Diary &d) { d.FindOrAddDay(At(2026, 12, 1))->Memo() = {QStringLiteral("雪")}; }},
        {"an action moved to another day and retitled",
         [](Diary &d) { SetTitle(d, QStringLiteral("体重"), QStringLiteral("夜の体重")); },
         [](Diary &d) {
             // Taken by position, since mine renames 体重 and the expected diary runs this edit
             // after mine's. The action is moved from 12/1 to the end of 12/3.
             TActData *act = d.FindOrAddDay(At(2026, 12, 1))->ActDataList()->Get(1);
             DayOf(d, act)->ActDataList()->Remove(act);
             d.FindOrAddDay(At(2026, 12, 3))->ActDataList()->Add(act);
         },
         0, {}, {}},
        {"links added on both sides",
         [](Diary &d) { ActNamed(d, QStringLiteral("読書"))->LinkDataList()->Add(d.ThingList().Get(0)); },
         [](Diary &d) { ActNamed(d, QStringLiteral("読書"))->LinkDataList()->Add(d.PersonList().Get(0)); }, 0, {}, {}},
        {"category settings changed on one side and on both",
         [](Diary &d) { d.CategoryInfo(ctJogging)->Tani[0] = QStringLiteral("mi"); },
         [](Diary &d) {
             // Both sides set the jogging unit, each differently, which gives the one conflict.
             // The book's weather flag changes only here, so both expectations take it.
             d.CategoryInfo(ctJogging)->Tani[0] = QStringLiteral("mile");
             d.CategoryInfo(ctBook)->SetIsWeather(!d.CategoryInfo(ctBook)->IsWeather());
         },
         1,
         [](Diary &d) {
             // Mine's unit together with theirs' uncontested book change.
             d.CategoryInfo(ctJogging)->Tani[0] = QStringLiteral("mi");
             d.CategoryInfo(ctBook)->SetIsWeather(!d.CategoryInfo(ctBook)->IsWeather());
         },
         [](Diary &d) {
             d.CategoryInfo(ctJogging)->Tani[0] = QStringLiteral("mile");
             d.CategoryInfo(ctBook)->SetIsWeather(!d.CategoryInfo(ctBook)->IsWeather());
         }},
        {"thing and person changes",
         [](Diary &d) {
             // The thing is changed on both sides, its category in mine and its memo in theirs.
             // That counts as one conflict, unlike the action case where different fields merge
             // cleanly. So the winner's version of the thing is taken whole, while the new person,
             // new thing and telephone come through in both results.
             static_cast<TThingLink *>(d.ThingList().Get(0))->SetCategory(QStringLiteral("乗り物"));
             NewLink<TPersonLink>(d.PersonList(), QStringLiteral("佐藤"))->SetLastName(QStringLiteral("佐藤"));
         },
         [](Diary &d) {
             static_cast<TThingLink *>(d.ThingList().Get(0))->Memo() = {QStringLiteral("新車")};
             static_cast<TPersonLink *>(d.PersonList().Get(0))->SetTel(QStringLiteral("03-1234"));
             NewLink<TThingLink>(d.ThingList(), QStringLiteral("傘"))->SetName(QStringLiteral("傘"));
         },
         1,
         [](Diary &d) {
             static_cast<TThingLink *>(d.ThingList().Get(0))->SetCategory(QStringLiteral("乗り物"));
             NewLink<TPersonLink>(d.PersonList(), QStringLiteral("佐藤"))->SetLastName(QStringLiteral("佐藤"));
             static_cast<TPersonLink *>(d.PersonList().Get(0))->SetTel(QStringLiteral("03-1234"));
             NewLink<TThingLink>(d.ThingList(), QStringLiteral("傘"))->SetName(QStringLiteral("傘"));
         },
         [](Diary &d) {
             static_cast<TThingLink *>(d.ThingList().Get(0))->Memo() = {QStringLiteral("新車")};
             NewLink<TPersonLink>(d.PersonList(), QStringLiteral("佐藤"))->SetLastName(QStringLiteral("佐藤"));
             static_cast<TPersonLink *>(d.PersonList().Get(0))->SetTel(QStringLiteral("03-1234"));
             NewLink<TThingLink>(d.ThingList(), QStringLiteral("傘"))->SetName(QStringLiteral("傘"));
         }},
    };
    // One base for every case, each case works on fresh copies of it.
    const std::unique_ptr<Diary> base = MergeBase();
    for (const TMergeCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<Diary> mine = CopyOf(*base);
        std::unique_ptr<Diary> theirs = CopyOf(*base);
        c.Mine(*mine);
        c.Theirs(*theirs);
        // What each side's new links and actions are: the same objects in the expectation.
        int conflicts = -1;
        // Both merges get the same inputs, and only the conflict count of the first is checked.
        const std::unique_ptr<Diary> mineWins = Merged(*base, *mine, *theirs, msMine, &conflicts);
        EXPECT_EQ(conflicts, c.Conflicts);
        const std::unique_ptr<Diary> theirsWins = Merged(*base, *mine, *theirs, msTheirs, &conflicts);
        // When MineWins is given for a clean case, it stands in for running both edits. For the
        // alike title or the delete on both sides, running the second edit would fail, because 読書
        // no longer exists after the first.
        if (c.Conflicts == 0) {
            // Both edits one after the other on one copy: the merge must give the same.
            const TEdit both = [&](Diary &d) {
                c.Mine(d);
                c.Theirs(d);
            };
            std::unique_ptr<Diary> expected = CopyOf(*base);
            if (c.MineWins)
                c.MineWins(*expected);
            else
                both(*expected);
            // A clean merge must not depend on the side chosen, so both results must equal the one
            // expectation.
            EXPECT_EQ(Described(*mineWins), Described(*expected));
            EXPECT_EQ(Described(*theirsWins), Described(*expected));
        } else {
            // With conflicts, each result has its own expected diary, built from the base by that
            // case's edit.
            std::unique_ptr<Diary> expectMine = CopyOf(*base);
            c.MineWins(*expectMine);
            std::unique_ptr<Diary> expectTheirs = CopyOf(*base);
            c.TheirsWins(*expectTheirs);
            EXPECT_EQ(Described(*mineWins), Described(*expectMine));
            EXPECT_EQ(Described(*theirsWins), Described(*expectTheirs));
        }
    }
}

TEST(DiaryMerge, ConflictsNameTheItemAndBothSides)
{
    const std::unique_ptr<Diary> base = MergeBase();
    std::unique_ptr<Diary> mine = CopyOf(*base);
    std::unique_ptr<Diary> theirs = CopyOf(*base);
    SetTitle(*mine, QStringLiteral("読書"), QStringLiteral("小説"));
    SetTitle(*theirs, QStringLiteral("読書"), QStringLiteral("詩集"));
    // A delete in mine against a tag set in theirs on the same action gives a second conflict,
    // beside the differing titles.
    DeleteAct(*mine, QStringLiteral("体重"));
    ActNamed(*theirs, QStringLiteral("体重"))->SetTag(QStringLiteral("朝"));
    TDiaryMerge merge(*base, *mine, *theirs);
    ASSERT_EQ(merge.Conflicts().size(), 2u);
    EXPECT_FALSE(merge.IsResolved());
    // Result throws EDiaryMergeError while any conflict has no choice.
    EXPECT_THROW(merge.Result(), EDiaryMergeError);
    // Actions come in mine's order, then those only theirs has.
    const size_t d = merge.Conflicts()[0].IsDeletedMine ? 0 : 1;
    const TMergeConflict &deleted = merge.Conflicts()[d];
    EXPECT_TRUE(deleted.Title.contains(QStringLiteral("体重"))) << deleted.Title.toStdString();
    EXPECT_TRUE(deleted.IsDeletedMine);
    // The side that deleted the item has no field lines to show.
    EXPECT_TRUE(deleted.Mine.isEmpty());
    EXPECT_TRUE(deleted.Theirs.join('\n').contains(QStringLiteral("朝")));
    const TMergeConflict &edited = merge.Conflicts()[1 - d];
    // The title has the date, the category name and, in 「」, the title as mine has it. Fields lists
    // just the differing field names.
    EXPECT_EQ(edited.Title, QStringLiteral("2026/12/03 本「小説」"));
    EXPECT_EQ(edited.Fields, QStringList{QStringLiteral("タイトル")});
    EXPECT_TRUE(edited.Mine.contains(QStringLiteral("タイトル: 小説")));
    EXPECT_TRUE(edited.Theirs.contains(QStringLiteral("タイトル: 詩集")));
    // Item by item: each conflict takes its own side.
    merge.Conflicts()[d].Choice = msTheirs;
    merge.Conflicts()[1 - d].Choice = msMine;
    TMergeCounts counts;
    const std::unique_ptr<Diary> result = merge.Result(&counts);
    ASSERT_NE(ActNamed(*result, QStringLiteral("体重")), nullptr);
    EXPECT_EQ(ActNamed(*result, QStringLiteral("体重"))->Tag(), QStringLiteral("朝"));
    EXPECT_NE(ActNamed(*result, QStringLiteral("小説")), nullptr);
    // Of the actions in the result, only the restored weight came from theirs.
    EXPECT_EQ(counts.ActionsFromTheirs, 1);
}

// Passing the base itself as theirs means theirs changed nothing.
TEST(DiaryMerge, NothingToTakeWhenTheirsIsTheBase)
{
    const std::unique_ptr<Diary> base = MergeBase();
    std::unique_ptr<Diary> mine = CopyOf(*base);
    SetTitle(*mine, QStringLiteral("読書"), QStringLiteral("小説"));
    TDiaryMerge merge(*base, *mine, *base);
    EXPECT_FALSE(merge.IsChangedByTheirs());
    TMergeCounts counts;
    // The result equals mine, and counts reports that nothing was taken from theirs.
    EXPECT_EQ(Described(*merge.Result(&counts)), Described(*mine));
    EXPECT_FALSE(counts.IsChanged());
}

// A diary built on its own shares no action codes with the base. The constructor must throw, and
// FAIL is reached only if it does not.
TEST(DiaryMerge, RefusesAnotherDiary)
{
    const std::unique_ptr<Diary> base = MergeBase();
    Diary other;
    AddAct(other, At(2026, 12, 1), ctJogging, QStringLiteral("別の日記"));
    try {
        TDiaryMerge merge(*base, *base, other, QStringLiteral("/sync/other.nvk"));
        FAIL() << "merged another diary";
    } catch (const EDiaryMergeError &e) {
        // The message names the path given for theirs.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("/sync/other.nvk")));
    }
}

TEST(DiaryMerge, MemoLines)
{
    struct TCase
    {
        QStringList Base, Mine, Theirs, Result;
        bool Clean;
    };
    // Splits on '|' and drops empty parts, so L("") is an empty list.
    const auto L = [](const char *text) { return QString::fromUtf8(text).split(QLatin1Char('|'), Qt::SkipEmptyParts); };
    // Each case is base, mine, theirs, expected result and whether the merge is clean. Where it is
    // not clean, the expected lines are mine's: deleting b against an insert next to it gives a|c,
    // and two different edits of b give a|M|c. From an empty base, both added lines are kept,
    // mine's first.
    const std::vector<TCase> cases{
        {L("a|b|c"), L("a|b|c|m"), L("a|b|c|t"), L("a|b|c|m|t"), true},
        {L("a|b|c"), L("m|a|b|c"), L("a|b|c|t"), L("m|a|b|c|t"), true},
        {L("a|b|c"), L("a|B|c"), L("a|b|c|t"), L("a|B|c|t"), true},
        {L("a|b|c"), L("a|c"), L("a|b|c"), L("a|c"), true},
        {L("a|b|c"), L("a|c"), L("a|b|x|c"), L("a|c"), false},
        {L("a|b|c"), L("a|M|c"), L("a|T|c"), L("a|M|c"), false},
        {L("a|b|c"), L("a|M|c"), L("a|M|c"), L("a|M|c"), true},
        {L(""), L("m"), L("t"), L("m|t"), true},
    };
    for (const TCase &c : cases) {
        QStringList result;
        // MergeLines returns true when the merge is clean and fills result in either case.
        EXPECT_EQ(MergeLines(c.Base, c.Mine, c.Theirs, result), c.Clean) << c.Mine.join('|').toStdString();
        EXPECT_EQ(result, c.Result) << c.Mine.join('|').toStdString();
    }
}

// ---- codes of actions ----

TEST(ActionCodes, KeptInTheFileAndGivenToOlderFiles)
{
    const std::unique_ptr<Diary> base = MergeBase();
    const QByteArray bytes = MergeBytesOf(*base);
    // The saved action elements carry their code as a braced string in the コード attribute.
    EXPECT_TRUE(bytes.contains("コード=\"{"));
    const std::unique_ptr<Diary> again = MergeLoad(bytes);
    const TActData *a = ActNamed(*base, QStringLiteral("朝ラン"));
    const TActData *b = ActNamed(*again, QStringLiteral("朝ラン"));
    EXPECT_FALSE(a->GuidCode().isNull());
    EXPECT_EQ(a->GuidCode(), b->GuidCode());

    // A file from before actions had codes: the same codes on every reading, none twice.
    QString text = QString::fromUtf8(bytes);
    // Matches a 行動 start tag up to a コード attribute. The replacement keeps group 1 and drops just
    // the attribute, which makes a file without action codes.
    static const QRegularExpression actionCode(QStringLiteral("(<行動[^>]*) コード=\"[^\"]*\""));
    const int before = static_cast<int>(text.size());
    text.replace(actionCode, QStringLiteral("\\1"));
    // The text must get shorter, so at least one code was removed, and none may remain.
    EXPECT_LT(text.size(), before);
    EXPECT_FALSE(text.contains(actionCode));
    const QByteArray old = text.toUtf8();
    // Two separate loads of the same code-less bytes. Each action must get the same code both
    // times, found by title since the base titles are unique, and the set size equal to the count
    // shows that no code repeats.
    const std::unique_ptr<Diary> first = MergeLoad(old);
    const std::unique_ptr<Diary> second = MergeLoad(old);
    QSet<QUuid> codes;
    int count = 0;
    for (const TDayData *day : first->DayDataList())
        for (const TActData *act : *day->ActDataList()) {
            codes.insert(act->GuidCode());
            ++count;
            EXPECT_EQ(act->GuidCode(), ActNamed(*second, act->Title())->GuidCode());
        }
    EXPECT_EQ(codes.size(), count);

    // An action copied with its code is another action.
    QByteArray copied = bytes;
    // Inserts a copy of the first 行動 element right after itself, so the first day holds two
    // actions with one title and one stored code. The loader must give them different codes.
    const qsizetype from = copied.indexOf("<行動");
    const qsizetype to = copied.indexOf("</行動>", from) + qstrlen("</行動>");
    copied.insert(to, copied.mid(from, to - from));
    const std::unique_ptr<Diary> twice = MergeLoad(copied);
    const TActDataList &acts = *twice->DayDataList().Get(0)->ActDataList();
    ASSERT_GE(acts.Count(), 2);
    EXPECT_EQ(acts.Get(0)->Title(), acts.Get(1)->Title());
    EXPECT_NE(acts.Get(0)->GuidCode(), acts.Get(1)->GuidCode());
}

// ---- randomized ----

namespace {

// Random edits of one side, each replayable on any copy of the base: actions are found by code,
// days by date.
class TRandomEdits
{
public:
    // The seed is doubled and the side added, so the two sides draw different streams from one
    // seed. Across all days in order, side 0 takes the actions at even positions and side 1 those
    // at odd ones, so the sides never edit the same base action.
    TRandomEdits(const Diary &base, quint32 seed, int side) : FRandom(seed * 2 + static_cast<quint32>(side)), FSide(side)
    {
        int i = 0;
        for (const TDayData *day : base.DayDataList()) {
            FDates.append(day->DateData());
            for (const TActData *act : *day->ActDataList())
                // The two sides touch different actions: every other one.
                if (i++ % 2 == side)
                    FMine.append(act->GuidCode());
        }
        FThings = base.ThingList().Count();
    }

    // All random draws happen here, in order. The returned closures hold only fixed values, so
    // they replay alike on mine and on the sequential copy.
    std::vector<TEdit> Make(int count)
    {
        std::vector<TEdit> edits;
        for (int n = 0; n < count; ++n)
            edits.push_back(One(n));
        return edits;
    }

private:
    // Finds an action by its code anywhere in the diary, and sets *dayOut to its day when asked.
    // Gives nullptr if the action was deleted.
    static TActData *Find(Diary &d, const QUuid &code, TDayData **dayOut = nullptr)
    {
        for (TDayData *day : d.DayDataList())
            for (TActData *act : *day->ActDataList())
                if (act->GuidCode() == code) {
                    if (dayOut)
                        *dayOut = day;
                    return act;
                }
        return nullptr;
    }

    // One time in five, the date is 100 to 104 days after the first base day. RandomBase makes at
    // most 15 consecutive days, so that date is always a new day, and both sides may pick the same
    // one.
    TDateTime SomeDate()
    {
        // Mostly a day of the base; sometimes a new one.
        if (FRandom.bounded(5) == 0)
            return FDates.first() + 100 + FRandom.bounded(5);
        return FDates[FRandom.bounded(static_cast<int>(FDates.size()))];
    }

    TEdit One(int n)
    {
        // Unique per side and edit, for example "s1-3", and used as title, memo line, place or
        // weather.
        const QString tag = QStringLiteral("s%1-%2").arg(FSide).arg(n);
        // With no action of its own, only an add, kind 0, is possible. Otherwise kinds 0 to 8 are
        // drawn, and 8 falls to the day edit.
        const int what = FRandom.bounded(FMine.isEmpty() ? 1 : 9);
        if (what == 0) {
            const TDateTime date = SomeDate();
            const int kind = FRandom.bounded(CategoryCount);
            // The code comes from the tag, so each replay adds the action with the same code.
            // Adding it to FMine lets later edits of this side touch it.
            const QUuid code = QUuid::createUuidV5(QUuid(), tag);
            FMine.append(code);
            return [date, kind, code, tag](Diary &d) {
                TActData *act = CreateActData(kind);
                act->SetCategory(static_cast<TCategoryType>(kind));
                act->SetTitle(tag);
                act->SetGuidCode(code);
                d.AddAction(d.FindOrAddDay(date), act);
            };
        }
        const QUuid code = FMine[FRandom.bounded(static_cast<int>(FMine.size()))];
        // 0.0 to 99.9 in steps of 0.1. The values after this are drawn whichever kind was chosen,
        // so the stream advances the same way.
        const double value = FRandom.bounded(1000) / 10.0;
        // -1 when the base has no things, which makes the link edit do nothing.
        const int thing = FThings ? FRandom.bounded(FThings) : -1;
        const TDateTime date = SomeDate();
        switch (what) {
        case 1:
            return [code, tag](Diary &d) {
                if (TActData *act = Find(d, code))
                    act->SetTitle(tag);
            };
        case 2:
            return [code, value](Diary &d) {
                if (TActData *act = Find(d, code))
                    act->RecordData()->SetData(value);
            };
        case 3:
            return [code, tag](Diary &d) {
                if (TActData *act = Find(d, code))
                    act->Memo().append(tag);
            };
        case 4:
            return [code, tag](Diary &d) {
                if (TActData *act = Find(d, code))
                    act->Place()->SetTitle(tag);
            };
        case 5:
            return [code, thing](Diary &d) {
                TActData *act = Find(d, code);
                if (!act || thing < 0)
                    return;
                // Toggles between the two states: adds the chosen thing when the action has no
                // links, otherwise deletes its first link.
                if (act->LinkDataList()->IsEmpty())
                    act->LinkDataList()->Add(d.ThingList().Get(thing));
                else
                    act->LinkDataList()->Delete(0);
            };
        case 6:
            return [code](Diary &d) {
                TDayData *day = nullptr;
                if (TActData *act = Find(d, code, &day))
                    d.DeleteActions(day, {act});
            };
        case 7:
            // An action moved out of a day and back again stands at the day's end, which its
            // final place cannot tell from never having moved: each moves once at most.
            if (FMoved.contains(code))
                return [](Diary &) {};
            FMoved.insert(code);
            return [code, date](Diary &d) {
                TDayData *day = nullptr;
                TActData *act = Find(d, code, &day);
                if (!act)
                    return;
                TDayData *to = d.FindOrAddDay(date);
                // Moving to the day the action is already on would only push it to the end, so
                // nothing is done.
                if (to == day)
                    return;
                day->ActDataList()->Remove(act);
                to->ActDataList()->Add(act);
                // Keeps the action's own day in step with the list that now holds it.
                act->SetDayData(to);
            };
        default: {
            // A day of this side's own: its weather or a memo line.
            const int count = static_cast<int>(FDates.size());
            // Rounded down to even, then the side added, so side 0 edits even-indexed days and
            // side 1 odd ones. With 7 days, index 6 for side 1 becomes 7, which is out of range,
            // so day 1 is used. Since there are always at least 6 days, index FSide always exists.
            int index = FRandom.bounded(count);
            index = index - index % 2 + FSide;
            const TDateTime day = FDates[index < count ? index : FSide];
            const bool weather = FRandom.bounded(2) == 0;
            return [day, tag, weather](Diary &d) {
                // Only days present in the base are found, and edits never delete a day, so the
                // target exists on every copy.
                TDayData *target = d.DayDataList().FindDate(day);
                if (!target)
                    return;
                if (weather)
                    target->SetWeather(tag);
                else
                    target->Memo().append(tag);
            };
        }
        }
    }

    QRandomGenerator FRandom;
    int FSide;
    // Dates of the base days in list order. FMine holds the codes this side may edit, and FMoved
    // those already moved once.
    QList<TDateTime> FDates;
    QList<QUuid> FMine;
    QSet<QUuid> FMoved;
    int FThings = 0;
};

// Three things with codes from their names, then 6 to 15 consecutive days from 2026-01-01, each
// with one memo line and 0 to 3 actions of random kind. The actions get no code here, and
// TRandomEdits picks them by the codes of the copy returned.
std::unique_ptr<Diary> RandomBase(quint32 seed)
{
    QRandomGenerator random(seed);
    auto d = std::make_unique<Diary>();
    for (int i = 0; i < 3; ++i)
        NewLink<TThingLink>(d->ThingList(), QStringLiteral("thing%1").arg(i))->SetName(QStringLiteral("物%1").arg(i));
    const int days = 6 + random.bounded(10);
    for (int i = 0; i < days; ++i) {
        TDayData *day = d->FindOrAddDay(At(2026, 1, 1) + i);
        day->Memo() = {QStringLiteral("day %1").arg(i)};
        const int acts = random.bounded(4);
        for (int k = 0; k < acts; ++k) {
            const int kind = random.bounded(CategoryCount);
            TActData *act = CreateActData(kind);
            act->SetCategory(static_cast<TCategoryType>(kind));
            act->SetTitle(QStringLiteral("base %1-%2").arg(i).arg(k));
            act->Memo() = {QStringLiteral("line")};
            d->AddAction(day, act);
        }
    }
    return CopyOf(*d);
}

// One line per day, "date: code code …", checking which action sits on which day and in what
// order.
QStringList CodesByDay(const Diary &d)
{
    QStringList lines;
    for (const TDayData *day : d.DayDataList()) {
        QString line = day->DateStr() + QLatin1Char(':');
        for (const TActData *act : *day->ActDataList())
            line += QLatin1Char(' ') + act->GuidCode().toString();
        lines.append(line);
    }
    return lines;
}

} // namespace

TEST(DiaryMerge, RandomEditsOfDifferentActionsMergeAsAppliedOneAfterTheOther)
{
    // For 40 seeds, each side makes 12 edits on its own actions and days, so the merge must give
    // no conflict and equal the two edit lists applied one after the other.
    for (quint32 seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const std::unique_ptr<Diary> base = RandomBase(seed);
        const std::vector<TEdit> a = TRandomEdits(*base, seed, 0).Make(12);
        const std::vector<TEdit> b = TRandomEdits(*base, seed, 1).Make(12);
        std::unique_ptr<Diary> mine = CopyOf(*base);
        std::unique_ptr<Diary> theirs = CopyOf(*base);
        std::unique_ptr<Diary> sequential = CopyOf(*base);
        // Sequential gets every edit of mine, then every edit of theirs, on one copy.
        for (const TEdit &e : a) {
            e(*mine);
            e(*sequential);
        }
        for (const TEdit &e : b) {
            e(*theirs);
            e(*sequential);
        }
        // Added actions can create days without sorting, so the days are put in date order before
        // comparing.
        sequential->DayDataList().DateSort();
        // Through the file, as the program reads the other version.
        theirs = CopyOf(*theirs);
        TDiaryMerge merge(*base, *mine, *theirs);
        // gtest builds the streamed message only when the check fails, so front() is called only
        // on a non-empty list.
        ASSERT_TRUE(merge.Conflicts().empty()) << merge.Conflicts().front().Title.toStdString();
        const std::unique_ptr<Diary> result = merge.Result();
        // Days nobody wrote anything on are no day at all.
        for (int i = sequential->DayDataList().Count() - 1; i >= 0; --i) {
            TDayData *day = sequential->DayDataList().Get(i);
            if (day->ActDataList()->IsEmpty() && day->Memo().isEmpty() && day->Weather().isEmpty() &&
                !result->DayDataList().FindDate(day->DateData()))
                sequential->DeleteDay(day);
        }
        // As text of many lines, so that a failure shows where they part.
        ASSERT_EQ(Described(*result).join('\n').toStdString(), Described(*sequential).join('\n').toStdString());
        // Describe alone would pass with actions on the wrong day or out of order, so placement is
        // checked by code as well.
        ASSERT_EQ(CodesByDay(*result).join('\n').toStdString(), CodesByDay(*sequential).join('\n').toStdString());
        // Stops at the first failing seed, so one fault does not repeat across the seeds after it.
        if (HasFailure())
            break;
    }
}
