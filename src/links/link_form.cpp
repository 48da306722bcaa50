/*
 * Shows the links of one action in a dock with two views on a single QStandardItemModel: a report
 * tree without icons, and a list view for icons or names. Both views share one selection model, so
 * switching the style keeps the selection. Items keep the TLinkData pointer in LinkRole.
 * SetListView rebuilds the rows only while the window is visible, and each rebuild stops any
 * thumbnail thread and starts a new one in icon style. Moves, turns and deletes change the
 * TLinkDataList between LinksEditing and LinksEdited and then post window messages. FRebuilding
 * holds back width saving and preview updates during rebuilds.
 */
#include "links/link_form.h"
#include "widgets/wait_cursor.h"
#include "widgets/standard_icon.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/messages.h"
#include "links/link_preview_form.h"
#include "links/link_view_info_dialog.h"
#include "widgets/open_link_file.h"
#include "links/thumbnail_thread.h"
#include "model/link_path.h"
#include "media/view_file.h"
#include "model/link_data.h"
#include "model/link_view_info.h"
#include "model/shown_text.h"
#include "settings/app_data.h"

namespace {
// Roles past Qt::UserRole. LinkRole holds the link pointer as a quintptr, and ThumbnailRole tells
// a real thumbnail from the placeholder.
constexpr int LinkRole = Qt::UserRole + 1;
constexpr int ThumbnailRole = Qt::UserRole + 2; // true once the item holds its thumbnail
// Report column widths used when no saved width is above zero.
const int DefaultColumnWidths[3] = {130, 70, 300};

// The rows a drag carries, with the process and the list they come from, so that a drop only
// moves rows of the very list it was dragged from.
class TLinkItemModel : public QStandardItemModel
{
public:
    TLinkItemModel(const TLinkForm *form, QObject *parent) : QStandardItemModel(0, 3, parent), FForm(form) {}

    QStringList mimeTypes() const override { return {TLinkForm::RowsMimeType()}; }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }

    // Example payload: rows 2 and 0 selected across all three columns give the process id, the
    // list address, then 0 and 2. Indexes from several columns collapse to one row each, and the
    // rows are sorted.
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        QList<int> rows;
        for (const QModelIndex &index : indexes)
            if (!rows.contains(index.row()))
                rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        QStringList parts{QString::number(QCoreApplication::applicationPid()),
                          QString::number(reinterpret_cast<quintptr>(FForm->LinkDataList()))};
        for (int row : rows)
            parts.append(QString::number(row));
        auto *data = new QMimeData;
        data->setData(TLinkForm::RowsMimeType(), parts.join(QLatin1Char(' ')).toLatin1());
        return data;
    }

private:
    const TLinkForm *FForm;
};

// The detail list shows no thumbnails: those belong to the icon view.
class TNoIconDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Both the decoration feature and the icon are cleared, so the thumbnail set on column 0
        // is not drawn in the report view.
        option->features &= ~QStyleOptionViewItem::HasDecoration;
        option->icon = QIcon();
    }
};

bool CanTurn(const TLinkData *link)
{
    // Only images and things carry a rotation angle, so only they enable the turn buttons.
    return dynamic_cast<const TImageFileLink *>(link) || dynamic_cast<const TThingLink *>(link);
}
}

QSize ThumbnailBox(const TLinkViewInfo &info)
{
    // Each side is clamped to 16..1024 pixels, so a setting of 0 gives 16.
    return QSize(qBound(16, info.ThumbnailWidth(), 1024), qBound(16, info.ThumbnailHeight(), 1024));
}

