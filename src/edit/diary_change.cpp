/*
 * Records diary edits for undo. Before an edit, a TDiaryChange is told which parts it will touch
 * (the day list, days, actions, links, link lists, category settings), and each part is captured
 * as it stands. Finish captures the same parts again after the edit and drops those that did not
 * change. It then wraps the two parallel sides in a TDiaryStep, or returns null when nothing
 * changed. The step applies one side or the other on undo and redo, skips its first redo because
 * the edit has already happened, and on destruction frees whatever it holds outside the diary.
 * Memo typing and replacing the whole content have commands of their own.
 */
#include "edit/diary_change.h"

#include "file/day_data_file.h"
#include "model/link_path.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"

#include <QFile>

#include <algorithm>
#include <typeinfo>

namespace {

// --- copies and comparisons ----------------------------------------------------------------

// A copy of a link of the same class, code included.
std::shared_ptr<const TLinkData> CopyLink(const TLinkData *Link)
{
    const TGuidLink::TNoCode noCode;
    TLinkData *copy = nullptr;
    // Derived classes are tested before their bases, since persons are things too. Otherwise a
    // person would be copied as a plain thing and compare unequal by class.
    if (dynamic_cast<const TPersonLink *>(Link))
        copy = new TPersonLink(noCode);
    else if (dynamic_cast<const TThingLink *>(Link))
        copy = new TThingLink(noCode);
    else if (dynamic_cast<const TImageFileLink *>(Link))
        copy = new TImageFileLink(noCode);
    else if (dynamic_cast<const TGpsFileLink *>(Link))
        copy = new TGpsFileLink(noCode);
    else if (dynamic_cast<const TViewFileLink *>(Link))
        copy = new TViewFileLink(noCode);
    else if (dynamic_cast<const TFileLink *>(Link))
        copy = new TFileLink(noCode);
    else if (dynamic_cast<const TGuidLink *>(Link))
        copy = new TGuidLink(noCode);
    else
        copy = new TLinkData;
    // Assign fills the copy, code included, from the original.
    copy->Assign(Link);
    return std::shared_ptr<const TLinkData>(copy);
}

// A copy of an action (its links are shared, not copied).
std::shared_ptr<const TActData> CopyAct(const TActData *Act)
{
    // The copy is created for the action's category, so it has the original's class before Assign
    // fills it.
    std::shared_ptr<TActData> copy(CreateActData(Act->Category()));
    copy->Assign(*Act);
    return copy;
}


void SetViewFileOf(TLinkData *Link, const QString &Name)
{
    if (auto *view = dynamic_cast<TViewFileLink *>(Link))
        view->SetViewFileName(Name);
    else if (auto *thing = dynamic_cast<TThingLink *>(Link))
        thing->SetViewFileName(Name);
}

// An action, a thing or a person as the diary file holds it.
QByteArray StoredText(const TActData &Act)
{
    // A day of its own lends the action to the writer; it must not free it.
    TDayData day;
    // The writer takes non-const lists, so the action is cast. The day's action list is cleared on
    // both the error path and the normal path before the day goes out of scope.
    day.ActDataList()->Add(const_cast<TActData *>(&Act));
    TDayDataList days;
    days.Add(&day);
    TDayDataFile file;
    file.SetDayDataList(&days);
    QByteArray text;
    try {
        text = file.SaveToBytes();
    } catch (...) {
        day.ActDataList()->Clear();
        throw;
    }
    day.ActDataList()->Clear();
    return text;
}

QByteArray StoredText(const TLinkData &Link)
{
    TLinkDataList list;
    list.Add(const_cast<TLinkData *>(&Link));
    TDayDataFile file;
    // The list the link is placed in decides which section of the file it is written under.
    if (dynamic_cast<const TPersonLink *>(&Link))
        file.SetPersonList(&list);
    else if (dynamic_cast<const TThingLink *>(&Link))
        file.SetThingList(&list);
    else
        file.SetFileList(&list);
    return file.SaveToBytes();
}

// Whether two copies of a link hold the same. File links are compared field by field (a diary
// may have tens of thousands), things and persons as the file holds them.
bool SameLink(const TLinkData &A, const TLinkData &B)
{
    // Different classes never match. For example, an image file link never equals a plain file
    // link with the same name.
    if (typeid(A) != typeid(B))
        return false;
    if (auto *a = dynamic_cast<const TFileLink *>(&A)) {
        auto *b = static_cast<const TFileLink *>(&B);
        if (a->FileName() != b->FileName() || a->GuidCode() != b->GuidCode() || ViewFileOf(a) != ViewFileOf(b))
            return false;
        if (auto *image = dynamic_cast<const TImageFileLink *>(a))
            return image->RotateAngle() == static_cast<const TImageFileLink *>(b)->RotateAngle();
        if (auto *gps = dynamic_cast<const TGpsFileLink *>(a)) {
            auto *other = static_cast<const TGpsFileLink *>(b);
            return gps->StartPos() == other->StartPos() && gps->EndPos() == other->EndPos();
        }
        return true;
    }
    // Things and persons compare as their stored text. Links of any other class with the same type
    // always compare equal.
    if (dynamic_cast<const TThingLink *>(&A))
        return StoredText(A) == StoredText(B);
    return true;
}

QList<TLinkData *> LinksOf(const TLinkDataList &List)
{
    QList<TLinkData *> links;
    links.reserve(List.Count());
    for (TLinkData *link : List)
        links.append(link);
    return links;
}

void SetLinks(TLinkDataList &List, const QList<TLinkData *> &Links)
{
    List.Clear();
    for (TLinkData *link : Links)
        List.Add(link);
}

// --- the parts of a snapshot ---------------------------------------------------------------

struct TDayState
{
    TDayData *Day = nullptr;
    TDateTime Date = 0;
    QString Weather;
    QStringList Memo;
    QList<TActData *> Acts;
    QList<QList<TLinkData *>> Links; // each action's links, in the order of Acts

