// The action dialog: its record panel with the entries of the kind, the checks on OK, and its
// placement. The link panel is in record_dialog_links.cpp.
#include "dialogs/record_dialog.h"

#include "dialogs/category_set_dialog.h"
#include "dialogs/place_dialog.h"
#include "dialogs/thing_list_select_dialog.h"
#include "dialogs/gps_route_pos_dialog.h"
#include "media/file_utils.h"
#include "media/gps_file.h"
#include "model/act_data.h"
#include "model/act_values.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/child_window_info.h"
#include "model/day_data.h"
#include "model/num_text.h"
#include "model/record_data.h"
#include "model/record_values.h"
#include "settings/app_data.h"
#include "widgets/drop_tree_widget.h"
#include "widgets/messages.h"
#include "widgets/wait_cursor.h"
#include "widgets/reading_order.h"
#include "model/shown_text.h"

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

namespace {

// Room for Chars digits in a line edit, in the edit's own font and style.
void FitEditWidth(QLineEdit *Edit, int Chars)
{
    // Example: for 9 characters the text width is the advance of "000000000" plus 4 pixels of
    // inner margin; the style then adds the frame and padding of a line edit.
    const QFontMetrics fm(Edit->font());
    QStyleOptionFrame option;
    option.initFrom(Edit);
    // A frameless edit gets no frame width from the style.
    option.lineWidth = Edit->hasFrame() ? Edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, Edit) : 0;
    const QSize text(fm.horizontalAdvance(QString(Chars, QLatin1Char('0'))) + 2 * 2, fm.height());
    Edit->setFixedWidth(Edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, Edit).width());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Building

TRecordDialog::TRecordDialog(int Code, QWidget *Parent) : QDialog(Parent), FCode(Code)
{
    // Installed on the dialog so its entries follow reading order for Tab.
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("RecordDialog"));
    setWindowTitle(tr("アクション"));
    setSizeGripEnabled(true);
    setAcceptDrops(true);
    // The dialog owns a data object of its own for the kind Code; SetActData copies into it and
    // StoreEntries writes into it.
    FActData.reset(CreateActData(Code));

    // The record panel is built before the link panel, and both before the splitter that holds
    // them.
    BuildRecordPanel();
    FLinkPanel = BuildLinkPanel();

    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setObjectName(QStringLiteral("Splitter"));
    FSplitter->setChildrenCollapsible(false);
    FSplitter->addWidget(FRecordPanel);
    FSplitter->addWidget(FLinkPanel);
    FSplitter->setStretchFactor(0, 1);
    // Extra width goes to the record panel; the link panel keeps its size.
    FSplitter->setStretchFactor(1, 0);

    LinkBtn = new QToolButton(this);
    LinkBtn->setObjectName(QStringLiteral("LinkBtn"));
    LinkBtn->setText(tr("リンク"));
    LinkBtn->setToolTip(tr("リンク"));
    LinkBtn->setCheckable(true);
    // The link panel starts shown; toggling the button shows or hides it through
    // SetLinkPanelVisible.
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
    // accept leads to done(Accepted), where the entries are checked before the dialog may close.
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
    // Objects held in FDiscarded are deleted here, after the links are settled.
    qDeleteAll(FDiscarded);
}

