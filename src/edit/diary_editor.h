#pragma once
// The diary editor: the one door through which the program changes an open diary.
//
// Every change a user can make is an operation here. An operation changes the diary, records
// its own step in the history (QUndoStack) and tells what it changed in a TEditReport, through
// the Changed signal; undo and redo tell the same. Windows never write to days, actions or links
// themselves: they call an operation and refresh what the report names.
//
// Adding an operation: make the change inside Record(), whose Prepare names what the change may
// touch (the day list, days, actions, links, the file/thing/person lists, the category
// settings); the snapshot taken before and after gives the step. Anything the change may touch
// and Prepare does not name cannot be undone, so Prepare belongs to the editor, never to a
// caller. tests/edit runs every operation with undo and redo.
#include "edit/diary_change.h"
#include "model/date_time.h"

#include <QObject>

#include <functional>
#include <memory>

class QTimer;
class QUndoStack;
class Diary;
class TActData;
class TDayData;
class TGpsFileLink;
class TLinkData;
class TLinkDataList;
class TThingLink;
struct TRouteText;

class TDiaryEditor : public QObject, private TUndoView
{
    Q_OBJECT
public:
    explicit TDiaryEditor(Diary &Document, QObject *Parent = nullptr);
    ~TDiaryEditor() override;

    Diary &Document() const { return FDocument; }
    QUndoStack *UndoStack() const { return FUndoStack; }
    // The selection a step returns to after an undo or redo; the main window gives it.
    void SetFocusSource(std::function<TUndoFocus()> Source) { FFocusSource = std::move(Source); }

    // --- the history ---
    // The history starts anew (another diary was opened, or a new one made).
    void Clear();
    // Whether the diary stands as it was last saved (or opened).
    bool IsClean() const;
    // The diary was saved: undoing back to here is going back to what is on disk.
    void SetClean();
    void Undo();
    void Redo();

    // --- days ---
    // The day of Date, added (the day list sorted) when there is none.
    TDayData *AddDay(TDateTime Date);
    // Takes the day out with its actions; their links' view files stay until the step goes.
    void DeleteDay(TDayData *Day);
    // False (nothing done) when another day has the date.
    bool ChangeDayDate(TDayData *Day, TDateTime Date);
    // The day's weather; typing in the weather box joins one step per day.
    void SetWeather(TDayData *Day, const QString &Weather);
    // Typing in a day's memo: the editor showed OldText and now shows NewText. Consecutive
    // typing joins one step until EndMemoStep (a new line or a pause ends it by itself).
    void TypeMemo(TDayData *Day, const QString &OldText, const QString &NewText);
    void EndMemoStep();

    // --- actions ---
    // The action dialog turns links and narrows tracks in place while it runs (and puts them
    // back when cancelled): begin before it runs, for a new action of Day or for editing Act,
    // so that AddAction or EditAction record the links as they were; Cancel when cancelled.
    void BeginActionDialog(TDayData *Day, TActData *Act);
    void CancelActionDialog();
    // Adds Act (taken) to Day at the end. FileList (when given) is what the diary's file list
    // becomes (the action dialog's list with the links it made); MakeViewFiles runs on the added
    // action within the same step.
    TActData *AddAction(TDayData *Day, std::unique_ptr<TActData> Act, const TLinkDataList *FileList = nullptr,
                        const std::function<void(TActData &)> &MakeViewFiles = {});
    // Gives Act the content of Content (its kind stays), the same way.
    void EditAction(TActData *Act, const TActData &Content, const TLinkDataList *FileList = nullptr,
                    const std::function<void(TActData &)> &MakeViewFiles = {});
    // Takes the actions out of their days.
    void DeleteActions(const QList<TActData *> &Acts);
    // Turns the actions into actions of kind Code (UserCategory names a user kind); returns the
    // new actions in the same order (the old ones stay with the history).
    QList<TActData *> ChangeCategory(const QList<TActData *> &Acts, int Code, const QString &UserCategory);
    void SortActionsByTime(TDayData *Day);
    // Moves the action at From to before the action at To (the end when To is past it).
    void MoveAction(TDayData *Day, int From, int To);
    // Drags actions to another day.
    void MoveActionsToDay(const QList<TActData *> &Acts, TDayData *Day);
    // A pasted route: one vehicle action per leg, days made as needed. Returns the actions.
    QList<TActData *> PasteRoute(const TRouteText &Route);