TLinkForm::TLinkForm(QWidget *parent) : TDockingForm(QStringLiteral("LinkForm"), tr("リンク"), parent)
{
    // Registered so TLinkData pointers can be held in a QVariant and passed through queued
    // connections.
    qRegisterMetaType<TLinkData *>();
    auto *content = new QWidget(this);
    FToolBar = new QToolBar(content);
    FToolBar->setObjectName(QStringLiteral("ToolBar"));
    FToolBar->setIconSize(QSize(16, 16));
    FEditBtn = new QToolButton(FToolBar);
    FEditBtn->setObjectName(QStringLiteral("EditBtn"));
    FEditBtn->setIcon(StandardIcon(this, QStyle::SP_FileDialogListView));
    FEditBtn->setToolTip(tr("表示設定"));
    FToolBar->addWidget(FEditBtn);
    FToolBar->addSeparator();
    FTurnLeftAction = FToolBar->addAction(QStringLiteral("\u21BA"));
    FTurnLeftAction->setObjectName(QStringLiteral("TurnLeftAction"));
    FTurnLeftAction->setToolTip(tr("左に回転"));
    FTurnRightAction = FToolBar->addAction(QStringLiteral("\u21BB"));
    FTurnRightAction->setObjectName(QStringLiteral("TurnRightAction"));
    FTurnRightAction->setToolTip(tr("右に回転"));
    FToolBar->addSeparator();
    FUpAction = FToolBar->addAction(StandardIcon(this, QStyle::SP_ArrowUp), tr("上へ移動"));
    FUpAction->setObjectName(QStringLiteral("UpAction"));
    FDownAction = FToolBar->addAction(StandardIcon(this, QStyle::SP_ArrowDown), tr("下へ移動"));
    FDownAction->setObjectName(QStringLiteral("DownAction"));
    FToolBar->addSeparator();
    FDeleteAction = FToolBar->addAction(StandardIcon(this, QStyle::SP_TrashIcon), tr("アクションから削除"));
    FDeleteAction->setObjectName(QStringLiteral("DeleteAction"));

    connect(FEditBtn, &QToolButton::clicked, this, &TLinkForm::EditViewInfo);
    connect(FTurnLeftAction, &QAction::triggered, this, [this] { TurnSelected(-90); });
    connect(FTurnRightAction, &QAction::triggered, this, [this] { TurnSelected(90); });
    connect(FUpAction, &QAction::triggered, this, [this] { MoveSelected(-1); });
    connect(FDownAction, &QAction::triggered, this, [this] { MoveSelected(1); });
    connect(FDeleteAction, &QAction::triggered, this, &TLinkForm::DeleteSelected);

    FModel = new TLinkItemModel(this, this);
    FModel->setHorizontalHeaderLabels({tr("名称"), tr("リンク"), tr("備考")});

    FReportView = new QTreeView(content);
    FReportView->setObjectName(QStringLiteral("ReportView"));
    FReportView->setRootIsDecorated(false);
    FReportView->setUniformRowHeights(true);
    FReportView->setItemDelegate(new TNoIconDelegate(FReportView));
    FReportView->setModel(FModel);

    FIconView = new QListView(content);
    FIconView->setObjectName(QStringLiteral("ListView"));
    FIconView->setModel(FModel);
    // The icon view takes the report view's selection model, so both show one selection, which
    // SelectedLinks reads whichever view is current.
    FIconView->setSelectionModel(FReportView->selectionModel());
    FIconView->setMovement(QListView::Static);
    FIconView->setResizeMode(QListView::Adjust);
    FIconView->setWrapping(true);
    FIconView->setUniformItemSizes(true);
    FIconView->setWordWrap(true);
    FIconView->setTextElideMode(Qt::ElideRight);

    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(FReportView),
                                    static_cast<QAbstractItemView *>(FIconView)}) {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        view->setDragEnabled(true);
        view->setAcceptDrops(true);
        view->setDragDropMode(QAbstractItemView::DragDrop);
        // Drops default to copy, so a view never removes the dragged rows itself; the event filter
        // does the move.
        view->setDefaultDropAction(Qt::CopyAction);
        // Both the viewport, which gets the drag and drop events, and the view, which gets key
        // presses, are filtered.
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
        connect(view, &QAbstractItemView::doubleClicked, this, &TLinkForm::ItemActivated);
    }
    connect(FReportView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected) { SelectionChanged(selected); });
    connect(FReportView->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // Width changes made during a rebuild, or by SetAppData restoring widths, are not written
        // back.
        if (!FAppData || FRebuilding)
            return;
        TChildWindowInfo &info = FAppData->ChildWindowInfo;
        int *widths[3] = {&info.LinkListTitle, &info.LinkListLink, &info.LinkListNote};
        if (column >= 0 && column < 3)
            *widths[column] = size;
    });
    for (int i = 0; i < 3; ++i)
        FReportView->setColumnWidth(i, DefaultColumnWidths[i]);

    FStack = new QStackedWidget(content);
    FStack->addWidget(FReportView);
    FStack->addWidget(FIconView);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FToolBar);
    layout->addWidget(FStack);
    setWidget(content);
    ApplyViewStyle();
    UpdateButtons();
}