    bool operator==(const TDayState &Other) const
    {
        // Acts and Links compare pointers. A day matches only with the same action objects, in the
        // same order, holding the same link objects. Action contents are compared separately,
        // through TActState.
        return Day == Other.Day && Date == Other.Date && Weather == Other.Weather && Memo == Other.Memo &&
               Acts == Other.Acts && Links == Other.Links;
    }
};

TDayState DayStateOf(TDayData *Day)
{
    TDayState state;
    state.Day = Day;
    state.Date = Day->DateData();
    state.Weather = Day->Weather();
    state.Memo = Day->Memo();
    for (TActData *act : *Day->ActDataList()) {
        state.Acts.append(act);
        state.Links.append(LinksOf(*act->LinkDataList()));
    }
    return state;
}

void ApplyDayState(const TDayState &State)
{
    TDayData *day = State.Day;
    day->SetDateData(State.Date);
    day->SetWeather(State.Weather);
    day->Memo() = State.Memo;
    // SetDayData points each action back at this day, since undo can move an action to another
    // day.
    day->ActDataList()->Items() = State.Acts;
    for (int i = 0; i < State.Acts.size(); ++i) {
        State.Acts[i]->SetDayData(day);
        SetLinks(*State.Acts[i]->LinkDataList(), State.Links[i]);
    }
}

struct TActState
{
    TActData *Act = nullptr;
    std::shared_ptr<const TActData> Copy;
};

struct TLinkState
{
    TLinkData *Link = nullptr;
    std::shared_ptr<const TLinkData> Copy;
};

struct TListState
{
    TLinkDataList *List = nullptr;
    QList<TLinkData *> Items;
};

} // namespace

// One side of a change: the recorded parts as they stood before it or after it. Both sides hold
// the same parts in the same order.
struct TDiaryChange::TSide
{
    bool HasDays = false;
    QList<TDayData *> Days;
    QList<TDayState> DayStates;
    QList<TActState> Acts;
    QList<TLinkState> Links;
    QList<TListState> Lists;
    std::shared_ptr<const TCategoryState> Categories;
};

