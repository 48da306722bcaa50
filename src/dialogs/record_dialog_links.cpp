// The action dialog's link panel: the list of files, things and persons with its preview, the
// link commands, and the settling of links on OK or cancel.
#include "dialogs/record_dialog.h"
#include "dialogs/dialog_tools.h"

#include "dialogs/thing_list_select_dialog.h"
#include "dialogs/gps_route_pos_dialog.h"
#include "media/file_utils.h"
#include "media/file_link.h"
#include "media/gps_file.h"
#include "media/gps_route.h"
#include "media/track_summary.h"
#include "model/link_data.h"
#include "model/act_data.h"
#include "model/day_data.h"
#include "model/shown_text.h"
#include "model/num_text.h"
#include "model/record_data.h"
#include "settings/app_data.h"
#include "widgets/drop_tree_widget.h"
#include "widgets/messages.h"
#include "widgets/wait_cursor.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

// The picture of the preview, scaled down to the room it has with its proportions kept, and
// centred.
class TPicturePreview : public QWidget
{
public:
    // Ignored size policy keeps the picture from dictating the panel's size, so the splitter alone
    // sizes the preview; the 2×2 minimum keeps it from vanishing.
    explicit TPicturePreview(QWidget *Parent) : QWidget(Parent)
    {
        setObjectName(QStringLiteral("Image"));
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        setMinimumSize(2, 2);
    }
    // Keeps the picture and schedules a repaint; a null image leaves the widget blank.
    void SetImage(const QImage &Image)
    {
        FImage = Image;
        update();
    }
    const QImage &Image() const { return FImage; }
    QSize sizeHint() const override { return QSize(240, 180); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (FImage.isNull())
            return;
        // Pictures are only scaled down, never up. In a 240×180 widget a 100×50 picture is drawn
        // at 100×50, centred at (70,65); a 480×240 picture becomes 240×120 at (0,30).
        QSize size = FImage.size();
        if (size.width() > width() || size.height() > height())
            size.scale(this->size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, FImage);
    }

private:
    QImage FImage;
};

namespace {

// Decides by the link's dynamic type, not by its file name.
bool IsGpsLink(const TLinkData *Link)
{
    return dynamic_cast<const TGpsFileLink *>(Link) != nullptr;
}

// Links of a list without repeats, in their first order.
QList<TLinkData *> Distinct(const TLinkDataList &List)
{
    // The add and remove lists get an entry on each call, so the same link can stand in them more
    // than once. Keeping the first order matters for the file-list rebuild in SettleLinks.
    QList<TLinkData *> result;
    for (TLinkData *link : List)
        if (!result.contains(link))
            result.append(link);
    return result;
}

// Dropped paths longer than this are skipped by dropEvent before they reach AddFiles.
const int MaxDroppedNameLength = 4096;

} // namespace

