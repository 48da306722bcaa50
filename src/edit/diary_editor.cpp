/*
 * Turns each edit of the open diary into a step on a QUndoStack that the editor owns, and reports
 * what changed through the Changed signal. Most operations build a TDiaryChange, add what they may
 * touch, make the change and pass it to Commit, which takes the "after" snapshot, pushes the step
 * and emits the report. Dialog edits split this: a Begin call keeps the "before" snapshot in
 * FPending, and the matching End, AddAction or EditAction commits it, while Cancel drops it.
 * Weather and memo typing push their own merging commands, and the memo's merging is bounded by
 * FMemoStep, which EndMemoStep raises. FCategoriesBefore holds the category settings as they stood
 * after the last recorded change, for the next category edit to compare with.
 */
#include "edit/diary_editor.h"

#include "calc/route_text.h"
#include "model/link_path.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "model/shown_text.h"

#include <QTimer>
#include <QUndoStack>

namespace {

// A pause this long in the typing ends a memo step.
constexpr int EditorMemoPauseMilliseconds = 2000;

// Typing in the weather box: the changes of one day in a row make one step.
class TWeatherCommand : public QUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(TWeatherCommand)
public:
    // QUndoStack offers a new command to the top one's mergeWith only when both return the same
    // id, so the value only has to differ from the ids of the other mergeable commands.
    enum { Id = 0x57746872 };
    TWeatherCommand(TUndoView &View, TDayData *Day, const QString &OldWeather, const QString &NewWeather)
        : QUndoCommand(tr("天気入力")), FView(View), FDay(Day), FOld(OldWeather), FNew(NewWeather)
    {
    }
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *Other) override
    {
        // The stack calls this only with a command of the same id, so the cast is to a
        // TWeatherCommand. FOld stays and FNew is taken over: typing "", "S", "Su" in one day's
        // weather box gives one step from "" to "Su".
        auto *other = static_cast<const TWeatherCommand *>(Other);
        // Typing in another day's weather box starts a new step.
        if (other->FDay != FDay)
            return false;
        FNew = other->FNew;
        return true;
    }
    void undo() override { Apply(FOld); }
    // QUndoStack::push calls redo at once, but SetWeather has already set the weather, so only the
    // redos after an undo apply FNew.
    void redo() override
    {
        // Setting the weather was the first doing.
        if (!FFirstRedo)
            Apply(FNew);
        FFirstRedo = false;
    }

private:
    // Brackets the change with BeforeUndoStep and AfterUndoStep, so the windows let go of the
    // diary's objects first and then refresh only this day.
    void Apply(const QString &Weather)
    {
        FView.BeforeUndoStep();
        FDay->SetWeather(Weather);
        TEditReport report;
        report.Days.insert(FDay);
        report.Replayed = true;
        report.Focus.Day = FDay;
        FView.AfterUndoStep(report);
    }

    TUndoView &FView;
    TDayData *FDay;
    QString FOld;
    QString FNew;
    bool FFirstRedo = true;
};

// The day that holds Act (an action read from a file does not always know it).
TDayData *EditorDayOf(const Diary &Document, TActData *Act)
{
    // The day the action names is used only if that day's list really holds it. Otherwise every
    // day is searched, and the day found is stored in the action. The result is null for a null
    // action or one that is in no day, such as an action already deleted.
    if (!Act)
        return nullptr;
    if (TDayData *day = Act->DayData(); day && day->ActDataList()->IndexOf(Act) >= 0)
        return day;
    for (TDayData *day : Document.DayDataList())
        if (day->ActDataList()->IndexOf(Act) >= 0) {
            Act->SetDayData(day);
            return day;
        }
    return nullptr;
}

// Adds Degrees and brings the sum into 0..359 even when Degrees is negative: 90 turned by -180
// gives (-90 % 360 + 360) % 360 = 270, and 270 turned by 180 gives 90. The inner % alone can be
// negative in C++.
int TurnedAngle(int Angle, int Degrees)
{
    // An angle that is no quarter turn counts as upright.
    if (Angle != 90 && Angle != 180 && Angle != 270)
        Angle = 0;
    return ((Angle + Degrees) % 360 + 360) % 360;
}

} // namespace

