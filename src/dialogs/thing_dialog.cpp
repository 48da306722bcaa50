#include "dialogs/thing_dialog.h"

#include "dialogs/photo_view.h"
#include "model/link_data.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TThingDialog::TThingDialog(QWidget *Parent) : TThingBaseDialog(Parent), FNameEdit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("ThingDialog"));
    setWindowTitle(tr("物設定"));
    FNameEdit->setObjectName(QStringLiteral("NameEdit"));
    FNameEdit->setMinimumWidth(280);
    Memo()->setMinimumHeight(120);

    auto *grid = new QGridLayout;
    auto addRow = [&](int row, const QString &caption, QWidget *field, Qt::Alignment align = Qt::AlignVCenter) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0, align);
        grid->addWidget(field, row, 1);
    };
    addRow(0, tr("名称(&N)"), FNameEdit);
    addRow(1, tr("カテゴリ(&C)"), CategoryCombo());
    addRow(2, tr("メモ(&M)"), Memo(), Qt::AlignTop);
    auto *photoRow = new QHBoxLayout;
    photoRow->addWidget(PhotoEdit(), 1);
    photoRow->addWidget(PhotoButton());
    auto *photoLabel = new QLabel(tr("写真ファイル名(&F)"), this);
    photoLabel->setBuddy(PhotoEdit());
    grid->addWidget(photoLabel, 3, 0);
    grid->addLayout(photoRow, 3, 1);
    grid->addWidget(PhotoView(), 0, 2, 4, 1, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Buttons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TThingDialog::LoadFields()
{
    FNameEdit->setText(FThingLink->Name());
}

QString TThingDialog::CheckEntries()
{
    if (FNameEdit->text().trimmed().isEmpty()) {
        FNameEdit->setFocus();
        return tr("名称を入力してください");
    }
    return QString();
}

void TThingDialog::StoreFields()
{
    FThingLink->SetName(FNameEdit->text());
}
