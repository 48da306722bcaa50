// The diary editor without any window: each operation changes the diary, records one step that
// undo and redo take back and forth to the byte, and reports what it touched.
#include "edit/diary_editor.h"

#include "calc/route_text.h"
#include "file/diary_io.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// The diary as its file holds it.
QByteArray DiaryBytes(const Diary &Document)
{
    // The directory and the saved file are removed when dir goes out of scope, after ReadBytes has
    // copied them.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("diary.nvk"));
    SaveDiary(Document, name);
    return ReadBytes(name);
}

class DiaryEditorTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Loading must come before the editor is built, since the editor is bound to the diary
        // from the start.
        LoadDiary(FDiary, QStringLiteral(NUVIK_SAMPLE_DIARY));
        // More than ten days guarantees that Day(0) to Day(3) and distinct first and last days
        // exist for the operation cases.
        ASSERT_GT(FDiary.DayDataList().Count(), 10);
        FEditor = std::make_unique<TDiaryEditor>(FDiary);
        // Each Changed signal is kept in FReports, so a test can check how many reports an
        // operation produced and what each touched.
        QObject::connect(FEditor.get(), &TDiaryEditor::Changed,
                         [this](const TEditReport &Report) { FReports.append(Report); });
        // FStart is the saved form after loading, the target every full undo has to reach again.
        FStart = DiaryBytes(FDiary);
    }
    // TearDown is also called by hand in the looping tests, so it only drops the editor, and SetUp
    // can build a new one afterwards.
    void TearDown() override { FEditor.reset(); }

    TDayData *Day(int Index) const { return FDiary.DayDataList().Get(Index); }
    // The first day with at least Count actions.
    TDayData *DayWithActs(int Count) const
    {
        // Days are scanned in list order, so the same sample gives the same day every time; the
        // result is null when no day has enough actions.
        for (TDayData *day : FDiary.DayDataList())
            if (day->ActDataList()->Count() >= Count)
                return day;
        return nullptr;
    }
    TActData *ActWithLinks() const
    {
        for (TDayData *day : FDiary.DayDataList())
            for (TActData *act : *day->ActDataList())
                if (act->LinkDataList()->Count() > 0)
                    return act;
        return nullptr;
    }
    // Undo gives the start again, redo what the operation made, each to the byte.
    void ExpectUndoRedo(bool Changed = true)
    {
        // The state after the operation is captured before undoing, so redo can be compared
        // against it.
        const QByteArray after = DiaryBytes(FDiary);
        if (Changed) {
            // An operation case that changed nothing would pass the byte checks trivially; cases
            // that cancel themselves on purpose pass false.
            ASSERT_NE(after, FStart) << "the operation changed nothing";
        }
        ASSERT_TRUE(FEditor->UndoStack()->canUndo());
        // Undo runs until nothing is left, so operations that record several steps are taken back
        // completely.
        while (FEditor->UndoStack()->canUndo())
            FEditor->Undo();
        EXPECT_EQ(DiaryBytes(FDiary), FStart);
        // Clean after undoing everything, because the stack starts clean when the editor is built.
        EXPECT_TRUE(FEditor->IsClean());
        while (FEditor->UndoStack()->canRedo())
            FEditor->Redo();
        EXPECT_EQ(DiaryBytes(FDiary), after);
        // Redone steps make the diary differ from the saved state again, so it must no longer be
        // clean.
        EXPECT_FALSE(FEditor->IsClean());
    }

    // FDiary is declared before FEditor, so as members it is destroyed after the editor that
    // refers to it.
    Diary FDiary;
    std::unique_ptr<TDiaryEditor> FEditor;
    QByteArray FStart;
    QList<TEditReport> FReports;
};

// Every operation, one case each: what it does, then undo and redo to the byte.
struct TOperationCase
{
    const char *Name;
    std::function<void(DiaryEditorTest &, TDiaryEditor &, Diary &)> Run;
    // Only "sort by time" sets this to false, because there the diary ends up the same as it
    // began.
    bool Changes = true; // whether the diary differs afterwards
};

} // namespace