// The stack and the timer are children of the editor. The single-shot timer is restarted by each
// keystroke, and its timeout ends the memo step. The category state is captured here so that
// FCategoriesBefore is never empty.
TDiaryEditor::TDiaryEditor(Diary &Document, QObject *Parent)
    : QObject(Parent), FDocument(Document), FUndoStack(new QUndoStack(this)), FMemoPause(new QTimer(this))
{
    FUndoStack->setObjectName(QStringLiteral("UndoStack"));
    FMemoPause->setObjectName(QStringLiteral("MemoPauseTimer"));
    FMemoPause->setSingleShot(true);
    FMemoPause->setInterval(EditorMemoPauseMilliseconds);
    connect(FMemoPause, &QTimer::timeout, this, &TDiaryEditor::EndMemoStep);
    FCategoriesBefore = TCategoryState::Capture(FDocument);
}

TDiaryEditor::~TDiaryEditor()
{
    // The steps free what they keep while the diary is still there.
    FPending.reset();
    // Clearing here deletes the steps before the editor's other members go; otherwise the stack
    // would be deleted only as a QObject child after this body.
    FUndoStack->clear();
}

// --- the history ---------------------------------------------------------------------------

void TDiaryEditor::Clear()
{
    // Dropping the pending change and the history lets the steps free the objects they kept. The
    // category state is taken anew, and the memo step ends, so no later typing merges with a step
    // from before.
    FPending.reset();
    FUndoStack->clear();
    FCategoriesBefore = TCategoryState::Capture(FDocument);
    EndMemoStep();
}

bool TDiaryEditor::IsClean() const
{
    return FUndoStack->isClean();
}

void TDiaryEditor::SetClean()
{
    // Typing after this starts a new step instead of merging into the one now marked clean.
    EndMemoStep();
    FUndoStack->setClean();
}

void TDiaryEditor::Undo()
{
    if (!FUndoStack->canUndo())
        return;
    // The memo step ends before and after, so later typing does not merge into the command that is
    // now on top of the stack.
    EndMemoStep();
    FUndoStack->undo();
    EndMemoStep();
}

void TDiaryEditor::Redo()
{
    if (!FUndoStack->canRedo())
        return;
    EndMemoStep();
    FUndoStack->redo();
    EndMemoStep();
}

TUndoFocus TDiaryEditor::Focus() const
{
    // The windows supply the selection through FFocusSource; without one the focus is empty.
    return FFocusSource ? FFocusSource() : TUndoFocus();
}

void TDiaryEditor::Record(const QString &Text, const std::function<void(TDiaryChange &)> &Prepare,
                          const std::function<void()> &Change)
{
    // Prepare runs before Change, so the snapshot holds the state before. It must add everything
    // Change may touch, because Finish compares only what was added.
    TDiaryChange change(FDocument, Focus());
    Prepare(change);
    Change();
    Commit(change, Text);
}

void TDiaryEditor::Commit(TDiaryChange &Change, const QString &Text)
{
    // Ending the memo step before the push keeps later typing from merging with this step.
    EndMemoStep();
    TEditReport report;
    // Finish returns no step when nothing recorded changed. A returned step is already done, and
    // the first redo that push calls does nothing.
    if (QUndoCommand *step = Change.Finish(*this, Text, Focus(), &report))
        FUndoStack->push(step);
    // The next category edit compares against the settings as this step left them.
    if (report.Categories)
        FCategoriesBefore = TCategoryState::Capture(FDocument);
    if (!report.IsEmpty())
        emit Changed(report);
}

void TDiaryEditor::BeforeUndoStep()
{
    // The windows drop their pointers into the diary before a step changes it.
    emit Replaying();
}

void TDiaryEditor::AfterUndoStep(const TEditReport &Report)
{
    // An undone or redone category step changes the settings, so the comparison base follows them.
    if (Report.Categories)
        FCategoriesBefore = TCategoryState::Capture(FDocument);
    emit Changed(Report);
}

void TDiaryEditor::ShowUndoMemo(TDayData *Day, const QString &Text, int Cursor)
{
    // The memo editor takes the text and cursor by MemoReplayed; the text is already in the day.
    emit MemoReplayed(Day, Text, Cursor);
    TEditReport report;
    report.Days.insert(Day);
    report.MemoOnly = true;
    report.Replayed = true;
    report.Focus.Day = Day;
    emit Changed(report);
}

// --- the whole content -----------------------------------------------------------------------