namespace {

// Removes the parts that are the same on both sides, keeping the sides parallel.
template <typename T, typename Same>
void DropUnchanged(QList<T> &Before, QList<T> &After, Same IsSame)
{
    QList<T> before;
    QList<T> after;
    for (int i = 0; i < Before.size(); ++i)
        if (!IsSame(Before[i], After[i])) {
            before.append(std::move(Before[i]));
            after.append(std::move(After[i]));
        }
    // The kept parts stay in their original order on both sides, so index i still names the same
    // part.
    Before = std::move(before);
    After = std::move(after);
}

// What a change whose sides are Before and After touched.
TEditReport ReportOf(const TDiaryChange::TSide &Before, const TDiaryChange::TSide &After)
{
    TEditReport report;
    // The before side is read, since after Finish both sides hold the same parts.
    report.DayList = Before.HasDays;
    for (const TDayState &state : Before.DayStates)
        report.Days.insert(state.Day);
    for (const TActState &state : Before.Acts)
        report.Acts.insert(state.Act);
    for (const TLinkState &state : Before.Links)
        report.Links.insert(state.Link);
    report.LinkLists = !Before.Lists.isEmpty();
    // Both sides hold category states, or neither does, after Finish.
    report.Categories = Before.Categories != nullptr || After.Categories != nullptr;
    return report;
}

// A recorded change of the diary.
class TDiaryStep : public QUndoCommand
{
public:
    TDiaryStep(Diary &Document, TUndoView &View, const QString &Text, TDiaryChange::TSide Before,
               TDiaryChange::TSide After, const TUndoFocus &BeforeFocus, const TUndoFocus &AfterFocus);
    ~TDiaryStep() override;
    void undo() override;
    void redo() override;

private:
    void Apply(const TDiaryChange::TSide &Side, const TDiaryChange::TSide &Other, const TUndoFocus &Focus);

