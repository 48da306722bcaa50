// The settings commands: the enabled kinds with their settings, one kind's settings, the thing
// and person lists, the map start-up view and the version dialog.
#include "app/main_form.h"

#include "edit/diary_editor.h"

#include "widgets/messages.h"
#include "dialogs/about_dialog.h"
#include "dialogs/category_list_set_dialog.h"
#include "dialogs/category_set_dialog.h"
#include "dialogs/dialog_tools.h"
#include "dialogs/map_default_dialog.h"
#include "dialogs/thing_list_set_dialog.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "settings/app_data.h"

#include <QComboBox>

#include <memory>

void TMainForm::CategoryListSettings()
{
    TCategoryListSetDialog dialog(this);
    dialog.SetCategoryList(&FDiary->CategoryList());
    dialog.SetCategoryInfoList(&FDiary->CategoryInfoList());
    FEditor->BeginCategoryEdit();
    if (dialog.exec() != QDialog::Accepted)
        return;
    FEditor->EndCategoryEdit();
    FillCategoryCombos();
    PostWindowMessage(this, WM_DATA_CHANGED);
}

void TMainForm::ActCategorySettings()
{
    const QString text = FCategoryCombo->currentText();
    if (text.isEmpty())
        return;
    TCategoryInfo *info = FDiary->CategoryInfo(GetCategoryType(text));
    if (!info)
        return;
    FEditor->BeginCategoryEdit();
    if (!ExecCategorySetDialog(this, info, cpIndication))
        return;
    FEditor->EndCategoryEdit();
    PostWindowMessage(this, WM_DATA_CHANGED);
}

void TMainForm::ThingListSettings(bool IsPersonList)
{
    std::unique_ptr<TThingListSetDialog> dialog(IsPersonList ? new TPersonListSetDialog(this)
                                                             : new TThingListSetDialog(this));
    TLinkDataList &list = IsPersonList ? FDiary->PersonList() : FDiary->ThingList();
    dialog->SetThingList(&list);
    dialog->SetCategoryList(&FDiary->CategoryList());
    dialog->SetDayDataList(&FDiary->DayDataList());
    QList<TLinkData *> entries;
    for (TLinkData *link : list)
        entries.append(link);
    // The dialog edits the list and its entries in place.
    FEditor->BeginThingListEdit(IsPersonList);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    QList<TThingLink *> removed;
    if (accepted) {
        removed = dialog->TakeDeleteList();
        // An entry made and removed again in the same run was never the diary's.
        for (int i = removed.size() - 1; i >= 0; --i)
            if (!entries.contains(removed[i])) {
                removed[i]->DeleteViewFile();
                delete removed.takeAt(i);
            }
    }
    // An edited entry stays edited even when the list dialog was cancelled.
    if (accepted || dialog->IsEntryEdited()) {
        // The removed entries leave every action's links; the history keeps them.
        FEditor->EndThingListEdit(removed);
        PostWindowMessage(this, WM_LINKS_CHANGED);
    } else
        FEditor->CancelThingListEdit();
}

void TMainForm::MapDefaultSettings()
{
    TMapDefaultDialog dialog(this);
    dialog.SetMapDefaultInfo(&FAppData->ChildWindowInfo.MapDefaultInfo);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ShowInfoBox(this, tr("地図初期表示設定は次回起動時から有効になります"));
}

void TMainForm::ShowAbout()
{
    TAboutDialog dialog(this);
    dialog.exec();
}