TEST_F(DiaryEditorTest, AddDayIsOneStepAndReportsTheDayList)
{
    TDayData *day = FEditor->AddDay(At(2030, 1, 1));
    ASSERT_TRUE(day);
    // A day in 2030 lies after every sample day, so the newly added day must land at the end of
    // the list.
    EXPECT_EQ(FDiary.DayDataList().Get(FDiary.DayDataList().Count() - 1), day);
    EXPECT_EQ(FEditor->UndoStack()->count(), 1);
    ASSERT_EQ(FReports.size(), 1);
    EXPECT_TRUE(FReports[0].DayList);
    // Replayed separates a report from a direct call from one sent by undo or redo.
    EXPECT_FALSE(FReports[0].Replayed);
    // A day that exists is no change.
    EXPECT_EQ(FEditor->AddDay(At(2030, 1, 1)), day);
    EXPECT_EQ(FEditor->UndoStack()->count(), 1);
    ExpectUndoRedo();
    // At least three reports: the add, then one from the undo and one from the redo inside
    // ExpectUndoRedo.
    ASSERT_GE(FReports.size(), 3);
    EXPECT_TRUE(FReports.last().Replayed);
}

TEST_F(DiaryEditorTest, DeleteActionsReportsItsDayAndUndoKeepsTheSameObjects)
{
    TDayData *day = DayWithActs(2);
    ASSERT_TRUE(day);
    TActData *act = day->ActDataList()->Get(0);
    // The list of actions is passed by pointer, so the editor must find them in the diary, not
    // copies.
    FEditor->DeleteActions({act});
    EXPECT_EQ(day->ActDataList()->IndexOf(act), -1);
    ASSERT_EQ(FReports.size(), 1);
    // Deleting an action touches only its day, so the report lists that day and leaves DayList
    // false.
    EXPECT_TRUE(FReports[0].Days.contains(day));
    EXPECT_FALSE(FReports[0].DayList);
    FEditor->Undo();
    // The same action is back, so every pointer a window or a later step holds stays good.
    EXPECT_EQ(day->ActDataList()->IndexOf(act), 0);
    // Redo restores the deletion, so ExpectUndoRedo starts from the state after the operation,
    // with one step on the stack.
    FEditor->Redo();
    ExpectUndoRedo();
}