void TDiaryEditor::ReplaceContent(std::unique_ptr<Diary> Content, const QString &Text)
{
    EndMemoStep();
    // The step takes Content, and push runs its redo, which puts Content in place at once.
    FUndoStack->push(new TReplaceDiaryCommand(*this, FDocument, std::move(Content), Text));
}

// --- days ----------------------------------------------------------------------------------

TDayData *TDiaryEditor::AddDay(TDateTime Date)
{
    // A date the diary already has yields that day, and no step is recorded.
    if (TDayData *day = FDocument.DayDataList().FindDate(Date))
        return day;
    TDayData *day = nullptr;
    Record(
        tr("日追加"), [](TDiaryChange &Change) { Change.AddDayList(); },
        [&] {
            day = FDocument.FindOrAddDay(Date);
            // Sorting inside the change puts the new order into the "after" snapshot.
            FDocument.DayDataList().DateSort();
        });
    return day;
}

void TDiaryEditor::DeleteDay(TDayData *Day)
{
    // A day that is not in the list is ignored, so a second delete of the same day records
    // nothing.
    if (!Day || FDocument.DayDataList().IndexOf(Day) < 0)
        return;
    TDiaryChange change(FDocument, Focus());
    change.AddDayList();
    // The day leaves the list; the history keeps it, and the view files of its links, while the
    // deletion can be undone.
    FDocument.DayDataList().Remove(Day);
    QList<TActData *> acts;
    for (TActData *act : *Day->ActDataList())
        acts.append(act);
    // This runs after the removal so that the day's own actions no longer count as users of a view
    // file that is still in the diary.
    change.ForgetViewFiles(acts);
    Commit(change, tr("日削除"));
}

bool TDiaryEditor::ChangeDayDate(TDayData *Day, TDateTime Date)
{
    if (!Day)
        return false;
    // The same date succeeds without a step. A date that another day already holds fails and
    // changes nothing.
    if (static_cast<qint64>(Date) == static_cast<qint64>(Day->DateData()))
        return true;
    if (FDocument.DayDataList().FindDate(Date))
        return false;
    Record(
        tr("日付変更"),
        [Day](TDiaryChange &Change) {
            // The day list is added because the sort may move the day.
            Change.AddDayList();
            Change.AddDay(Day);
        },
        [&] {
            Day->SetDateData(Date);
            FDocument.DayDataList().DateSort();
        });
    return true;
}

void TDiaryEditor::SetWeather(TDayData *Day, const QString &Weather)
{
    if (!Day || Day->Weather() == Weather)
        return;
    // The weather is set before the push, so the command's first redo does nothing. The report is
    // not marked Replayed, since this is the first doing.
    EndMemoStep();
    const QString old = Day->Weather();
    Day->SetWeather(Weather);
    FUndoStack->push(new TWeatherCommand(*this, Day, old, Weather));
    TEditReport report;
    report.Days.insert(Day);
    report.Focus.Day = Day;
    emit Changed(report);
}

void TDiaryEditor::TypeMemo(TDayData *Day, const QString &OldText, const QString &NewText)
{
    if (!Day || OldText == NewText)
        return;
    // The day takes every change at once, so a step never has to look at the editor.
    const QStringList oldLines = Day->Memo();
    // A line break at the very end adds no line, so "ab\n" gives the one line "ab".
    const QStringList newLines = MemoEditorLines(NewText);
    Day->Memo() = newLines;
    // FMemoStep decides whether this command joins the current memo step.
    FUndoStack->push(new TMemoCommand(*this, Day, OldText, oldLines, NewText, newLines, FMemoStep));
    // A new line ends the step; so does a pause.
    if (NewText.count(QLatin1Char('\n')) > OldText.count(QLatin1Char('\n')))
        EndMemoStep();
    else
        FMemoPause->start();
    TEditReport report;
    report.Days.insert(Day);
    report.MemoOnly = true;
    report.Focus.Day = Day;
    emit Changed(report);
}

void TDiaryEditor::EndMemoStep()
{
    // The next memo command gets a new step number, so it begins a new undo step. Stopping the
    // timer keeps a stale timeout from ending that step early.
    ++FMemoStep;
    FMemoPause->stop();
}

// --- actions -------------------------------------------------------------------------------