    Diary &FDocument;
    TUndoView &FView;
    TDiaryChange::TSide FBefore;
    TDiaryChange::TSide FAfter;
    TUndoFocus FBeforeFocus;
    TUndoFocus FAfterFocus;
    // The step is made after the change, so it starts in the done state.
    bool FDone = true;
    bool FFirstRedo = true;
    // What the change took out of the diary (kept while it is done) and what it put in (kept
    // while it is undone).
    QList<TDayData *> FRemovedDays, FAddedDays;
    QList<TActData *> FRemovedActs, FAddedActs;
    QList<TLinkData *> FRemovedLinks, FAddedLinks;
    QStringList FDroppedViewFiles, FAddedViewFiles;
};

template <typename T>
void Differences(const QList<T *> &Before, const QList<T *> &After, QList<T *> &Removed, QList<T *> &Added)
{
    // Sets ignore order. A day that only moved within the list is neither removed nor added.
    const QSet<T *> before(Before.cbegin(), Before.cend());
    const QSet<T *> after(After.cbegin(), After.cend());
    for (T *item : before)
        if (!after.contains(item))
            Removed.append(item);
    for (T *item : after)
        if (!before.contains(item))
            Added.append(item);
}

TDiaryStep::TDiaryStep(Diary &Document, TUndoView &View, const QString &Text, TDiaryChange::TSide Before,
                       TDiaryChange::TSide After, const TUndoFocus &BeforeFocus, const TUndoFocus &AfterFocus)
    : QUndoCommand(Text), FDocument(Document), FView(View), FBefore(std::move(Before)), FAfter(std::move(After)),
      FBeforeFocus(BeforeFocus), FAfterFocus(AfterFocus)
{
    // Days are compared only when the day list itself was recorded.
    if (FBefore.HasDays)
        Differences(FBefore.Days, FAfter.Days, FRemovedDays, FAddedDays);
    // An action belongs to exactly one day; one that is in none of the recorded days after the
    // change was taken out of the diary, one that was in none before was put in.
    QList<TActData *> actsBefore, actsAfter;
    for (const TDayState &state : FBefore.DayStates)
        actsBefore += state.Acts;
    for (const TDayState &state : FAfter.DayStates)
        actsAfter += state.Acts;
    Differences(actsBefore, actsAfter, FRemovedActs, FAddedActs);
    QList<TLinkData *> linksBefore, linksAfter;
    for (const TListState &state : FBefore.Lists)
        linksBefore += state.Items;
    for (const TListState &state : FAfter.Lists)
        linksAfter += state.Items;
    Differences(linksBefore, linksAfter, FRemovedLinks, FAddedLinks);
    // Because the sides are parallel, index i is the same link on both sides. A name that changed
    // is dropped on one side and added on the other. For example, a change from an empty name to
    // "v" only adds "v".
    for (int i = 0; i < FBefore.Links.size(); ++i) {
        const QString before = ViewFileOf(FBefore.Links[i].Copy.get());
        const QString after = ViewFileOf(FAfter.Links[i].Copy.get());
        if (before == after)
            continue;
        if (!before.isEmpty())
            FDroppedViewFiles.append(before);
        if (!after.isEmpty())
            FAddedViewFiles.append(after);
    }
}

TDiaryStep::~TDiaryStep()
{
    // What is out of the diary in the state the step is left in goes for good; a link takes its
    // view file along, as it does when a link is given up.
    const QList<TDayData *> &days = FDone ? FRemovedDays : FAddedDays;
    const QList<TActData *> &acts = FDone ? FRemovedActs : FAddedActs;
    const QList<TLinkData *> &links = FDone ? FRemovedLinks : FAddedLinks;
    const QStringList &viewFiles = FDone ? FDroppedViewFiles : FAddedViewFiles;
    qDeleteAll(days);
    qDeleteAll(acts);
    for (TLinkData *link : links) {
        DeleteLinkViewFile(link);
        delete link;
    }
    // Only a view file the program made; any other name is merely forgotten.
    for (const QString &name : viewFiles)
        if (IsOwnViewFile(name))
            QFile::remove(name);
}

void TDiaryStep::undo()
{
    Apply(FBefore, FAfter, FBeforeFocus);
    FDone = false;
}

void TDiaryStep::redo()
{
    // The change itself was made before the step was recorded.
    if (!FFirstRedo)
        Apply(FAfter, FBefore, FAfterFocus);
    FFirstRedo = false;
    FDone = true;
}

void TDiaryStep::Apply(const TDiaryChange::TSide &Side, const TDiaryChange::TSide &Other, const TUndoFocus &Focus)
{
    FView.BeforeUndoStep();
    // The day list is restored before the days, so the days' states apply to the list that holds
    // them.
    if (Side.HasDays)
        FDocument.DayDataList().Items() = Side.Days;
    for (const TDayState &state : Side.DayStates)
        ApplyDayState(state);
    for (const TActState &state : Side.Acts)
        state.Act->Assign(*state.Copy);
    for (int i = 0; i < Side.Links.size(); ++i) {
        TLinkData *link = Side.Links[i].Link;
        // A view file the change did not touch may have been made since; it stays.
        const QString current = ViewFileOf(link);
        // When both sides have the same view file name, the edit did not touch it. In that case
        // the current name is put back after Assign overwrote it with the copy's name.
        const bool keepViewFile = ViewFileOf(Side.Links[i].Copy.get()) == ViewFileOf(Other.Links[i].Copy.get());
        link->Assign(Side.Links[i].Copy.get());
        if (keepViewFile)
            SetViewFileOf(link, current);
    }
    for (const TListState &state : Side.Lists)
        SetLinks(*state.List, state.Items);
    if (Side.Categories)
        Side.Categories->Apply(FDocument);
    // The report is always built from FBefore and FAfter, so undo and redo report the same parts.
    TEditReport report = ReportOf(FBefore, FAfter);
    report.Replayed = true;
    report.Focus = Focus;
    FView.AfterUndoStep(report);
}

} // namespace

