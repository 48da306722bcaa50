/*
 * Builds a two-field dialog on a grid, with labels in column 0 and edits in column 1. Column 2 is
 * left free for TReplaceFileLinkDialog, which puts a folder-browse button beside each edit. The
 * texts are read back through SourceText and DestText after exec.
 */
#include "links/replace_dialog.h"
#include "widgets/reading_order.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TReplaceDialog::TReplaceDialog(QWidget *parent) : QDialog(parent)
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("ReplaceDialog"));
    setWindowTitle(tr("置換"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    FSourceEdit = new QLineEdit(this);
    FSourceEdit->setObjectName(QStringLiteral("SourceEdit"));
    FDestEdit = new QLineEdit(this);
    FDestEdit->setObjectName(QStringLiteral("DestEdit"));
    FSourceEdit->setMinimumWidth(320);
    auto *sourceLabel = new QLabel(tr("検索文字(&S)"), this);
    // The buddy makes the label's mnemonic move focus to the edit.
    sourceLabel->setBuddy(FSourceEdit);
    auto *destLabel = new QLabel(tr("置換文字(&D)"), this);
    destLabel->setBuddy(FDestEdit);

    // The grid is kept so subclasses can add widgets to its rows through Grid.
    FGrid = new QGridLayout;
    FGrid->addWidget(sourceLabel, 0, 0);
    FGrid->addWidget(FSourceEdit, 0, 1);
    FGrid->addWidget(destLabel, 1, 0);
    FGrid->addWidget(FDestEdit, 1, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(FGrid);
    layout->addWidget(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TReplaceDialog::SourceText() const { return FSourceEdit->text(); }
void TReplaceDialog::SetSourceText(const QString &text) { FSourceEdit->setText(text); }
QString TReplaceDialog::DestText() const { return FDestEdit->text(); }
void TReplaceDialog::SetDestText(const QString &text) { FDestEdit->setText(text); }

TReplaceFileLinkDialog::TReplaceFileLinkDialog(QWidget *parent) : TReplaceDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceFileLinkDialog"));
    setWindowTitle(tr("ファイルリンクパス名置換"));
    FSourceBtn = new QToolButton(this);
    FSourceBtn->setObjectName(QStringLiteral("SourceBtn"));
    FSourceBtn->setText(QStringLiteral("..."));
    FSourceBtn->setToolTip(tr("検索パス選択"));
    FDestBtn = new QToolButton(this);
    FDestBtn->setObjectName(QStringLiteral("DestBtn"));
    FDestBtn->setText(QStringLiteral("..."));
    FDestBtn->setToolTip(tr("置換パス選択"));
    // The buttons go in the same rows as their edits, in the column that TReplaceDialog leaves
    // free.
    Grid()->addWidget(FSourceBtn, 0, 2);
    Grid()->addWidget(FDestBtn, 1, 2);
    // Each button fills its own edit, so both share BrowseInto.
    connect(FSourceBtn, &QToolButton::clicked, this, [this] { BrowseInto(SourceEdit()); });
    connect(FDestBtn, &QToolButton::clicked, this, [this] { BrowseInto(DestEdit()); });
}

void TReplaceFileLinkDialog::BrowseInto(QLineEdit *edit)
{
    // The browser opens at the folder already typed in the edit.
    const QString folder = QFileDialog::getExistingDirectory(this, tr("パス選択"), edit->text());
    // A cancelled browser returns an empty name and leaves the edit as it was; a chosen folder is
    // shown with native separators.
    if (!folder.isEmpty())
        edit->setText(QDir::toNativeSeparators(folder));
}