void TDiaryEditor::BeginActionDialog(TDayData *Day, TActData *Act)
{
    // The snapshot is taken before the dialog opens, since the dialog may change the file list,
    // the action and its links before AddAction or EditAction takes over FPending.
    EndMemoStep();
    FPending = std::make_unique<TDiaryChange>(FDocument, Focus());
    FPendingText.clear();
    FPending->AddDay(Day);
    FPending->AddLinkList(FDocument.FileList());
    if (Act) {
        FPending->AddAct(Act);
        for (TLinkData *link : *Act->LinkDataList())
            FPending->AddLink(link);
    }
}

void TDiaryEditor::CancelActionDialog()
{
    FPending.reset();
}

TActData *TDiaryEditor::AddAction(TDayData *Day, std::unique_ptr<TActData> Act, const TLinkDataList *FileList,
                                  const std::function<void(TActData &)> &MakeViewFiles)
{
    // A null action is freed by its unique_ptr here, and nothing is recorded.
    if (!Day || !Act)
        return nullptr;
    TActData *added = Act.release();
    // FPending holds the state from before the dialog when BeginActionDialog was called; otherwise
    // the snapshot is taken now.
    const std::unique_ptr<TDiaryChange> pending =
        FPending ? std::move(FPending) : std::make_unique<TDiaryChange>(FDocument, Focus());
    TDiaryChange &change = *pending;
    change.AddDay(Day);
    change.AddLinkList(FDocument.FileList());
    // The view files made for the action's links are theirs.
    for (TLinkData *link : *added->LinkDataList())
        change.AddLink(link);
    // The dialog's file list replaces the diary's; the file list was added above, so this can be
    // undone.
    if (FileList)
        FDocument.FileList().CopyList(*FileList);
    // Setting the day first lets EditorDayOf find the action directly.
    added->SetDayData(Day);
    Day->ActDataList()->Add(added);
    if (MakeViewFiles)
        MakeViewFiles(*added);
    Commit(change, tr("アクション追加"));
    return added;
}

void TDiaryEditor::EditAction(TActData *Act, const TActData &Content, const TLinkDataList *FileList,
                              const std::function<void(TActData &)> &MakeViewFiles)
{
    if (!Act)
        return;
    const std::unique_ptr<TDiaryChange> pending =
        FPending ? std::move(FPending) : std::make_unique<TDiaryChange>(FDocument, Focus());
    TDiaryChange &change = *pending;
    // The action, the file list and the links the dialog may have turned or narrowed (a new
    // link is new: the file list's change covers it).
    change.AddAct(Act);
    change.AddLinkList(FDocument.FileList());
    for (TLinkData *link : *Act->LinkDataList())
        change.AddLink(link);
    // Content's links are added too: they can be file-list links that the dialog turned or
    // narrowed in place.
    for (TLinkData *link : *Content.LinkDataList())
        change.AddLink(link);
    // When the dialog edited the action itself, Content is the action, and nothing is copied.
    if (&Content != Act)
        Act->Assign(Content);
    if (FileList)
        FDocument.FileList().CopyList(*FileList);
    if (MakeViewFiles)
        MakeViewFiles(*Act);
    Commit(change, tr("アクション編集"));
}

void TDiaryEditor::DeleteActions(const QList<TActData *> &Acts)
{
    if (Acts.isEmpty())
        return;
    TDiaryChange change(FDocument, Focus());
    QList<TActData *> removed;
    for (TActData *act : Acts) {
        TDayData *day = EditorDayOf(FDocument, act);
        // Actions in no day are skipped, so removed holds only those actually taken out.
        if (!day)
            continue;
        change.AddDay(day);
        day->ActDataList()->Remove(act);
        removed.append(act);
    }
    // The history keeps the actions, and the view files of their links that no other action
    // uses, while the deletion can be undone.
    change.ForgetViewFiles(removed);
    Commit(change, tr("アクション削除"));
}

