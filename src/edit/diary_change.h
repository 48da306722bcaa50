#pragma once
// Undo and redo of the changes to the open diary.
//
// A change is recorded as two snapshots of what it touches, one taken before and one after it:
// the day list, days (date, weather, memo, their actions and each action's links), actions,
// links, the file, thing and person lists, and the category settings with the enabled kinds.
// Undo puts the "before" snapshot back, redo the "after" one.
//
// Objects keep their identity across undo and redo. A day, action or link that a change takes
// out of the diary is not freed but kept by the step that took it out, so that every pointer a
// snapshot holds stays valid; the step frees it only once the change can no longer be undone
// (the history is cleared, or the step is dropped after an undo). In the same way the view file
// of a link whose action or day was deleted stays on disk while the deletion can be undone.
//
// The diary model knows nothing of this: the steps only use its lists and Assign. Nothing but
// the diary editor (diary_editor.h) records a change: windows call its operations.
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUndoCommand>

#include <memory>
#include <vector>

class Diary;
class TActData;
class TCategoryInfo;
class TDayData;
class TLinkData;
class TLinkDataList;

// What the windows select when a step has been undone or redone.
struct TUndoFocus
{
    TDayData *Day = nullptr;
    QList<TActData *> Acts;
    QList<TLinkData *> Links;
};

// What one change touched, done, undone or redone: each window refreshes only that.
struct TEditReport
{
    // Days whose date, weather, memo, actions or the actions' links changed.
    QSet<TDayData *> Days;
    // Actions whose content changed (kind, times, records, place, memo...).
    QSet<TActData *> Acts;
    // Links whose own fields changed (path, angle, route range, view file).
    QSet<TLinkData *> Links;
    // Days came or went, or changed places in the list.
    bool DayList = false;
    // The file, thing or person list gained, lost or reordered entries.
    bool LinkLists = false;
    // The category settings or the enabled kinds changed.
    bool Categories = false;
    // Only the text of one day's memo changed (typing).
    bool MemoOnly = false;
    // An undo or a redo, not the first doing of the change.
    bool Replayed = false;
    // What to select after an undo or a redo.
    TUndoFocus Focus;

    bool IsEmpty() const
    {
        return Days.isEmpty() && Acts.isEmpty() && Links.isEmpty() && !DayList && !LinkLists && !Categories;
    }
    // Whether what the graphs and searches compute from (actions, days, categories) changed.
    bool TouchesData() const { return !Days.isEmpty() || !Acts.isEmpty() || DayList || Categories; }
    // Whether what the link windows show changed.
    bool TouchesLinks() const { return !Links.isEmpty() || LinkLists || !Days.isEmpty() || !Acts.isEmpty(); }
};

// The editor that owns the history, as the steps see it.
class TUndoView
{
public:
    virtual ~TUndoView() = default;
    // Before a step changes the diary: the windows let go of the diary's objects.
    virtual void BeforeUndoStep() = 0;
    // After it: the windows show the diary again, refreshing what Report names.
    virtual void AfterUndoStep(const TEditReport &Report) = 0;
    // A memo step: the day's memo is now Text (already in the day); the editor shows it with
    // the cursor at Cursor.
    virtual void ShowUndoMemo(TDayData *Day, const QString &Text, int Cursor) = 0;
};

// The memo lines of a memo editor's text: a line break at the very end starts no new line.
QStringList MemoEditorLines(const QString &Text);

// The category settings of every kind and the enabled kinds, as they stand at one moment.
class TCategoryState
{
public:
    static std::shared_ptr<const TCategoryState> Capture(const Diary &Document);
    ~TCategoryState();
    bool Same(const TCategoryState &Other) const;
    // Puts the settings back and gives every record its kind's indication kind and units.
    void Apply(Diary &Document) const;

private:
    TCategoryState() = default;
    std::vector<std::unique_ptr<TCategoryInfo>> FInfos;
    QList<int> FCodes;
    QByteArray FText; // the settings as the diary file holds them
};

// Records one change: call the Add functions before the change for everything it may touch,
// then Finish after it.
class TDiaryChange
{
    Q_DECLARE_TR_FUNCTIONS(TDiaryChange)
public:
    TDiaryChange(Diary &Document, const TUndoFocus &Focus);
    ~TDiaryChange();
    TDiaryChange(const TDiaryChange &) = delete;
    TDiaryChange &operator=(const TDiaryChange &) = delete;

    // Which days the diary has, in which order.
    void AddDayList();
    // A day's date, weather and memo, its actions and their links (not the actions' content).
    void AddDay(TDayData *Day);
    void AddAllDays();
    // An action's content.
    void AddAct(TActData *Act);
    // A link's fields.
    void AddLink(TLinkData *Link);
    // Which links one of the diary's file, thing and person lists holds, in which order.
    void AddLinkList(TLinkDataList &List);
    // The category settings: Before is how they stood before the change (the caller has kept
    // it); the state after is taken by Finish.
    void SetCategories(std::shared_ptr<const TCategoryState> Before);

    // Clears the view file names of the links of actions that have left the diary, as deleting
    // them does, except those an action still in the diary uses. The files stay on disk until
    // the deletion can no longer be undone.
    void ForgetViewFiles(const QList<TActData *> &Acts);

    // Takes the snapshot after the change. Returns the step (already done: its first redo does
    // nothing), or none when nothing recorded has changed. Report (when given) tells what changed.
    QUndoCommand *Finish(TUndoView &View, const QString &Text, const TUndoFocus &Focus, TEditReport *Report = nullptr);

    struct TSide;

private:
    Diary &FDocument;
    TUndoFocus FFocus;
    std::unique_ptr<TSide> FBefore;
    QSet<const void *> FAdded;
};

// Typing in the day memo: consecutive changes of one day in the same step merge into one.
class TMemoCommand : public QUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(TMemoCommand)
public:
    enum { Id = 0x4d656d6f };
    // The day's memo has just changed from OldText (OldLines) to NewText (NewLines).
    TMemoCommand(TUndoView &View, TDayData *Day, const QString &OldText, const QStringList &OldLines,
                 const QString &NewText, const QStringList &NewLines, int Step);
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *Other) override;
    void undo() override;
    void redo() override;

private:
    void Show(const QString &Text, const QStringList &Lines, const QString &From);

    TUndoView &FView;
    TDayData *FDay;
    QString FOldText;
    QStringList FOldLines;
    QString FNewText;
    QStringList FNewLines;
    int FStep;
    bool FFirstRedo = true;
};

// Puts a whole other content in place of the diary's, as one step (a merge with another version
// of the diary): the days, the file, thing and person lists and the category settings. The
// content that goes is kept by the step, so that undoing it brings back the very objects the
// earlier steps refer to. The category settings objects stay the diary's own (windows hold
// them); their values are exchanged.
class TReplaceDiaryCommand : public QUndoCommand
{
public:
    TReplaceDiaryCommand(TUndoView &View, Diary &Document, std::unique_ptr<Diary> Content, const QString &Text);
    ~TReplaceDiaryCommand() override;
    void undo() override;
    void redo() override;

private:
    void Exchange();

    TUndoView &FView;
    Diary &FDocument;
    std::unique_ptr<Diary> FOther;
    bool FDone = false; // redone once: later runs are replays
};