void TRecordDialog::BuildRecordPanel()
{
    FRecordPanel = new QWidget(this);
    FRecordPanel->setObjectName(QStringLiteral("RecordPanel"));
    auto *panel = new QVBoxLayout(FRecordPanel);
    panel->setContentsMargins(0, 0, 0, 0);

    // Rows are built top to bottom; each AddRow call appends while FMemoRow does not exist yet,
    // and the memo row is made last.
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
    // Fields are kept as TField so ApplyCategoryInfo can show or hide each cell and the checks can
    // find its caption.
    FRecordField = AddField(FRecordRow, tr("記録"), RecordEdit);
    TaniEdit = NewTextEdit(QStringLiteral("TaniEdit"));
    FitEditWidth(TaniEdit, 8);
    FTaniField = AddField(FRecordRow, tr("単位"), TaniEdit);
    TimeEdit = NewTimeEdit(QStringLiteral("TimeEdit"));
    FTimeField = AddField(FRecordRow, tr("時刻"), TimeEdit);
    // A double-click on the record caption shows the time entry even when the kind hides it.
    ShowTimeOnDoubleClick(FRecordField.Label);

    FWeatherRow = AddRow(QStringLiteral("WeatherRow"));
    WeatherCombo = new QComboBox(FRecordPanel);
    WeatherCombo->setObjectName(QStringLiteral("WeatherCombo"));
    WeatherCombo->setEditable(true);
    // Text typed into the weather box is taken as is and never added to its list.
    WeatherCombo->setInsertPolicy(QComboBox::NoInsert);
    WeatherCombo->addItems(ShownWeatherNames());
    FWeatherField = AddField(FWeatherRow, tr("天気"), WeatherCombo);
    TemperatureEdit = NewNumberEdit(QStringLiteral("TemperatureEdit"));
    FTemperatureField = AddField(FWeatherRow, tr("気温"), TemperatureEdit, NewUnitLabel(QStringLiteral("℃")));

    FWindRow = AddRow(QStringLiteral("WindRow"));
    WindDirectionCombo = new QComboBox(FRecordPanel);
    WindDirectionCombo->setObjectName(QStringLiteral("WindDirectionCombo"));
    for (int i = 0; i < 16; ++i)
        WindDirectionCombo->addItem(ShownText(WindDirectionName(i)));
    // No direction selected at first; StoreEntries stores -1 as 255.
    WindDirectionCombo->setCurrentIndex(-1);
    FWindDirectionField = AddField(FWindRow, tr("風向"), WindDirectionCombo);
    WindSpeedEdit = NewNumberEdit(QStringLiteral("WindSpeedEdit"));
    FWindSpeedField = AddField(FWindRow, tr("風速"), WindSpeedEdit, NewUnitLabel(QStringLiteral("m/s")));

    FMemoRow = AddRow(QStringLiteral("MemoRow"));
    Memo = new QPlainTextEdit(FRecordPanel);
    Memo->setObjectName(QStringLiteral("Memo"));
    // Tab leaves the memo instead of being typed into it.
    Memo->setTabChangesFocus(true);
    AddField(FMemoRow, tr("メモ"), Memo, nullptr, true);
    // The memo takes the panel's free height.
    panel->setStretchFactor(FMemoRow, 1);
}

// Every row gets a horizontal layout ending in a spacer; AddField inserts its cells before that
// spacer.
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
    // indexOf gives -1 for a missing row, and inserting at -1 appends.
    panel->insertWidget(index, row);
    return row;
}

// A cell holds the caption above its control and an optional unit beside it; Stretch makes the
// control take the free width of the row.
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
    // A read-only box that takes the focus only by click, so Tab passes it by.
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

// Example: an Old that formats as "12.5" and a box still showing "12.5" returns Old itself; text
// that does not parse also returns Old.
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

bool TRecordDialog::IsRefusedNegative(const TField &Field, const QLineEdit *Edit, int Kind) const
{
    // Only a kind that refuses negatives, and only a shown entry, can refuse a value.
    if (!IsNonNegativeValue(FCode, Kind) || !Field.Cell || Field.Cell->isHidden())
        return false;
    Extended value = 0;
    return TryStrToFloat(Edit->text(), value) && value < 0;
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
    // Text that is no time keeps Old, with its date part.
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
    // Edits are written into the data first, so the result shows what the person typed.
    StoreEntries();
    return FActData.get();
}

void TRecordDialog::SetActData(const TActData &Source)
{
    // The source is remembered so StartNewRecord does not take it as the last action of the kind.
    FSourceAct = &Source;
    FActData->Assign(Source);
    // Warnings the source already had are not asked about again; with no category info set yet
    // there are none.
    FKnownWarnings = FCategoryInfo ? PlausibilityWarnings(Source, *FCategoryInfo) : QStringList();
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
    // Both lists start as equal copies of List.
    FOriginalFileList.CopyList(List);
}

void TRecordDialog::LoadEntries()
{
    const TActData &a = *FActData;
    const TRecordData &r = *a.RecordData();
    TitleEdit->setText(a.Title());
    SetTime(TimeEdit, r.StartTime());
    SetNumber(RecordEdit, r.Data());
    // value(1) gives an empty unit when the list has fewer than two entries.
    TaniEdit->setText(ShownText(r.Tani.value(1)));
    PlaceEdit->setText(a.Place()->Title());
    // Any stored direction of 16 or more, such as 255, shows as none.
    WindDirectionCombo->setCurrentIndex(a.WindDirection() < 16 ? a.WindDirection() : -1);
    SetNumber(WindSpeedEdit, a.WindSpeed());
    SetNumber(TemperatureEdit, a.Temperature());
    WeatherCombo->setCurrentText(ShownText(a.Weather()));
    Memo->setPlainText(a.Memo().join(QLatin1Char('\n')));
}