TLinkForm::~TLinkForm()
{
    // On destruction the results are not applied; the view files they made are removed instead.
    StopThumbnailRun(false);
}

QString TLinkForm::RowsMimeType()
{
    return QStringLiteral("application/x-nuvik-link-rows");
}

void TLinkForm::SetLinkDataList(TLinkDataList *list)
{
    // The running thread is stopped and its results delivered while FLinkDataList still names the
    // old list.
    StopThumbnails();
    FLinkDataList = list;
    SetListView();
    if (FModel->rowCount() > 0) {
        SelectLink(LinkAt(0));
    } else {
        // With no rows, the preview and the listeners are cleared instead.
        ClearFollowers();
    }
}

void TLinkForm::SetLinkViewInfo(TLinkViewInfo *info)
{
    FLinkViewInfo = info;
    ApplyViewStyle();
}

void TLinkForm::SetAppData(TAppData *appData)
{
    FAppData = appData;
    if (!appData)
        return;
    const TChildWindowInfo &info = appData->ChildWindowInfo;
    const int widths[3] = {info.LinkListTitle, info.LinkListLink, info.LinkListNote};
    // The old flag is saved and restored rather than set back to false, so this nests inside a
    // rebuild already under way. The same pattern recurs below.
    const bool rebuilding = FRebuilding;
    FRebuilding = true;
    for (int i = 0; i < 3; ++i)
        FReportView->setColumnWidth(i, widths[i] > 0 ? widths[i] : DefaultColumnWidths[i]);
    FRebuilding = rebuilding;
}

QList<int> TLinkForm::ColumnWidths() const
{
    return {FReportView->columnWidth(0), FReportView->columnWidth(1), FReportView->columnWidth(2)};
}

QAbstractItemView *TLinkForm::ListView() const
{
    // The current page of the stack; both pages are item views.
    return static_cast<QAbstractItemView *>(FStack->currentWidget());
}

void TLinkForm::ApplyViewStyle()
{
    // Without view info, the report style and a 120-pixel box are used.
    const TViewStyle style = FLinkViewInfo ? FLinkViewInfo->ViewStyle() : vsReport;
    const QSize box = FLinkViewInfo ? ThumbnailBox(*FLinkViewInfo) : QSize(120, 120);
    if (style == vsReport) {
        FStack->setCurrentWidget(FReportView);
        return;
    }
    if (style == vsIcon) {
        FIconView->setViewMode(QListView::IconMode);
        FIconView->setIconSize(box);
        // The cell of a thumbnail: the image with the gaps, and room for its caption below.
        const int captionHeight = FIconView->fontMetrics().height() + 4;
        const int widthBlank = std::max(FLinkViewInfo ? FLinkViewInfo->WidthBlank() : 20, 4);
        // The blanks are at least 4 pixels across and tall enough for a caption line. Example: a
        // 120 by 90 box, blanks of 20 and 20, and a font 16 pixels high give a 140 by 110 grid.
        const int heightBlank = std::max(FLinkViewInfo ? FLinkViewInfo->HeightBlank() : 20, captionHeight);
        FIconView->setGridSize(QSize(box.width() + widthBlank, box.height() + heightBlank));
    } else {
        // The small-icon and list styles show the names in columns without thumbnails.
        FIconView->setViewMode(QListView::ListMode);
        FIconView->setIconSize(QSize(16, 16));
        // An empty size removes the grid left over from icon mode.
        FIconView->setGridSize(QSize());
    }
    FIconView->setMovement(QListView::Static);
    FStack->setCurrentWidget(FIconView);
}