QList<TActData *> TDiaryEditor::ChangeCategory(const QList<TActData *> &Acts, int Code, const QString &UserCategory)
{
    // The result has one action per input, in the same order. Callers should use it, since each
    // action in a day is replaced by a new object; an action in no day is returned unchanged.
    QList<TActData *> result;
    if (Acts.isEmpty())
        return result;
    TCategoryInfo *info = FDocument.CategoryInfo(Code);
    TDiaryChange change(FDocument, Focus());
    for (TActData *old : Acts) {
        TDayData *day = EditorDayOf(FDocument, old);
        TActDataList *list = day ? day->ActDataList() : nullptr;
        if (!list) {
            result.append(old);
            continue;
        }
        change.AddDay(day);
        TActData *changed = CreateActData(Code);
        // The new kind's default indication kind is read before Assign copies the old action's,
        // and it is set again after.
        const int kind = changed->RecordData()->IndicationKind();
        changed->Assign(*old);
        changed->RecordData()->SetIndicationKind(kind);
        changed->SetCategory(static_cast<TCategoryType>(Code));
        // A user category is stored only when its text differs from the user category's own name.
        if (Code == ctUserCategory && StoredCategoryText(UserCategory) != CategoryName(ctUserCategory))
            changed->SetUserCategory(UserCategory);
        // The new action takes the old one's index, so the day's order stays the same.
        list->Put(list->IndexOf(old), changed);
        changed->SetDayData(day);
        // The old action stays with the history, which frees it.
        if (info)
            for (int k = 0; k < changed->RecordData()->Tani.size() && k < info->Tani.size(); ++k)
                changed->RecordData()->Tani[k] = info->Tani[k];
        result.append(changed);
    }
    Commit(change, tr("カテゴリ変更"));
    return result;
}

void TDiaryEditor::SortActionsByTime(TDayData *Day)
{
    if (!Day)
        return;
    Record(
        tr("時刻で並び替え"), [Day](TDiaryChange &Change) { Change.AddDay(Day); },
        [Day] { Day->ActDataList()->DateSort(); });
}

void TDiaryEditor::MoveAction(TDayData *Day, int From, int To)
{
    if (!Day)
        return;
    TActDataList *list = Day->ActDataList();
    // A From outside the list records nothing.
    if (From < 0 || From >= list->Count())
        return;
    // Dropped on a row, the action ends before that row; below the last row, at the end.
    if (To < 0 || To > list->Count())
        To = list->Count();
    Record(
        tr("アクションの移動"), [Day](TDiaryChange &Change) { Change.AddDay(Day); },
        [&] {
            // For A B C D, From 0 and To 2 inserts A to give A B A C D, then deletes index 0,
            // which gives B A C D. For From 3 and To 1, D is inserted to give A D B C D, and index
            // 4 is deleted, which gives A D B C.
            TActData *act = list->Get(From);
            list->Insert(To, act);
            list->Delete(To <= From ? From + 1 : From);
        });
}

void TDiaryEditor::MoveActionsToDay(const QList<TActData *> &Acts, TDayData *Day)
{
    if (!Day || Acts.isEmpty())
        return;
    TDiaryChange change(FDocument, Focus());
    // The target day is added once. An action already on that day or in no day is skipped, and
    // each day an action leaves is added.
    change.AddDay(Day);
    for (TActData *act : Acts) {
        TDayData *from = EditorDayOf(FDocument, act);
        if (!from || from == Day)
            continue;
        change.AddDay(from);
        from->ActDataList()->Remove(act);
        Day->ActDataList()->Add(act);
        act->SetDayData(Day);
    }
    Commit(change, tr("アクションを別の日へ移動"));
}

QList<TActData *> TDiaryEditor::PasteRoute(const TRouteText &Route)
{
    QList<TActData *> acts;
    // Text that is not a route, or a route with no legs, records nothing.
    if (!Route.IsRouteText || Route.Legs.isEmpty())
        return acts;
    TDiaryChange change(FDocument, Focus());
    change.AddDayList();
    for (const TRouteLeg &leg : Route.Legs)
        change.AddDay(FDocument.DayDataList().FindDate(DateOf(leg.Departure)));
    for (const TRouteLeg &leg : Route.Legs) {
        // Legs on the same date go to the same day.
        TDayData *day = FDocument.FindOrAddDay(DateOf(leg.Departure));
        auto *act = static_cast<TVehicleAct *>(CreateActData(ctVehicle));
        act->SetTitle(leg.From + QStringLiteral(" － ") + leg.To);
        act->SetDeparturePlace(leg.From);
        act->SetArrivalPlace(leg.To);
        act->Memo() = RouteLineMemo(leg.Line);
        TTimeRecord *record = act->TimeRecord();
        record->SetStartTime(leg.Departure);
        record->SetEndTime(leg.Arrival);
        FDocument.AddAction(day, act);
        acts.append(act);
    }
    // Sorting after all the legs puts new days into date order in one go.
    FDocument.DayDataList().DateSort();
    Commit(change, tr("経路の貼り付け"));
    return acts;
}