// --- TDiaryChange --------------------------------------------------------------------------

TDiaryChange::TDiaryChange(Diary &Document, const TUndoFocus &Focus)
    : FDocument(Document), FFocus(Focus), FBefore(std::make_unique<TSide>())
{
}

TDiaryChange::~TDiaryChange() = default;

void TDiaryChange::AddDayList()
{
    // Only the first call records, so the day list keeps its state from before the edit.
    if (FBefore->HasDays)
        return;
    FBefore->HasDays = true;
    FBefore->Days = FDocument.DayDataList().Items();
}

void TDiaryChange::AddDay(TDayData *Day)
{
    // FAdded holds every recorded pointer. Each part is captured once, at its first, pre-edit
    // state.
    if (!Day || FAdded.contains(Day))
        return;
    FAdded.insert(Day);
    FBefore->DayStates.append(DayStateOf(Day));
}

void TDiaryChange::AddAllDays()
{
    for (TDayData *day : FDocument.DayDataList())
        AddDay(day);
}

void TDiaryChange::AddAct(TActData *Act)
{
    if (!Act || FAdded.contains(Act))
        return;
    FAdded.insert(Act);
    FBefore->Acts.append({Act, CopyAct(Act)});
}

void TDiaryChange::AddLink(TLinkData *Link)
{
    if (!Link || FAdded.contains(Link))
        return;
    FAdded.insert(Link);
    FBefore->Links.append({Link, CopyLink(Link)});
}

void TDiaryChange::AddLinkList(TLinkDataList &List)
{
    if (FAdded.contains(&List))
        return;
    FAdded.insert(&List);
    FBefore->Lists.append({&List, LinksOf(List)});
}

void TDiaryChange::SetCategories(std::shared_ptr<const TCategoryState> Before)
{
    // A null state records no category change. Finish captures the after state only when this is
    // set.
    FBefore->Categories = std::move(Before);
}

void TDiaryChange::ForgetViewFiles(const QList<TActData *> &Acts)
{
    // The links used only by these actions are recorded first and then lose their view file names.
    // Finish then sees a name dropped, and the step removes that file if it is destroyed while
    // done.
    for (TLinkData *link : FDocument.LinksOnlyOf(Acts)) {
        AddLink(link);
        SetViewFileOf(link, QString());
    }
}

QUndoCommand *TDiaryChange::Finish(TUndoView &View, const QString &Text, const TUndoFocus &Focus, TEditReport *Report)
{
    // The before side is moved out and reset, so the same TDiaryChange can record the next edit.
    TSide before = std::move(*FBefore);
    FBefore = std::make_unique<TSide>();
    TSide after;
    if (before.HasDays) {
        after.HasDays = true;
        after.Days = FDocument.DayDataList().Items();
        // A day the change made was, before it, a day without anything.
        const QSet<TDayData *> old(before.Days.cbegin(), before.Days.cend());
        // A day that is new to the list and was not recorded gets an empty before-state holding
        // only its date, so undo empties it.
        for (TDayData *day : after.Days)
            if (!old.contains(day) && !FAdded.contains(day)) {
                TDayState empty;
                empty.Day = day;
                empty.Date = day->DateData();
                before.DayStates.append(empty);
            }
    }
    // The after parts are gathered in the same order as the before parts, which keeps the sides
    // parallel for DropUnchanged.
    for (const TDayState &state : before.DayStates)
        after.DayStates.append(DayStateOf(state.Day));
    for (const TActState &state : before.Acts)
        after.Acts.append({state.Act, CopyAct(state.Act)});
    for (const TLinkState &state : before.Links)
        after.Links.append({state.Link, CopyLink(state.Link)});
    for (const TListState &state : before.Lists)
        after.Lists.append({state.List, LinksOf(*state.List)});
    if (before.Categories)
        after.Categories = TCategoryState::Capture(FDocument);

    // Only what changed is kept.
    if (before.HasDays && before.Days == after.Days) {
        before.HasDays = after.HasDays = false;
        before.Days.clear();
        after.Days.clear();
    }
    DropUnchanged(before.DayStates, after.DayStates, [](const TDayState &a, const TDayState &b) { return a == b; });
    DropUnchanged(before.Acts, after.Acts,
                  [](const TActState &a, const TActState &b) { return StoredText(*a.Copy) == StoredText(*b.Copy); });
    DropUnchanged(before.Links, after.Links,
                  [](const TLinkState &a, const TLinkState &b) { return SameLink(*a.Copy, *b.Copy); });
    DropUnchanged(before.Lists, after.Lists, [](const TListState &a, const TListState &b) { return a.Items == b.Items; });
    if (before.Categories && before.Categories->Same(*after.Categories))
        before.Categories = after.Categories = nullptr;
    // FAdded is cleared, so the next recording starts with nothing recorded.
    FAdded.clear();

    // The report is filled even when nothing changed, in which case it lists no parts.
    if (Report) {
        *Report = ReportOf(before, after);
        Report->Focus = Focus;
    }
    // When nothing differs, the result is null and no step is made.
    if (!before.HasDays && before.DayStates.isEmpty() && before.Acts.isEmpty() && before.Links.isEmpty() &&
        before.Lists.isEmpty() && !before.Categories)
        return nullptr;
    return new TDiaryStep(FDocument, View, Text, std::move(before), std::move(after), FFocus, Focus);
}