    // --- links ---
    // The links of Act in the order Order (the same links).
    void ReorderLinks(TActData *Act, const QList<TLinkData *> &Order);
    // Takes links out of an action (the diary's lists keep them).
    void RemoveLinks(TActData *Act, const QList<TLinkData *> &Links);
    // Turns pictures by a quarter-turn multiple (Degrees, from where each stands) or to Angle.
    void TurnLinks(const QList<TLinkData *> &Links, int Degrees);
    void SetLinkAngle(TLinkData *Link, int Angle);
    // The part of a track the action covers.
    void SetRouteRange(TGpsFileLink *Link, double StartPos, double EndPos);
    // Runs Replace (replacing the file links' paths; true when it changed any) as one step.
    bool ReplaceFileLinkPaths(const std::function<bool()> &Replace);
    // Runs Work over the links' view files and the actions' places (making view files,
    // writing the photos' places) as one step; Work returns whether it changed anything.
    bool ChangeLinksAndPlaces(const QString &Text, const std::function<bool()> &Work);

    // --- lists and settings ---
    // A thing or person list dialog edits the list and its entries in place: Begin before it
    // runs, End after it with the entries removed (given up by the diary; the history keeps
    // them) or Cancel when nothing is kept.
    void BeginThingListEdit(bool IsPersonList);
    void EndThingListEdit(const QList<TThingLink *> &Removed);
    void CancelThingListEdit();
    // The category settings: a dialog edits them in place between Begin and End.
    void BeginCategoryEdit();
    void EndCategoryEdit();
    // Registers files: Run adds days, actions and file links as one step.
    template <typename Result>
    Result RegisterFiles(const std::function<Result(Diary &)> &Run)
    {
        Result result{};
        RecordRegistration([&] { result = Run(FDocument); });
        return result;
    }

    // --- the whole content ---
    // Replaces the diary's days, file, thing and person lists and category settings by
    // Content's (a merge's result) as one step; undoing it brings the diary back as it was.
    void ReplaceContent(std::unique_ptr<Diary> Content, const QString &Text);

    // --- the link window's own edits, recorded between the two ---
    // Several link edits in a row of one window; Begin names what it may touch.
    void BeginLinkEdit(const QString &Text, TDayData *Day, const QList<TLinkData *> &Links);
    void EndLinkEdit();

signals:
    // Before an undo or a redo changes the diary: let go of the diary's objects.
    void Replaying();
    // After every operation, undo and redo: what changed.
    void Changed(const TEditReport &Report);
    // An undo or redo of memo typing: the day's memo is now Text; show it with the cursor at Cursor.
    void MemoReplayed(TDayData *Day, const QString &Text, int Cursor);

private:
    // Records one change: Prepare names what it may touch, Change makes it.
    void Record(const QString &Text, const std::function<void(TDiaryChange &)> &Prepare,
                const std::function<void()> &Change);
    void Commit(TDiaryChange &Change, const QString &Text);
    void RecordRegistration(const std::function<void()> &Run);
    TUndoFocus Focus() const;
    void BeforeUndoStep() override;
    void AfterUndoStep(const TEditReport &Report) override;
    void ShowUndoMemo(TDayData *Day, const QString &Text, int Cursor) override;

    Diary &FDocument;
    QUndoStack *FUndoStack;
    std::function<TUndoFocus()> FFocusSource;
    QTimer *FMemoPause;
    int FMemoStep = 0;
    std::unique_ptr<TDiaryChange> FPending;
    QString FPendingText;
    std::shared_ptr<const TCategoryState> FCategoriesBefore;
};
