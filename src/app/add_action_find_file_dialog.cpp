/*
 * A dialog where the user lists folders and file-name patterns, picks a range of days, a category
 * and two checks, and hands them back to the caller. Each list box has its own toolbar of Add,
 * Delete and Edit actions. Selection changes in either list run UpdateEnabled, so Delete and Edit
 * work only on a selected item. SetOptions and StoreOptions move the lists and checks to and from
 * a TChildWindowInfo, while showEvent resets the dates and the category on every showing. accept()
 * puts the dates in order before closing, so StartDate and EndDate are read after acceptance.
 */
#include "app/add_action_find_file_dialog.h"

#include "app/drop_file_dialog.h"
#include "dialogs/dialog_tools.h"
#include "dialogs/file_name_dialog.h"
#include "model/category.h"
#include "model/child_window_info.h"
#include "widgets/reading_order.h"
#include "model/shown_text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The commands of a list; each list's commands have letters of their own (Texts), since both
// lists are in one window.
QToolBar *MakeListToolBar(QWidget *Parent, QAction *&Add, QAction *&Del, QAction *&Edit, const QString &Prefix,
                          const QStringList &Texts)
{
    // Add, Del and Edit are out-parameters so the caller can keep the actions in its own fields.
    // Texts.value(i) gives an empty caption when fewer than three texts are passed. The Prefix
    // keeps the object names apart, e.g. "FolderAddItem" and "FileAddItem".
    auto *bar = new QToolBar(Parent);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Add = bar->addAction(Texts.value(0));
    Add->setObjectName(Prefix + QStringLiteral("AddItem"));
    Del = bar->addAction(Texts.value(1));
    Del->setObjectName(Prefix + QStringLiteral("DelItem"));
    Edit = bar->addAction(Texts.value(2));
    Edit->setObjectName(Prefix + QStringLiteral("EditItem"));
    ShowToolBarMnemonics(bar);
    return bar;
}

QDateEdit *MakeDatePicker(QWidget *Parent, const QString &Name)
{
    // Starts on today. The fixed display format shows year/month/day the same under every locale.
    auto *picker = new QDateEdit(QDate::currentDate(), Parent);
    picker->setObjectName(Name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    return picker;
}

} // namespace

