#pragma once
// "カテゴリ設定" (the list): the enabled category kinds in the order the category boxes offer
// them, with adding kinds from the grouped list and editing each kind's settings. The kinds'
// settings are edited on a working copy that is taken over on OK.
#include "dialogs/list_set_dialog.h"
#include "model/category_info.h"

class TCategoryListSetDialog : public TListSetDialog
{
    Q_OBJECT
public:
    explicit TCategoryListSetDialog(QWidget *Parent = nullptr);
    ~TCategoryListSetDialog() override;

    // The document's enabled kinds; fills the list with their names. Not owned.
    void SetCategoryList(TCategoryList *Value);
    // The document's 17 category settings; a working copy of them is made. Not owned.
    void SetCategoryInfoList(TCategoryInfoList *Value);
    // The working copy of the settings (edited by "編集(&E)").
    const TCategoryInfoList &TempCategoryInfoList() const { return FTempCategoryInfoList; }

public slots:
    void accept() override;

protected:
    void DoAdd() override;
    void DoDelete(int Row) override;
    void DoEdit(int Row) override;

private:
    TCategoryList *FCategoryList = nullptr;
    TCategoryInfoList *FCategoryInfoList = nullptr;
    TCategoryInfoList FTempCategoryInfoList;
};