TEST_F(DiaryEditorTest, EveryOperationUndoesAndRedoesToTheByte)
{
    const QList<TOperationCase> cases = {
        {"add day", [](DiaryEditorTest &, TDiaryEditor &E, Diary &) { E.AddDay(At(2031, 5, 5)); }},
        {"delete day", [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) { E.DeleteDay(T.DayWithActs(1)); }},
        {"change date",
         [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) { EXPECT_TRUE(E.ChangeDayDate(T.Day(0), At(2032, 2, 2))); }},
        {"weather",
         [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) {
             E.SetWeather(T.Day(1), QStringLiteral("雨"));
             E.SetWeather(T.Day(1), QStringLiteral("雨のち晴"));
             // Two weather changes in a row on one day merge into a single step, so one undo takes
             // back both.
             EXPECT_EQ(E.UndoStack()->count(), 1);
         }},
        {"memo",
         [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) {
             const QString old = T.Day(2)->Memo().join(QLatin1Char('\n'));
             E.TypeMemo(T.Day(2), old, old + QStringLiteral("あ"));
             // Typing that continues from the previous text merges into the same step, as
             // keystrokes into one memo edit.
             E.TypeMemo(T.Day(2), old + QStringLiteral("あ"), old + QStringLiteral("あい"));
             EXPECT_EQ(E.UndoStack()->count(), 1);
         }},
        {"add action",
         [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) {
             std::unique_ptr<TActData> act(CreateActData(ctWalking));
             act->SetTitle(QStringLiteral("新しい散歩"));
             // The action is handed over by unique_ptr, so the diary owns it from then on.
             E.AddAction(T.Day(3), std::move(act));
         }},
        {"edit action",
         [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) {
             TActData *act = T.DayWithActs(1)->ActDataList()->Get(0);
             std::unique_ptr<TActData> copy(CreateActData(act->Category()));
             // The edit is prepared on a full copy and passed by reference; the original object
             // keeps its identity and receives the new values, as the title check shows.
             copy->Assign(*act);
             copy->SetTitle(QStringLiteral("書き換え"));
             E.EditAction(act, *copy);
             EXPECT_EQ(act->Title(), QStringLiteral("書き換え"));
         }},
        {"change category",
         [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) {
             TDayData *day = T.DayWithActs(2);
             const QList<TActData *> acts{day->ActDataList()->Get(0), day->ActDataList()->Get(1)};
             // Changing category can replace the action objects: the returned pointers are the
             // ones now in the list, and callers have to use them instead of the old ones.
             const QList<TActData *> changed = E.ChangeCategory(acts, ctUserCategory, QStringLiteral("読書"));
             ASSERT_EQ(changed.size(), 2);
             EXPECT_EQ(day->ActDataList()->Get(0), changed[0]);
             EXPECT_EQ(changed[0]->UserCategory(), QStringLiteral("読書"));
         }},
        {"sort by time",
         [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) {
             // The sample's days are in time order: moved out of it and sorted, a day is back.
             TDayData *day = T.DayWithActs(2);
             QList<TActData *> before;
             for (TActData *act : *day->ActDataList())
                 before.append(act);
             // Moving index 0 to -1 takes the first action out of time order; sorting then
             // restores the original order, so two steps are recorded and the diary ends as it
             // began.
             E.MoveAction(day, 0, -1);
             E.SortActionsByTime(day);
             QList<TActData *> after;
             for (TActData *act : *day->ActDataList())
                 after.append(act);
             EXPECT_EQ(after, before);
             EXPECT_EQ(E.UndoStack()->count(), 2);
         },
         false},
        {"move action", [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) { E.MoveAction(T.DayWithActs(2), 0, -1); }},
        {"move to another day",
         [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) {
             TDayData *from = T.DayWithActs(1);
             // The last day differs from the first day with an action in this sample, which the
             // ASSERT_NE checks rather than assumes.
             TDayData *to = T.Day(T.FDiary.DayDataList().Count() - 1);
             ASSERT_NE(from, to);
             E.MoveActionsToDay({from->ActDataList()->Get(0)}, to);
         }},
        {"paste route",
         [](DiaryEditorTest &, TDiaryEditor &E, Diary &) {
             TRouteText route;
             route.IsRouteText = route.IsComplete = true;
             // A leg holds departure, arrival, line, and departure and arrival times; one complete
             // leg becomes one action.
             route.Legs.append({QStringLiteral("東京"), QStringLiteral("品川"), QStringLiteral("[JR山手線]外回り"),
                                At(2033, 3, 3, 9), At(2033, 3, 3, 9, 20)});
             EXPECT_EQ(E.PasteRoute(route).size(), 1);
         }},
        {"reorder and take out links",
         [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) {
             TActData *act = T.ActWithLinks();
             ASSERT_TRUE(act);
             QList<TLinkData *> links;
             // Prepending reverses the order, so the reorder is a real change whenever the action
             // has more than one link.
             for (TLinkData *link : *act->LinkDataList())
                 links.prepend(link);
             E.ReorderLinks(act, links);
             // After the reversal, links.first() is the link that was last originally.
             E.RemoveLinks(act, {links.first()});
         }},
        {"turn link",
         [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) {
             TImageFileLink *image = nullptr;
             // The first image link in the diary's file list is used; FileList can also hold links
             // of other kinds, which dynamic_cast skips.
             for (TLinkData *link : T.FDiary.FileList())
                 if (!image)
                     image = dynamic_cast<TImageFileLink *>(link);
             ASSERT_TRUE(image);
             E.TurnLinks({image}, 90);
             // TurnLinks turns by 90 relative to the current angle, while SetLinkAngle sets 270
             // outright; both must undo exactly.
             E.SetLinkAngle(image, 270);
         }},
        {"category settings",
         [](DiaryEditorTest &, TDiaryEditor &E, Diary &D) {
             // Between Begin and End the diary is changed directly, bypassing the editor; End
             // records everything changed in between as one step.
             E.BeginCategoryEdit();
             D.CategoryInfo(ctWalking)->Tani[1] = QStringLiteral("mi");
             E.EndCategoryEdit();
             EXPECT_EQ(E.UndoStack()->count(), 1);
         }},
        {"thing list",
         [](DiaryEditorTest &, TDiaryEditor &E, Diary &D) {
             E.BeginThingListEdit(false);
             auto *thing = new TThingLink;
             thing->SetName(QStringLiteral("自転車"));
             D.ThingList().Add(thing);
             // The thing is added to the list directly between Begin and End, which the editor
             // then records as one step.
             E.EndThingListEdit({});
         }},
        {"registration",
         [](DiaryEditorTest &T, TDiaryEditor &E, Diary &) {
             // The callback gets the diary itself and may change it freely; its return value comes
             // back through RegisterFiles, as the check of added shows.
             const int added = E.RegisterFiles<int>([&T](Diary &D) {
                 TDayData *day = D.FindOrAddDay(At(2034, 4, 4));
                 D.AddAction(day, CreateActData(ctWalking));
                 D.DayDataList().DateSort();
                 return 1;
             });
             EXPECT_EQ(added, 1);
             (void)T;
         }},
    };
    for (const TOperationCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The editor is dropped before the diary is cleared and reloaded, so it never sees a
        // cleared diary, and SetUp takes a fresh FStart.
        TearDown();
        FDiary.Clear();
        FReports.clear();
        SetUp();
        c.Run(*this, *FEditor, FDiary);
        // Every operation must report at least once, or windows would never learn of the change.
        EXPECT_FALSE(FReports.isEmpty());
        ExpectUndoRedo(c.Changes);
    }
}