// Sets ListView, PageControl, FPreview, FTrackSummaryView and FPreviewSplitter, which the other
// link methods use without checks, so this has to run before any of them.
QWidget *TRecordDialog::BuildLinkPanel()
{
    auto *linkPanel = new QWidget(this);
    linkPanel->setObjectName(QStringLiteral("LinkPanel"));

    auto *toolBar = new QToolBar(linkPanel);
    toolBar->setObjectName(QStringLiteral("LinkToolBar"));
    auto *addFile = new QAction(tr("ファイル追加(&F)"), this);
    addFile->setObjectName(QStringLiteral("AddFileAction"));
    auto *addThing = new QAction(tr("物追加(&T)"), this);
    addThing->setObjectName(QStringLiteral("AddThingAction"));
    auto *addPerson = new QAction(tr("人追加(&P)"), this);
    addPerson->setObjectName(QStringLiteral("AddPersonAction"));
    connect(addFile, &QAction::triggered, this, &TRecordDialog::AddFileCommand);
    connect(addThing, &QAction::triggered, this, [this] { AddThingsOrPersons(false); });
    connect(addPerson, &QAction::triggered, this, [this] { AddThingsOrPersons(true); });
    auto *addMenu = new QMenu(this);
    addMenu->addActions({addFile, addThing, addPerson});
    auto *toolButton1 = new QToolButton(toolBar);
    toolButton1->setObjectName(QStringLiteral("ToolButton1"));
    toolButton1->setText(tr("追加"));
    toolButton1->setToolTip(tr("追加"));
    toolButton1->setMenu(addMenu);
    toolButton1->setPopupMode(QToolButton::InstantPopup);
    toolBar->addWidget(toolButton1);
    // Delete and Edit act on the list's selection; with nothing selected, Edit does nothing and
    // Delete removes nothing.
    auto *deleteAction = toolBar->addAction(tr("削除(&D)"), this, &TRecordDialog::DeleteSelectedLinks);
    deleteAction->setObjectName(QStringLiteral("ToolButton2"));
    auto *editAction = toolBar->addAction(tr("編集(&E)"), this, &TRecordDialog::EditSelectedLink);
    editAction->setObjectName(QStringLiteral("ToolButton3"));
    ShowToolBarMnemonics(toolBar);

    ListView = new TDropTreeWidget(linkPanel);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setHeaderLabels({tr("名称"), tr("リンク"), tr("備考")});
    ListView->setColumnWidth(0, 100);
    ListView->setColumnWidth(1, 70);
    ListView->setColumnWidth(2, 150);
    ListView->setRootIsDecorated(false);
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setDragEnabled(true);
    // Only rows of this same list may be dragged in, and DropOnLinkList also refuses any other
    // source, so a drop can only reorder links.
    ListView->AcceptDragsFrom(ListView);
    ListView->SetDropHandler([this](QTreeWidget *Source, QTreeWidgetItem *Target) { DropOnLinkList(Source, Target); });
    ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView, &QTreeWidget::customContextMenuRequested, this, &TRecordDialog::ShowLinkMenu);
    connect(ListView, &QTreeWidget::itemSelectionChanged, this, &TRecordDialog::ShowLinkPreview);
    connect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedLink(); });
    // The dialog's eventFilter sees the list's events, alongside the signals connected above.
    ListView->installEventFilter(this);

    // One page "写真" whose tab is never shown.
    PageControl = new QStackedWidget(linkPanel);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Page 0 holds the picture and page 1 the track summary. ShowTrackSummary and ShowLinkPreview
    // switch pages by these indices, so the order of addWidget must stay.
    auto *photoSheet = new QWidget(PageControl);
    photoSheet->setObjectName(QStringLiteral("PhotoSheet"));
    photoSheet->setWindowTitle(tr("写真"));
    auto *photoLayout = new QVBoxLayout(photoSheet);
    photoLayout->setContentsMargins(0, 0, 0, 0);
    FPreview = new TPicturePreview(photoSheet);
    photoLayout->addWidget(FPreview);
    PageControl->addWidget(photoSheet);
    auto *trackSheet = new QWidget(PageControl);
    trackSheet->setObjectName(QStringLiteral("TrackSheet"));
    trackSheet->setWindowTitle(tr("トラックの要約"));
    auto *trackLayout = new QVBoxLayout(trackSheet);
    trackLayout->setContentsMargins(0, 0, 0, 0);
    FTrackSummaryView = new QPlainTextEdit(trackSheet);
    FTrackSummaryView->setObjectName(QStringLiteral("TrackSummaryView"));
    FTrackSummaryView->setReadOnly(true);
    FTrackSummaryView->setLineWrapMode(QPlainTextEdit::NoWrap);
    trackLayout->addWidget(FTrackSummaryView);
    PageControl->addWidget(trackSheet);
    PageControl->setMinimumHeight(2);

    FPreviewSplitter = new QSplitter(Qt::Vertical, linkPanel);
    FPreviewSplitter->setObjectName(QStringLiteral("PreviewSplitter"));
    // Neither the list nor the preview can be dragged to zero height.
    FPreviewSplitter->setChildrenCollapsible(false);
    FPreviewSplitter->addWidget(ListView);
    FPreviewSplitter->addWidget(PageControl);
    // Equal stretch splits any extra height evenly between the list and the preview.
    FPreviewSplitter->setStretchFactor(0, 1);
    FPreviewSplitter->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(linkPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    layout->addWidget(FPreviewSplitter, 1);
    return linkPanel;
}

// ---------------------------------------------------------------------------------------------
// Links

void TRecordDialog::FillLinkList()
{
    // Signals are blocked so the clear and refill do not trigger ShowLinkPreview while rows and
    // links disagree. Row i always shows link i of the action, which SelectedLink, UpdateLinkRow
    // and DeleteSelectedLinks rely on. Afterwards no picture is shown, and the summary falls back
    // to the action's first GPS link.
    const QSignalBlocker blocker(ListView);
    ListView->clear();
    for (TLinkData *link : *FActData->LinkDataList())
        AddLinkRow(link);
    FPreview->SetImage(QImage());
    ShowTrackSummary(nullptr);
}