void TRecordDialog::StoreEntries()
{
    TActData &a = *FActData;
    TRecordData &r = *a.RecordData();
    a.SetTitle(TitleEdit->text());
    // The indication kind follows the current category settings, not the one loaded.
    if (FCategoryInfo)
        r.SetIndicationKind(FCategoryInfo->IndicationKind());
    r.SetStartTime(ReadTime(TimeEdit, r.StartTime()));
    r.SetData(ReadNumber(RecordEdit, r.Data()));
    // The unit is stored only when the record has a second unit entry to hold it.
    if (r.Tani.size() > 1)
        // A unit shown in the program's language is stored as it was: the diary stays the same
        // in every language.
        if (TaniEdit->text() != ShownText(r.Tani[1]))
            r.Tani[1] = TaniEdit->text();
    a.Place()->SetTitle(PlaceEdit->text());
    // No selection is stored as 255, which LoadEntries shows as none again.
    a.SetWindDirection(WindDirectionCombo->currentIndex() < 0 ? 255 : WindDirectionCombo->currentIndex());
    a.SetWindSpeed(ReadNumber(WindSpeedEdit, a.WindSpeed()));
    a.SetWeather(StoredWeather(WeatherCombo->currentText()));
    a.SetTemperature(ReadNumber(TemperatureEdit, a.Temperature()));
    a.Memo() = MemoLines(Memo->toPlainText());
}

void TRecordDialog::ApplyCategoryInfo()
{
    const TCategoryInfo &c = *FCategoryInfo;
    // Hidden cells keep their values; CompactLayout then hides rows left empty.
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
    // A built-in kind takes its unit from the settings, shown in the program's language.
    TaniEdit->setText(ShownText(c.Tani.value(1)));
    QStringList &tani = FActData->RecordData()->Tani;
    // Copies only as many units as both lists have; extra entries of either stay as they were.
    for (int i = 0; i < tani.size() && i < c.Tani.size(); ++i)
        tani[i] = c.Tani[i];
}

