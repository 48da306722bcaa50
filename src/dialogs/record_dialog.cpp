#include "dialogs/record_dialog.h"
#include "app/wait_cursor.h"

#include "app/drop_tree_widget.h"
#include "app/messages.h"
#include "dialogs/category_set_dialog.h"
#include "dialogs/place_dialog.h"
#include "dialogs/thing_list_select_dialog.h"
#include "map/gps_route_pos_dialog.h"
#include "media/file_utils.h"
#include "media/gps_file.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/child_window_info.h"
#include "model/day_data.h"
#include "model/num_text.h"
#include "model/record_data.h"
#include "settings/app_data.h"

#include <QAction>
#include <QCheckBox>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

// The picture of the preview, scaled down to the room it has with its proportions kept, and
// centred.
class TPicturePreview : public QWidget
{
public:
    explicit TPicturePreview(QWidget *Parent) : QWidget(Parent)
    {
        setObjectName(QStringLiteral("Image"));
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        setMinimumSize(2, 2);
    }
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

// Room for Chars digits in a line edit, in the edit's own font and style.
void FitEditWidth(QLineEdit *Edit, int Chars)
{
    const QFontMetrics fm(Edit->font());
    QStyleOptionFrame option;
    option.initFrom(Edit);
    option.lineWidth = Edit->hasFrame() ? Edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, Edit) : 0;
    const QSize text(fm.horizontalAdvance(QString(Chars, QLatin1Char('0'))) + 2 * 2, fm.height());
    Edit->setFixedWidth(Edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, Edit).width());
}

bool IsGpsLink(const TLinkData *Link)
{
    return dynamic_cast<const TGpsFileLink *>(Link) != nullptr;
}

// Links of a list without repeats, in their first order.
QList<TLinkData *> Distinct(const TLinkDataList &List)
{
    QList<TLinkData *> result;
    for (TLinkData *link : List)
        if (!result.contains(link))
            result.append(link);
    return result;
}

const int MaxDroppedNameLength = 4096;

} // namespace

// ---------------------------------------------------------------------------------------------
// Building

TRecordDialog::TRecordDialog(int Code, QWidget *Parent) : QDialog(Parent), FCode(Code)
{
    setObjectName(QStringLiteral("RecordDialog"));
    setWindowTitle(tr("アクション"));
    setSizeGripEnabled(true);
    setAcceptDrops(true);
    FActData.reset(CreateActData(Code));

    BuildRecordPanel();
    FLinkPanel = BuildLinkPanel();

    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setObjectName(QStringLiteral("Splitter"));
    FSplitter->setChildrenCollapsible(false);
    FSplitter->addWidget(FRecordPanel);
    FSplitter->addWidget(FLinkPanel);
    FSplitter->setStretchFactor(0, 1);
    FSplitter->setStretchFactor(1, 0);

    LinkBtn = new QToolButton(this);
    LinkBtn->setObjectName(QStringLiteral("LinkBtn"));
    LinkBtn->setText(tr("リンク"));
    LinkBtn->setToolTip(tr("リンク"));
    LinkBtn->setCheckable(true);
    LinkBtn->setChecked(true);
    connect(LinkBtn, &QToolButton::toggled, this, &TRecordDialog::SetLinkPanelVisible);
    CategorySetBtn = new QToolButton(this);
    CategorySetBtn->setObjectName(QStringLiteral("CategorySetBtn"));
    CategorySetBtn->setText(tr("カテゴリ設定"));
    CategorySetBtn->setToolTip(tr("カテゴリ設定"));
    connect(CategorySetBtn, &QToolButton::clicked, this, &TRecordDialog::OpenCategorySettings);
    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LinkBtn);
    buttons->addWidget(CategorySetBtn);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FSplitter, 1);
    layout->addLayout(buttons);
}

TRecordDialog::~TRecordDialog()
{
    // A dialog freed without being closed gives back nothing: its new links go with it.
    SettleLinks(false);
    qDeleteAll(FDiscarded);
}