// --- category settings ---------------------------------------------------------------------

namespace {

QByteArray StoredText(const TCategoryInfoList &Infos)
{
    TDayDataFile file;
    file.SetCategoryInfoList(const_cast<TCategoryInfoList *>(&Infos));
    return file.SaveToBytes();
}

} // namespace

TCategoryState::~TCategoryState() = default;

std::shared_ptr<const TCategoryState> TCategoryState::Capture(const Diary &Document)
{
    std::shared_ptr<TCategoryState> state(new TCategoryState);
    for (const TCategoryInfo *info : Document.CategoryInfoList()) {
        // Each info is copied by creating it for its own category, so it keeps its class.
        std::unique_ptr<TCategoryInfo> copy(CreateCategoryInfo(info->Category()));
        copy->Assign(*info);
        state->FInfos.push_back(std::move(copy));
    }
    // The codes and the stored text are kept so that Same can compare states without walking the
    // infos.
    state->FCodes = Document.CategoryCodes();
    state->FText = StoredText(Document.CategoryInfoList());
    return state;
}

bool TCategoryState::Same(const TCategoryState &Other) const
{
    return FCodes == Other.FCodes && FText == Other.FText;
}

void TCategoryState::Apply(Diary &Document) const
{
    TCategoryInfoList &infos = Document.CategoryInfoList();
    // The infos are assigned position by position, up to the shorter of the two lists. Every day
    // list entry then gets each info again.
    for (int i = 0; i < infos.Count() && i < static_cast<int>(FInfos.size()); ++i)
        infos.Get(i)->Assign(*FInfos[i]);
    if (Document.CategoryCodes() != FCodes)
        Document.SetCategoryList(FCodes);
    for (const TCategoryInfo *info : infos)
        Document.DayDataList().SetCategoryInfo(*info);
}

// --- memo ----------------------------------------------------------------------------------

