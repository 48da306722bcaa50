/*
 * Lists the backup files of one diary in a three-column table and lets the user open one or reveal
 * its folder. SetDiaryFileName records the diary, updates the label and refills the list;
 * ChooseDiary also goes through it. Fill asks a TDiaryBackup, built from the diary name and the
 * settings copied at construction, for its entries. It stores each backup's full path in the time
 * column's user data, which SelectedFileName reads back. UpdateButtons ties Open to a selection
 * and the folder button to a non-empty list.
 */
#include "app/backup_list_dialog.h"
#include "widgets/reading_order.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Column indexes used both for the header and for each row's texts and data.
enum TColumn { colTime, colSize, colFolder };

// Sizes as a person reads them, the same under every locale.
QString SizeText(qint64 bytes)
{
    // Under 1024 bytes shows bytes. Under 1 MiB shows KB rounded up, so 1500 gives
    // (1500+1023)/1024 = 2 KB. Anything larger shows MB with one decimal, e.g. 1572864 gives "1.5
    // MB".
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
}

} // namespace

TBackupListDialog::TBackupListDialog(const QString &DiaryFileName, const TBackupSettings &Settings, QWidget *Parent)
    : QDialog(Parent), FSettings(Settings)
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("BackupListDialog"));
    setWindowTitle(tr("バックアップから開く"));
    resize(620, 380);

    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(tr("日記を保存するたびに、置き換えられる前のファイルがバックアップとして残ります。"
                               "開いたバックアップは名前のない新しい日記になり、元の日記はそのまま残ります。"),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto *diaryRow = new QHBoxLayout;
    diaryRow->addWidget(new QLabel(tr("日記:"), this));
    FDiaryLabel = new QLabel(this);
    FDiaryLabel->setObjectName(QStringLiteral("DiaryLabel"));
    FDiaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The Ignored horizontal policy stops a long path from widening the dialog; the full path
    // stays in the tooltip.
    FDiaryLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    diaryRow->addWidget(FDiaryLabel, 1);
    auto *chooseButton = new QPushButton(tr("別の日記(&D)..."), this);
    chooseButton->setObjectName(QStringLiteral("ChooseDiaryButton"));
    connect(chooseButton, &QPushButton::clicked, this, &TBackupListDialog::ChooseDiary);
    diaryRow->addWidget(chooseButton);
    layout->addLayout(diaryRow);

    FList = new QTreeWidget(this);
    FList->setObjectName(QStringLiteral("BackupList"));
    FList->setColumnCount(3);
    FList->setHeaderLabels({tr("保存日時"), tr("サイズ"), tr("場所")});
    // The header of the size column is right-aligned to match the right-aligned size cells.
    FList->headerItem()->setTextAlignment(colSize, Qt::AlignRight | Qt::AlignVCenter);
    FList->setRootIsDecorated(false);
    FList->setUniformRowHeights(true);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FList->setColumnWidth(colTime, 160);
    FList->setColumnWidth(colSize, 80);
    FList->header()->setStretchLastSection(true);
    connect(FList, &QTreeWidget::itemSelectionChanged, this, &TBackupListDialog::UpdateButtons);
    // A double-click on a row opens it, the same as the Open button.
    connect(FList, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(FList, 1);

    FEmptyLabel = new QLabel(tr("この日記のバックアップはありません。"), this);
    FEmptyLabel->setObjectName(QStringLiteral("EmptyLabel"));
    layout->addWidget(FEmptyLabel);

    auto *buttons = new QDialogButtonBox(this);
    FOpenButton = buttons->addButton(tr("開く(&O)"), QDialogButtonBox::AcceptRole);
    FOpenButton->setObjectName(QStringLiteral("OpenButton"));
    FFolderButton = buttons->addButton(tr("フォルダを開く(&F)"), QDialogButtonBox::ActionRole);
    FFolderButton->setObjectName(QStringLiteral("FolderButton"));
    buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FFolderButton, &QPushButton::clicked, this, &TBackupListDialog::OpenFolder);
    layout->addWidget(buttons);

    // Goes through SetDiaryFileName so the label and the list are filled the same way as when
    // another diary is chosen.
    SetDiaryFileName(DiaryFileName);
}

void TBackupListDialog::SetDiaryFileName(const QString &FileName)
{
    FDiaryFileName = FileName;
    // An empty name shows a placeholder in the label, while the tooltip stays empty.
    FDiaryLabel->setText(FileName.isEmpty() ? tr("（なし）") : QDir::toNativeSeparators(FileName));
    FDiaryLabel->setToolTip(QDir::toNativeSeparators(FileName));
    Fill();
}

void TBackupListDialog::Fill()
{
    // Clearing first keeps rows of the previous diary from staying. An empty diary name leaves the
    // list empty.
    FList->clear();
    if (!FDiaryFileName.isEmpty()) {
        const TDiaryBackup backup(FDiaryFileName, FSettings);
        // Rows are added in the order List() returns them.
        for (const TBackupEntry &entry : backup.List()) {
            auto *row = new QTreeWidgetItem(FList);
            row->setText(colTime, entry.Time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
            row->setText(colSize, SizeText(entry.Size));
            row->setTextAlignment(colSize, Qt::AlignRight | Qt::AlignVCenter);
            row->setText(colFolder, QDir::toNativeSeparators(QFileInfo(entry.FileName).absolutePath()));
            row->setToolTip(colFolder, QDir::toNativeSeparators(entry.FileName));
            // The full backup path is kept under UserRole in the time column. The folder column
            // shows only the directory, and its tooltip shows the whole path.
            row->setData(colTime, Qt::UserRole, entry.FileName);
        }
    }
    FEmptyLabel->setVisible(FList->topLevelItemCount() == 0);
    // Selecting the first row makes Open usable at once.
    if (FList->topLevelItemCount() > 0)
        FList->setCurrentItem(FList->topLevelItem(0));
    UpdateButtons();
}

QString TBackupListDialog::SelectedFileName() const
{
    const QList<QTreeWidgetItem *> rows = FList->selectedItems();
    // The list allows a single selection, so the first selected row is the only one. No selection
    // gives an empty string.
    return rows.isEmpty() ? QString() : rows.first()->data(colTime, Qt::UserRole).toString();
}

void TBackupListDialog::UpdateButtons()
{
    FOpenButton->setEnabled(!SelectedFileName().isEmpty());
    // The folder button needs only a non-empty list; without a selection, OpenFolder falls back to
    // the diary's backup folder.
    FFolderButton->setEnabled(FList->topLevelItemCount() > 0);
}

void TBackupListDialog::ChooseDiary()
{
    QFileDialog dialog(this, tr("日記を選択"));
    dialog.setObjectName(QStringLiteral("ChooseDiaryDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A diary that was deleted or damaged still has its backups: any name may be given.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(tr("ヌビクファイル(*.nvk)"));
    // Starts in the current diary's folder when there is one.
    if (!FDiaryFileName.isEmpty())
        dialog.setDirectory(QFileInfo(FDiaryFileName).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SetDiaryFileName(dialog.selectedFiles().first());
}

void TBackupListDialog::OpenFolder()
{
    const QString selected = SelectedFileName();
    // A selected backup opens its own folder; otherwise the folder comes from TDiaryBackup's
    // BesideFolder for the current diary.
    const QString folder = !selected.isEmpty() ? QFileInfo(selected).absolutePath()
                                               : TDiaryBackup(FDiaryFileName, FSettings).BesideFolder();
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
