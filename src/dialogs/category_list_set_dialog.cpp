/*
 * Connects the list-editing base dialog to the document's enabled categories and their settings.
 * The list box holds the enabled kinds by shown name. Adding goes through TCategoryAddDialog, and
 * editing opens the kind's settings dialog on a working copy. OK rebuilds the category list from
 * the list box and copies each setting from the working copy into the document's own objects;
 * Cancel leaves both untouched.
 */
#include "dialogs/category_list_set_dialog.h"

#include "dialogs/category_add_dialog.h"
#include "dialogs/category_set_dialog.h"
#include "model/category.h"
#include "model/shown_text.h"

#include <QListWidget>

#include <memory>

TCategoryListSetDialog::TCategoryListSetDialog(QWidget *Parent) : TListSetDialog(Parent)
{
    setObjectName(QStringLiteral("CategoryListSetDialog"));
    setWindowTitle(tr("カテゴリ設定"));
}

TCategoryListSetDialog::~TCategoryListSetDialog()
{
    // The working copy belongs to this dialog and is freed here, whether or not OK was pressed.
    FTempCategoryInfoList.FreeAll();
}

void TCategoryListSetDialog::SetCategoryList(TCategoryList *Value)
{
    FCategoryList = Value;
    ListBox()->clear();
    if (FCategoryList)
        for (const TCategoryData *data : *FCategoryList)
            ListBox()->addItem(ShownCategoryName(data->Category()));
}

void TCategoryListSetDialog::SetCategoryInfoList(TCategoryInfoList *Value)
{
    // Setting a new list replaces the whole working copy, so edits made to the previous copy are
    // dropped.
    FCategoryInfoList = Value;
    if (FCategoryInfoList)
        FTempCategoryInfoList.CopyList(*FCategoryInfoList);
    else
        FTempCategoryInfoList.FreeAll();
}

void TCategoryListSetDialog::DoAdd()
{
    QStringList listed;
    for (int i = 0; i < ListBox()->count(); ++i)
        listed.append(ListBox()->item(i)->text());
    TCategoryAddDialog dialog(this);
    dialog.SetListedNames(listed);
    // The names already in the list box go in as the ones not to offer. After a cancel nothing is
    // added.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList names = dialog.CheckedNames();
    ListBox()->addItems(names);
    // The last added name becomes the current row.
    if (!names.isEmpty())
        ListBox()->setCurrentRow(ListBox()->count() - 1);
}

void TCategoryListSetDialog::DoDelete(int Row)
{
    (void)Row;
}

void TCategoryListSetDialog::DoEdit(int Row)
{
    // The row's shown name is mapped back to its kind code; a kind with no settings in the working
    // copy opens no dialog.
    const int code = GetCategoryType(ListBox()->item(Row)->text());
    TCategoryInfo *info = FTempCategoryInfoList.GetCategoryItems(code);
    if (!info)
        return;
    // The settings dialog writes straight into the working copy on its own OK. The document sees
    // the change only when this dialog is accepted.
    std::unique_ptr<TCategorySetDialog> dialog(CreateCategorySetDialog(this, code));
    dialog->SetCategoryInfo(info);
    dialog->exec();
}

void TCategoryListSetDialog::accept()
{
    if (FCategoryList) {
        // The old TCategoryData objects are deleted before Clear, and new ones are built from the
        // list box rows in their current order.
        for (TCategoryData *data : *FCategoryList)
            delete data;
        FCategoryList->Clear();
        for (int i = 0; i < ListBox()->count(); ++i)
            FCategoryList->Add(new TCategoryData(GetCategoryType(ListBox()->item(i)->text())));
    }
    // The settings objects are taken over in place: windows that hold one keep a live object.
    if (FCategoryInfoList)
        for (TCategoryInfo *target : *FCategoryInfoList)
            if (const TCategoryInfo *source = FTempCategoryInfoList.GetCategoryItems(target->Category()))
                target->Assign(*source);
    TListSetDialog::accept();
}