// --- links ---------------------------------------------------------------------------------

void TDiaryEditor::ReorderLinks(TActData *Act, const QList<TLinkData *> &Order)
{
    // An action in no day records nothing. The day's snapshot covers the action's links.
    TDayData *day = EditorDayOf(FDocument, Act);
    if (!day)
        return;
    Record(
        tr("リンクの並べ替え"), [day](TDiaryChange &Change) { Change.AddDay(day); },
        [&] {
            TLinkDataList *list = Act->LinkDataList();
            // The action's links become exactly Order, so a link missing from Order leaves the
            // action.
            list->Clear();
            for (TLinkData *link : Order)
                list->Add(link);
        });
}

void TDiaryEditor::RemoveLinks(TActData *Act, const QList<TLinkData *> &Links)
{
    TDayData *day = EditorDayOf(FDocument, Act);
    if (!day)
        return;
    Record(
        tr("リンクの削除"), [day](TDiaryChange &Change) { Change.AddDay(day); },
        [&] {
            for (TLinkData *link : Links)
                Act->LinkDataList()->Remove(link);
        });
}

void TDiaryEditor::TurnLinks(const QList<TLinkData *> &Links, int Degrees)
{
    Record(
        tr("リンクの回転"),
        [&](TDiaryChange &Change) {
            // Links other than image file and thing links are added but left unchanged, so Finish
            // finds no change in them.
            for (TLinkData *link : Links)
                Change.AddLink(link);
        },
        [&] {
            for (TLinkData *link : Links) {
                if (auto *image = dynamic_cast<TImageFileLink *>(link))
                    image->SetRotateAngle(TurnedAngle(image->RotateAngle(), Degrees));
                else if (auto *thing = dynamic_cast<TThingLink *>(link))
                    thing->SetPhotoRotate(TurnedAngle(thing->PhotoRotate(), Degrees));
            }
        });
}

void TDiaryEditor::SetLinkAngle(TLinkData *Link, int Angle)
{
    Record(
        tr("リンクの回転"), [Link](TDiaryChange &Change) { Change.AddLink(Link); },
        [&] {
            // Unlike TurnLinks, the angle is set as given, with no normalising.
            if (auto *image = dynamic_cast<TImageFileLink *>(Link))
                image->SetRotateAngle(Angle);
            else if (auto *thing = dynamic_cast<TThingLink *>(Link))
                thing->SetPhotoRotate(Angle);
        });
}

void TDiaryEditor::SetRouteRange(TGpsFileLink *Link, double StartPos, double EndPos)
{
    if (!Link)
        return;
    Record(
        tr("経路の範囲"), [Link](TDiaryChange &Change) { Change.AddLink(Link); },
        [&] {
            Link->SetStartPos(StartPos);
            Link->SetEndPos(EndPos);
        });
}

bool TDiaryEditor::ReplaceFileLinkPaths(const std::function<bool()> &Replace)
{
    bool replaced = false;
    // Every file-list link is added first, so whatever Replace changes can be undone. Its result
    // is returned, and a step is recorded only if a recorded field changed.
    Record(
        tr("ファイルリンクパス名置換"),
        [this](TDiaryChange &Change) {
            for (TLinkData *link : FDocument.FileList())
                Change.AddLink(link);
        },
        [&] { replaced = Replace(); });
    return replaced;
}

bool TDiaryEditor::ChangeLinksAndPlaces(const QString &Text, const std::function<bool()> &Work)
{
    bool changed = false;
    Record(
        Text,
        [this](TDiaryChange &Change) {
            // Every link of every action (file links, and the things and persons, which have
            // view files too) and every action's place.
            for (TLinkDataList *list : {&FDocument.FileList(), &FDocument.ThingList(), &FDocument.PersonList()})
                for (TLinkData *link : *list)
                    Change.AddLink(link);
            // Every action is added as well, because Work may change its place.
            for (TDayData *day : FDocument.DayDataList())
                for (TActData *act : *day->ActDataList()) {
                    Change.AddAct(act);
                    for (TLinkData *link : *act->LinkDataList())
                        Change.AddLink(link);
                }
        },
        [&] { changed = Work(); });
    return changed;
}