TAddActionFindFileDialog::TAddActionFindFileDialog(QWidget *Parent) : QDialog(Parent)
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("AddActionFindFileDialog"));
    setWindowTitle(tr("ファイル検索登録"));

    FFolderListBox = new QListWidget(this);
    FFolderListBox->setObjectName(QStringLiteral("FolderListBox"));
    FFolderListBox->setMinimumSize(360, 110);
    auto *folderLabel = new QLabel(tr("検索フォルダ(&F)"), this);
    // The buddy makes the label's &F mnemonic move focus to the folder list.
    folderLabel->setBuddy(FFolderListBox);
    // The mnemonics A, X and E differ from the file list's I, K and M, so Alt+letter reaches one
    // action only.
    QToolBar *folderBar = MakeListToolBar(this, FFolderAddItem, FFolderDelItem, FFolderEditItem, QStringLiteral("Folder"),
                                          {tr("追加(&A)"), tr("削除(&X)"), tr("編集(&E)")});
    FSubFolderCheck = new QCheckBox(tr("サブフォルダを含む(&S)"), this);
    FSubFolderCheck->setObjectName(QStringLiteral("SubFolderCheck"));

    FFileListBox = new QListWidget(this);
    FFileListBox->setObjectName(QStringLiteral("FileListBox"));
    FFileListBox->setMinimumSize(360, 80);
    auto *fileLabel = new QLabel(tr("検索ファイル名(&N)"), this);
    fileLabel->setBuddy(FFileListBox);
    QToolBar *fileBar = MakeListToolBar(this, FFileAddItem, FFileDelItem, FFileEditItem, QStringLiteral("File"),
                                        {tr("追加(&I)"), tr("削除(&K)"), tr("編集(&M)")});

    FCategoryCombo = new QComboBox(this);
    FCategoryCombo->setObjectName(QStringLiteral("CategoryCombo"));
    FCategoryCombo->setMaxVisibleItems(20);
    FCategoryCombo->setPlaceholderText(tr("カテゴリ"));
    FCategoryCombo->setToolTip(tr("カテゴリ"));
    auto *categoryLabel = new QLabel(tr("登録カテゴリー(&C)"), this);
    categoryLabel->setBuddy(FCategoryCombo);
    FUserCategoryEdit = new QLineEdit(this);
    FUserCategoryEdit->setObjectName(QStringLiteral("UserCategoryEdit"));
    FUserCategoryLabel = new QLabel(tr("ユーザーカテゴリー(&U)"), this);
    FUserCategoryLabel->setBuddy(FUserCategoryEdit);
    // Keeps the user-category edit and its label in step with the chosen category. The signal
    // fires only when the index actually changes.
    connect(FCategoryCombo, &QComboBox::currentIndexChanged, this,
            [this] { UpdateUserCategoryEdit(FCategoryCombo, FUserCategoryEdit, FUserCategoryLabel); });
    FOneActCheck = new QCheckBox(tr("一日一つのアクションにまとめる(&O)"), this);
    FOneActCheck->setObjectName(QStringLiteral("OneActCheck"));

    FStartDatePicker = MakeDatePicker(this, QStringLiteral("StartDatePicker"));
    FEndDatePicker = MakeDatePicker(this, QStringLiteral("EndDatePicker"));
    auto *dateLabel = new QLabel(tr("検索日(&D)"), this);
    // The label's &D goes to the start picker only; the end picker is reached by Tab.
    dateLabel->setBuddy(FStartDatePicker);
    auto *dates = new QHBoxLayout;
    dates->addWidget(FStartDatePicker);
    dates->addWidget(new QLabel(tr("～"), this));
    dates->addWidget(FEndDatePicker);
    dates->addStretch();

    // Two columns. row advances only on the last widget placed in a row, so each label shares its
    // row with its toolbar or field. Widgets given span 1,2 take the full width.
    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(folderLabel, row, 0);
    grid->addWidget(folderBar, row++, 1, Qt::AlignRight);
    grid->addWidget(FFolderListBox, row++, 0, 1, 2);
    grid->addWidget(FSubFolderCheck, row++, 0, 1, 2);
    grid->addWidget(fileLabel, row, 0);
    grid->addWidget(fileBar, row++, 1, Qt::AlignRight);
    grid->addWidget(FFileListBox, row++, 0, 1, 2);
    grid->addWidget(dateLabel, row, 0);
    grid->addLayout(dates, row++, 1);
    grid->addWidget(categoryLabel, row, 0);
    grid->addWidget(FCategoryCombo, row++, 1);
    grid->addWidget(FUserCategoryLabel, row, 0);
    grid->addWidget(FUserCategoryEdit, row++, 1);
    grid->addWidget(FOneActCheck, row++, 0, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancelButtons(this));
    // The dialog size follows the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FFolderAddItem, &QAction::triggered, this, &TAddActionFindFileDialog::AddFolder);
    connect(FFolderDelItem, &QAction::triggered, this, &TAddActionFindFileDialog::DeleteFolder);
    connect(FFolderEditItem, &QAction::triggered, this, &TAddActionFindFileDialog::EditFolder);
    // A double-click edits the item, the same as the Edit action.
    connect(FFolderListBox, &QListWidget::itemDoubleClicked, this, &TAddActionFindFileDialog::EditFolder);
    connect(FFolderListBox, &QListWidget::itemSelectionChanged, this, &TAddActionFindFileDialog::UpdateEnabled);
    connect(FFileAddItem, &QAction::triggered, this, &TAddActionFindFileDialog::AddPattern);
    connect(FFileDelItem, &QAction::triggered, this, &TAddActionFindFileDialog::DeletePattern);
    connect(FFileEditItem, &QAction::triggered, this, &TAddActionFindFileDialog::EditPattern);
    connect(FFileListBox, &QListWidget::itemDoubleClicked, this, &TAddActionFindFileDialog::EditPattern);
    connect(FFileListBox, &QListWidget::itemSelectionChanged, this, &TAddActionFindFileDialog::UpdateEnabled);
    // With both lists still empty, this starts all four Delete and Edit actions disabled.
    UpdateEnabled();
}

void TAddActionFindFileDialog::showEvent(QShowEvent *Event)
{
    // Every showing starts with today and the file kind.
    FStartDatePicker->setDate(QDate::currentDate());
    FEndDatePicker->setDate(QDate::currentDate());
    // findText gives -1 when the file category's shown name is not among the caller's items; the
    // current choice is then kept.
    const int index = FCategoryCombo->findText(ShownCategoryName(ctFile), Qt::MatchExactly);
    if (index >= 0)
        FCategoryCombo->setCurrentIndex(index);
    // Called directly because setCurrentIndex on the index that is already current emits no
    // currentIndexChanged, so the connected update would not run.
    UpdateUserCategoryEdit(FCategoryCombo, FUserCategoryEdit, FUserCategoryLabel);
    UpdateEnabled();
    QDialog::showEvent(Event);
}

void TAddActionFindFileDialog::UpdateEnabled()
{
    // A list can keep a current item that is no longer selected (e.g. after Ctrl+click), so the
    // current item must also be selected to count.
    const bool folder = FFolderListBox->currentItem() && FFolderListBox->currentItem()->isSelected();
    FFolderDelItem->setEnabled(folder);
    FFolderEditItem->setEnabled(folder);
    const bool pattern = FFileListBox->currentItem() && FFileListBox->currentItem()->isSelected();
    FFileDelItem->setEnabled(pattern);
    FFileEditItem->setEnabled(pattern);
}