QStringList MemoEditorLines(const QString &Text)
{
    // Empty text gives no lines, and a final newline adds no empty line. For example, "a\nb\n"
    // gives ["a","b"], while "a\n\n" gives ["a",""].
    if (Text.isEmpty())
        return {};
    QStringList lines = Text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TMemoCommand::TMemoCommand(TUndoView &View, TDayData *Day, const QString &OldText, const QStringList &OldLines,
                           const QString &NewText, const QStringList &NewLines, int Step)
    : QUndoCommand(tr("メモ入力")), FView(View), FDay(Day), FOldText(OldText), FOldLines(OldLines),
      FNewText(NewText), FNewLines(NewLines), FStep(Step)
{
}

bool TMemoCommand::mergeWith(const QUndoCommand *Other)
{
    auto *other = static_cast<const TMemoCommand *>(Other);
    // Only commands for the same day and step are merged.
    if (other->FDay != FDay || other->FStep != FStep)
        return false;
    // The merged command keeps its own old text and takes the other's new text, so a single undo
    // goes back to before the first typing.
    FNewText = other->FNewText;
    FNewLines = other->FNewLines;
    return true;
}

void TMemoCommand::undo()
{
    Show(FOldText, FOldLines, FNewText);
}

void TMemoCommand::redo()
{
    // The typing itself was the first doing.
    if (!FFirstRedo)
        Show(FNewText, FNewLines, FOldText);
    FFirstRedo = false;
}

void TMemoCommand::Show(const QString &Text, const QStringList &Lines, const QString &From)
{
    FDay->Memo() = Lines;
    // The cursor goes to the end of what changed.
    int suffix = 0;
    // The common prefix and suffix of the two texts are found. For example, from "abcd" to "abXcd"
    // the prefix is 2 and the suffix is 2, so the cursor goes to 5 − 2 = 3, just after X.
    const int shorter = std::min(Text.size(), From.size());
    int prefix = 0;
    while (prefix < shorter && Text.at(prefix) == From.at(prefix))
        ++prefix;
    // The suffix is bounded by shorter − prefix, so it never overlaps the prefix in the shorter
    // text.
    while (suffix < shorter - prefix && Text.at(Text.size() - 1 - suffix) == From.at(From.size() - 1 - suffix))
        ++suffix;
    FView.ShowUndoMemo(FDay, Text, Text.size() - suffix);
}

// --- whole content -------------------------------------------------------------------------

TReplaceDiaryCommand::TReplaceDiaryCommand(TUndoView &View, Diary &Document, std::unique_ptr<Diary> Content,
                                           const QString &Text)
    : QUndoCommand(Text), FView(View), FDocument(Document), FOther(std::move(Content))
{
}

TReplaceDiaryCommand::~TReplaceDiaryCommand() = default;

void TReplaceDiaryCommand::undo()
{
    // Exchanging is its own inverse, so undo and redo both swap the two contents.
    Exchange();
}

void TReplaceDiaryCommand::redo()
{
    Exchange();
}

void TReplaceDiaryCommand::Exchange()
{
    FView.BeforeUndoStep();
    // The day lists swap pointers. The three link lists are swapped through a temporary copy.
    std::swap(FDocument.DayDataList().Items(), FOther->DayDataList().Items());
    for (auto lists : {std::make_pair(&FDocument.FileList(), &FOther->FileList()),
                       std::make_pair(&FDocument.ThingList(), &FOther->ThingList()),
                       std::make_pair(&FDocument.PersonList(), &FOther->PersonList())}) {
        TLinkDataList kept;
        kept.CopyList(*lists.first);
        lists.first->CopyList(*lists.second);
        lists.second->CopyList(kept);
    }
    TCategoryInfoList &mine = FDocument.CategoryInfoList();
    TCategoryInfoList &other = FOther->CategoryInfoList();
    // Category settings are swapped by value, position by position, up to the shorter list.
    for (int i = 0; i < mine.Count() && i < other.Count(); ++i) {
        std::unique_ptr<TCategoryInfo> kept(CreateCategoryInfo(mine.Get(i)->Category()));
        kept->Assign(*mine.Get(i));
        mine.Get(i)->Assign(*other.Get(i));
        other.Get(i)->Assign(*kept);
    }
    TEditReport report;
    report.DayList = true;
    report.LinkLists = true;
    report.Categories = true;
    // From the first exchange on, FDone stays true, so every later exchange is reported as
    // replayed.
    report.Replayed = FDone;
    FDone = true;
    // Focus goes to the last day of the new content, when there is one.
    if (!FDocument.DayDataList().IsEmpty())
        report.Focus.Day = FDocument.DayDataList().Last();
    FView.AfterUndoStep(report);
}
