/*
 * Lists the diary's actions that a virtual condition accepts, with subclasses choosing the
 * condition, columns, row texts and what a selection posts. ShowActions walks every day's actions,
 * sets the columns from the first accepted one, builds rows into FPendingRows and inserts them at
 * once, then re-sorts when a sort is active. Each row keeps its action's address in column 0's
 * UserRole and its place in the walk in UserRole + 1. DropGoneRows deletes rows whose address is
 * no longer in the day list, and Refresh, Resort and CurrentRowChanged call it before reading
 * actions through rows. A selection posts a window message to the message target or parent, and
 * WM_DATA_CHANGED leads to one deferred Refresh.
 */
#include "app/act_form.h"

#include "widgets/messages.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/link_data.h"
#include "model/record_data.h"
#include "model/record_values.h"
#include "widgets/reading_order.h"
#include "model/shown_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

// --- TActForm ------------------------------------------------------------------------------

TActForm::TActForm(QWidget *Parent) : QDialog(Parent)
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("ActForm"));
    setWindowTitle(tr("アクションリスト"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    resize(635, 300);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FToolPanel = new QToolBar(this);
    FToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    FToolPanel->setMinimumHeight(33);
    FToolPanel->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(FToolPanel);

    FListView = new QTreeWidget(this);
    FListView->setObjectName(QStringLiteral("ListView"));
    FListView->setRootIsDecorated(false);
    FListView->setUniformRowHeights(true);
    FListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list starts with no columns; SetColumnList adds them when the first search accepts an
    // action.
    FListView->setColumnCount(0);
    FListView->setHeaderLabels({});
    FListView->header()->setSectionsClickable(true);
    FListView->header()->setStretchLastSection(false);
    FListView->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(FListView, 1);

    // The action belongs to the list view and its shortcut context is widget-with-children, so
    // Ctrl+C copies only while the list has the focus.
    FCopyAllAction = new QAction(tr("すべてをコピー(&A)"), FListView);
    FCopyAllAction->setObjectName(QStringLiteral("CopyAllAction"));
    FCopyAllAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    FCopyAllAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FListView->addAction(FCopyAllAction);
    connect(FCopyAllAction, &QAction::triggered, this, &TActForm::CopyAll);

    // Sorting goes through SortByColumn and Resort rather than the tree widget's own sorting,
    // which is never enabled.
    connect(FListView->header(), &QHeaderView::sectionClicked, this, &TActForm::SortByColumn);
    // A row counts as chosen once it is selected; the list making a row current on getting the
    // focus does not move the main window.
    connect(FListView, &QTreeWidget::itemSelectionChanged, this,
            [this] { CurrentRowChanged(FListView->currentItem()); });
}

TActData *TActForm::ActOfRow(const QTreeWidgetItem *Row)
{
    // A null row gives null. The address may belong to an action deleted since the row was made,
    // so callers drop gone rows before dereferencing it.
    return Row ? reinterpret_cast<TActData *>(Row->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void TActForm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Only the first show searches; showing the window again keeps the list as it was, and Refresh
    // does nothing until then.
    if (!FIsShown) {
        FIsShown = true;
        ShowActions();
    }
}

void TActForm::customEvent(QEvent *Event)
{
    // Only WM_DATA_CHANGED window messages are handled here; any other custom event goes to
    // QDialog.
    if (!IsWindowMessage(Event) || static_cast<TWindowMessage *>(Event)->Msg() != WM_DATA_CHANGED) {
        QDialog::customEvent(Event);
        return;
    }
    // Several changes in a row cost one search.
    if (FRefreshPending)
        return;
    FRefreshPending = true;
    // The zero-delay timer runs after the events already queued, so a burst of changes gives one
    // Refresh. The flag is cleared before Refresh, so a change posted during it schedules another.
    QTimer::singleShot(0, this, [this] {
        FRefreshPending = false;
        Refresh();
    });
}

void TActForm::Refresh()
{
    if (!FIsShown)
        return;
    // What the person looks at stays: the selected actions, the current one and the scroll.
    QSet<const TActData *> selected;
    // Gone rows go first, so the set below holds only addresses of actions still in the diary.
    DropGoneRows();
    for (QTreeWidgetItem *row : FListView->selectedItems())
        selected.insert(ActOfRow(row));
    const TActData *current = ActOfRow(FListView->currentItem());
    const int scroll = FListView->verticalScrollBar()->value();
    // Quiet mode keeps ShowActions from showing a warning box for a formula it cannot read.
    FIsQuiet = true;
    ShowActions();
    FIsQuiet = false;
    // Signals stay blocked while the selection is restored, so CurrentRowChanged posts no
    // selection to the main window.
    const QSignalBlocker blocker(FListView);
    for (int i = 0; i < FListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = FListView->topLevelItem(i);
        // ShowActions made new items, so the old current row and selection are found again by
        // their action's address.
        if (ActOfRow(row) == current)
            FListView->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
        if (selected.contains(ActOfRow(row)))
            row->setSelected(true);
    }
    // The old scroll value is set back after the rows are filled; a shorter list clamps it to the
    // scroll bar's range.
    FListView->verticalScrollBar()->setValue(scroll);
}

void TActForm::ShowActions()
{
    // Stays true until an action is accepted, so with no accepted action the columns are left as
    // they were.
    FIsFirstColumnsSet = true;
    {
        // Clearing with signals blocked keeps the lost selection from reaching CurrentRowChanged.
        const QSignalBlocker blocker(FListView);
        FListView->clear();
    }
    // Without a day list the list stays empty.
    if (!FDayDataList)
        return;
    QString error;
    // IsTargetAction may throw; the category window turns expression errors into ENuvikError so
    // they end up here.
    try {
        for (TDayData *day : *FDayDataList) {
            const QString dateText = day->DateStr();
            for (TActData *act : *day->ActDataList()) {
                if (!IsTargetAction(act))
                    continue;
                if (FIsFirstColumnsSet) {
                    SetColumns(act);
                    FIsFirstColumnsSet = false;
                }
                AddActionRow(dateText, act);
            }
        }
    } catch (const ENuvikError &e) {
        // The rows found so far stay; the window stays open with the condition as typed.
        error = e.Message();
    }
    // The rows go in at once: one by one, a diary of many years would take seconds.
    FListView->addTopLevelItems(FPendingRows);
    FPendingRows.clear();
    // The sort column and direction chosen earlier apply to the new rows as well.
    if (FIsSorted)
        Resort();
    // The message shows only after the found rows are in, and never during Refresh.
    if (!error.isEmpty() && !FIsQuiet)
        QMessageBox::warning(this, windowTitle(), error);
}

void TActForm::SetColumnList(const QStringList &Captions, const QList<int> &Widths, const QList<int> &Kinds,
                             const QList<bool> &RightAligned)
{
    // Old rows are removed because their cells no longer match the new columns.
    FListView->clear();
    FListView->setColumnCount(Captions.size());
    auto *header = new QTreeWidgetItem(Captions);
    for (int i = 0; i < Captions.size(); ++i)
        header->setTextAlignment(i, (RightAligned.value(i) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    FListView->setHeaderItem(header);
    // Each column is at least as wide as its caption: translated captions are often longer.
    for (int i = 0; i < Widths.size(); ++i)
        FListView->setColumnWidth(i, qMax(Widths.at(i), FListView->header()->sectionSizeHint(i)));
    // SortKey reads this by column index, and columns beyond the list sort as text.
    FColumnKinds = Kinds;
}

void TActForm::SetColumns(TActData *Act)
{
    Q_UNUSED(Act);
    // The record and unit columns both sort by kind 1's record value, and column 1 holds the time
    // for the date-and-time sort.
    SetColumnList({tr("日付"), tr("時刻"), tr("タイトル"), tr("カテゴリ"), tr("記録"), tr("単位")},
                  {80, 60, 150, 110, 80, 50}, {ckDateTime, ckDateTime, ckText, ckText, 1, 1},
                  {false, false, false, false, true, false});
    SetTimeColumn(1);
}

QTreeWidgetItem *TActForm::NewRow(const QString &DateText, TActData *Act, const QStringList &SubItems)
{
    QStringList texts{DateText};
    texts += SubItems;
    auto *row = new QTreeWidgetItem(texts);
    row->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(Act)));
    // The view is empty while ShowActions runs, so this counts the rows made so far: the first row
    // gets 0, the next 1, and Resort breaks ties with it.
    row->setData(0, Qt::UserRole + 1, FListView->topLevelItemCount() + FPendingRows.size());
    const QTreeWidgetItem *header = FListView->headerItem();
    // Each cell takes the alignment its column's header cell was given in SetColumnList.
    for (int i = 0; i < texts.size(); ++i)
        row->setTextAlignment(i, Qt::Alignment(header->textAlignment(i)));
    FPendingRows.append(row);
    return row;
}

QString TActForm::TimeText(const TActData *Act) const
{
    // Without a category list, HasEnteredTime gets a null info.
    const TCategoryInfo *info = FCategoryInfoList ? FCategoryInfoList->GetCategoryItems(Act->Category()) : nullptr;
    return HasEnteredTime(*Act, info) ? Act->RecordData()->TimeStr() : QString();
}

void TActForm::AddActionRow(const QString &DateText, TActData *Act)
{
    const TRecordData *record = Act->RecordData();
    NewRow(DateText, Act, {TimeText(Act), Act->Title(), ShownCategoryText(Act->CategoryStr()), record->ViewDataStr(),
                               ShownText(record->ViewTani())});
}

bool TActForm::IsTargetAction(TActData *Act)
{
    Q_UNUSED(Act);
    return true;
}

// Collects every action address in the current day list and deletes rows pointing anywhere else;
// with no day list every row goes.
void TActForm::DropGoneRows()
{
    // The window stays open beside the main window and may outlive actions deleted or a diary
    // closed meanwhile; their rows go before anything reads the actions behind them.
    QSet<const TActData *> alive;
    if (FDayDataList)
        for (TDayData *day : *FDayDataList)
            for (TActData *act : *day->ActDataList())
                alive.insert(act);
    const QSignalBlocker blocker(FListView);
    // Walking from the end keeps takeTopLevelItem from shifting rows not yet checked.
    for (int i = FListView->topLevelItemCount() - 1; i >= 0; --i)
        if (!alive.contains(ActOfRow(FListView->topLevelItem(i))))
            delete FListView->takeTopLevelItem(i);
}

void TActForm::CurrentRowChanged(QTreeWidgetItem *Current)
{
    // A row made current on getting the focus, without being selected, does not count.
    if (!Current || !Current->isSelected())
        return;
    // The window stays open while the diary changes: a row whose action went meanwhile goes
    // before anything reads the action behind it.
    DropGoneRows();
    // DropGoneRows may have deleted the current row, so it is read again and checked again.
    Current = FListView->currentItem();
    if (!Current || !Current->isSelected())
        return;
    if (TActData *act = ActOfRow(Current))
        ActionSelected(act);
}

void TActForm::ActionSelected(TActData *Act)
{
    SelectedActData = Act;
    // Cleared so the message carries this action alone, with no link left from an earlier
    // selection.
    SelectedLinkData = nullptr;
    PostSelection(WM_SELECT_ACTION);
}

void TActForm::PostSelection(int Msg)
{
    // With neither a target nor a parent, nothing is posted.
    QObject *target = FMessageTarget ? FMessageTarget : parent();
    if (target)
        PostWindowMessage(target, Msg);
}

void TActForm::SortByColumn(int Column)
{
    // Clicking the sorted column again flips the direction; any other column starts ascending.
    if (FIsSorted && Column == FColumnToSort) {
        FColumnSortCoefficient = -FColumnSortCoefficient;
    } else {
        FColumnSortCoefficient = 1;
    }
    FColumnToSort = Column;
    FIsSorted = true;
    Resort();
}

TActForm::TSortKey TActForm::SortKey(QTreeWidgetItem *Row) const
{
    TSortKey key;
    key.Row = Row;
    key.Order = Row->data(0, Qt::UserRole + 1).toInt();
    const int kind = FColumnKinds.value(FColumnToSort, ckText);
    // Date and time sort as the date text, a space and the time text; with no time column the date
    // text alone.
    if (kind == ckDateTime)
        key.Text = FTimeColumn > 0 ? Row->text(0) + QLatin1Char(' ') + Row->text(FTimeColumn) : Row->text(0);
    else if (kind == ckText)
        key.Text = Row->text(FColumnToSort);
    else
        key.Value = ActOfRow(Row)->RecordData()->ViewDataFor(kind);
    // Case is folded so texts differing only in letter case tie and keep their diary order.
    key.Text = key.Text.toCaseFolded();
    return key;
}

void TActForm::Resort()
{
    // Gone rows go first because SortKey reads the action of record-kind columns.
    DropGoneRows();
    const QSignalBlocker blocker(FListView);
    QTreeWidgetItem *current = FListView->currentItem();
    // takeChildren removes the rows without deleting them; they are put back in sorted order
    // below.
    const QList<QTreeWidgetItem *> rows = FListView->invisibleRootItem()->takeChildren();
    // Each row's key is read once; reading it in every comparison makes a long list slow.
    std::vector<TSortKey> keys;
    keys.reserve(rows.size());
    for (QTreeWidgetItem *row : rows)
        keys.push_back(SortKey(row));
    const int coefficient = FColumnSortCoefficient;
    // Rows that compare equal stay in diary order, whichever way the column sorts.
    std::sort(keys.begin(), keys.end(), [coefficient](const TSortKey &a, const TSortKey &b) {
        int c = a.Text.compare(b.Text);
        if (c == 0)
            c = a.Value < b.Value ? -1 : (a.Value > b.Value ? 1 : 0);
        c *= coefficient;
        if (c != 0)
            return c < 0;
        return a.Order < b.Order;
    });
    QList<QTreeWidgetItem *> sorted;
    sorted.reserve(rows.size());
    for (const TSortKey &key : keys)
        sorted.append(key.Row);
    FListView->addTopLevelItems(sorted);
    if (current)
        FListView->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    // The header only shows the indicator; the order comes from the sort above.
    FListView->header()->setSortIndicatorShown(true);
    FListView->header()->setSortIndicator(FColumnToSort,
                                          FColumnSortCoefficient > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

QString TActForm::CopyText() const
{
    static const QString tab = QStringLiteral("\t");
    static const QString crlf = QStringLiteral("\r\n");
    const int columns = FListView->columnCount();
    QStringList captions;
    for (int i = 0; i < columns; ++i)
        captions.append(FListView->headerItem()->text(i));
    // The first line holds the header captions, so a list with no rows still copies one line.
    QString text = captions.join(tab) + crlf;
    for (int r = 0; r < FListView->topLevelItemCount(); ++r) {
        const QTreeWidgetItem *row = FListView->topLevelItem(r);
        QStringList cells;
        // With no columns, each row still gives its first cell.
        for (int i = 0; i < std::max(columns, 1); ++i)
            cells.append(row->text(i));
        text += cells.join(tab) + crlf;
    }
    return text;
}

void TActForm::CopyAll()
{
    QApplication::clipboard()->setText(CopyText());
}

// --- TActStringForm ------------------------------------------------------------------------

TActStringForm::TActStringForm(QWidget *Parent) : TActStringForm(Parent, true) {}

TActStringForm::TActStringForm(QWidget *Parent, bool WithControls) : TActForm(Parent)
{
    setObjectName(QStringLiteral("ActStringForm"));
    FSearchEdit = new QLineEdit(this);
    FSearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    FSearchEdit->setMinimumWidth(200);
    FSearchEdit->setClearButtonEnabled(true);
    FSearchBtn = new QToolButton(this);
    FSearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    FSearchBtn->setText(tr("検索"));
    FSearchBtn->setToolTip(tr("検索"));
    FSearchBtn->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    FSearchBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The lambdas call the virtual SearchClicked when clicked, so a subclass's override handles
    // the button and Enter.
    connect(FSearchBtn, &QToolButton::clicked, this, [this] { SearchClicked(); });
    connect(FSearchEdit, &QLineEdit::returnPressed, this, [this] { SearchClicked(); });
    // The text window has only the search box; the subclasses put theirs after their own box.
    if (WithControls) {
        // Each search window has a caption of its own: two open at once can be told apart.
        setWindowTitle(tr("文字列で検索"));
        // Subclasses pass false and add the box after their own controls, with a label.
        AddSearchControls(false);
    }
}

void TActStringForm::AddSearchControls(bool WithLabel)
{
    if (WithLabel) {
        auto *label = new QLabel(tr("検索"), this);
        label->setBuddy(FSearchEdit);
        label->setContentsMargins(8, 0, 4, 0);
        ToolPanel()->addWidget(label);
    }
    ToolPanel()->addWidget(FSearchEdit);
    ToolPanel()->addWidget(FSearchBtn);
}

bool TActStringForm::IsTargetAction(TActData *Act)
{
    // Every action is tested against the search box's current text, with no separate search step.
    return IsTextTarget(*Act, FSearchEdit->text());
}

void TActStringForm::SearchClicked()
{
    ShowActions();
}

// --- TActCategoryForm ----------------------------------------------------------------------

TActCategoryForm::TActCategoryForm(QWidget *Parent) : TActStringForm(Parent, false)
{
    setObjectName(QStringLiteral("ActCategoryForm"));
    FCategoryCombo = new QComboBox(this);
    FCategoryCombo->setObjectName(QStringLiteral("CategoryCombo"));
    FCategoryCombo->setMaxVisibleItems(15);
    FCategoryCombo->setMinimumWidth(140);
    FCategoryCombo->setPlaceholderText(tr("カテゴリ"));
    FCategoryCombo->setToolTip(tr("カテゴリ"));
    ToolPanel()->addWidget(FCategoryCombo);
    AddSearchControls(true);
    setWindowTitle(tr("カテゴリで検索"));
    SearchEdit()->setToolTip(tr("文字列、または「=」で始まる式（例: =[距離] >= 10 and [速度] > 20）。「;」で区切った条件はすべて満たすもの"));
    connect(FCategoryCombo, &QComboBox::activated, this, [this] { CategoryChosen(); });

    // A short reference of what a formula may say, and what the last search found, between the
    // tool bar and the list.
    auto *box = static_cast<QVBoxLayout *>(layout());
    FReferenceLabel = new QLabel(this);
    FReferenceLabel->setObjectName(QStringLiteral("FormulaReferenceLabel"));
    FReferenceLabel->setWordWrap(true);
    FReferenceLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FReferenceLabel->setContentsMargins(6, 2, 6, 2);
    FReferenceLabel->setForegroundRole(QPalette::PlaceholderText);
    box->insertWidget(1, FReferenceLabel);
    FHintLabel = new QLabel(this);
    FHintLabel->setObjectName(QStringLiteral("SearchHintLabel"));
    FHintLabel->setWordWrap(true);
    FHintLabel->setContentsMargins(6, 2, 6, 2);
    FHintLabel->hide();
    box->insertWidget(2, FHintLabel);
    UpdateReference();
}

void TActCategoryForm::showEvent(QShowEvent *Event)
{
    // The combo's text goes into the search before showing, so the reference text and the first
    // search use the shown category.
    FSearch.SetCategoryText(FCategoryCombo->currentText());
    UpdateReference();
    TActStringForm::showEvent(Event);
}

void TActCategoryForm::CategoryChosen()
{
    FSearch.SetCategoryText(FCategoryCombo->currentText());
    UpdateReference();
    SearchAndTell();
}

void TActCategoryForm::SearchClicked()
{
    FSearch.SetCategoryText(FCategoryCombo->currentText());
    SearchAndTell();
}

void TActCategoryForm::UpdateReference()
{
    // With no category chosen, -1 is passed instead of the search's category type.
    FReferenceLabel->setText(FormulaReferenceText(FCategoryCombo->currentIndex() < 0 ? -1 : FSearch.CategoryType()));
}

void TActCategoryForm::SearchAndTell()
{
    ShowActions();
    QString hint;
    // The "nothing found" hint shows only when a category is chosen and the list is empty.
    if (ListView()->topLevelItemCount() == 0 && FCategoryCombo->currentIndex() >= 0) {
        hint = tr("該当するアクションはありません。");
        if (UsesBitwiseBetweenConditions(SearchEdit()->text()))
            hint += QLatin1Char(' ') + tr("「&」と「|」は整数のビットごとの演算です。条件をつなぐには and（&&）、or（||）を使ってください。");
    }
    FHintLabel->setText(hint);
    FHintLabel->setVisible(!hint.isEmpty());
}

bool TActCategoryForm::IsTargetAction(TActData *Act)
{
    // The search text is set from the box only when it differs from the last one, so an edited box
    // applies to the next test.
    if (FSearch.SearchText() != SearchEdit()->text())
        FSearch.SetSearchText(SearchEdit()->text());
    try {
        return FSearch.IsTarget(*Act);
    } catch (const EExpressionError &e) {
        // Turned into ENuvikError with the failing formula; ShowActions catches it, keeps the rows
        // found so far and shows the message.
        throw ENuvikError(ExpressionErrorText(e, FSearch.FailedFormula()));
    }
}

void TActCategoryForm::SetColumns(TActData *Act)
{
    // The columns follow the first accepted action's category, and every later row is filled to
    // match.
    const int kind = Act->Category();
    const TCategoryInfo *info = FCategoryInfoList ? FCategoryInfoList->GetCategoryItems(kind) : nullptr;
    // With no category info, every column shows.
    auto visible = [&](int index) { return !info || IsCategoryColumnVisible(kind, *info, index); };
    const TRecordData *record = Act->RecordData();

    QStringList captions{tr("日付")};
    QList<int> widths{80};
    QList<int> kinds{ckDateTime};
    QList<bool> right{false};
    // Visibility index 0 decides the time column.
    FIsTimeColumn = visible(0);
    // An end-time column comes only with the time column, and only for a TTimeAct action.
    FIsEndTimeColumn = FIsTimeColumn && dynamic_cast<TTimeAct *>(Act);
    if (FIsEndTimeColumn) {
        captions << tr("開始時刻") << tr("終了時刻");
        widths << 60 << 60;
        // The end time sorts by its own text rather than by date and time.
        kinds << ckDateTime << ckText;
        right << false << false;
    } else if (FIsTimeColumn) {
        captions << tr("時刻");
        widths << 60;
        kinds << ckDateTime;
        right << false;
    }
    captions << tr("タイトル");
    widths << 150;
    kinds << ckText;
    right << false;
    FKinds.clear();
    // Kinds run from 1 up to RecordNumber - 1, and each visible one adds a value column and a unit
    // column: with RecordNumber 3 and both visible, the columns are date, time, title, value 1,
    // unit, value 2, unit.
    for (int k = 1; k < record->RecordNumber(); ++k) {
        if (!visible(k))
            continue;
        FKinds.append(k);
        // A record column and its unit column both sort by the record's own value.
        captions << ShownText(record->ViewTitleFor(k)) << QString();
        widths << 80 << 50;
        kinds << k << k;
        right << true << false;
    }
    SetColumnList(captions, widths, kinds, right);
    // -1 makes the date sort use the date alone.
    SetTimeColumn(FIsTimeColumn ? 1 : -1);
}

void TActCategoryForm::AddActionRow(const QString &DateText, TActData *Act)
{
    const TRecordData *record = Act->RecordData();
    QStringList items;
    if (FIsTimeColumn) {
        // A time never entered shows as nothing, its end too.
        const QString start = TimeText(Act);
        items << start;
        if (FIsEndTimeColumn) {
            auto *timed = dynamic_cast<const TTimeRecord *>(record);
            // Only a TTimeRecord record has an end time; others leave the cell empty.
            items << (timed && !start.isEmpty() ? timed->EndTimeStr() : QString());
        }
    }
    items << Act->Title();
    // FKinds was filled by SetColumns, so these cells follow the record columns in the same order.
    for (int k : std::as_const(FKinds))
        items << record->ViewDataStrFor(k) << ShownText(record->ViewTaniFor(k));
    NewRow(DateText, Act, items);
}

// --- TActFileLinkForm ----------------------------------------------------------------------

TActFileLinkForm::TActFileLinkForm(QWidget *Parent) : TActForm(Parent)
{
    setObjectName(QStringLiteral("ActFileLinkForm"));
    FPathEdit = new QLineEdit(this);
    FPathEdit->setObjectName(QStringLiteral("PathEdit"));
    FPathEdit->setMinimumWidth(300);
    FPathEdit->setPlaceholderText(QStringLiteral("*.jpg"));
    FFileNameBtn = new QToolButton(this);
    FFileNameBtn->setObjectName(QStringLiteral("FileNameBtn"));
    FFileNameBtn->setText(tr("ファイル選択"));
    FFileNameBtn->setToolTip(tr("ファイル選択"));
    FFileNameBtn->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    FFileNameBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FSearchBtn = new QToolButton(this);
    FSearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    FSearchBtn->setText(tr("検索"));
    FSearchBtn->setToolTip(tr("検索"));
    FSearchBtn->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    FSearchBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Without a theme icon, the button shows its text so it is not left blank.
    if (FFileNameBtn->icon().isNull())
        FFileNameBtn->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolPanel()->addWidget(FPathEdit);
    ToolPanel()->addWidget(FFileNameBtn);
    ToolPanel()->addWidget(FSearchBtn);
    // Both the button and Enter run the search directly; this window has no SearchClicked.
    connect(FSearchBtn, &QToolButton::clicked, this, &TActFileLinkForm::ShowActions);
    connect(FPathEdit, &QLineEdit::returnPressed, this, &TActFileLinkForm::ShowActions);
    connect(FFileNameBtn, &QToolButton::clicked, this, &TActFileLinkForm::ChooseFile);
}

bool TActFileLinkForm::IsTargetAction(TActData *Act)
{
    const QString path = FPathEdit->text();
    // An empty path accepts every action.
    return path.isEmpty() || FindFileLink(*Act, path);
}

void TActFileLinkForm::ActionSelected(TActData *Act)
{
    // With no link matching the path, nothing is posted and the selected action is left as it was,
    // but the link is cleared.
    TFileLink *link = FindFileLink(*Act, FPathEdit->text());
    SelectedLinkData = link;
    if (!link)
        return;
    SelectedActData = Act;
    PostSelection(WM_SELECT_ACTION_LINK);
}

void TActFileLinkForm::ChooseFile()
{
    const QString path = FPathEdit->text();
    QFileDialog dialog(this, tr("ファイル選択"));
    // The dialog is always Qt's own, not the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // When a path is typed, the dialog opens in its folder with its file name chosen.
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The chosen file replaces the path or pattern and the search runs at once.
    FPathEdit->setText(dialog.selectedFiles().constFirst());
    ShowActions();
}

// --- TActThingLinkForm ---------------------------------------------------------------------

TActThingLinkForm::TActThingLinkForm(QWidget *Parent) : TActStringForm(Parent, false)
{
    setObjectName(QStringLiteral("ActThingLinkForm"));
    FLinkCombo = new QComboBox(this);
    FLinkCombo->setObjectName(QStringLiteral("LinkCombo"));
    FLinkCombo->setMaxVisibleItems(15);
    FLinkCombo->setMinimumWidth(140);
    FLinkCombo->setPlaceholderText(tr("リンク"));
    FLinkCombo->setToolTip(tr("リンク"));
    ToolPanel()->addWidget(FLinkCombo);
    AddSearchControls(true);
    // Choosing an entry searches at once.
    connect(FLinkCombo, &QComboBox::activated, this, &TActThingLinkForm::ShowActions);
}

void TActThingLinkForm::SetThingList(TLinkDataList *Value)
{
    FThingList = Value;
    // Signals stay blocked while the box is refilled and cleared.
    const QSignalBlocker blocker(FLinkCombo);
    FLinkCombo->clear();
    if (!Value)
        return;
    for (TLinkData *entry : *Value)
        FLinkCombo->addItem(entry->Title(), QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
    // No entry is chosen after filling, so the placeholder shows.
    FLinkCombo->setCurrentIndex(-1);
}

void TActThingLinkForm::Refresh()
{
    // The chosen entry is read before SetThingList clears the box.
    TLinkData *chosen = ChosenLink();
    SetThingList(FThingList);
    if (chosen) {
        const QSignalBlocker blocker(FLinkCombo);
        // findData gives -1 when the entry left the list, so nothing stays chosen.
        FLinkCombo->setCurrentIndex(FLinkCombo->findData(QVariant::fromValue(reinterpret_cast<quintptr>(chosen))));
    }
    TActStringForm::Refresh();
}

TLinkData *TActThingLinkForm::ChosenLink() const
{
    if (FLinkCombo->currentIndex() < 0)
        return nullptr;
    // The address stored by SetThingList.
    return reinterpret_cast<TLinkData *>(FLinkCombo->currentData().value<quintptr>());
}

bool TActThingLinkForm::IsTargetAction(TActData *Act)
{
    const TLinkData *entry = ChosenLink();
    // With no link chosen, every action passes, and the text filter is not applied either.
    if (!entry)
        return true;
    // The link test comes first; the text test runs only for actions that link the entry.
    return FindThingLink(*Act, entry) && TActStringForm::IsTargetAction(Act);
}

void TActThingLinkForm::ActionSelected(TActData *Act)
{
    const TLinkData *entry = ChosenLink();
    // With no link chosen, a selection posts nothing.
    if (!entry)
        return;
    SelectedLinkData = FindThingLink(*Act, entry);
    SelectedActData = Act;
    PostSelection(WM_SELECT_ACTION_LINK);
}

void TActThingLinkForm::SearchClicked()
{
    // Searching without a link chosen asks for one instead of listing every action.
    if (!ChosenLink()) {
        QMessageBox::information(this, windowTitle(), tr("リンクを選択してください"));
        return;
    }
    ShowActions();
}
