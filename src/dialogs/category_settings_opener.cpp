/*
 * Hands the request unchanged to ExecCategorySetDialog and returns its result.
 */
#include "dialogs/category_settings_opener.h"

#include "dialogs/category_set_dialog.h"

bool OpenCategorySettings(QWidget *Owner, TCategoryInfo *Info, int Page)
{
    return ExecCategorySetDialog(Owner, Info, Page);
}