void TLinkForm::SetListView()
{
    StopThumbnails();
    const bool rebuilding = FRebuilding;
    FRebuilding = true;
    {
        const TWaitCursor wait;
        // All rows go and are rebuilt from the list; the thread was stopped first because its
        // results address rows by index.
        FModel->removeRows(0, FModel->rowCount());
        // Only a visible window holds items; a hidden one builds them when it is shown, so it
        // never keeps items of links that went away meanwhile.
        if (isVisible() && FLinkDataList) {
            for (TLinkData *link : *FLinkDataList) {
                auto *name = new QStandardItem(link->Title());
                // Stored as an integer in the name item; LinkAt turns it back into the pointer.
                name->setData(QVariant::fromValue(reinterpret_cast<quintptr>(link)), LinkRole);
                name->setEditable(false);
                name->setToolTip(link->Title());
                // The type column is LinkTypeNames indexed by the link's type.
                auto *type = new QStandardItem(ShownText(LinkTypeNames[link->LinkType()]));
                type->setEditable(false);
                auto *note = new QStandardItem(QDir::toNativeSeparators(link->Note()));
                note->setEditable(false);
                FModel->appendRow({name, type, note});
            }
        }
    }
    FRebuilding = rebuilding;
    UpdateButtons();
    StartThumbnails();
}

TLinkData *TLinkForm::LinkAt(int row) const
{
    const QStandardItem *item = FModel->item(row, 0);
    // Null for a row that does not exist, such as row 0 of an empty model.
    return item ? reinterpret_cast<TLinkData *>(item->data(LinkRole).value<quintptr>()) : nullptr;
}

void TLinkForm::SelectLink(TLinkData *link)
{
    SelectLinks({link});
}

void TLinkForm::SelectLinks(const QList<TLinkData *> &links)
{
    QItemSelectionModel *selection = FReportView->selectionModel();
    selection->clearSelection();
    bool first = true;
    for (int row = 0; row < FModel->rowCount(); ++row) {
        if (!links.contains(LinkAt(row)))
            continue;
        const QModelIndex index = FModel->index(row, 0);
        // The first matching row becomes current without changing the selection, and it is
        // scrolled to.
        if (first)
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (first)
            ListView()->scrollTo(index);
        first = false;
    }
    UpdateButtons();
}

QList<TLinkData *> TLinkForm::SelectedLinks() const
{
    QList<TLinkData *> links;
    // The result is in model row order, not selection order, so first and last are the top and
    // bottom selected rows; MoveSelected and UpdateButtons rely on this.
    for (int row = 0; row < FModel->rowCount(); ++row)
        if (FReportView->selectionModel()->isRowSelected(row, QModelIndex()))
            links.append(LinkAt(row));
    return links;
}

void TLinkForm::SelectionChanged(const QItemSelection &selected)
{
    UpdateButtons();
    // During a rebuild the selection is restored without pushing a link to the preview; the
    // buttons still update.
    if (FRebuilding || selected.isEmpty())
        return;
    // The item just selected: the current one when it is among them.
    QModelIndex index = FReportView->selectionModel()->currentIndex();
    if (!index.isValid() || !selected.contains(index))
        index = selected.indexes().first();
    TLinkData *link = LinkAt(index.row());
    if (!link)
        return;
    // A file link goes to the preview and is announced with the category. A thing link goes only
    // to the preview, and other links change neither.
    if (dynamic_cast<TFileLink *>(link)) {
        if (FPreviewForm)
            FPreviewForm->SetLinkData(link);
        emit FileLinkSelected(FCategory, link);
    } else if (dynamic_cast<TThingLink *>(link)) {
        if (FPreviewForm)
            FPreviewForm->SetLinkData(link);
    }
}

void TLinkForm::ItemActivated(const QModelIndex &index)
{
    OpenLink(LinkAt(index.row()));
}

