// Undo and redo: the Edit menu's two commands, the history they work on, the steps the other
// parts of the window record, and the windows brought up to date after a step. The steps
// themselves are in undo_commands.
#include "app/main_form.h"

#include "app/main_form_helpers.h"
#include "edit/diary_editor.h"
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

bool TMainForm::IsChange() const
{
    return FIsChange || (FEditor && !FEditor->IsClean());
}

bool TMainForm::IsDataChange() const
{
    return FIsChange.IsDataChange() || (FEditor && !FEditor->IsClean());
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
    if (FEditor)
        FEditor->SetClean();
}

QUndoStack *TMainForm::UndoStack() const
{
    return FEditor->UndoStack();
}

void TMainForm::CreateUndo()
{
    FEditor = new TDiaryEditor(*FDiary, this);
    FEditor->setObjectName(QStringLiteral("DiaryEditor"));
    FEditor->SetFocusSource([this] { return UndoFocus(); });
    QUndoStack *history = FEditor->UndoStack();
    UndoAction = MakeAction(this, QStringLiteral("UndoAction"), tr("元に戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoAction = MakeAction(this, QStringLiteral("RedoAction"), tr("やり直し(&R)"));
    RedoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(UndoAction, &QAction::triggered, this, &TMainForm::UndoStep);
    connect(RedoAction, &QAction::triggered, this, &TMainForm::RedoStep);
    connect(history, &QUndoStack::canUndoChanged, this, &TMainForm::UpdateUndoActions);
    connect(history, &QUndoStack::canRedoChanged, this, &TMainForm::UpdateUndoActions);
    connect(history, &QUndoStack::undoTextChanged, this, &TMainForm::UpdateUndoActions);
    connect(history, &QUndoStack::redoTextChanged, this, &TMainForm::UpdateUndoActions);
    // Undoing back to what is on disk takes the title's "*" away, a step after it brings it back.
    connect(history, &QUndoStack::cleanChanged, this, &TMainForm::ShowChangeInTitle);
    connect(FEditor, &TDiaryEditor::Replaying, this, &TMainForm::BeforeUndoStep);
    connect(FEditor, &TDiaryEditor::Changed, this, &TMainForm::DiaryEdited);
    connect(FEditor, &TDiaryEditor::MemoReplayed, this, &TMainForm::ShowUndoMemo);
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
    FEditor->Clear();
}

void TMainForm::UpdateUndoActions()
{
    QUndoStack *history = FEditor->UndoStack();
    const bool canUndo = history->canUndo();
    const bool canRedo = history->canRedo();
    UndoAction->setEnabled(canUndo);
    RedoAction->setEnabled(canRedo);
    UndoAction->setText(canUndo ? tr("元に戻す: %1(&U)").arg(history->undoText()) : tr("元に戻す(&U)"));
    RedoAction->setText(canRedo ? tr("やり直し: %1(&R)").arg(history->redoText()) : tr("やり直し(&R)"));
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

void TMainForm::UndoStep()
{
    if (!FEditor->UndoStack()->canUndo())
        return;
    FEditor->Undo();
    // Undone back to what is on disk: there is nothing left to recover.
    if (!IsChange())
        RemoveRecoveryCopy();
}

void TMainForm::RedoStep()
{
    if (!FEditor->UndoStack()->canRedo())
        return;
    FEditor->Redo();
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

void TMainForm::DiaryEdited(const TEditReport &Report)
{
    // An operation a window asked for: that window shows its result itself. Undo and redo
    // bring every window up to date here.
    if (Report.Replayed && !Report.MemoOnly)
        AfterUndoStep(Report);
}

void TMainForm::AfterUndoStep(const TEditReport &Report)
{
    const TUndoFocus &Focus = Report.Focus;
    if (Report.DayList) {
        const QSignalBlocker blocker(FDayListView);
        FDayListView->setUpdatesEnabled(false);
        FDayListView->clear();
        for (TDayData *day : FDiary->DayDataList())
            AppendDayRow(day);
        FDayListView->setUpdatesEnabled(true);
    } else {
        // Only the rows of the days the step touched change.
        for (TDayData *changed : Report.Days)
            if (QTreeWidgetItem *row = DayRow(changed)) {
                row->setText(0, changed->DateStr());
                row->setText(1, changed->Memo().value(0));
            }
    }
    FDateLabel->clear();
    TDayData *day = Focus.Day && FDiary->DayDataList().IndexOf(Focus.Day) >= 0 ? Focus.Day : nullptr;
    if (day && !Report.DayList && DayRow(day) && FDayListView->currentItem() == DayRow(day)) {
        // The row is current already: selecting it again would not load the day.
        LoadDay(day);
        SetDateLabel(day->DateData());
    }
    if (!day && !Report.DayList) {
        const QSignalBlocker blocker(FDayListView);
        FDayListView->setCurrentItem(nullptr);
        FDayListView->clearSelection();
    }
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
    if (Report.Categories)
        FillCategoryCombos();
    // The graphs recompute; the link window and the preview show the links as they are now.
    for (TDockingForm *form : FDockingFormList) {
        if (Report.TouchesData())
            PostWindowMessage(form, WM_DATA_CHANGED);
        if (Report.TouchesLinks())
            PostWindowMessage(form, WM_LINKS_CHANGED);
    }
    // The search windows list what the diary holds now.
    if (Report.TouchesData() || Report.TouchesLinks())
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
    TDayData *day = FActiveDayData;
    const QString oldText = FMemoText;
    FMemoText = text;
    FEditor->TypeMemo(day, oldText, text);
    if (QTreeWidgetItem *row = FDayListView->currentItem(); row && DayOfRow(row) == day)
        row->setText(1, day->Memo().value(0));
}

void TMainForm::EndMemoStep()
{
    if (FEditor)
        FEditor->EndMemoStep();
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
    // The order and the links of the day's actions, and the fields of the links shown.
    QList<TLinkData *> links;
    if (TLinkDataList *shown = FLinkForm->LinkDataList())
        for (TLinkData *link : *shown)
            links.append(link);
    if (FLinkPreviewForm->LinkData())
        links.append(FLinkPreviewForm->LinkData());
    FEditor->BeginLinkEdit(Text, FActiveDayData, links);
}

void TMainForm::EndLinkEdit(bool)
{
    FEditor->EndLinkEdit();
}

void TMainForm::ReplaceLinkPath()
{
    const bool replaced = FEditor->ReplaceFileLinkPaths([this] {
        try {
            return FLinkTools->ReplaceFileLinkPath();
        } catch (const ENuvikError &e) {
            ShowError(e.Message());
            return true;
        }
    });
    if (!replaced)
        return;
    // The link window, the preview and the others show the links again.
    PostWindowMessage(this, WM_LINKS_CHANGED);
}
