// Undo and redo: the Edit menu's two commands, the history they work on, the steps the other
// parts of the window record, and the windows brought up to date after a step. The steps
// themselves are in undo_commands.
#include "app/main_form.h"

#include "app/main_form_helpers.h"
#include "links/link_form.h"
#include "links/link_preview_form.h"
#include "links/link_tool_commands.h"
#include "model/act_data.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/errors.h"
#include "model/link_data.h"
#include "widgets/docking_form.h"
#include "widgets/drop_tree_widget.h"
#include "widgets/messages.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimer>
#include <QUndoStack>

namespace {

// A pause this long in the typing ends a memo step.
constexpr int MemoPauseMilliseconds = 2000;

} // namespace

bool TMainForm::IsChange() const
{
    return FIsChange || (FUndoStack && !FUndoStack->isClean());
}

bool TMainForm::IsDataChange() const
{
    return FIsChange.IsDataChange() || (FUndoStack && !FUndoStack->isClean());
}

void TMainForm::SetChange(bool Value)
{
    if (Value) {
        FIsChange = true;
        return;
    }
    // Saved (or let go): the history stays, and going back to this step is going back to what
    // is on disk.
    FIsChange = false;
    if (FUndoStack)
        FUndoStack->setClean();
}

void TMainForm::CreateUndo()
{
    FUndoStack = new QUndoStack(this);
    FUndoStack->setObjectName(QStringLiteral("UndoStack"));
    UndoAction = MakeAction(this, QStringLiteral("UndoAction"), tr("元に戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoAction = MakeAction(this, QStringLiteral("RedoAction"), tr("やり直し(&R)"));
    RedoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(UndoAction, &QAction::triggered, this, &TMainForm::UndoStep);
    connect(RedoAction, &QAction::triggered, this, &TMainForm::RedoStep);
    connect(FUndoStack, &QUndoStack::canUndoChanged, this, &TMainForm::UpdateUndoActions);
    connect(FUndoStack, &QUndoStack::canRedoChanged, this, &TMainForm::UpdateUndoActions);
    connect(FUndoStack, &QUndoStack::undoTextChanged, this, &TMainForm::UpdateUndoActions);
    connect(FUndoStack, &QUndoStack::redoTextChanged, this, &TMainForm::UpdateUndoActions);
    // Undoing back to what is on disk takes the title's "*" away, a step after it brings it back.
    connect(FUndoStack, &QUndoStack::cleanChanged, this, &TMainForm::ShowChangeInTitle);
    FMemoPause = new QTimer(this);
    FMemoPause->setObjectName(QStringLiteral("MemoPauseTimer"));
    FMemoPause->setSingleShot(true);
    FMemoPause->setInterval(MemoPauseMilliseconds);
    connect(FMemoPause, &QTimer::timeout, this, &TMainForm::EndMemoStep);
    UpdateUndoActions();
}

void TMainForm::WireUndo()
{
    // The memo's typing is undone step by step through the window's history; the editor's own
    // history would only undo the editor's text behind the diary's back.
    FDayMemo->setUndoRedoEnabled(false);
    connect(FDayMemo, &QPlainTextEdit::textChanged, this, &TMainForm::MemoTextChanged);
    connect(FLinkForm, &TLinkForm::LinksEditing, this, &TMainForm::BeginLinkEdit);
    connect(FLinkForm, &TLinkForm::LinksEdited, this, &TMainForm::EndLinkEdit);
    connect(FLinkPreviewForm, &TLinkPreviewForm::LinkEditing, this, &TMainForm::BeginLinkEdit);
    connect(FLinkPreviewForm, &TLinkPreviewForm::LinkEdited, this, [this] { EndLinkEdit(false); });
    ResetUndo();
}

void TMainForm::ResetUndo()
{
    FLinkEdit.reset();
    FUndoStack->clear();
    FCategoryShadow = TCategoryState::Capture(*FDiary);
    EndMemoStep();
}

void TMainForm::UpdateUndoActions()
{
    const bool canUndo = FUndoStack->canUndo();
    const bool canRedo = FUndoStack->canRedo();
    UndoAction->setEnabled(canUndo);
    RedoAction->setEnabled(canRedo);
    UndoAction->setText(canUndo ? tr("元に戻す: %1(&U)").arg(FUndoStack->undoText()) : tr("元に戻す(&U)"));
    RedoAction->setText(canRedo ? tr("やり直し: %1(&R)").arg(FUndoStack->redoText()) : tr("やり直し(&R)"));
}

TUndoFocus TMainForm::UndoFocus() const
{
    TUndoFocus focus;
    focus.Day = FActiveDayData;
    if (FActiveDayData)
        focus.Acts = SelectedActions();
    if (FLinkForm)
        focus.Links = FLinkForm->SelectedLinks();
    return focus;
}

void TMainForm::CommitChange(TDiaryChange &Change, const QString &Text)
{
    EndMemoStep();
    if (QUndoCommand *step = Change.Finish(*this, Text, UndoFocus()))
        FUndoStack->push(step);
}

void TMainForm::CheckCategoryChange()
{
    std::shared_ptr<const TCategoryState> now = TCategoryState::Capture(*FDiary);
    if (!FCategoryShadow || now->Same(*FCategoryShadow)) {
        FCategoryShadow = now;
        return;
    }
    TDiaryChange change(*FDiary, UndoFocus());
    change.SetCategories(FCategoryShadow);
    FCategoryShadow = now;
    CommitChange(change, tr("カテゴリ設定"));
}

void TMainForm::UndoStep()
{
    if (!FUndoStack->canUndo())
        return;
    EndMemoStep();
    FUndoStack->undo();
    EndMemoStep();
    // Undone back to what is on disk: there is nothing left to recover.
    if (!IsChange())
        RemoveRecoveryCopy();
}

void TMainForm::RedoStep()
{
    if (!FUndoStack->canRedo())
        return;
    EndMemoStep();
    FUndoStack->redo();
    EndMemoStep();
    if (!IsChange())
        RemoveRecoveryCopy();
}

// --- the windows around a step -------------------------------------------------------------

void TMainForm::BeforeUndoStep()
{
    EndMemoStep();
    StoreDayEdits(FDayListView->currentItem());
    // Nothing may show an object the step takes away or changes under it.
    FActiveDayData = nullptr;
    ClearDayViews(false);
}

void TMainForm::AfterUndoStep(const TUndoFocus &Focus)
{
    {
        const QSignalBlocker blocker(FDayListView);
        FDayListView->setUpdatesEnabled(false);
        FDayListView->clear();
        for (TDayData *day : FDiary->DayDataList())
            AppendDayRow(day);
        FDayListView->setUpdatesEnabled(true);
    }
    FDateLabel->clear();
    TDayData *day = Focus.Day && FDiary->DayDataList().IndexOf(Focus.Day) >= 0 ? Focus.Day : nullptr;
    if (day) {
        SelectDay(day->DateData());
        if (FDayListView->currentItem())
            FDayListView->scrollToItem(FDayListView->currentItem());
        QList<QTreeWidgetItem *> rows;
        for (int i = 0; i < FActListView->topLevelItemCount(); ++i)
            if (Focus.Acts.contains(ActOfRow(FActListView->topLevelItem(i))))
                rows.append(FActListView->topLevelItem(i));
        if (!rows.isEmpty()) {
            {
                const QSignalBlocker blocker(FActListView);
                FActListView->clearSelection();
                FActListView->setCurrentItem(rows.first());
                for (QTreeWidgetItem *row : rows)
                    row->setSelected(true);
            }
            FActListView->scrollToItem(rows.first());
            ActRowChanged();
        }
        if (!Focus.Links.isEmpty() && FLinkForm->LinkDataList() &&
            FLinkForm->LinkDataList()->IndexOf(Focus.Links.first()) >= 0)
            FLinkForm->SelectLink(Focus.Links.first());
    }
    FillCategoryCombos();
    FCategoryShadow = TCategoryState::Capture(*FDiary);
    // The graphs recompute; the link window and the preview show the links as they are now.
    for (TDockingForm *form : FDockingFormList) {
        PostWindowMessage(form, WM_DATA_CHANGED);
        PostWindowMessage(form, WM_LINKS_CHANGED);
    }
    // The search windows list what the diary holds now.
    RefreshSearchWindows();
    UpdateEnabled();
}

// --- the memo ------------------------------------------------------------------------------

void TMainForm::MemoTextChanged()
{
    const QString text = FDayMemo->toPlainText();
    if (FLoadingDay || !FActiveDayData) {
        // Another day's memo is shown: typing starts afresh.
        FMemoText = text;
        EndMemoStep();
        return;
    }
    if (text == FMemoText)
        return;
    // The day takes every change at once, so a step never has to look at the editor.
    TDayData *day = FActiveDayData;
    const QStringList oldLines = day->Memo();
    const QStringList newLines = MemoEditorLines(text);
    day->Memo() = newLines;
    if (QTreeWidgetItem *row = FDayListView->currentItem(); row && DayOfRow(row) == day)
        row->setText(1, newLines.value(0));
    const QString oldText = FMemoText;
    FMemoText = text;
    FUndoStack->push(new TMemoCommand(*this, day, oldText, oldLines, text, newLines, FMemoStep));
    // A new line ends the step; so does a pause.
    if (text.count(QLatin1Char('\n')) > oldText.count(QLatin1Char('\n')))
        EndMemoStep();
    else
        FMemoPause->start();
}

void TMainForm::EndMemoStep()
{
    ++FMemoStep;
    if (FMemoPause)
        FMemoPause->stop();
}

void TMainForm::ShowUndoMemo(TDayData *Day, const QString &Text, int Cursor)
{
    if (FActiveDayData != Day) {
        StoreDayEdits(FDayListView->currentItem());
        SelectDay(Day->DateData());
        if (FDayListView->currentItem())
            FDayListView->scrollToItem(FDayListView->currentItem());
    }
    if (FActiveDayData == Day) {
        FLoadingDay = true;
        FDayMemo->setPlainText(Text);
        FLoadingDay = false;
        FMemoText = Text;
        QTextCursor cursor = FDayMemo->textCursor();
        cursor.setPosition(qBound(0, Cursor, Text.size()));
        FDayMemo->setTextCursor(cursor);
        FDayMemo->ensureCursorVisible();
    }
    if (QTreeWidgetItem *row = DayRow(Day))
        row->setText(1, Day->Memo().value(0));
}

// --- the link window and the preview -------------------------------------------------------

void TMainForm::BeginLinkEdit(const QString &Text)
{
    FLinkEdit = std::make_unique<TDiaryChange>(*FDiary, UndoFocus());
    FLinkEditText = Text;
    // The order and the links of the day's actions, and the fields of the links shown.
    FLinkEdit->AddDay(FActiveDayData);
    if (TLinkDataList *links = FLinkForm->LinkDataList())
        for (TLinkData *link : *links)
            FLinkEdit->AddLink(link);
    FLinkEdit->AddLink(FLinkPreviewForm->LinkData());
}

void TMainForm::EndLinkEdit(bool Removed)
{
    // The link window tells of a removal by a message as well, which marks nothing now.
    if (Removed)
        ++FLinkRemovalMessages;
    if (!FLinkEdit)
        return;
    const std::unique_ptr<TDiaryChange> change = std::move(FLinkEdit);
    CommitChange(*change, FLinkEditText);
}

void TMainForm::ReplaceLinkPath()
{
    TDiaryChange change(*FDiary, UndoFocus());
    for (TLinkData *link : FDiary->FileList())
        change.AddLink(link);
    bool replaced = false;
    try {
        replaced = FLinkTools->ReplaceFileLinkPath();
    } catch (const ENuvikError &e) {
        ShowError(e.Message());
        replaced = true;
    }
    if (!replaced)
        return;
    CommitChange(change, tr("ファイルリンクパス名置換"));
    // The link window, the preview and the others show the links again.
    PostWindowMessage(this, WM_LINKS_CHANGED);
}