void TLinkForm::OpenLink(TLinkData *link)
{
    // A photo opens only when it is a picture; other files open with their desktop program.
    if (auto image = dynamic_cast<TImageFileLink *>(link))
        OpenPictureFile(this, image->FileName());
    else if (auto file = dynamic_cast<TFileLink *>(link))
        OpenLinkFile(this, file->FileName());
    else if (dynamic_cast<TThingLink *>(link))
        emit ThingLinkOpened(link);
}

void TLinkForm::MoveLinks(const QList<TLinkData *> &links, int before)
{
    if (!FLinkDataList || links.isEmpty())
        return;
    QList<TLinkData *> order;
    for (TLinkData *link : *FLinkDataList)
        order.append(link);
    // The links go before the first link at or after the drop row that is not moved itself.
    TLinkData *anchor = nullptr;
    // Example: in A B C D, moving B to before 3 makes D the anchor and gives A C B D. Moving A and
    // B to before 1 finds B moved, takes C as the anchor and keeps A B C D, which the equality
    // check below drops.
    for (int i = before < 0 ? order.size() : before; i < order.size(); ++i)
        if (!links.contains(order[i])) {
            anchor = order[i];
            break;
        }
    QList<TLinkData *> moved;
    // The moved links keep their list order, not their selection order.
    for (TLinkData *link : order)
        if (links.contains(link))
            moved.append(link);
    QList<TLinkData *> result;
    for (TLinkData *link : order) {
        if (link == anchor)
            result.append(moved);
        if (!links.contains(link))
            result.append(link);
    }
    // With no anchor, the moved links go to the end.
    if (!anchor)
        result.append(moved);
    if (result == order)
        return;

    // The change is bracketed by LinksEditing and LinksEdited; moves and turns pass false, deletes
    // pass true.
    emit LinksEditing(tr("リンクの並べ替え"));
    for (int i = 0; i < result.size(); ++i)
        FLinkDataList->Put(i, result[i]);
    emit LinksEdited(false);
    PostWindowMessage(MessageTarget(), WM_LINKS_REORDERED);
    const bool rebuilding = FRebuilding;
    FRebuilding = true;
    SetListView();
    // The moved links are selected again in their new rows.
    SelectLinks(moved);
    FRebuilding = rebuilding;
}

void TLinkForm::MoveSelected(int step)
{
    const QList<TLinkData *> links = SelectedLinks();
    if (!FLinkDataList || links.isEmpty())
        return;
    if (step < 0) {
        // Up moves before the row above the first selected link. Down moves before the row two
        // past the last one, so it lands after its neighbour. Example: with 5 links and the last
        // selected at 2, the target is 4, behind the link at 3; with the last at 3, the target is
        // 5, which has no anchor and so means the end.
        const int first = FLinkDataList->IndexOf(links.first());
        if (first > 0)
            MoveLinks(links, first - 1);
    } else {
        const int last = FLinkDataList->IndexOf(links.last());
        if (last >= 0 && last < FLinkDataList->Count() - 1)
            MoveLinks(links, last + 2);
    }
}

void TLinkForm::TurnSelected(int degrees)
{
    bool turned = false;
    const QList<TLinkData *> links = SelectedLinks();
    if (links.isEmpty())
        return;
    emit LinksEditing(tr("リンクの回転"));
    for (TLinkData *link : links) {
        auto turn = [degrees](int angle) {
            // An angle that is no quarter turn counts as upright.
            if (angle != 90 && angle != 180 && angle != 270)
                angle = 0;
            // Example: 270 turned right by 90 gives 0; 0 turned left gives -90, which the double
            // modulo brings to 270.
            return ((angle + degrees) % 360 + 360) % 360;
        };
        if (auto image = dynamic_cast<TImageFileLink *>(link)) {
            image->SetRotateAngle(turn(image->RotateAngle()));
            turned = true;
        } else if (auto thing = dynamic_cast<TThingLink *>(link)) {
            thing->SetPhotoRotate(turn(thing->PhotoRotate()));
            turned = true;
        }
    }
    // LinksEdited is sent even when none of the selected links could be turned.
    emit LinksEdited(false);
    // The main window passes the message on to this window, the preview and the others, which
    // show the links again.
    if (turned)
        PostWindowMessage(MessageTarget(), WM_LINKS_CHANGED);
}

