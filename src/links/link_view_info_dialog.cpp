/*
 * Edits a TLinkViewInfo in place. SetLinkViewInfo copies its style and four numbers into the radio
 * buttons and line edits. accept parses the edits back and writes them into the same object only
 * when all four are whole numbers. Cancel leaves the object untouched.
 */
#include "links/link_view_info_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/link_view_info.h"
#include "model/num_text.h"
#include "widgets/reading_order.h"

namespace {
QLineEdit *NumberEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The object name lets each edit be found by name.
    edit->setMaximumWidth(80);
    return edit;
}
}

TLinkViewInfoDialog::TLinkViewInfoDialog(QWidget *parent) : QDialog(parent)
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("LinkViewInfoDialog"));
    setWindowTitle(tr("リンク表示設定"));
    // Drops the title-bar help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *styleBox = new QGroupBox(tr("表示形式"), this);
    styleBox->setObjectName(QStringLiteral("ViewStyleRadio"));
    FIconRadio = new QRadioButton(tr("縮小画像(&S)"), styleBox);
    FIconRadio->setObjectName(QStringLiteral("IconRadio"));
    FReportRadio = new QRadioButton(tr("詳細(&R)"), styleBox);
    FReportRadio->setObjectName(QStringLiteral("ReportRadio"));
    auto *styleLayout = new QVBoxLayout(styleBox);
    styleLayout->addWidget(FIconRadio);
    styleLayout->addWidget(FReportRadio);

    auto *sizeBox = new QGroupBox(tr("縮小画像"), this);
    FWidthEdit = NumberEdit(sizeBox, "WidthEdit");
    FHeightEdit = NumberEdit(sizeBox, "HeightEdit");
    FWidthBlankEdit = NumberEdit(sizeBox, "WidthBlankEdit");
    FHeightBlankEdit = NumberEdit(sizeBox, "HeightBlankEdit");
    auto *sizeLayout = new QFormLayout(sizeBox);
    sizeLayout->addRow(tr("幅(&W)"), FWidthEdit);
    sizeLayout->addRow(tr("高さ(&H)"), FHeightEdit);
    sizeLayout->addRow(tr("横間隔(&C)"), FWidthBlankEdit);
    sizeLayout->addRow(tr("縦間隔(&G)"), FHeightBlankEdit);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    // accept is this class's override, so OK goes through validation; Cancel uses the plain
    // reject.
    connect(buttons, &QDialogButtonBox::accepted, this, &TLinkViewInfoDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(styleBox);
    row->addWidget(sizeBox);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TLinkViewInfoDialog::SetLinkViewInfo(TLinkViewInfo *value)
{
    FLinkViewInfo = value;
    // A null target leaves the controls as they were and makes accept store nothing.
    if (!value)
        return;
    // Only the icon view has a choice of its own; every other style shows as the detail list.
    (value->ViewStyle() == vsIcon ? FIconRadio : FReportRadio)->setChecked(true);
    FWidthEdit->setText(QString::number(value->ThumbnailWidth()));
    FHeightEdit->setText(QString::number(value->ThumbnailHeight()));
    FWidthBlankEdit->setText(QString::number(value->WidthBlank()));
    FHeightBlankEdit->setText(QString::number(value->HeightBlank()));
}

void TLinkViewInfoDialog::accept()
{
    struct TEntry
    {
        QLineEdit *Edit;
        QString Name;
        int Value;
    };
    TEntry entries[] = {{FWidthEdit, tr("幅"), 0},
                        {FHeightEdit, tr("高さ"), 0},
                        {FWidthBlankEdit, tr("横間隔"), 0},
                        {FHeightBlankEdit, tr("縦間隔"), 0}};
    bool valid = true;
    // All four entries are checked before giving up, so each wrong one gets its own box: a width
    // of "abc" and an empty height give two boxes, and the dialog stays open.
    for (TEntry &entry : entries) {
        bool ok = false;
        // Digits typed through a Japanese input method are the same numbers.
        entry.Value = HalfWidthNumberText(entry.Edit->text()).trimmed().toInt(&ok);
        if (!ok) {
            valid = false;
            QMessageBox::critical(this, windowTitle(), tr("[%1]が数値ではありません").arg(entry.Name));
        }
    }
    if (!valid)
        return;
    if (FLinkViewInfo) {
        // Unless the user picks the icon view, any non-icon style is stored back as vsReport.
        FLinkViewInfo->SetViewStyle(FIconRadio->isChecked() ? vsIcon : vsReport);
        FLinkViewInfo->SetThumbnailWidth(entries[0].Value);
        FLinkViewInfo->SetThumbnailHeight(entries[1].Value);
        FLinkViewInfo->SetWidthBlank(entries[2].Value);
        FLinkViewInfo->SetHeightBlank(entries[3].Value);
    }
    // Closes the dialog even when there is no target to store into.
    QDialog::accept();
}