void TRecordDialog::BuildRecordPanel()
{
    FRecordPanel = new QWidget(this);
    FRecordPanel->setObjectName(QStringLiteral("RecordPanel"));
    auto *panel = new QVBoxLayout(FRecordPanel);
    panel->setContentsMargins(0, 0, 0, 0);

    FTitleRow = AddRow(QStringLiteral("TitleRow"));
    TitleEdit = NewTextEdit(QStringLiteral("TitleEdit"));
    AddField(FTitleRow, tr("タイトル"), TitleEdit, nullptr, true);

    FPlaceRow = AddRow(QStringLiteral("PlaceRow"));
    PlaceEdit = NewTextEdit(QStringLiteral("PlaceEdit"));
    PlaceBtn = new QToolButton(FRecordPanel);
    PlaceBtn->setObjectName(QStringLiteral("PlaceBtn"));
    PlaceBtn->setText(QStringLiteral("..."));
    PlaceBtn->setToolTip(tr("場所詳細"));
    connect(PlaceBtn, &QToolButton::clicked, this, &TRecordDialog::OpenPlaceDialog);
    AddField(FPlaceRow, tr("場所"), PlaceEdit, PlaceBtn, true);

    FRecordRow = AddRow(QStringLiteral("RecordRow"));
    RecordEdit = NewNumberEdit(QStringLiteral("RecordEdit"));
    FRecordField = AddField(FRecordRow, tr("記録"), RecordEdit);
    TaniEdit = NewTextEdit(QStringLiteral("TaniEdit"));
    FitEditWidth(TaniEdit, 8);
    FTaniField = AddField(FRecordRow, tr("単位"), TaniEdit);
    TimeEdit = NewTimeEdit(QStringLiteral("TimeEdit"));
    FTimeField = AddField(FRecordRow, tr("時刻"), TimeEdit);
    ShowTimeOnDoubleClick(FRecordField.Label);

    FWeatherRow = AddRow(QStringLiteral("WeatherRow"));
    WeatherCombo = new QComboBox(FRecordPanel);
    WeatherCombo->setObjectName(QStringLiteral("WeatherCombo"));
    WeatherCombo->setEditable(true);
    WeatherCombo->setInsertPolicy(QComboBox::NoInsert);
    WeatherCombo->addItems({tr("晴れ"), tr("曇り"), tr("雨"), tr("雪"), tr("快晴"), tr("霧")});
    FWeatherField = AddField(FWeatherRow, tr("天気"), WeatherCombo);
    TemperatureEdit = NewNumberEdit(QStringLiteral("TemperatureEdit"));
    FTemperatureField = AddField(FWeatherRow, tr("気温"), TemperatureEdit, NewUnitLabel(QStringLiteral("℃")));

    FWindRow = AddRow(QStringLiteral("WindRow"));
    WindDirectionCombo = new QComboBox(FRecordPanel);
    WindDirectionCombo->setObjectName(QStringLiteral("WindDirectionCombo"));
    for (int i = 0; i < 16; ++i)
        WindDirectionCombo->addItem(WindDirectionName(i));
    WindDirectionCombo->setCurrentIndex(-1);
    FWindDirectionField = AddField(FWindRow, tr("風向"), WindDirectionCombo);
    WindSpeedEdit = NewNumberEdit(QStringLiteral("WindSpeedEdit"));
    FWindSpeedField = AddField(FWindRow, tr("風速"), WindSpeedEdit, NewUnitLabel(QStringLiteral("m/s")));

    FMemoRow = AddRow(QStringLiteral("MemoRow"));
    Memo = new QPlainTextEdit(FRecordPanel);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setTabChangesFocus(true);
    AddField(FMemoRow, tr("メモ"), Memo, nullptr, true);
    // The memo takes the panel's free height.
    panel->setStretchFactor(FMemoRow, 1);
}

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
    auto *deleteAction = toolBar->addAction(tr("削除(&D)"), this, &TRecordDialog::DeleteSelectedLinks);
    deleteAction->setObjectName(QStringLiteral("ToolButton2"));
    auto *editAction = toolBar->addAction(tr("編集(&E)"), this, &TRecordDialog::EditSelectedLink);
    editAction->setObjectName(QStringLiteral("ToolButton3"));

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
    ListView->AcceptDragsFrom(ListView);
    ListView->SetDropHandler([this](QTreeWidget *Source, QTreeWidgetItem *Target) { DropOnLinkList(Source, Target); });
    ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView, &QTreeWidget::customContextMenuRequested, this, &TRecordDialog::ShowLinkMenu);
    connect(ListView, &QTreeWidget::itemSelectionChanged, this, &TRecordDialog::ShowLinkPreview);
    connect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedLink(); });
    ListView->installEventFilter(this);

    // One page "写真" whose tab is never shown.
    PageControl = new QStackedWidget(linkPanel);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto *photoSheet = new QWidget(PageControl);
    photoSheet->setObjectName(QStringLiteral("PhotoSheet"));
    photoSheet->setWindowTitle(tr("写真"));
    auto *photoLayout = new QVBoxLayout(photoSheet);
    photoLayout->setContentsMargins(0, 0, 0, 0);
    FPreview = new TPicturePreview(photoSheet);
    photoLayout->addWidget(FPreview);
    PageControl->addWidget(photoSheet);
    PageControl->setMinimumHeight(2);

    FPreviewSplitter = new QSplitter(Qt::Vertical, linkPanel);
    FPreviewSplitter->setObjectName(QStringLiteral("PreviewSplitter"));
    FPreviewSplitter->setChildrenCollapsible(false);
    FPreviewSplitter->addWidget(ListView);
    FPreviewSplitter->addWidget(PageControl);
    FPreviewSplitter->setStretchFactor(0, 1);
    FPreviewSplitter->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(linkPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    layout->addWidget(FPreviewSplitter, 1);
    return linkPanel;
}