void TLinkForm::DeleteSelected()
{
    const QList<TLinkData *> links = SelectedLinks();
    if (!FLinkDataList || links.isEmpty())
        return;
    const QString question = links.size() == 1
                                 ? tr("リンク「%1」をアクションから削除してもよろしいですか？").arg(links.first()->Title())
                                 : tr("選択した %1 個のリンクをアクションから削除してもよろしいですか？").arg(links.size());
    // Cancel is the default button.
    if (QMessageBox::question(this, windowTitle(), question, QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // The first selected link's index is kept, so afterwards the link now at that place is
    // selected, or the last one if the list got shorter.
    const int first = FLinkDataList->IndexOf(links.first());
    emit LinksEditing(tr("リンクの削除"));
    for (TLinkData *link : links)
        FLinkDataList->Remove(link);
    emit LinksEdited(true);
    SetListView();
    if (FModel->rowCount() > 0) {
        SelectLink(LinkAt(std::min(first, FModel->rowCount() - 1)));
    } else {
        ClearFollowers();
    }
}

void TLinkForm::EditViewInfo()
{
    if (!FLinkViewInfo)
        return;
    TLinkViewInfoDialog dialog(this);
    dialog.SetLinkViewInfo(FLinkViewInfo);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QList<TLinkData *> selected = SelectedLinks();
    ApplyViewStyle();
    const bool rebuilding = FRebuilding;
    FRebuilding = true;
    SetListView();
    SelectLinks(selected);
    FRebuilding = rebuilding;
    PostWindowMessage(MessageTarget(), WM_MODIFIED);
}

void TLinkForm::UpdateButtons()
{
    const QList<TLinkData *> links = SelectedLinks();
    const bool any = !links.isEmpty();
    const bool turnable = std::any_of(links.cbegin(), links.cend(), CanTurn);
    FTurnLeftAction->setEnabled(turnable);
    FTurnRightAction->setEnabled(turnable);
    // Up is disabled when the top row is selected and Down when the bottom row is, because
    // SelectedLinks lists in row order.
    FUpAction->setEnabled(any && LinkAt(0) != links.first());
    FDownAction->setEnabled(any && LinkAt(FModel->rowCount() - 1) != links.last());
    FDeleteAction->setEnabled(any);
}

void TLinkForm::WindowMessage(TWindowMessage *message)
{
    // Only link changes are handled, and only while visible; a hidden window rebuilds in
    // showEvent.
    if (message->Msg() != WM_LINKS_CHANGED || !isVisible())
        return;
    const TWaitCursor wait;
    // The names and notes may have changed too (a replaced path), and links may have left
    // the action (a thing taken out of the diary): the selection keeps the links still there.
    QList<TLinkData *> selected;
    for (TLinkData *link : SelectedLinks())
        if (FLinkDataList && FLinkDataList->IndexOf(link) >= 0)
            selected.append(link);
    const bool rebuilding = FRebuilding;
    FRebuilding = true;
    SetListView();
    SelectLinks(selected);
    FRebuilding = rebuilding;
    // A selected link that went away is shown no longer: the first link takes its place.
    if (selected.isEmpty()) {
        if (FModel->rowCount() > 0)
            SelectLink(LinkAt(0));
        else
            ClearFollowers();
    }
}

void TLinkForm::showEvent(QShowEvent *event)
{
    TDockingForm::showEvent(event);
    // A hidden window holds no items; now it shows the links it was given meanwhile.
    if (FModel->rowCount() == 0 && FLinkDataList && !FLinkDataList->IsEmpty()) {
        SetListView();
        if (FModel->rowCount() > 0)
            SelectLink(LinkAt(0));
    }
}

bool TLinkForm::eventFilter(QObject *watched, QEvent *event)
{
    QAbstractItemView *view = nullptr;
    if (watched == FReportView->viewport() || watched == FReportView)
        view = FReportView;
    else if (watched == FIconView->viewport() || watched == FIconView)
        view = FIconView;
    if (!view)
        return TDockingForm::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Only the viewport accepts, and only this form's row format; drags of any other data are
        // refused.
        if (watched == view->viewport() && drag->mimeData()->hasFormat(RowsMimeType())) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // The event is consumed either way, so the view's own drag handling never runs.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The rows are moved here; the drag must not take them out of the model afterwards.
        drop->setDropAction(Qt::CopyAction);
        if (DropRows(drop->mimeData(), view, drop->position().toPoint()))
            drop->accept();
        else
            drop->ignore();
        return true;
    }
    case QEvent::KeyPress:
        // Delete on the view itself deletes the selection after the usual question.
        if (watched == view && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            DeleteSelected();
            return true;
        }
        break;
    default:
        break;
    }
    return TDockingForm::eventFilter(watched, event);
}