TEST_F(DiaryEditorTest, ANewDiaryClearsTheHistoryAndSavingMarksItClean)
{
    FEditor->AddDay(At(2030, 1, 1));
    EXPECT_FALSE(FEditor->IsClean());
    // SetClean marks the current position on the stack as saved.
    FEditor->SetClean();
    EXPECT_TRUE(FEditor->IsClean());
    FEditor->Undo();
    // Undoing past the saved position makes the diary differ from the file again.
    EXPECT_FALSE(FEditor->IsClean());
    // Clear empties the history, as for a newly opened diary, and counts as clean.
    FEditor->Clear();
    EXPECT_EQ(FEditor->UndoStack()->count(), 0);
    EXPECT_TRUE(FEditor->IsClean());
}

// A few hundred random operations with undo and redo mixed in, from the sample diary: undoing
// everything gives the start to the byte and redoing it the end. Each seed is a run of its own;
// NUVIK_EDIT_SEED runs one more.
TEST_F(DiaryEditorTest, RandomOperationsUndoAndRedoToTheByte)
{
    QList<unsigned> seeds{1, 2, 3};
    // A seed from the environment replaces the built-in three, so a failing run can be repeated by
    // itself.
    if (const QByteArray seed = qgetenv("NUVIK_EDIT_SEED"); !seed.isEmpty())
        seeds = {seed.toUInt()};
    for (const unsigned seed : seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " (NUVIK_EDIT_SEED=" << seed << " repeats it)");
        TearDown();
        FDiary.Clear();
        SetUp();
        // std::mt19937 gives the same sequence for a seed on every platform, so a seed reproduces
        // the run everywhere.
        std::mt19937 random(seed);
        // Count must be positive; every call site ensures that, apart from the fixed counts passed
        // directly.
        auto pick = [&random](int Count) { return static_cast<int>(random() % static_cast<unsigned>(Count)); };
        auto anyDay = [&]() -> TDayData * {
            const int n = FDiary.DayDataList().Count();
            // With no days, anyDay gives null, and cases 1, 2, 3, 9 and 11 hand that null straight
            // to the editor.
            return n ? FDiary.DayDataList().Get(pick(n)) : nullptr;
        };
        auto anyAct = [&]() -> TActData * {
            // Eight random days are tried, so a diary with few actions still usually yields one;
            // after that the result is null and the operation is skipped.
            for (int tries = 0; tries < 8; ++tries)
                if (TDayData *day = anyDay(); day && day->ActDataList()->Count() > 0)
                    return day->ActDataList()->Get(pick(day->ActDataList()->Count()));
            return nullptr;
        };
        for (int i = 0; i < 300; ++i) {
            // Values 0 to 15 pick an edit, 16 an undo and 17 a redo, so about one move in nine
            // steps back and one in nine steps forward.
            const int op = pick(18);
            switch (op) {
            case 0:
                // Day 1 + pick(28) is 1 to 28, valid in every month, and the year runs from 2020
                // to 2034.
                FEditor->AddDay(At(2020 + pick(15), 1 + pick(12), 1 + pick(28)));
                break;
            case 1:
                // A day is deleted only one time in three, so the diary does not shrink too
                // quickly.
                if (pick(3) == 0)
                    FEditor->DeleteDay(anyDay());
                break;
            case 2:
                FEditor->ChangeDayDate(anyDay(), At(2020 + pick(15), 1 + pick(12), 1 + pick(28)));
                break;
            case 3:
                FEditor->SetWeather(anyDay(), QStringLiteral("天気%1").arg(pick(5)));
                break;
            case 4:
                if (TDayData *day = anyDay()) {
                    const QString old = day->Memo().join(QLatin1Char('\n'));
                    // One keystroke in four is a line break; ending the memo step half the time
                    // mixes merged typing with separate steps.
                    FEditor->TypeMemo(day, old, old + (pick(4) == 0 ? QStringLiteral("\n") : QStringLiteral("字")));
                    if (pick(2) == 0)
                        FEditor->EndMemoStep();
                }
                break;
            case 5:
                if (TDayData *day = anyDay()) {
                    // Category 1 + pick(16) gives 1 to 16, and ApplyCategoryInfo fills the action
                    // from the diary's settings for that category, as the program would.
                    std::unique_ptr<TActData> act(CreateActData(1 + pick(16)));
                    FDiary.ApplyCategoryInfo(act.get());
                    act->SetTitle(QStringLiteral("行動%1").arg(i));
                    FEditor->AddAction(day, std::move(act));
                }
                break;
            case 6:
                if (TActData *act = anyAct()) {
                    std::unique_ptr<TActData> copy(CreateActData(act->Category()));
                    copy->Assign(*act);
                    copy->SetTitle(QStringLiteral("編集%1").arg(i));
                    copy->Memo() = QStringList{QStringLiteral("メモ%1").arg(i)};
                    FEditor->EditAction(act, *copy);
                }
                break;
            case 7:
                if (TActData *act = anyAct())
                    FEditor->DeleteActions({act});
                break;
            case 8:
                if (TActData *act = anyAct())
                    FEditor->ChangeCategory({act}, pick(17), QStringLiteral("種類%1").arg(pick(3)));
                break;
            case 9:
                FEditor->SortActionsByTime(anyDay());
                break;
            case 10:
                if (TDayData *day = anyDay(); day && day->ActDataList()->Count() > 1)
                    FEditor->MoveAction(day, pick(day->ActDataList()->Count()), pick(day->ActDataList()->Count() + 1));
                break;
            case 11:
                if (TActData *act = anyAct())
                    FEditor->MoveActionsToDay({act}, anyDay());
                break;
            case 12:
                if (TActData *act = anyAct(); act && act->LinkDataList()->Count() > 0) {
                    QList<TLinkData *> links;
                    for (TLinkData *link : *act->LinkDataList())
                        links.prepend(link);
                    if (pick(2) == 0)
                        FEditor->ReorderLinks(act, links);
                    else
                        FEditor->RemoveLinks(act, {links.first()});
                }
                break;
            case 13:
                if (FDiary.FileList().Count() > 0)
                    FEditor->TurnLinks({FDiary.FileList().Get(pick(FDiary.FileList().Count()))}, 90 * (1 + pick(3)));
                break;
            case 14: {
                FEditor->BeginCategoryEdit();
                FDiary.CategoryInfo(1 + pick(16))->Tani[0] = QStringLiteral("単位%1").arg(pick(4));
                FEditor->EndCategoryEdit();
                break;
            }
            case 15: {
                TRouteText route;
                route.IsRouteText = true;
                const TDateTime date = At(2020 + pick(15), 1 + pick(12), 1 + pick(28));
                // Times are in days: +0.3 is 07:12 and +0.35 is 08:24 on the chosen date.
                route.Legs.append({QStringLiteral("駅A"), QStringLiteral("駅B"), QStringLiteral("[線]"), date + 0.3,
                                   date + 0.35});
                FEditor->PasteRoute(route);
                break;
            }
            case 16:
                // Undo and redo run even when there is nothing to take back or redo.
                FEditor->Undo();
                break;
            case 17:
                FEditor->Redo();
                break;
            }
        }
        // Closes any open memo step, so the last typing counts as a finished step before the
        // snapshot.
        FEditor->EndMemoStep();
        const QByteArray end = DiaryBytes(FDiary);
        // The index is stored because random undos may have left redoable steps beyond the end
        // state; redoing until canRedo is false would go past it.
        const int endIndex = FEditor->UndoStack()->index();
        while (FEditor->UndoStack()->canUndo())
            FEditor->Undo();
        ASSERT_EQ(DiaryBytes(FDiary), FStart);
        // Redo stops at the stored index, so the diary must be byte for byte the state reached at
        // the end of the random run.
        while (FEditor->UndoStack()->index() < endIndex)
            FEditor->Redo();
        ASSERT_EQ(DiaryBytes(FDiary), end);
    }
}