// --- lists and settings --------------------------------------------------------------------

void TDiaryEditor::BeginThingListEdit(bool IsPersonList)
{
    EndMemoStep();
    // The dialog edits the list in place, so the snapshot is taken before it opens.
    TLinkDataList &list = IsPersonList ? FDocument.PersonList() : FDocument.ThingList();
    FPending = std::make_unique<TDiaryChange>(FDocument, Focus());
    FPendingText = IsPersonList ? tr("人リスト設定") : tr("物リスト設定");
    // The list and every entry, which the dialog edits in place.
    FPending->AddLinkList(list);
    for (TLinkData *link : list)
        FPending->AddLink(link);
}

void TDiaryEditor::EndThingListEdit(const QList<TThingLink *> &Removed)
{
    // Without a pending change (no Begin call, or a cancel), nothing is recorded.
    if (!FPending)
        return;
    const std::unique_ptr<TDiaryChange> change = std::move(FPending);
    // The removed entries leave every action's links; the history keeps them, with their
    // thumbnails, while the change can be undone.
    if (!Removed.isEmpty())
        for (TDayData *day : FDocument.DayDataList())
            for (TActData *act : *day->ActDataList())
                for (TThingLink *link : Removed)
                    if (act->LinkDataList()->IndexOf(link) >= 0) {
                        // The day is added before the removal, so its "before" snapshot still
                        // holds the link.
                        change->AddDay(day);
                        // Remove is repeated until it returns a negative index, so a link the
                        // action holds twice goes entirely.
                        while (act->LinkDataList()->Remove(link) >= 0) {
                        }
                    }
    Commit(*change, FPendingText);
}

void TDiaryEditor::CancelThingListEdit()
{
    FPending.reset();
}

void TDiaryEditor::BeginCategoryEdit()
{
    EndMemoStep();
    // The current settings become the base against which EndCategoryEdit compares.
    FCategoriesBefore = TCategoryState::Capture(FDocument);
}

void TDiaryEditor::EndCategoryEdit()
{
    std::shared_ptr<const TCategoryState> now = TCategoryState::Capture(FDocument);
    // If nothing changed there is no step; the base is only renewed.
    if (!FCategoriesBefore || now->Same(*FCategoriesBefore)) {
        FCategoriesBefore = now;
        return;
    }
    // Every record takes its kind's indication kind and units (as undoing the step gives them).
    for (TCategoryInfo *info : FDocument.CategoryInfoList())
        FDocument.DayDataList().SetCategoryInfo(*info);
    TDiaryChange change(FDocument, Focus());
    // The state after is taken by Finish. FCategoriesBefore then moves on, so the next edit
    // compares with these settings.
    change.SetCategories(FCategoriesBefore);
    FCategoriesBefore = now;
    Commit(change, tr("カテゴリ設定"));
}

void TDiaryEditor::RecordRegistration(const std::function<void()> &Run)
{
    // A run adds days, actions and file links, sorts the days, the touched days' actions and,
    // with one action per day, their links, and adds to the actions earlier runs made (marked).
    TDiaryChange change(FDocument, Focus());
    // The whole day list, every day, the file list and the marked actions are recorded before the
    // run, because the run may touch any of them.
    change.AddDayList();
    change.AddAllDays();
    change.AddLinkList(FDocument.FileList());
    for (TDayData *day : FDocument.DayDataList())
        for (TActData *act : *day->ActDataList())
            if (act->TempData() > 0)
                change.AddAct(act);
    // The run happens inside the change, so a single undo takes back all of it.
    Run();
    Commit(change, tr("ファイル登録"));
}

// --- the link window -----------------------------------------------------------------------

void TDiaryEditor::BeginLinkEdit(const QString &Text, TDayData *Day, const QList<TLinkData *> &Links)
{
    EndMemoStep();
    // The day and the given links are captured before the link window changes them; EndLinkEdit
    // commits under Text.
    FPending = std::make_unique<TDiaryChange>(FDocument, Focus());
    FPendingText = Text;
    FPending->AddDay(Day);
    for (TLinkData *link : Links)
        FPending->AddLink(link);
}

void TDiaryEditor::EndLinkEdit()
{
    // Without a pending change there is nothing to commit.
    if (!FPending)
        return;
    const std::unique_ptr<TDiaryChange> change = std::move(FPending);
    Commit(*change, FPendingText);
}