bool TLinkForm::DropRows(const QMimeData *data, QAbstractItemView *view, const QPoint &pos)
{
    if (!FLinkDataList || !data || !data->hasFormat(RowsMimeType()))
        return false;
    const QStringList parts = QString::fromLatin1(data->data(RowsMimeType())).split(QLatin1Char(' '));
    // A drag from another process or from another list is refused, since the row numbers only fit
    // the list they came from.
    if (parts.size() < 3 || parts[0] != QString::number(QCoreApplication::applicationPid()) ||
        parts[1] != QString::number(reinterpret_cast<quintptr>(FLinkDataList)))
        return false;
    QList<TLinkData *> links;
    for (int i = 2; i < parts.size(); ++i) {
        bool ok = false;
        const int row = parts[i].toInt(&ok);
        // One bad row refuses the whole drop.
        if (!ok || row < 0 || row >= FLinkDataList->Count())
            return false;
        links.append(FLinkDataList->Get(row));
    }
    // A drop on empty space moves the rows to the end.
    const QModelIndex target = view->indexAt(pos);
    MoveLinks(links, target.isValid() ? target.row() : -1);
    return true;
}

QImage TLinkForm::FileGlyph(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // Glyphs are cached per lowercase suffix, so .JPG and .jpg share one.
    auto found = FGlyphs.constFind(suffix);
    if (found != FGlyphs.constEnd())
        return *found;
    const QSize box = FLinkViewInfo ? ThumbnailBox(*FLinkViewInfo) : QSize(120, 120);
    const QImage glyph = FileKindGlyph(fileName, std::min(box.width(), box.height()));
    FGlyphs.insert(suffix, glyph);
    return glyph;
}

void TLinkForm::StartThumbnails()
{
    StopThumbnails();
    const bool icons = isVisible() && FLinkDataList && FLinkViewInfo && FLinkViewInfo->ViewStyle() == vsIcon &&
                       FModel->rowCount() > 0;
    const QSize box = FLinkViewInfo ? ThumbnailBox(*FLinkViewInfo) : QSize(120, 120);
    // Every item of the icon view holds an image of the thumbnail size from the start, so the
    // view lays out its cells once and the thumbnails fill them as they come.
    QIcon placeholder;
    if (icons) {
        QPixmap blank(box);
        blank.fill(Qt::transparent);
        placeholder = QIcon(blank);
    }
    for (int row = 0; row < FModel->rowCount(); ++row) {
        FModel->item(row, 0)->setIcon(placeholder);
        FModel->item(row, 0)->setData(false, ThumbnailRole);
    }
    if (!icons)
        return;

    // Cached glyphs wider than the box's shorter side are dropped, so they are made again at the
    // new size.
    if (FGlyphs.isEmpty() || FGlyphs.begin()->width() > std::min(box.width(), box.height()))
        FGlyphs.clear();
    QString folder;
    // A thumbnail folder is used only when thumbnails are to be made and the folder exists or can
    // be created; otherwise the folder stays empty and the jobs are told so.
    if (FAppData && FAppData->IsMakeThumbnail && !FAppData->ThumbnailFolder.isEmpty() &&
        QDir().mkpath(FAppData->ThumbnailFolder))
        folder = FAppData->ThumbnailFolder;

    QList<TThumbnailJob> jobs;
    for (int row = 0; row < FModel->rowCount(); ++row) {
        TLinkData *link = LinkAt(row);
        QImage glyph;
        if (auto file = dynamic_cast<TFileLink *>(link))
            glyph = FileGlyph(file->FileName());
        jobs.append(MakeThumbnailJob(link, !folder.isEmpty(), glyph));
        // FThreadLinks maps job indexes to links, so DeliverThumbnails can check each result
        // against the rows.
        FThreadLinks.append(link);
    }
    FThread = new TThumbnailThread(jobs, box, folder);
    // The signal comes from the worker thread, so delivery is queued onto this object's thread.
    connect(FThread, &TThumbnailThread::ResultsReady, this, &TLinkForm::DeliverThumbnails, Qt::QueuedConnection);
    FThread->Start();
}

