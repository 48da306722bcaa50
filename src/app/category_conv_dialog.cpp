/*
 * A dialog with one category combo that the caller fills. SetCategory selects an item by the
 * category's shown name, and Category turns the chosen text back into a code through
 * GetCategoryType.
 */
#include "app/category_conv_dialog.h"
#include "dialogs/dialog_tools.h"

#include "model/category.h"
#include "widgets/reading_order.h"
#include "model/shown_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TCategoryConvDialog::TCategoryConvDialog(QWidget *Parent) : QDialog(Parent), FCategoryCombo(new QComboBox(this))
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("CategoryConvDialog"));
    setWindowTitle(tr("カテゴリ変更"));
    FCategoryCombo->setObjectName(QStringLiteral("CategoryCombo"));
    // Not editable, so the text is always one of the caller's items or empty.
    FCategoryCombo->setEditable(false);
    FCategoryCombo->setMaxVisibleItems(20);
    FCategoryCombo->setToolTip(tr("カテゴリ"));
    FCategoryCombo->setMinimumWidth(200);
    auto *label = new QLabel(tr("変更するカテゴリー(&C)"), this);
    label->setBuddy(FCategoryCombo);
    QDialogButtonBox *buttons = MakeOkCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(FCategoryCombo);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TCategoryConvDialog::Category() const
{
    return GetCategoryType(FCategoryCombo->currentText());
}

void TCategoryConvDialog::SetCategory(int Code)
{
    // When the name is absent, findText gives -1 and setCurrentIndex(-1) leaves nothing selected,
    // so CategoryText is then empty.
    FCategoryCombo->setCurrentIndex(FCategoryCombo->findText(ShownCategoryName(Code), Qt::MatchExactly));
}

QString TCategoryConvDialog::CategoryText() const
{
    return FCategoryCombo->currentText();
}