QWidget *TRecordDialog::AddRow(const QString &Name, QWidget *Before)
{
    auto *panel = static_cast<QVBoxLayout *>(FRecordPanel->layout());
    auto *row = new QWidget(FRecordPanel);
    row->setObjectName(Name);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // Entries of a fixed width keep to the left; the spacer takes what they leave.
    h->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // While the panel is being built there is no memo row yet, and rows are appended.
    const int index = panel->indexOf(Before ? Before : FMemoRow);
    panel->insertWidget(index, row);
    return row;
}

TRecordDialog::TField TRecordDialog::AddField(QWidget *Row, const QString &Caption, QWidget *Control, QWidget *Unit,
                                              bool Stretch)
{
    TField field;
    field.Cell = new QWidget(Row);
    field.Cell->setObjectName(Control->objectName() + QStringLiteral("Cell"));
    field.Label = new QLabel(Caption, field.Cell);
    field.Label->setObjectName(Control->objectName() + QStringLiteral("Label"));
    field.Label->setBuddy(Control);
    field.Control = Control;
    field.Unit = Unit;
    Control->setParent(field.Cell);
    auto *v = new QVBoxLayout(field.Cell);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(field.Label);
    auto *h = new QHBoxLayout;
    h->addWidget(Control, Stretch ? 1 : 0);
    if (Unit) {
        Unit->setParent(field.Cell);
        h->addWidget(Unit);
    }
    // A caption wider than its box leaves the box at the left.
    if (!Stretch)
        h->addStretch(1);
    v->addLayout(h, 1);
    // Only stretching entries grow; the others keep their width so the row stays packed.
    field.Cell->setSizePolicy(Stretch ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *row = static_cast<QHBoxLayout *>(Row->layout());
    // Before the row's trailing spacer; a stretching entry takes the width itself.
    row->insertWidget(row->count() - 1, field.Cell, Stretch ? 1 : 0);
    return field;
}

QLabel *TRecordDialog::NewUnitLabel(const QString &Text)
{
    return new QLabel(Text, FRecordPanel);
}

QLineEdit *TRecordDialog::NewUnitBox(const QString &Name)
{
    auto *edit = new QLineEdit(FRecordPanel);
    edit->setObjectName(Name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    FitEditWidth(edit, 6);
    return edit;
}

QLineEdit *TRecordDialog::NewNumberEdit(const QString &Name)
{
    auto *edit = new QLineEdit(FRecordPanel);
    edit->setObjectName(Name);
    FitEditWidth(edit, 9);
    return edit;
}

QLineEdit *TRecordDialog::NewTimeEdit(const QString &Name)
{
    auto *edit = new QLineEdit(FRecordPanel);
    edit->setObjectName(Name);
    // hh:mm; an empty entry shows "  :  ".
    edit->setInputMask(QStringLiteral("99:99; "));
    edit->setMaxLength(5);
    FitEditWidth(edit, 6);
    return edit;
}

QLineEdit *TRecordDialog::NewTextEdit(const QString &Name)
{
    auto *edit = new QLineEdit(FRecordPanel);
    edit->setObjectName(Name);
    return edit;
}

void TRecordDialog::ShowTimeOnDoubleClick(QLabel *Label)
{
    FTimeLabels.append(Label);
    Label->installEventFilter(this);
}

void TRecordDialog::OpenUrlOnDoubleClick(QWidget *Widget, QLineEdit *UrlBox)
{
    FUrlWidgets.append({Widget, UrlBox});
    Widget->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Numbers and times

void TRecordDialog::SetNumber(QLineEdit *Edit, Extended Value)
{
    Edit->setText(FloatToStr(Value));
}

Extended TRecordDialog::ReadNumber(const QLineEdit *Edit, Extended Old)
{
    // The text of a stored value gives back that value exactly, not its rounded text.
    if (Edit->text() == FloatToStr(Old))
        return Old;
    Extended value = 0;
    return TryStrToFloat(Edit->text(), value) ? value : Old;
}

bool TRecordDialog::IsNumber(const QLineEdit *Edit)
{
    Extended value = 0;
    return TryStrToFloat(Edit->text(), value);
}

void TRecordDialog::SetTime(QLineEdit *Edit, TDateTime Value)
{
    Edit->setText(TimeToHMStr(Value));
}

TDateTime TRecordDialog::ReadTime(const QLineEdit *Edit, TDateTime Old)
{
    // The box holds a time of day. An untouched one keeps the seconds the box does not show,
    // so that durations, speeds and calories stay as they were.
    if (Edit->displayText() == TimeToHMStr(Old))
        return TimeOf(Old);
    TDateTime value = 0;
    return TryStrToTime(Edit->displayText(), value) ? value : Old;
}

bool TRecordDialog::IsTime(const QLineEdit *Edit)
{
    TDateTime value = 0;
    return TryStrToTime(Edit->displayText(), value);
}

// ---------------------------------------------------------------------------------------------
// The action and the category

TActData *TRecordDialog::ActData()
{
    StoreEntries();
    return FActData.get();
}

void TRecordDialog::SetActData(const TActData &Source)
{
    FSourceAct = &Source;
    FActData->Assign(Source);
    LoadEntries();
    FillLinkList();
}

void TRecordDialog::SetCategoryInfo(TCategoryInfo *Info)
{
    FCategoryInfo = Info;
    if (!Info)
        return;
    ApplyCategoryInfo();
    CompactLayout();
}

void TRecordDialog::SetFileList(const TLinkDataList &List)
{
    FFileList.CopyList(List);
    FOriginalFileList.CopyList(List);
}

void TRecordDialog::LoadEntries()
{
    const TActData &a = *FActData;
    const TRecordData &r = *a.RecordData();
    TitleEdit->setText(a.Title());
    SetTime(TimeEdit, r.StartTime());
    SetNumber(RecordEdit, r.Data());
    TaniEdit->setText(r.Tani.value(1));
    PlaceEdit->setText(a.Place()->Title());
    WindDirectionCombo->setCurrentIndex(a.WindDirection() < 16 ? a.WindDirection() : -1);
    SetNumber(WindSpeedEdit, a.WindSpeed());
    SetNumber(TemperatureEdit, a.Temperature());
    WeatherCombo->setCurrentText(a.Weather());
    Memo->setPlainText(a.Memo().join(QLatin1Char('\n')));
}

void TRecordDialog::StoreEntries()
{
    TActData &a = *FActData;
    TRecordData &r = *a.RecordData();
    a.SetTitle(TitleEdit->text());
    if (FCategoryInfo)
        r.SetIndicationKind(FCategoryInfo->IndicationKind());
    r.SetStartTime(ReadTime(TimeEdit, r.StartTime()));
    r.SetData(ReadNumber(RecordEdit, r.Data()));
    if (r.Tani.size() > 1)
        r.Tani[1] = TaniEdit->text();
    a.Place()->SetTitle(PlaceEdit->text());
    a.SetWindDirection(WindDirectionCombo->currentIndex() < 0 ? 255 : WindDirectionCombo->currentIndex());
    a.SetWindSpeed(ReadNumber(WindSpeedEdit, a.WindSpeed()));
    a.SetWeather(WeatherCombo->currentText());
    a.SetTemperature(ReadNumber(TemperatureEdit, a.Temperature()));
    a.Memo() = MemoLines(Memo->toPlainText());
}

void TRecordDialog::ApplyCategoryInfo()
{
    const TCategoryInfo &c = *FCategoryInfo;
    FRecordField.Cell->setVisible(c.IsRecordData());
    FTaniField.Cell->setVisible(c.IsRecordData());
    FTimeField.Cell->setVisible(c.IsTime());
    FWeatherField.Cell->setVisible(c.IsWeather());
    FTemperatureField.Cell->setVisible(c.IsTemperature());
    FWindDirectionField.Cell->setVisible(c.IsWindDirection());
    FWindSpeedField.Cell->setVisible(c.IsWindSpeed());
    // Every user category keeps units of its own: the shared settings have none to give, and
    // the unit typed for the action must survive a change of the settings.
    if (IsUserCategory(FCode))
        return;
    TaniEdit->setText(c.Tani.value(1));
    QStringList &tani = FActData->RecordData()->Tani;
    for (int i = 0; i < tani.size() && i < c.Tani.size(); ++i)
        tani[i] = c.Tani[i];
}

void TRecordDialog::CompactLayout()
{
    auto *panel = FRecordPanel->layout();
    for (int i = 0; i < panel->count(); ++i) {
        QWidget *row = panel->itemAt(i)->widget();
        if (!row)
            continue;
        bool shown = false;
        for (QWidget *cell : row->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            shown = shown || !cell->isHidden();
        row->setVisible(shown);
    }
}

void TRecordDialog::ShowTimeField()
{
    FTimeField.Cell->show();
    CompactLayout();
}

void TRecordDialog::CheckEntries(QStringList &Errors) const
{
    if (!IsNumber(RecordEdit))
        Errors << tr("[記録]が数値ではありません");
    if (!IsTime(TimeEdit))
        Errors << tr("[時刻]が正しくありません");
    if (!IsNumber(TemperatureEdit))
        Errors << tr("[温度]が数値ではありません");
    if (!IsNumber(WindSpeedEdit))
        Errors << tr("[風速]が数値ではありません");
}

void TRecordDialog::done(int Result)
{
    if (Result == Accepted) {
        QStringList errors;
        CheckEntries(errors);
        for (const QString &message : errors)
            ShowError(message);
        if (!errors.isEmpty())
            return;
    }
    SettleLinks(Result == Accepted);
    QDialog::done(Result);
}

void TRecordDialog::ShowError(const QString &Message)
{
    QMessageBox box(QMessageBox::Critical, tr("エラー"), Message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

// ---------------------------------------------------------------------------------------------
// Links

void TRecordDialog::FillLinkList()
{
    const QSignalBlocker blocker(ListView);
    ListView->clear();
    for (TLinkData *link : *FActData->LinkDataList())
        AddLinkRow(link);
    FPreview->SetImage(QImage());
}

void TRecordDialog::AddLinkRow(TLinkData *Link)
{
    auto *row = new QTreeWidgetItem(ListView);
    row->setText(0, Link->Title());
    row->setText(1, LinkTypeNames[Link->LinkType()]);
    row->setText(2, Link->Note());
}

void TRecordDialog::UpdateLinkRow(int Index)
{
    QTreeWidgetItem *row = ListView->topLevelItem(Index);
    TLinkData *link = FActData->LinkDataList()->Get(Index);
    row->setText(0, link->Title());
    row->setText(1, LinkTypeNames[link->LinkType()]);
    row->setText(2, link->Note());
}

TLinkData *TRecordDialog::SelectedLink() const
{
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
    ListView->clearSelection();
    if (QTreeWidgetItem *row = ListView->topLevelItem(Index)) {
        ListView->setCurrentItem(row);
        row->setSelected(true);
        ListView->scrollToItem(row);
    }
}

void TRecordDialog::AddFileCommand()
{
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
        if (!QFileInfo(name).isFile()) {
            ShowError(tr("ファイル[%1]が見つかりません").arg(QDir::toNativeSeparators(name)));
            continue;
        }
        TLinkData *link = CreateFileLink(QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath()));
        FActData->LinkDataList()->Add(link);
        AddLinkRow(link);
        AddFileLink(link);
        ++added;
    }
    if (added > 0)
        SelectLink(ListView->topLevelItemCount() - 1);
}

void TRecordDialog::AddFileLink(TLinkData *Link)
{
    FFileList.Add(Link);
    AddFileList.Add(Link);
}

void TRecordDialog::RemoveFileLink(TLinkData *Link)
{
    FFileList.Remove(Link);
    DeleteFileList.Add(Link);
}

void TRecordDialog::DeleteSelectedLinks()
{
    TLinkDataList &links = *FActData->LinkDataList();
    // Rows and links part for a moment below: the preview waits until both agree again.
    const QSignalBlocker blocker(ListView);
    for (int i = ListView->topLevelItemCount() - 1; i >= 0; --i) {
        if (!ListView->topLevelItem(i)->isSelected())
            continue;
        TLinkData *link = links.Get(i);
        links.Delete(i);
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
        if (chosen == file->FileName())
            return;
        ReplaceLink(index, CreateFileLink(chosen));
    } else if (dynamic_cast<TThingLink *>(link)) {
        const bool person = dynamic_cast<TPersonLink *>(link) != nullptr;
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
    UpdateLinkRow(index);
    ShowLinkPreview();
}

void TRecordDialog::ReplaceLink(int Index, TLinkData *Link)
{
    TLinkData *old = FActData->LinkDataList()->Get(Index);
    FActData->LinkDataList()->Put(Index, Link);
    if (dynamic_cast<TFileLink *>(old))
        RemoveFileLink(old);
    if (dynamic_cast<TFileLink *>(Link))
        AddFileLink(Link);
}

void TRecordDialog::AddThingsOrPersons(bool Persons)
{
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
    if (From < 0 || From >= links.Count() || From == To)
        return;
    TLinkData *link = links.Get(From);
    links.Delete(From);
    int target = To < 0 || To > links.Count() ? links.Count() : (To > From ? To - 1 : To);
    links.Insert(target, link);
    FillLinkList();
    SelectLink(target);
}

void TRecordDialog::DropOnLinkList(QTreeWidget *Source, QTreeWidgetItem *Target)
{
    if (Source != ListView)
        return;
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
            LoadPictureFile(picture, fileName, angle);
        } catch (const ENuvikError &) {
            // A picture that cannot be decoded shows nothing, like a missing one.
            picture = QImage();
        }
    }
    FPreview->SetImage(picture);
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
    if (auto *image = dynamic_cast<TImageFileLink *>(link)) {
        QMenu *rotate = menu.addMenu(tr("回転(&R)"));
        auto *group = new QActionGroup(rotate);
        const QString captions[4] = {tr("0度(&0)"), tr("90度(&1)"), tr("180度(&2)"), tr("270度(&3)")};
        for (int i = 0; i < 4; ++i) {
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
        RememberLinkState(image);
        image->SetRotateAngle(Angle);
        ShowLinkPreview();
    }
}

void TRecordDialog::SetTimeFromJpeg()
{
    auto *image = dynamic_cast<TImageFileLink *>(SelectedLink());
    if (!image || !IsJpegFile(image->FileName()))
        return;
    if (!QFileInfo(image->FileName()).isFile()) {
        ShowError(tr("ファイル[%1]が見つかりません").arg(image->FileName()));
        return;
    }
    const TDateTime shot = GetJpegDateTime(image->FileName());
    if (shot != 0)
        SetTime(TimeEdit, shot);
}

void TRecordDialog::SetLatLongFromJpeg()
{
    auto *image = dynamic_cast<TImageFileLink *>(SelectedLink());
    if (!image || !IsJpegFile(image->FileName()))
        return;
    if (!QFileInfo(image->FileName()).isFile()) {
        ShowError(tr("ファイル[%1]が見つかりません").arg(image->FileName()));
        return;
    }
    // A coordinate the photo leaves out is 0 there: the photo lies on the equator or the
    // prime meridian.
    double latitude = 0, longitude = 0;
    if (GetJpegLatLong(image->FileName(), latitude, longitude)) {
        FActData->Place()->SetLatitude(latitude);
        FActData->Place()->SetLongitude(longitude);
    }
}

void TRecordDialog::SortByJpegDateTime()
{
    {
        const TWaitCursor wait;
        FActData->LinkDataList()->JpegDateTimeSort();
    }
    FillLinkList();
}

std::unique_ptr<TGpsFile> TRecordDialog::ReadGpsTrack(TLinkData *Link)
{
    auto *gps = dynamic_cast<TGpsFileLink *>(Link);
    if (!gps)
        return nullptr;
    std::unique_ptr<TGpsFile> file = CreateGpsFile(gps->FileName());
    if (!file)
        return nullptr;
    file->SetStartPos(gps->StartPos());
    file->SetEndPos(gps->EndPos());
    try {
        const TWaitCursor wait;
        file->SetFileName(gps->FileName());
    } catch (const ENuvikError &e) {
        ShowError(e.Message());
        return nullptr;
    }
    // A track without points tells nothing: the entries stay as they are.
    if (file->GpsList.Count() == 0)
        return nullptr;
    return file;
}

void TRecordDialog::SetDistanceFromGps(TLinkData *Link)
{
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
    SetTime(TimeEdit, Gps.FirstDateTime());
}

void TRecordDialog::SetLatLongFromGps(TLinkData *Link)
{
    if (std::unique_ptr<TGpsFile> track = ReadGpsTrack(Link)) {
        const TGpsData *first = track->GpsList.Items(0);
        FActData->Place()->SetLatitude(first->Latitude());
        FActData->Place()->SetLongitude(first->Longitude());
    }
}

bool TRecordDialog::IsLinkInUse(const TLinkData *Link) const
{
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
    if (FSettled)
        return;
    FSettled = true;
    if (Accepted) {
        // Removed links that another action, or this one, still uses stay in the file list
        // at their places; the others lose their view file and go.
        QList<TLinkData *> kept;
        const QList<TLinkData *> removed = Distinct(DeleteFileList);
        for (int i = removed.size() - 1; i >= 0; --i) {
            TLinkData *link = removed[i];
            if (IsLinkInUse(link)) {
                kept.append(link);
                continue;
            }
            DeleteLinkViewFile(link);
            FDiscarded.append(link);
        }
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
            while (FActData->LinkDataList()->Remove(link) >= 0) {
            }
            FFileList.Remove(link);
            FDiscarded.append(link);
        }
    }
    AddFileList.Clear();
    DeleteFileList.Clear();
}

// ---------------------------------------------------------------------------------------------
// Other controls

void TRecordDialog::SetLinkPanelVisible(bool Visible)
{
    FLinkPanel->setVisible(Visible);
    const QSignalBlocker blocker(LinkBtn);
    LinkBtn->setChecked(Visible);
}

bool TRecordDialog::IsLinkPanelVisible() const
{
    return !FLinkPanel->isHidden();
}

void TRecordDialog::OpenCategorySettings()
{
    if (!FCategoryInfo || !ExecCategorySetDialog(this, FCategoryInfo))
        return;
    SetCategoryInfo(FCategoryInfo);
    // The diary's records take the new settings, and its windows show them.
    if (QObject *target = FMessageTarget ? FMessageTarget : parent())
        PostWindowMessage(target, WM_DATA_CHANGED);
}

void TRecordDialog::OpenPlaceDialog()
{
    TPlaceDialog dialog(this);
    dialog.LoadPlace(*FActData->Place());
    dialog.SetMapForm(FMapForm);
    dialog.SetAppData(FAppData);
    if (dialog.exec() == QDialog::Accepted)
        dialog.StorePlace(*FActData->Place());
}

void TRecordDialog::SetRouteRange(TLinkData *Link)
{
    auto *gps = dynamic_cast<TGpsFileLink *>(Link);
    if (!gps)
        return;
    TGpsRoutePosDialog dialog(this);
    dialog.SetFileName(gps->FileName());
    dialog.SetStartPos(gps->StartPos());
    dialog.SetEndPos(gps->EndPos());
    dialog.CalcLimitCheck()->show();
    if (dialog.exec() != QDialog::Accepted)
        return;
    RememberLinkState(gps);
    gps->SetStartPos(dialog.StartPos());
    gps->SetEndPos(dialog.EndPos());
    if (dialog.CalcLimitCheck()->isChecked())
        SetDistanceFromGps(gps);
}

void TRecordDialog::RememberLinkState(TLinkData *Link)
{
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
    FLinkStates.clear();
}

void TRecordDialog::OpenUrl(const QString &Text)
{
    const QUrl url = QUrl::fromUserInput(Text.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || Text.trimmed().isEmpty() ||
        !(scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp") ||
          scheme == QLatin1String("mailto"))) {
        ShowError(tr("URL[%1]は開けません").arg(Text));
        return;
    }
    QDesktopServices::openUrl(url);
}

void TRecordDialog::RestorePlacement(const TChildWindowInfo &Info)
{
    if (Info.RecordDialogWidth != 0) {
        FPlacementRestored = true;
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect desktop = screen ? screen->availableVirtualGeometry() : QRect(0, 0, 1024, 768);
        QPoint p = pos();
        if (Info.RecordDialogTop >= desktop.top() - 10 && Info.RecordDialogTop <= desktop.bottom())
            p.setY(Info.RecordDialogTop);
        if (Info.RecordDialogLeft >= desktop.left() - Info.RecordDialogWidth && Info.RecordDialogLeft <= desktop.right())
            p.setX(Info.RecordDialogLeft);
        move(p);
        resize(Info.RecordDialogWidth, Info.RecordDialogHeight);
        if (Info.LinkListTitle != 0) {
            ListView->setColumnWidth(0, Info.LinkListTitle);
            ListView->setColumnWidth(1, Info.LinkListLink);
            ListView->setColumnWidth(2, Info.LinkListNote);
        }
    }
    SetLinkPanelVisible(Info.RecordDialogLinkPanelVisible);
    // The panels take their sizes once the dialog has its own, when it shows.
    FLinkPanelWidth = Info.RecordDialogLinkPanelWidth;
    FPreviewHeight = Info.RecordDialogLinkPreviewPanelHeight;
    if (isVisible())
        ApplyPanelSizes();
}

void TRecordDialog::ApplyPanelSizes()
{
    if (QLayout *l = layout())
        l->activate();
    if (FLinkPanelWidth > 0) {
        const int total = FSplitter->width() - FSplitter->handleWidth();
        FSplitter->setSizes({std::max(1, total - FLinkPanelWidth), FLinkPanelWidth});
    }
    const int total = FPreviewSplitter->height() - FPreviewSplitter->handleWidth();
    const int preview = FPreviewHeight > 0 ? FPreviewHeight : total / 2;
    FPreviewSplitter->setSizes({std::max(1, total - preview), preview});
}

void TRecordDialog::StorePlacement(TChildWindowInfo &Info) const
{
    Info.RecordDialogLeft = pos().x();
    Info.RecordDialogTop = pos().y();
    Info.RecordDialogWidth = width();
    Info.RecordDialogHeight = height();
    Info.RecordDialogLinkPanelVisible = IsLinkPanelVisible();
    if (IsLinkPanelVisible()) {
        Info.RecordDialogLinkPanelWidth = FLinkPanel->width();
        Info.RecordDialogLinkPreviewPanelHeight = PageControl->height();
    }
    Info.LinkListTitle = ListView->columnWidth(0);
    Info.LinkListLink = ListView->columnWidth(1);
    Info.LinkListNote = ListView->columnWidth(2);
}

// ---------------------------------------------------------------------------------------------
// Events

void TRecordDialog::showEvent(QShowEvent *Event)
{
    if (!FShown) {
        FShown = true;
        FillLinkList();
        CompactLayout();
        // Without a size of an earlier run the dialog opens with room for a memo and a picture.
        if (!FPlacementRestored)
            resize(sizeHint().expandedTo(QSize(640, 480)));
        ApplyPanelSizes();
    }
    QDialog::showEvent(Event);
}

void TRecordDialog::dragEnterEvent(QDragEnterEvent *Event)
{
    if (Event->mimeData()->hasUrls())
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TRecordDialog::dropEvent(QDropEvent *Event)
{
    QStringList names;
    for (const QUrl &url : Event->mimeData()->urls()) {
        const QString name = url.toLocalFile();
        if (!name.isEmpty() && name.size() <= MaxDroppedNameLength)
            names << name;
    }
    Event->acceptProposedAction();
    AddFiles(names);
}

bool TRecordDialog::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::MouseButtonDblClick) {
        for (QLabel *label : FTimeLabels)
            if (Watched == label) {
                ShowTimeField();
                return true;
            }
        for (const auto &url : FUrlWidgets)
            if (Watched == url.first) {
                OpenUrl(url.second->text());
                return true;
            }
    } else if (Watched == ListView && Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            DeleteSelectedLinks();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