void TLinkForm::StopThumbnails()
{
    StopThumbnailRun(true);
}

void TLinkForm::StopThumbnailRun(bool apply)
{
    if (!FThread)
        return;
    // Interrupts the thread, then waits for it. With apply, the results it finished are still
    // shown; otherwise the view files they made are deleted.
    FThread->requestInterruption();
    FThread->wait();
    if (apply) {
        DeliverThumbnails();
    } else {
        // Nobody will name these view files: they go again rather than lie about unused.
        for (const TThumbnailResult &result : FThread->TakeResults())
            if (!result.ViewFileName.isEmpty())
                QFile::remove(result.ViewFileName);
    }
    delete FThread;
    FThread = nullptr;
    FThreadLinks.clear();
}

bool TLinkForm::IsThumbnailRunning() const
{
    return FThread && !FThread->isFinished();
}

void TLinkForm::DeliverThumbnails()
{
    if (!FThread)
        return;
    bool madeViewFiles = false;
    bool last = false;
    for (const TThumbnailResult &result : FThread->TakeResults()) {
        // Result indexes outside the job list are ignored.
        if (result.Index < 0 || result.Index >= FThreadLinks.size())
            continue;
        TLinkData *link = FThreadLinks[result.Index];
        if (!result.ViewFileName.isEmpty()) {
            // A link that has left the action meanwhile may be gone: its view file goes too.
            if (FLinkDataList && FLinkDataList->IndexOf(link) >= 0) {
                SetViewFile(link, result.ViewFileName);
                madeViewFiles = true;
            } else {
                QFile::remove(result.ViewFileName);
            }
        }
        // The icon is set only if that row still holds the same link.
        if (QStandardItem *item = FModel->item(result.Index, 0); item && LinkAt(result.Index) == link) {
            item->setIcon(QIcon(QPixmap::fromImage(result.Image)));
            item->setData(true, ThumbnailRole);
        }
        // ThumbnailsDone is emitted once a result for the last job's index has arrived in a batch.
        last = last || result.Index == FThreadLinks.size() - 1;
    }
    // The view file names are part of the diary.
    if (madeViewFiles)
        PostWindowMessage(MessageTarget(), WM_MODIFIED);
    if (last)
        emit ThumbnailsDone();
}

QImage TLinkForm::ThumbnailImage(int row) const
{
    const QStandardItem *item = FModel->item(row, 0);
    if (!item || !item->data(ThumbnailRole).toBool())
        return QImage();
    const QSize box = FLinkViewInfo ? ThumbnailBox(*FLinkViewInfo) : QSize(120, 120);
    // The icon is read back at the box size; a row still holding the placeholder gives a null
    // image from the check above.
    return item->icon().pixmap(box).toImage();
}

void TLinkForm::ClearFollowers()
{
    if (FPreviewForm) {
        FPreviewForm->SetLinkData(nullptr);
        FPreviewForm->Clear();
    }
    emit LinksCleared();
}

QObject *TLinkForm::MessageTarget() const
{
    if (FMessageTarget)
        return FMessageTarget;
    // Without a set target, messages go to the top-level window of the parent widget, or nowhere
    // when there is no parent.
    return parentWidget() ? parentWidget()->window() : nullptr;
}
