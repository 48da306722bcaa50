// Adding and editing actions through the action dialog.
#include "app/main_form.h"

#include "edit/diary_editor.h"

#include "widgets/docking_form.h"
#include "widgets/drop_tree_widget.h"
#include "widgets/messages.h"
#include "dialogs/address_lookup.h"
#include "dialogs/record_dialogs.h"
#include "media/view_file.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/errors.h"
#include "settings/app_data.h"
#include "model/shown_text.h"

#include <QComboBox>
#include <QDir>
#include <QTreeWidget>

#include <memory>

namespace {

// Makes the view files of an action's pictures, things and tracks; with OnlyMissing only those
// that have none yet. A track that cannot be read is reported and the others are made still.
QString MakeActViewFiles(TActData &Act, const TAppData &App, bool OnlyMissing)
{
    const QString &folder = App.ThumbnailFolder;
    if (folder.isEmpty())
        return QString();
    QDir().mkpath(folder);
    const TLinkViewInfo &view = App.ChildWindowInfo.LinkViewInfo;
    QString failures;
    for (TLinkData *link : *Act.LinkDataList()) {
        // A name that is not one of the program's own view files counts as none: one is made.
        const QString existing = OwnViewFileName(link);
        if (OnlyMissing && !existing.isEmpty())
            continue;
        try {
            if (dynamic_cast<TGpsFileLink *>(link))
                MakeGpsViewFile(link, folder);
            else if (dynamic_cast<TImageFileLink *>(link) || dynamic_cast<TThingLink *>(link))
                MakeImageViewFile(link, view.ThumbnailWidth(), view.ThumbnailHeight(), folder);
        } catch (const ENuvikError &e) {
            failures += e.Message() + QLatin1Char('\n');
        }
    }
    return failures.trimmed();
}

} // namespace

TActData *TMainForm::ExecRecordDialog(TRecordDialog &Dialog, TActData &Act, TDayData *AddTo)
{
    Dialog.SetCategoryInfo(FDiary->CategoryInfo(Act.Category()));
    Dialog.SetFileList(FDiary->FileList());
    Dialog.SetThingList(&FDiary->ThingList());
    Dialog.SetPersonList(&FDiary->PersonList());
    Dialog.SetDayDataList(&FDiary->DayDataList());
    Dialog.SetActData(Act);
    if (AddTo)
        Dialog.StartNewRecord();
    Dialog.SetAppData(FAppData.get());
    // The map window looks addresses up for the place dialog, once it can.
    Dialog.SetMapForm(dynamic_cast<TAddressLookup *>(DockingForm(QStringLiteral("GoogleMapForm"))));
    Dialog.SetMessageTarget(this);
    Dialog.RestorePlacement(FAppData->ChildWindowInfo);
    // File links the action gives up leave the file list but stay with the history, with their
    // view files, while the change can be undone.
    Dialog.SetKeepGivenUpLinks(true);
    FEditor->BeginActionDialog(AddTo, AddTo ? nullptr : &Act);
    if (Dialog.exec() != QDialog::Accepted) {
        FEditor->CancelActionDialog();
        return nullptr;
    }
    Dialog.StorePlacement(FAppData->ChildWindowInfo);
    // The action and the file list come back through the editor, with the view files made in the
    // same step; the diary's links the dialog gave up stay with the history.
    QString failures;
    const auto makeViewFiles = [this, AddTo, &failures](TActData &Made) {
        if (FAppData->IsMakeThumbnail)
            failures = MakeActViewFiles(Made, *FAppData, AddTo == nullptr);
    };
    TActData *result = &Act;
    if (AddTo) {
        std::unique_ptr<TActData> made(CreateActData(Act.Category()));
        made->Assign(*Dialog.ActData());
        result = FEditor->AddAction(AddTo, std::move(made), &Dialog.FileList(), makeViewFiles);
    } else
        FEditor->EditAction(&Act, *Dialog.ActData(), &Dialog.FileList(), makeViewFiles);
    if (!failures.isEmpty())
        ShowError(failures);
    return result;
}

void TMainForm::AfterRecordDialog()
{
    FillCategoryCombos();
    // The graphs and the other child windows show the diary as it is now.
    for (TDockingForm *form : FDockingFormList)
        PostWindowMessage(form, WM_DATA_CHANGED);
    RefreshSearchWindows();
    UpdateEnabled();
}

void TMainForm::AddAct()
{
    TDayData *day = FActiveDayData;
    if (!day)
        return;
    const QString text = FCategoryCombo->currentText();
    const int code = GetCategoryType(text);
    std::unique_ptr<TActData> act(CreateActData(code));
    FDiary->ApplyCategoryInfo(act.get());
    // The dialog finds the day's weight through it.
    act->SetDayData(day);
    if (code == ctUserCategory && StoredCategoryText(text) != CategoryName(ctUserCategory))
        act->SetUserCategory(text);
    std::unique_ptr<TRecordDialog> dialog(CreateRecordDialog(this, code));
    if (auto *user = dynamic_cast<TUserCategoryRecordDialog *>(dialog.get()))
        user->SetUserCategoryList(UserCategoryNames());
    TActData *added = ExecRecordDialog(*dialog, *act, day);
    dialog.reset();
    if (!added)
        return;
    // Another day may have been chosen while the dialog was open (a search window's message).
    if (FActiveDayData == day) {
        FActListView->clearSelection();
        {
            const QSignalBlocker blocker(FActListView);
            SetActRow(new QTreeWidgetItem(FActListView), added);
        }
        SelectActionRow(day->ActDataList()->IndexOf(added));
    }
    AfterRecordDialog();
}

void TMainForm::EditAct()
{
    const QList<TActData *> selected = SelectedActions();
    if (!FActiveDayData || selected.isEmpty())
        return;
    TActData *act = selected.first();
    std::unique_ptr<TRecordDialog> dialog(CreateRecordDialog(this, act->Category()));
    const bool edited = ExecRecordDialog(*dialog, *act, nullptr) != nullptr;
    dialog.reset();
    if (!edited)
        return;
    // The rows may have been rebuilt while the dialog was open: find the action's row again.
    for (int i = 0; i < FActListView->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *row = FActListView->topLevelItem(i); ActOfRow(row) == act) {
            const QSignalBlocker blocker(FActListView);
            SetActRow(row, act);
        }
    ActRowChanged();
    AfterRecordDialog();
}