namespace {
QString SummaryDuration(double seconds)
{
    // Rounds to whole seconds and does not wrap hours. For example, 3725.4 s gives "1:02:05" and
    // 90000 s gives "25:00:00".
    const qint64 s = qRound64(seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString SummaryNumber(double value, int decimals)
{
    // Uses the system locale's decimal separator, unlike the fixed " km" and " m" units.
    return QLocale::system().toString(value, 'f', decimals);
}

// The summary as lines of "name: value", in the window's language.
QString TrackSummaryText(const TTrackSummary &s)
{
    QStringList lines;
    auto line = [&lines](const QString &name, const QString &value) { lines << name + QStringLiteral(": ") + value; };
    line(TRecordDialog::tr("距離"), SummaryNumber(s.DistanceKm, 2) + QStringLiteral(" km"));
    line(TRecordDialog::tr("経過時間"), SummaryDuration(s.ElapsedSeconds));
    line(TRecordDialog::tr("移動時間"), SummaryDuration(s.MovingSeconds));
    // Speed and pace need moving time, and pace also needs distance, so neither divides by zero.
    // Pace is moving seconds per km: 1500 s over 5 km gives 300, shown as "5:00 /km".
    if (s.MovingSeconds > 0) {
        line(TRecordDialog::tr("移動平均速度"), SummaryNumber(s.MovingSpeedAverageKmh(), 1) + QStringLiteral(" km/h"));
        if (s.DistanceKm > 0) {
            const double pace = s.MovingSeconds / s.DistanceKm;
            line(TRecordDialog::tr("ペース"), QStringLiteral("%1:%2 /km").arg(qRound64(pace) / 60).arg(qRound64(pace) % 60, 2, 10, QLatin1Char('0')));
        }
    }
    if (s.HasAltitude) {
        line(TRecordDialog::tr("獲得標高"), SummaryNumber(s.AscentMetres, 0) + QStringLiteral(" m"));
        line(TRecordDialog::tr("下降標高"), SummaryNumber(s.DescentMetres, 0) + QStringLiteral(" m"));
    }
    // Each row refers to a channel of the summary; a channel appears, in this order, only when it
    // has a value.
    const struct
    {
        const TChannelSummary &Channel;
        QString Name;
        QString Unit;
    } channels[] = {{s.HeartRate, TRecordDialog::tr("心拍"), QStringLiteral(" bpm")},
                    {s.Cadence, TRecordDialog::tr("ケイデンス"), QStringLiteral(" rpm")},
                    {s.Power, TRecordDialog::tr("パワー"), QStringLiteral(" W")},
                    {s.Temperature, TRecordDialog::tr("気温"), QStringLiteral(" ℃")}};
    for (const auto &c : channels)
        if (c.Channel.HasValue())
            line(c.Name, TRecordDialog::tr("平均 %1、最大 %2")
                             .arg(SummaryNumber(c.Channel.Average, 0) + c.Unit, SummaryNumber(c.Channel.Maximum, 0) + c.Unit));
    if (s.Calories > 0)
        line(TRecordDialog::tr("消費カロリー"), QString::number(s.Calories) + QStringLiteral(" kcal"));
    // Zones are listed only with heart-rate data, numbered from 1 in the order of
    // HeartRateZoneSeconds.
    if (s.HeartRate.HasValue()) {
        QStringList zones;
        for (size_t z = 0; z < s.HeartRateZoneSeconds.size(); ++z)
            zones << QStringLiteral("%1 %2").arg(z + 1).arg(SummaryDuration(s.HeartRateZoneSeconds[z]));
        line(TRecordDialog::tr("心拍ゾーン"), zones.join(QStringLiteral(", ")));
    }
    // One line per split under a heading; a split's heart rate is added only when above zero.
    if (!s.Splits.empty()) {
        lines << TRecordDialog::tr("ラップ (1 km ごと)");
        for (size_t i = 0; i < s.Splits.size(); ++i) {
            const TTrackSplit &split = s.Splits[i];
            QString text = QStringLiteral("  %1  %2 km  %3").arg(i + 1).arg(SummaryNumber(split.DistanceKm, 2), SummaryDuration(split.Seconds));
            if (split.AverageHeartRate > 0)
                text += QStringLiteral("  ") + SummaryNumber(split.AverageHeartRate, 0) + QStringLiteral(" bpm");
            lines << text;
        }
    }
    return lines.join(QLatin1Char('\n'));
}
}

// An explicit non-GPS link leaves gps null and clears the summary. A GPS link whose file is no GPS
// file also shows the picture page.
void TRecordDialog::ShowTrackSummary(TLinkData *Link)
{
    // Without a GPS link selected, the action's first one.
    auto *gps = dynamic_cast<TGpsFileLink *>(Link);
    if (!Link)
        for (TLinkData *link : *FActData->LinkDataList())
            if ((gps = dynamic_cast<TGpsFileLink *>(link)))
                break;
    if (!gps || !IsGpsFile(gps->FileName())) {
        FTrackSummaryView->clear();
        PageControl->setCurrentIndex(0);
        return;
    }
    QString text;
    try {
        const TWaitCursor wait;
        // This is the namespace-scope ReadGpsTrack, not the member of the same name. Errors it
        // throws are caught below and shown as the summary's text, not in a message box.
        const std::unique_ptr<TGpsFile> track = ::ReadGpsTrack(GpsTrackSource(*gps));
        // A null track leaves the text empty, so only the heading is shown.
        if (track)
            text = TrackSummaryText(CalcTrackSummary(*track, TrackMaxHeartRate()));
    } catch (const ENuvikError &e) {
        // The summary says why it is missing; the dialog goes on.
        text = tr("トラックを読めません: %1").arg(e.Message());
    } catch (const std::exception &e) {
        text = tr("トラックを読めません: %1").arg(QString::fromLocal8Bit(e.what()));
    }
    FTrackSummaryView->setPlainText(tr("トラックの要約") + QLatin1Char('\n') + text);
    PageControl->setCurrentIndex(1);
}

// Appends at the end, so rows must be added in the action's link order. The type column's text
// comes from LinkTypeNames, indexed by the link's type.
void TRecordDialog::AddLinkRow(TLinkData *Link)
{
    auto *row = new QTreeWidgetItem(ListView);
    row->setText(0, Link->Title());
    row->setText(1, ShownText(LinkTypeNames[Link->LinkType()]));
    row->setText(2, Link->Note());
}

void TRecordDialog::UpdateLinkRow(int Index)
{
    // Refreshes row Index from the link at the same index; both must exist.
    QTreeWidgetItem *row = ListView->topLevelItem(Index);
    TLinkData *link = FActData->LinkDataList()->Get(Index);
    row->setText(0, link->Title());
    row->setText(1, ShownText(LinkTypeNames[link->LinkType()]));
    row->setText(2, link->Note());
}

TLinkData *TRecordDialog::SelectedLink() const
{
    // Prefers the current row when it is selected, else the first of selectedItems. The index is
    // checked against the action's list, so a row with no link yields null.
    QTreeWidgetItem *row = ListView->currentItem();
    if (!row || !row->isSelected()) {
        const QList<QTreeWidgetItem *> selected = ListView->selectedItems();
        row = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!row)
        return nullptr;
    const int index = ListView->indexOfTopLevelItem(row);
    return index >= 0 && index < FActData->LinkDataList()->Count() ? FActData->LinkDataList()->Get(index) : nullptr;
}

void TRecordDialog::SelectLink(int Index)
{
    // An out-of-range Index only clears the selection. Otherwise selecting the row fires
    // itemSelectionChanged, which updates the preview unless signals are blocked.
    ListView->clearSelection();
    if (QTreeWidgetItem *row = ListView->topLevelItem(Index)) {
        ListView->setCurrentItem(row);
        row->setSelected(true);
        ListView->scrollToItem(row);
    }
}

void TRecordDialog::AddFileCommand()
{
    // Several existing files can be chosen; a cancelled dialog adds nothing.
    QFileDialog dialog(this, tr("ファイル追加"));
    dialog.setObjectName(QStringLiteral("AddFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() == QDialog::Accepted)
        AddFiles(dialog.selectedFiles());
}

void TRecordDialog::AddFiles(const QStringList &FileNames)
{
    int added = 0;
    for (const QString &name : FileNames) {
        // A name that is missing or is a directory gets its own message and is skipped. With three
        // names and one missing, two links are added and one message is shown.
        if (!QFileInfo(name).isFile()) {
            ShowError(tr("ファイル[%1]が見つかりません").arg(QDir::toNativeSeparators(name)));
            continue;
        }
        // Stores the absolute path with native separators, the same form EditSelectedLink compares
        // against.
        TLinkData *link = CreateFileLink(QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath()));
        FActData->LinkDataList()->Add(link);
        AddLinkRow(link);
        // Each new file link goes to the action, the list rows, and both file-list records, so a
        // cancel can give it up again.
        AddFileLink(link);
        ++added;
    }
    // Selecting the last row shows the newest file's preview.
    if (added > 0)
        SelectLink(ListView->topLevelItemCount() - 1);
}

void TRecordDialog::AddFileLink(TLinkData *Link)
{
    // AddFileList is what SettleLinks gives up on cancel, and what it judges on OK when the link
    // was also removed in this run.
    FFileList.Add(Link);
    AddFileList.Add(Link);
}

void TRecordDialog::RemoveFileLink(TLinkData *Link)
{
    // The link leaves the dialog's file list but is not freed here. SettleLinks decides on OK
    // whether it returns, because another action still uses it, or loses its view file.
    FFileList.Remove(Link);
    DeleteFileList.Add(Link);
}

void TRecordDialog::DeleteSelectedLinks()
{
    TLinkDataList &links = *FActData->LinkDataList();
    // Rows and links part for a moment below: the preview waits until both agree again.
    const QSignalBlocker blocker(ListView);
    // Walks backwards so deleting row i does not shift the rows not yet visited. Row i and link i
    // are deleted together to keep them paired.
    for (int i = ListView->topLevelItemCount() - 1; i >= 0; --i) {
        if (!ListView->topLevelItem(i)->isSelected())
            continue;
        TLinkData *link = links.Get(i);
        links.Delete(i);
        // Only file links go through the file-list records; thing and person links simply leave
        // the action.
        if (dynamic_cast<TFileLink *>(link))
            RemoveFileLink(link);
        delete ListView->takeTopLevelItem(i);
    }
    FPreview->SetImage(QImage());
}

void TRecordDialog::EditSelectedLink()
{
    TLinkData *link = SelectedLink();
    if (!link)
        return;
    // The replacement goes to the same index, so the row and the link stay paired.
    const int index = FActData->LinkDataList()->IndexOf(link);
    if (auto *file = dynamic_cast<TFileLink *>(link)) {
        QFileDialog dialog(this, tr("ファイル変更"));
        dialog.setObjectName(QStringLiteral("EditFileDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDirectory(QFileInfo(file->FileName()).absolutePath());
        dialog.selectFile(QFileInfo(file->FileName()).fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const QString chosen = QDir::toNativeSeparators(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
        // Choosing the same path changes nothing and keeps the old link with its turn and range.
        if (chosen == file->FileName())
            return;
        ReplaceLink(index, CreateFileLink(chosen));
    } else if (dynamic_cast<TThingLink *>(link)) {
        const bool person = dynamic_cast<TPersonLink *>(link) != nullptr;
        // A person link is edited against the person list, any other thing link against the thing
        // list. Without the list nothing happens.
        TLinkDataList *list = person ? FPersonList : FThingList;
        if (!list)
            return;
        TThingListSelectDialog dialog(this);
        dialog.setWindowTitle(person ? tr("人リスト選択") : tr("物リスト選択"));
        dialog.SetThingList(list);
        dialog.SetCategory(FCode);
        dialog.SetThingLink(link);
        dialog.SetMultiSelect(false);
        if (dialog.exec() != QDialog::Accepted || !dialog.GetThingLink())
            return;
        ReplaceLink(index, dialog.GetThingLink());
    }
    // Link kinds handled by neither branch only get their row and preview refreshed.
    UpdateLinkRow(index);
    ShowLinkPreview();
}

void TRecordDialog::ReplaceLink(int Index, TLinkData *Link)
{
    // Bookkeeping follows the kinds. Picking file A and then file B records A as added and then
    // removed, so A is given up on either OK or cancel.
    TLinkData *old = FActData->LinkDataList()->Get(Index);
    FActData->LinkDataList()->Put(Index, Link);
    if (dynamic_cast<TFileLink *>(old))
        RemoveFileLink(old);
    if (dynamic_cast<TFileLink *>(Link))
        AddFileLink(Link);
}

void TRecordDialog::AddThingsOrPersons(bool Persons)
{
    // Several entries can be chosen. A cancel, an empty choice or a missing list adds nothing, and
    // these links never touch the file-list records.
    TLinkDataList *list = Persons ? FPersonList : FThingList;
    if (!list)
        return;
    TThingListSelectDialog dialog(this);
    dialog.setWindowTitle(Persons ? tr("人リスト選択") : tr("物リスト選択"));
    dialog.SetThingList(list);
    dialog.SetCategory(FCode);
    dialog.SetMultiSelect(true);
    if (dialog.exec() != QDialog::Accepted || dialog.GetSelCount() == 0)
        return;
    // In list order, as they stand in the list; an entry the action has already is added again.
    for (TThingLink *link : dialog.SelectedLinks()) {
        FActData->LinkDataList()->Add(link);
        AddLinkRow(link);
    }
}

void TRecordDialog::MoveLink(int From, int To)
{
    TLinkDataList &links = *FActData->LinkDataList();
    // To is an index in the list before removal. With [A,B,C,D], From 0 To 2 gives [B,A,C,D],
    // putting A before C. From 3 To 1 gives [A,D,B,C]. To of -1, or past the end, appends.
    if (From < 0 || From >= links.Count() || From == To)
        return;
    TLinkData *link = links.Get(From);
    links.Delete(From);
    int target = To < 0 || To > links.Count() ? links.Count() : (To > From ? To - 1 : To);
    links.Insert(target, link);
    // The list is rebuilt from the reordered links, and the moved link is reselected.
    FillLinkList();
    SelectLink(target);
}

void TRecordDialog::DropOnLinkList(QTreeWidget *Source, QTreeWidgetItem *Target)
{
    if (Source != ListView)
        return;
    // Only the first selected row in list order moves, even when several are selected. A drop on
    // empty space (Target null) moves it to the end.
    int from = -1;
    for (int i = 0; i < ListView->topLevelItemCount() && from < 0; ++i)
        if (ListView->topLevelItem(i)->isSelected())
            from = i;
    MoveLink(from, Target ? ListView->indexOfTopLevelItem(Target) : -1);
}

void TRecordDialog::ShowLinkPreview()
{
    QImage picture;
    TLinkData *link = SelectedLink();
    QString fileName;
    int angle = 0;
    // The picture is either an image link's file with its turn, or a thing's photo with its photo
    // turn.
    if (auto *image = dynamic_cast<TImageFileLink *>(link)) {
        fileName = image->FileName();
        angle = image->RotateAngle();
    } else if (auto *thing = dynamic_cast<TThingLink *>(link)) {
        fileName = thing->PhotoFileName();
        angle = thing->PhotoRotate();
    }
    if (!fileName.isEmpty()) {
        const TWaitCursor wait;
        try {
            // Loads with the turn applied; a decoding error leaves an empty picture.
            LoadPictureFile(picture, fileName, angle);
        } catch (const ENuvikError &) {
            // A picture that cannot be decoded shows nothing, like a missing one.
            picture = QImage();
        }
    }
    FPreview->SetImage(picture);
    // With no selection, the summary shows the action's first GPS link; a selected non-GPS link
    // shows the picture page.
    if (!link || dynamic_cast<TGpsFileLink *>(link))
        ShowTrackSummary(link);
    else
        PageControl->setCurrentIndex(0);
}

QImage TRecordDialog::PreviewImage() const
{
    return FPreview->Image();
}

void TRecordDialog::ShowLinkMenu(const QPoint &Pos)
{
    TLinkData *link = SelectedLink();
    if (!link)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("LinkMenu"));
    // Only picture and GPS links get a menu; for other links the menu is not shown at all.
    if (auto *image = dynamic_cast<TImageFileLink *>(link)) {
        QMenu *rotate = menu.addMenu(tr("回転(&R)"));
        auto *group = new QActionGroup(rotate);
        const QString captions[4] = {tr("0度(&0)"), tr("90度(&1)"), tr("180度(&2)"), tr("270度(&3)")};
        for (int i = 0; i < 4; ++i) {
            // Item i sets a turn of i×90 degrees: 0, 90, 180 or 270. The group keeps exactly one
            // checked.
            QAction *a = rotate->addAction(captions[i], this, [this, i] { SetRotateAngle(i * 90); });
            a->setCheckable(true);
            a->setChecked(image->RotateAngle() == i * 90);
            group->addAction(a);
        }
        menu.addSeparator();
        menu.addAction(tr("JPEGファイルの撮影時刻を取得(&R)"), this, &TRecordDialog::SetTimeFromJpeg);
        menu.addAction(tr("JPEGファイルの緯度経度を取得(&L)"), this, &TRecordDialog::SetLatLongFromJpeg);
        menu.addSeparator();
        menu.addAction(tr("JPEGファイルの撮影日時で並び替え(&S)"), this, &TRecordDialog::SortByJpegDateTime);
    } else if (IsGpsLink(link)) {
        // The lambdas capture the link pointer; the menu runs modally below, while the link is
        // still in the action.
        menu.addAction(tr("地図ルート範囲設定(&M)..."), this, [this, link] { SetRouteRange(link); });
        menu.addSeparator();
        menu.addAction(tr("GPSファイルから距離を取得(&D)"), this, [this, link] { SetDistanceFromGps(link); });
        menu.addAction(tr("GPSファイルから時刻を取得(&T)"), this, [this, link] { SetTimeFromGps(link); });
        menu.addAction(tr("GPSファイルから緯度経度を取得(&L)"), this, [this, link] { SetLatLongFromGps(link); });
    } else
        return;
    menu.exec(ListView->viewport()->mapToGlobal(Pos));
}

void TRecordDialog::SetRotateAngle(int Angle)
{
    if (auto *image = dynamic_cast<TImageFileLink *>(SelectedLink())) {
        // Records the link's turn before the first change in this run, so a cancel can put it
        // back.
        RememberLinkState(image);
        image->SetRotateAngle(Angle);
        ShowLinkPreview();
    }
}

void TRecordDialog::SetTimeFromJpeg()
{
    auto *image = dynamic_cast<TImageFileLink *>(SelectedLink());
    // Only picture links with EXIF data qualify; anything else is ignored without a message.
    if (!image || !IsExifFile(image->FileName()))
        return;
    if (!QFileInfo(image->FileName()).isFile()) {
        ShowError(tr("ファイル[%1]が見つかりません").arg(image->FileName()));
        return;
    }
    const TDateTime shot = GetJpegDateTime(image->FileName());
    // A shot time of 0 counts as none and leaves the time entry unchanged.
    if (shot != 0)
        SetTime(TimeEdit, shot);
}

void TRecordDialog::SetLatLongFromJpeg()
{
    auto *image = dynamic_cast<TImageFileLink *>(SelectedLink());
    if (!image || !IsExifFile(image->FileName()))
        return;
    if (!QFileInfo(image->FileName()).isFile()) {
        ShowError(tr("ファイル[%1]が見つかりません").arg(image->FileName()));
        return;
    }
    // A coordinate the photo leaves out is 0 there: the photo lies on the equator or the
    // prime meridian.
    double latitude = 0, longitude = 0;
    // The coordinates go straight into the action's place, not into an entry. When reading fails,
    // the place stays as it was.
    if (GetJpegLatLong(image->FileName(), latitude, longitude)) {
        FActData->Place()->SetLatitude(latitude);
        FActData->Place()->SetLongitude(longitude);
    }
}

void TRecordDialog::SortByJpegDateTime()
{
    {
        const TWaitCursor wait;
        // Reorders the action's links in place. The file list needs no change because the links
        // are the same, only in another order.
        JpegDateTimeSort(*FActData->LinkDataList());
    }
    FillLinkList();
}

std::unique_ptr<TGpsFile> TRecordDialog::ReadGpsTrack(TLinkData *Link)
{
    auto *gps = dynamic_cast<TGpsFileLink *>(Link);
    if (!gps)
        return nullptr;
    std::unique_ptr<TGpsFile> file = CreateGpsFile(gps->FileName());
    // A file without a reader yields null with no message.
    if (!file)
        return nullptr;
    // The range is set before the file name, since setting the name is the step that can fail and
    // runs under the wait cursor.
    file->SetStartPos(gps->StartPos());
    file->SetEndPos(gps->EndPos());
    try {
        const TWaitCursor wait;
        file->SetFileName(gps->FileName());
    } catch (const ENuvikError &e) {
        ShowError(e.Message());
        return nullptr;
    }
    // A track without points tells nothing: the entries stay as they are. A device file that
    // records no positions (an indoor ride) says so.
    if (file->GpsList.Count() == 0) {
        if (!file->Warning().isEmpty())
            ShowError(QStringLiteral("%1\n%2").arg(gps->FileName(), file->Warning()));
        return nullptr;
    }
    return file;
}

void TRecordDialog::SetDistanceFromGps(TLinkData *Link)
{
    // The track's total distance goes into the record entry with one decimal.
    if (std::unique_ptr<TGpsFile> track = ReadGpsTrack(Link))
        RecordEdit->setText(FormatFloat1(track->TotalDistance()));
}

void TRecordDialog::SetTimeFromGps(TLinkData *Link)
{
    if (std::unique_ptr<TGpsFile> track = ReadGpsTrack(Link))
        SetGpsTimes(*track);
}

void TRecordDialog::SetGpsTimes(const TGpsFile &Gps)
{
    // The base version fills the time entry from the track's first time; kinds override
    // SetGpsTimes to fill more.
    SetTime(TimeEdit, Gps.FirstDateTime());
}

void TRecordDialog::SetLatLongFromGps(TLinkData *Link)
{
    if (std::unique_ptr<TGpsFile> track = ReadGpsTrack(Link)) {
        // ReadGpsTrack returns only tracks with at least one point, so item 0 exists. It is the
        // first point within the link's range.
        const TGpsData *first = track->GpsList.Items(0);
        FActData->Place()->SetLatitude(first->Latitude());
        FActData->Place()->SetLongitude(first->Longitude());
    }
}

bool TRecordDialog::IsLinkInUse(const TLinkData *Link) const
{
    // The dialog's own action counts first. Otherwise every other action of the days is searched
    // by pointer.
    if (FActData->LinkDataList()->IndexOf(Link) >= 0)
        return true;
    if (!FDayDataList)
        return false;
    for (const TDayData *day : *FDayDataList)
        for (const TActData *act : *day->ActDataList())
            if (act != FSourceAct && act->LinkDataList()->IndexOf(Link) >= 0)
                return true;
    return false;
}

void TRecordDialog::SettleLinks(bool Accepted)
{
    // FSettled makes a second call do nothing, so the links are settled once per dialog.
    if (FSettled)
        return;
    FSettled = true;
    if (Accepted) {
        // Removed links that another action, or this one, still uses stay in the file list
        // at their places; the others lose their view file and go.
        QList<TLinkData *> kept;
        const QList<TLinkData *> removed = Distinct(DeleteFileList);
        // Each removed link is judged once. A link still used anywhere is kept, for the rebuild
        // below.
        for (int i = removed.size() - 1; i >= 0; --i) {
            TLinkData *link = removed[i];
            if (IsLinkInUse(link)) {
                kept.append(link);
                continue;
            }
            // With Keep set, an original link nobody uses keeps its view file and is not freed. It
            // drops out of the rebuilt list and the caller settles it.
            if (FKeepGivenUp && FOriginalFileList.IndexOf(link) >= 0)
                continue;
            DeleteLinkViewFile(link);
            FDiscarded.append(link);
        }
        // Original links still present, or kept, come first in their old order; new links follow
        // in dialog order. With original [A,B,C], B removed and unused, and D added, the list
        // becomes [A,C,D]. If B is still used elsewhere, it becomes [A,B,C,D].
        QList<TLinkData *> files;
        for (TLinkData *link : FOriginalFileList)
            if ((FFileList.IndexOf(link) >= 0 || kept.contains(link)) && !files.contains(link))
                files.append(link);
        for (TLinkData *link : FFileList)
            if (FOriginalFileList.IndexOf(link) < 0 && !files.contains(link))
                files.append(link);
        FFileList.Clear();
        for (TLinkData *link : files)
            FFileList.Add(link);
    } else {
        // A turn or a track range set here goes back to what the diary had.
        RestoreLinkStates();
        // New links go again; the dialog's action and list keep no pointer to them.
        for (TLinkData *link : Distinct(AddFileList)) {
            // Removes every copy of the new link from the action, until Remove reports it absent.
            while (FActData->LinkDataList()->Remove(link) >= 0) {
            }
            FFileList.Remove(link);
            FDiscarded.append(link);
        }
    }
    // Both records are emptied once settled.
    AddFileList.Clear();
    DeleteFileList.Clear();
}


void TRecordDialog::SetRouteRange(TLinkData *Link)
{
    auto *gps = dynamic_cast<TGpsFileLink *>(Link);
    if (!gps)
        return;
    // The route dialog starts from the link's current range. A cancel leaves the link and the
    // entries unchanged.
    TGpsRoutePosDialog dialog(this);
    dialog.SetFileName(gps->FileName());
    dialog.SetStartPos(gps->StartPos());
    dialog.SetEndPos(gps->EndPos());
    dialog.CalcLimitCheck()->show();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The old range is recorded before it changes, so a cancel of this dialog restores it.
    RememberLinkState(gps);
    gps->SetStartPos(dialog.StartPos());
    gps->SetEndPos(dialog.EndPos());
    // The distance is read again with the new range, since SetDistanceFromGps reads the track
    // through the link.
    if (dialog.CalcLimitCheck()->isChecked())
        SetDistanceFromGps(gps);
}

void TRecordDialog::RememberLinkState(TLinkData *Link)
{
    // Only the first call per link records anything, so restoring goes back to what the diary had.
    // A turn of 0 changed to 90 and then 180 comes back as 0.
    for (const TLinkState &state : FLinkStates)
        if (state.Link == Link)
            return;
    TLinkState state;
    state.Link = Link;
    if (auto *image = dynamic_cast<TImageFileLink *>(Link))
        state.RotateAngle = image->RotateAngle();
    if (auto *gps = dynamic_cast<TGpsFileLink *>(Link)) {
        state.StartPos = gps->StartPos();
        state.EndPos = gps->EndPos();
    }
    FLinkStates.append(state);
}

void TRecordDialog::RestoreLinkStates()
{
    for (const TLinkState &state : FLinkStates) {
        if (auto *image = dynamic_cast<TImageFileLink *>(state.Link))
            image->SetRotateAngle(state.RotateAngle);
        if (auto *gps = dynamic_cast<TGpsFileLink *>(state.Link)) {
            gps->SetStartPos(state.StartPos);
            gps->SetEndPos(state.EndPos);
        }
    }
    // Cleared after writing back, so a second restore changes nothing.
    FLinkStates.clear();
}

void TRecordDialog::SwapLinkStates()
{
    // Unlike the restore, the records are kept. A link at 90 with 0 recorded becomes 0 with 90
    // recorded, and a second call brings back 90 with 0 recorded.
    for (TLinkState &state : FLinkStates) {
        if (auto *image = dynamic_cast<TImageFileLink *>(state.Link)) {
            const int angle = image->RotateAngle();
            image->SetRotateAngle(state.RotateAngle);
            state.RotateAngle = angle;
        }
        if (auto *gps = dynamic_cast<TGpsFileLink *>(state.Link)) {
            const double start = gps->StartPos();
            const double end = gps->EndPos();
            gps->SetStartPos(state.StartPos);
            gps->SetEndPos(state.EndPos);
            state.StartPos = start;
            state.EndPos = end;
        }
    }
}

void TRecordDialog::dragEnterEvent(QDragEnterEvent *Event)
{
    // Any drag carrying URLs is accepted; the names are checked on drop.
    if (Event->mimeData()->hasUrls())
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TRecordDialog::dropEvent(QDropEvent *Event)
{
    QStringList names;
    for (const QUrl &url : Event->mimeData()->urls()) {
        // A non-local URL yields an empty name and is skipped, as is an overlong path. AddFiles
        // reports names that are not files.
        const QString name = url.toLocalFile();
        if (!name.isEmpty() && name.size() <= MaxDroppedNameLength)
            names << name;
    }
    // The drop is accepted even when no name remains, so nothing is added.
    Event->acceptProposedAction();
    AddFiles(names);
}