void TRecordDialog::CompactLayout()
{
    auto *panel = FRecordPanel->layout();
    // A row stays only when at least one of its cells is meant to show; isHidden is used because
    // nothing is visible before the dialog shows.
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

void TRecordDialog::CheckNumberEntry(QStringList &Errors, const TField &Field, const QLineEdit *Edit, int Kind) const
{
    // The caption the person sees ("距離", "価格"), not an inner name of the value.
    QString name = Field.Label ? Field.Label->text() : QString();
    name.remove(QLatin1Char('&'));
    if (Edit->text().trimmed().isEmpty())
        Errors << tr("[%1]を入力してください").arg(name);
    else if (!IsNumber(Edit))
        Errors << tr("[%1]が数値ではありません").arg(name);
    else if (Kind >= 0 && IsRefusedNegative(Field, Edit, Kind))
        Errors << tr("[%1]に0未満の値は入力できません").arg(name);
}

void TRecordDialog::ClearShown(const TField &Field, QLineEdit *Edit)
{
    // Only a shown entry is cleared; a hidden one keeps its value.
    if (Field.Cell && !Field.Cell->isHidden())
        Edit->clear();
}

void TRecordDialog::CheckEntries(QStringList &Errors) const
{
    // Kind 1 is passed to the negative check for the record; -1 skips that check for temperature
    // and wind speed.
    CheckNumberEntry(Errors, FRecordField, RecordEdit, 1);
    if (!IsTime(TimeEdit))
        Errors << tr("[時刻]が正しくありません");
    CheckNumberEntry(Errors, FTemperatureField, TemperatureEdit, -1);
    CheckNumberEntry(Errors, FWindSpeedField, WindSpeedEdit, -1);
}

void TRecordDialog::StartNewRecord()
{
    // The last action of the kind in the diary (the days are in date order).
    const TActData *last = nullptr;
    // The last match in day and list order wins, that is, the latest action of this kind.
    if (FDayDataList)
        for (const TDayData *day : *FDayDataList)
            for (const TActData *act : *day->ActDataList())
                if (act->Category() == FCode && act != FSourceAct)
                    last = act;
    LoadLastValues(last);
    FKnownWarnings.clear();
}

void TRecordDialog::LoadLastValues(const TActData *Last)
{
    // A user kind's record counts the times unless the person enters another value: it keeps
    // its 1.
    if (FCode == ctUserCategory)
        return;
    // Only a weight record carries the last value forward; other kinds clear a shown record entry.
    if (Last && FCode == ctWeight)
        SetNumber(RecordEdit, Last->RecordData()->Data());
    else
        ClearShown(FRecordField, RecordEdit);
}

bool TRecordDialog::AcceptImplausibleValues()
{
    if (!FCategoryInfo)
        return true;
    // The data must hold the edits before the warnings are worked out.
    StoreEntries();
    const QStringList warnings = PlausibilityWarnings(*FActData, *FCategoryInfo);
    // Passes when every warning was already known; no warnings at all also passes.
    if (std::all_of(warnings.cbegin(), warnings.cend(), [this](const QString &w) { return FKnownWarnings.contains(w); }))
        return true;
    QMessageBox box(QMessageBox::Warning, tr("確認"),
                    warnings.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + tr("このまま保存しますか?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("PlausibilityBox"));
    // Buttons that say what they do; going back to mend is the default.
    box.button(QMessageBox::Yes)->setText(tr("このまま保存(&S)"));
    box.button(QMessageBox::No)->setText(tr("戻って直す(&B)"));
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return false;
    // Once saved anyway, these warnings are not asked about again on a later OK.
    FKnownWarnings = warnings;
    return true;
}

void TRecordDialog::done(int Result)
{
    // Only OK is checked; cancel closes at once.
    if (Result == Accepted) {
        QStringList errors;
        CheckEntries(errors);
        // One error box per failed entry, then the dialog stays open.
        for (const QString &message : errors)
            ShowError(message);
        if (!errors.isEmpty())
            return;
        if (!AcceptImplausibleValues())
            return;
    }
    // Links are settled with the outcome of the dialog before it closes.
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
// Other controls

void TRecordDialog::SetLinkPanelVisible(bool Visible)
{
    FLinkPanel->setVisible(Visible);
    // Blocks the button's toggled signal so setting its state does not call this method again.
    const QSignalBlocker blocker(LinkBtn);
    LinkBtn->setChecked(Visible);
}

bool TRecordDialog::IsLinkPanelVisible() const
{
    // isHidden rather than isVisible, so the answer holds before the dialog shows.
    return !FLinkPanel->isHidden();
}

void TRecordDialog::OpenCategorySettings()
{
    // Nothing changes when there is no category info or the settings dialog gives back false.
    if (!FCategoryInfo || !ExecCategorySetDialog(this, FCategoryInfo))
        return;
    SetCategoryInfo(FCategoryInfo);
    // Entries switched on just now join the Tab order where they stand.
    TReadingOrder::Apply(this);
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
    // The action's place changes only when the place dialog closes with OK.
    if (dialog.exec() == QDialog::Accepted)
        dialog.StorePlace(*FActData->Place());
}

void TRecordDialog::OpenUrl(const QString &Text)
{
    const QUrl url = QUrl::fromUserInput(Text.trimmed());
    const QString scheme = url.scheme().toLower();
    // Only web, ftp and mail addresses are opened; anything else, or an empty text, gets an error
    // box.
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
    // A saved width of 0 means no earlier placement: position and size stay as they are.
    if (Info.RecordDialogWidth != 0) {
        FPlacementRestored = true;
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect desktop = screen ? screen->availableVirtualGeometry() : QRect(0, 0, 1024, 768);
        QPoint p = pos();
        // Example: with a desktop from 0 to 767 in height, a saved top from -10 to 767 is used; a
        // left edge is accepted while at least part of the saved width stays on the desktop.
        if (Info.RecordDialogTop >= desktop.top() - 10 && Info.RecordDialogTop <= desktop.bottom())
            p.setY(Info.RecordDialogTop);
        if (Info.RecordDialogLeft >= desktop.left() - Info.RecordDialogWidth && Info.RecordDialogLeft <= desktop.right())
            p.setX(Info.RecordDialogLeft);
        move(p);
        resize(Info.RecordDialogWidth, Info.RecordDialogHeight);
        // Column widths are restored only when a title width was saved.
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
    // Activating the layout first gives the splitters their real sizes.
    if (QLayout *l = layout())
        l->activate();
    if (FLinkPanelWidth > 0) {
        const int total = FSplitter->width() - FSplitter->handleWidth();
        // Example: a 1000-pixel splitter with a 5-pixel handle and a saved link width of 300 is
        // split 695 and 300.
        FSplitter->setSizes({std::max(1, total - FLinkPanelWidth), FLinkPanelWidth});
    }
    const int total = FPreviewSplitter->height() - FPreviewSplitter->handleWidth();
    // Without a saved height the preview takes half of the preview splitter.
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
    // A hidden link panel has no size worth keeping, so the earlier sizes in Info stay.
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
    // Runs once, on the first show only; later shows keep the sizes the person set.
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
