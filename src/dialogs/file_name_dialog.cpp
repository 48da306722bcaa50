/*
 * Puts one labelled line edit above an OK/cancel row in a modal dialog; Text and SetText read and
 * write that edit directly, and nothing checks the text before OK closes the dialog.
 */
#include "dialogs/file_name_dialog.h"

#include "dialogs/dialog_tools.h"
#include "widgets/reading_order.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFileNameDialog::TFileNameDialog(QWidget *Parent) : QDialog(Parent), FEdit(new QLineEdit(this))
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("FileNameDialog"));
    setWindowTitle(tr("ファイル名"));
    FEdit->setObjectName(QStringLiteral("Edit"));
    FEdit->setMinimumWidth(320);
    auto *label = new QLabel(tr("ファイル名(&F)"), this);
    label->setBuddy(FEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(FEdit);
    layout->addWidget(MakeOkCancelButtons(this));
    // A fixed size stops the dialog from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TFileNameDialog::Text() const
{
    return FEdit->text();
}

void TFileNameDialog::SetText(const QString &Value)
{
    FEdit->setText(Value);
}