QString TAddActionFindFileDialog::ChooseFolder(const QString &Start)
{
    // A non-native dialog in directory mode that shows only folders. An empty Start lets the
    // dialog pick its own starting folder.
    QFileDialog dialog(this, tr("フォルダ選択"), Start);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Cancelling, or getting no selection, yields an empty string, which both callers treat as "no
    // change".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // Separators become native, so "C:/a/b" is returned as "C:\a\b" on Windows.
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

void TAddActionFindFileDialog::AddFolder()
{
    const QString folder = ChooseFolder(QString());
    // There is no duplicate check, so choosing a folder already listed adds it a second time.
    if (!folder.isEmpty())
        FFolderListBox->addItem(folder);
}

void TAddActionFindFileDialog::EditFolder()
{
    // Double-click also makes the clicked item current, so this works without the Edit action
    // being enabled.
    QListWidgetItem *item = FFolderListBox->currentItem();
    if (!item)
        return;
    const QString folder = ChooseFolder(item->text());
    if (!folder.isEmpty())
        item->setText(folder);
}

void TAddActionFindFileDialog::DeleteFolder()
{
    // Deleting the QListWidgetItem removes it from the list; with no current item this deletes a
    // null pointer and does nothing. UpdateEnabled then refreshes the actions for whatever becomes
    // current.
    delete FFolderListBox->currentItem();
    UpdateEnabled();
}

void TAddActionFindFileDialog::AddPattern()
{
    TFileNameDialog dialog(this);
    // The text is trimmed, so "  *.txt " is stored as "*.txt". Blank or whitespace-only text adds
    // nothing.
    if (dialog.exec() == QDialog::Accepted && !dialog.Text().trimmed().isEmpty())
        FFileListBox->addItem(dialog.Text().trimmed());
}

void TAddActionFindFileDialog::EditPattern()
{
    QListWidgetItem *item = FFileListBox->currentItem();
    if (!item)
        return;
    TFileNameDialog dialog(this);
    // The editor opens pre-filled. A blank result keeps the old pattern rather than emptying it.
    dialog.SetText(item->text());
    if (dialog.exec() == QDialog::Accepted && !dialog.Text().trimmed().isEmpty())
        item->setText(dialog.Text().trimmed());
}

void TAddActionFindFileDialog::DeletePattern()
{
    delete FFileListBox->currentItem();
    UpdateEnabled();
}

void TAddActionFindFileDialog::SetOptions(const TChildWindowInfo &Info)
{
    // Clearing before adding replaces the lists instead of appending to them. Clearing also drops
    // the selection, hence the UpdateEnabled at the end.
    FFolderListBox->clear();
    FFolderListBox->addItems(Info.FileLinkSearchFolderList);
    FFileListBox->clear();
    FFileListBox->addItems(Info.FileLinkSearchFileNameList);
    FSubFolderCheck->setChecked(Info.IsFileLinkSearchSubFolder);
    FOneActCheck->setChecked(Info.IsFileLinkSearchOneAct);
    UpdateEnabled();
}

void TAddActionFindFileDialog::StoreOptions(TChildWindowInfo &Info) const
{
    // Only the two lists and the two checks are kept. The dates and the category are reset in
    // showEvent instead.
    Info.FileLinkSearchFolderList = Folders();
    Info.FileLinkSearchFileNameList = Patterns();
    Info.IsFileLinkSearchSubFolder = FSubFolderCheck->isChecked();
    Info.IsFileLinkSearchOneAct = FOneActCheck->isChecked();
}

QStringList TAddActionFindFileDialog::Folders() const
{
    QStringList folders;
    // The texts come back in list order, top to bottom.
    for (int i = 0; i < FFolderListBox->count(); ++i)
        folders << FFolderListBox->item(i)->text();
    return folders;
}

QStringList TAddActionFindFileDialog::Patterns() const
{
    QStringList patterns;
    for (int i = 0; i < FFileListBox->count(); ++i)
        patterns << FFileListBox->item(i)->text();
    return patterns;
}

TDateTime TAddActionFindFileDialog::StartDate() const
{
    // The two dates are in order only after accept() has swapped reversed ones.
    return QDateToDateTime(FStartDatePicker->date());
}

TDateTime TAddActionFindFileDialog::EndDate() const
{
    return QDateToDateTime(FEndDatePicker->date());
}

TFileRegisterOptions TAddActionFindFileDialog::RegisterOptions() const
{
    TFileRegisterOptions options;
    // The destination is always rdFileDate. With no category chosen, the combo's currentText is
    // empty, not the placeholder.
    options.Destination = rdFileDate;
    options.CategoryText = FCategoryCombo->currentText();
    options.UserCategory = FUserCategoryEdit->text();
    options.IsOneAct = FOneActCheck->isChecked();
    return options;
}

void TAddActionFindFileDialog::accept()
{
    // With no folder, an error is shown and returning without QDialog::accept leaves the dialog
    // open.
    if (FFolderListBox->count() == 0) {
        ShowErrorBox(this, tr("検索フォルダを追加してください"));
        return;
    }
    // Reversed dates are swapped rather than rejected: a start on the 10th and an end on the 3rd
    // become the 3rd to the 10th. The start is copied first because it is overwritten before being
    // used.
    if (FEndDatePicker->date() < FStartDatePicker->date()) {
        const QDate start = FStartDatePicker->date();
        FStartDatePicker->setDate(FEndDatePicker->date());
        FEndDatePicker->setDate(start);
    }
    QDialog::accept();
}
