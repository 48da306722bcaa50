/*
 * Builds the settings dialog for one category kind. It has seven tabs: input items, indication and
 * units, day/month/year graph pages, the speed and altitude graph, and the map. LoadCategoryInfo
 * fills the controls from a TCategoryInfo, CheckEntries tests every numeric entry on OK, and only
 * then does StoreCategoryInfo write back. Subclasses add input checks and replace the indication
 * and unit rows in their constructors. Their Load calls the base first and their Store calls it
 * last, each handling its own checks through dynamic_cast. CreateCategorySetDialog picks the
 * subclass by category code, and ExecCategorySetDialog runs one modally on a given info.
 */
#include "dialogs/category_set_dialog.h"

#include "dialogs/color_button.h"
#include "dialogs/dialog_tools.h"
#include "dialogs/radio_group.h"
#include "model/category.h"
#include "model/num_text.h"
#include "widgets/reading_order.h"
#include "model/shown_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// Gives the graph page, which is not a Q_OBJECT, a tr() under its own translation context.
struct CategoryTr
{
    Q_DECLARE_TR_FUNCTIONS(CategoryTr)
};

// A plain line edit of fixed width used for every numeric entry; the text is parsed only by the
// checks and by IntOf/FloatOf.
QLineEdit *NumberEdit(const QString &Name, QWidget *Parent, int Width = 80)
{
    auto *edit = new QLineEdit(Parent);
    edit->setObjectName(Name);
    edit->setFixedWidth(Width);
    return edit;
}

// True when the whole text parses as an int through TryStrToInt. An empty entry therefore fails
// the check.
bool IsInteger(const QLineEdit *Edit)
{
    int value = 0;
    return TryStrToInt(Edit->text(), value);
}

// The decimal counterpart of IsInteger, parsed as Extended.
bool IsDecimal(const QLineEdit *Edit)
{
    Extended value = 0;
    return TryStrToFloat(Edit->text(), value);
}

// Call only after the entry passed its check.
int IntOf(const QLineEdit *Edit)
{
    return StrToInt(Edit->text());
}

Extended FloatOf(const QLineEdit *Edit)
{
    return StrToFloat(Edit->text());
}

// Turns a set of widgets, usually an entry pair with its labels, on or off together.
void SetEnabled(const QList<QWidget *> &Widgets, bool Enabled)
{
    for (QWidget *w : Widgets)
        w->setEnabled(Enabled);
}

} // namespace

// One date graph page (day, month or year graph): colour, axes, kind of graph, shown period,
// value axis range and widths. Its controls carry the page's prefix ("", "Month", "Year").
class TGraphSetPage : public QWidget
{
public:
    // Prefix is put before every object name, Unit fills the two axis captions, and GraphName
    // leads each check message.
    TGraphSetPage(const QString &Prefix, const QString &Unit, const QString &GraphName, QWidget *Parent);

    void Load(const TGraphInfo &Info);
    void Store(TGraphInfo &Info) const;
    // Adds a failure for every entry that is not a number, in the fixed order.
    template <typename TAdd>
    void Check(TAdd Add) const;

private:
    // Example: Prefix "Month" with "MaxEdit" gives "MonthMaxEdit"; the day page's empty prefix
    // gives "MaxEdit".
    QString Name(const char *Base) const { return FPrefix + QString::fromLatin1(Base); }
    void UpdateEnabled();

    QString FPrefix;
    QString FGraphName;
    TColorButton *FButtonColor;
    TRadioGroup *FAxisRadio;
    TRadioGroup *FDataRadio;
    QRadioButton *FTermRadio;
    QComboBox *FTermCombo;
    QLabel *FTermLabel;
    QRadioButton *FDayRadio;
    QDateEdit *FStartDatePicker;
    QDateEdit *FEndDatePicker;
    // The start/end date pickers and their labels, usable only while the date radio is checked.
    QList<QWidget *> FDateWidgets;
    QRadioButton *FAllRadio;
    QCheckBox *FAutoRecordAxisCheck;
    QLineEdit *FMaxEdit;
    QLineEdit *FMinEdit;
    // The record axis max/min entries and labels, usable only while the automatic axis check is
    // off.
    QList<QWidget *> FLimitWidgets;
    QLineEdit *FLineSeriesWidthEdit;
    QLineEdit *FBarSeriesWidthEdit;
};

TGraphSetPage::TGraphSetPage(const QString &Prefix, const QString &Unit, const QString &GraphName, QWidget *Parent)
    : QWidget(Parent), FPrefix(Prefix), FGraphName(GraphName)
{
    FButtonColor = new TColorButton(CategoryTr::tr("グラフの色(&C)"), this);
    FButtonColor->setObjectName(Name("ButtonColor"));
    FAxisRadio = new TRadioGroup(CategoryTr::tr("軸設定"), this);
    FAxisRadio->setObjectName(Name("AxisRadio"));
    // With Unit "月" the captions read "X軸を月(&X)" and "Y軸を月(&Y)"; index 1 means the date runs on
    // the Y axis.
    FAxisRadio->SetItems({CategoryTr::tr("X軸を%1(&X)").arg(Unit), CategoryTr::tr("Y軸を%1(&Y)").arg(Unit)});
    FDataRadio = new TRadioGroup(CategoryTr::tr("グラフ"), this);
    FDataRadio->setObjectName(Name("DataRadio"));
    FDataRadio->SetItems({CategoryTr::tr("折線グラフ(&L)"), CategoryTr::tr("棒グラフ(&B)")});

    auto *widths = new QGridLayout;
    FLineSeriesWidthEdit = NumberEdit(Name("LineSeriesWidthEdit"), this);
    FBarSeriesWidthEdit = NumberEdit(Name("BarSeriesWidthEdit"), this);
    widths->addWidget(new QLabel(CategoryTr::tr("折線グラフ幅"), this), 0, 0);
    widths->addWidget(FLineSeriesWidthEdit, 0, 1);
    widths->addWidget(new QLabel(CategoryTr::tr("棒グラフ幅"), this), 1, 0);
    widths->addWidget(FBarSeriesWidthEdit, 1, 1);
    widths->addWidget(new QLabel(CategoryTr::tr("(0の場合は自動)"), this), 1, 2);
    widths->setColumnStretch(3, 1);

    auto *dayGroup = new QGroupBox(CategoryTr::tr("日軸"), this);
    dayGroup->setObjectName(Name("DayAxisGroup"));
    FTermRadio = new QRadioButton(CategoryTr::tr("表示期間(&T)"), dayGroup);
    FTermRadio->setObjectName(Name("TermRadio"));
    FTermCombo = new QComboBox(dayGroup);
    FTermCombo->setObjectName(Name("TermCombo"));
    // Editable, so any number of days can be typed. NoInsert keeps typed values out of the preset
    // list.
    FTermCombo->setEditable(true);
    FTermCombo->setInsertPolicy(QComboBox::NoInsert);
    FTermCombo->addItems({QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("30"),
                          QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("365")});
    FTermCombo->setFixedWidth(80);
    FTermLabel = new QLabel(CategoryTr::tr("日"), dayGroup);
    FDayRadio = new QRadioButton(CategoryTr::tr("開始日・終了日指定(&S)"), dayGroup);
    FDayRadio->setObjectName(Name("DayRadio"));
    auto makePicker = [&](const char *PickerName) {
        auto *picker = new QDateEdit(dayGroup);
        picker->setObjectName(Name(PickerName));
        picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        picker->setCalendarPopup(true);
        // Wide enough for "0000/00/00" in the current font, plus 48 pixels for the calendar button
        // and margins.
        picker->setMinimumWidth(picker->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 48);
        return picker;
    };
    FStartDatePicker = makePicker("StartDatePicker");
    FEndDatePicker = makePicker("EndDatePicker");
    auto *startLabel = new QLabel(CategoryTr::tr("開始日"), dayGroup);
    auto *endLabel = new QLabel(CategoryTr::tr("終了日"), dayGroup);
    FDateWidgets = {FStartDatePicker, FEndDatePicker, startLabel, endLabel};
    FAllRadio = new QRadioButton(CategoryTr::tr("全期間表示"), dayGroup);
    FAllRadio->setObjectName(Name("AllRadio"));
    // The three radios sit in different grid rows, so this group keeps them exclusive. Their ids
    // are the day axis kinds.
    auto *axisKind = new QButtonGroup(dayGroup);
    axisKind->addButton(FTermRadio, daTerm);
    axisKind->addButton(FDayRadio, daDate);
    axisKind->addButton(FAllRadio, daAll);
    // Any toggle of the three radios re-derives which date and term controls are usable.
    connect(axisKind, &QButtonGroup::idToggled, this, [this] { UpdateEnabled(); });
    auto *dayGrid = new QGridLayout(dayGroup);
    dayGrid->addWidget(FTermRadio, 0, 0, 1, 3);
    auto *termRow = new QHBoxLayout;
    termRow->addSpacing(20);
    termRow->addWidget(FTermCombo);
    termRow->addWidget(FTermLabel);
    termRow->addStretch();
    dayGrid->addLayout(termRow, 1, 0, 1, 3);
    dayGrid->addWidget(FDayRadio, 2, 0, 1, 3);
    // An empty first column indents the date rows under their radio.
    dayGrid->addItem(new QSpacerItem(20, 1), 3, 0);
    dayGrid->addWidget(startLabel, 3, 1);
    dayGrid->addWidget(FStartDatePicker, 3, 2);
    dayGrid->addWidget(endLabel, 4, 1);
    dayGrid->addWidget(FEndDatePicker, 4, 2);
    dayGrid->addWidget(FAllRadio, 5, 0, 1, 3);

    auto *recordGroup = new QGroupBox(CategoryTr::tr("記録軸"), this);
    recordGroup->setObjectName(Name("RecordAxisGroup"));
    FAutoRecordAxisCheck = new QCheckBox(CategoryTr::tr("軸自動設定"), recordGroup);
    FAutoRecordAxisCheck->setObjectName(Name("AutoRecordAxisCheck"));
    FMaxEdit = NumberEdit(Name("MaxEdit"), recordGroup, 100);
    FMinEdit = NumberEdit(Name("MinEdit"), recordGroup, 100);
    auto *maxLabel = new QLabel(CategoryTr::tr("最大値"), recordGroup);
    auto *minLabel = new QLabel(CategoryTr::tr("最小値"), recordGroup);
    FLimitWidgets = {FMaxEdit, FMinEdit, maxLabel, minLabel};
    connect(FAutoRecordAxisCheck, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    auto *recordGrid = new QGridLayout(recordGroup);
    recordGrid->addWidget(FAutoRecordAxisCheck, 0, 0, 1, 2);
    recordGrid->addWidget(maxLabel, 1, 0);
    recordGrid->addWidget(FMaxEdit, 1, 1);
    recordGrid->addWidget(minLabel, 2, 0);
    recordGrid->addWidget(FMinEdit, 2, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(FButtonColor, 0, Qt::AlignLeft);
    left->addWidget(FAxisRadio);
    left->addWidget(FDataRadio);
    left->addLayout(widths);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(dayGroup);
    right->addWidget(recordGroup);
    right->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    // Sets the initial usable state before any Load, which matters when no info is ever given.
    UpdateEnabled();
}

void TGraphSetPage::UpdateEnabled()
{
    FTermCombo->setEnabled(FTermRadio->isChecked());
    FTermLabel->setEnabled(FTermRadio->isChecked());
    SetEnabled(FDateWidgets, FDayRadio->isChecked());
    SetEnabled(FLimitWidgets, !FAutoRecordAxisCheck->isChecked());
}

// Fills the controls from Info. Index 1 of each two-item radio stands for the true case, for
// example a bar series.
void TGraphSetPage::Load(const TGraphInfo &Info)
{
    FButtonColor->SetColor(Info.SeriesColor());
    FAxisRadio->SetItemIndex(Info.IsYAxisDate() ? 1 : 0);
    FDataRadio->SetItemIndex(Info.IsBarSeries() ? 1 : 0);
    // The term goes in as edit text, so a value outside the presets, such as 45, still shows.
    FTermCombo->setEditText(QString::number(Info.AxisTerm()));
    switch (Info.DayAxisKind()) {
    case daTerm: FTermRadio->setChecked(true); break;
    case daDate: FDayRadio->setChecked(true); break;
    // A kind outside the three cases leaves the radios as they were.
    case daAll: FAllRadio->setChecked(true); break;
    }
    FStartDatePicker->setDate(DateTimeToQDate(Info.StartDate()));
    FEndDatePicker->setDate(DateTimeToQDate(Info.EndDate()));
    FAutoRecordAxisCheck->setChecked(Info.IsAutoRecordAxis());
    FMaxEdit->setText(FloatToStr(Info.RecordAxisMax()));
    FMinEdit->setText(FloatToStr(Info.RecordAxisMin()));
    FLineSeriesWidthEdit->setText(QString::number(Info.LineSeriesWidth()));
    FBarSeriesWidthEdit->setText(QString::number(Info.BarSeriesWidth()));
    // Run explicitly, because checking a radio that is already checked emits no toggle.
    UpdateEnabled();
}

// Writes the controls back into Info. The numbers are parsed without a fallback, so this must only
// run after Check found no failure.
void TGraphSetPage::Store(TGraphInfo &Info) const
{
    Info.SetSeriesColor(FButtonColor->Color());
    Info.SetIsYAxisDate(FAxisRadio->ItemIndex() == 1);
    Info.SetIsBarSeries(FDataRadio->ItemIndex() == 1);
    // The term is stored even while another day axis kind is chosen, and Check has tested this
    // same text first.
    Info.SetAxisTerm(StrToInt(FTermCombo->currentText()));
    if (FTermRadio->isChecked())
        Info.SetDayAxisKind(daTerm);
    else if (FDayRadio->isChecked())
        Info.SetDayAxisKind(daDate);
    else if (FAllRadio->isChecked())
        Info.SetDayAxisKind(daAll);
    Info.SetStartDate(QDateToDateTime(FStartDatePicker->date()));
    Info.SetEndDate(QDateToDateTime(FEndDatePicker->date()));
    Info.SetIsAutoRecordAxis(FAutoRecordAxisCheck->isChecked());
    Info.SetRecordAxisMax(FloatOf(FMaxEdit));
    Info.SetRecordAxisMin(FloatOf(FMinEdit));
    Info.SetLineSeriesWidth(IntOf(FLineSeriesWidthEdit));
    Info.SetBarSeriesWidth(IntOf(FBarSeriesWidthEdit));
}

// Calls Add(message, field) for each failing entry in a fixed order: term, line width, bar width,
// axis max, axis min. The first call decides which field gets the focus in accept.
template <typename TAdd>
void TGraphSetPage::Check(TAdd Add) const
{
    int term = 0;
    if (!TryStrToInt(FTermCombo->currentText(), term))
        Add(CategoryTr::tr("%1の[表示期間]が数値ではありません").arg(FGraphName), FTermCombo);
    if (!IsInteger(FLineSeriesWidthEdit))
        Add(CategoryTr::tr("%1の[折線グラフ幅]が数値ではありません").arg(FGraphName), FLineSeriesWidthEdit);
    if (!IsInteger(FBarSeriesWidthEdit))
        Add(CategoryTr::tr("%1の[棒グラフ幅]が数値ではありません").arg(FGraphName), FBarSeriesWidthEdit);
    if (!IsDecimal(FMaxEdit))
        Add(CategoryTr::tr("%1の[記録軸最大値]が数値ではありません").arg(FGraphName), FMaxEdit);
    if (!IsDecimal(FMinEdit))
        Add(CategoryTr::tr("%1の[記録軸最小値]が数値ではありません").arg(FGraphName), FMinEdit);
}

// The tab order is fixed: 0 input, 1 indication, 2–4 day/month/year graphs, 5 speed graph, 6 map.
// SetPageIndex and the Page argument of ExecCategorySetDialog count in these positions.
TCategorySetDialog::TCategorySetDialog(QWidget *Parent) : QDialog(Parent), FPages(new QTabWidget(this))
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("CategorySetDialog"));
    setWindowTitle(tr("カテゴリ設定"));
    FPages->setObjectName(QStringLiteral("PageControl"));
    // Every tab stays in sight: the dialog is as wide as its tabs.
    FPages->setUsesScrollButtons(false);
    FPages->addTab(MakeInputPage(), tr("入力項目"));
    FPages->addTab(MakeIndicationPage(), tr("表示設定"));
    // Index 0 is the day graph with no name prefix, 1 the month graph and 2 the year graph. Load,
    // Store and CheckEntries pair them with GraphInfo, MonthGraphInfo and YearGraphInfo in that
    // order.
    FGraphPages[0] = new TGraphSetPage(QString(), tr("日"), tr("グラフ"), FPages);
    FGraphPages[1] = new TGraphSetPage(QStringLiteral("Month"), tr("月"), tr("月グラフ"), FPages);
    FGraphPages[2] = new TGraphSetPage(QStringLiteral("Year"), tr("年"), tr("年グラフ"), FPages);
    FPages->addTab(FGraphPages[0], tr("日グラフ"));
    FPages->addTab(FGraphPages[1], tr("月グラフ"));
    FPages->addTab(FGraphPages[2], tr("年グラフ"));
    FPages->addTab(MakeSpeedPage(), tr("速度グラフ"));
    FPages->addTab(MakeMapPage(), tr("地図"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FPages);
    layout->addWidget(MakeOkCancelButtons(this));
    // The dialog follows its content's size, so checks and unit rows added later by subclass
    // constructors grow it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TCategorySetDialog::~TCategorySetDialog() = default;

// The page's layout starts with only a stretch; every check and the speed row are inserted before
// it.
QWidget *TCategorySetDialog::MakeInputPage()
{
    auto *page = new QWidget(FPages);
    page->setObjectName(QStringLiteral("InputPage"));
    FInputLayout = new QVBoxLayout(page);
    FInputLayout->addStretch();
    FRecordDataCheck = AddInputCheck("RecordDataCheck", tr("記録を入力する(&R)"));
    FTimeCheck = AddInputCheck("TimeCheck", tr("時刻を入力する(&T)"));
    FWindDirectionCheck = AddInputCheck("WindDirectionCheck", tr("風向を入力する(&D)"));
    FWindSpeedCheck = AddInputCheck("WindSpeedCheck", tr("風速を入力する(&S)"));
    FWeatherCheck = AddInputCheck("WeatherCheck", tr("天気を入力する(&W)"));
    FTemperatureCheck = AddInputCheck("TemperatureCheck", tr("気温を入力する(&E)"));

    // A speed outside these is asked about when an action is saved, and listed by the checks.
    FSpeedLimitRow = new QWidget(page);
    // The speed row stands below the six base checks. Checks that subclasses add later with
    // AddInputCheck also go before the stretch, so they come below this row.
    FSpeedLimitRow->setObjectName(QStringLiteral("SpeedLimitRow"));
    auto *row = new QHBoxLayout(FSpeedLimitRow);
    row->setContentsMargins(0, 8, 0, 0);
    FMinSpeedEdit = NumberEdit(QStringLiteral("MinSpeedEdit"), FSpeedLimitRow, 60);
    FMaxSpeedEdit = NumberEdit(QStringLiteral("MaxSpeedEdit"), FSpeedLimitRow, 60);
    auto *label = new QLabel(tr("ありそうな速度(&V)"), FSpeedLimitRow);
    // The label's shortcut focuses the minimum entry.
    label->setBuddy(FMinSpeedEdit);
    FSpeedLimitUnitLabel = new QLabel(FSpeedLimitRow);
    row->addWidget(label);
    row->addWidget(FMinSpeedEdit);
    row->addWidget(new QLabel(tr("～"), FSpeedLimitRow));
    row->addWidget(FMaxSpeedEdit);
    row->addWidget(FSpeedLimitUnitLabel);
    row->addStretch(1);
    FSpeedLimitRow->setToolTip(tr("この範囲の外の速度は、保存するときに確認し、nuvik-cli check で警告します（0 は制限なし）"));
    // Hidden unless ShowSpeedLimits is called. While it is hidden, CheckEntries skips its entries
    // and StoreCategoryInfo leaves the info's speed limits unchanged.
    FSpeedLimitRow->hide();
    FInputLayout->insertWidget(FInputLayout->count() - 1, FSpeedLimitRow);
    return page;
}

void TCategorySetDialog::ShowSpeedLimits()
{
    FSpeedLimitRow->show();
}

// Inserts a check just above the trailing stretch, so checks appear in the order they were added.
QCheckBox *TCategorySetDialog::AddInputCheck(const char *Name, const QString &Caption)
{
    auto *check = new QCheckBox(Caption, FInputLayout->parentWidget());
    check->setObjectName(QString::fromLatin1(Name));
    // The stretch stays last, so the checks stand at the top of the page.
    FInputLayout->insertWidget(FInputLayout->count() - 1, check);
    return check;
}

void TCategorySetDialog::SetRecordCheckCaption(const QString &Caption)
{
    FRecordDataCheck->setText(Caption);
}

QWidget *TCategorySetDialog::MakeIndicationPage()
{
    auto *page = new QWidget(FPages);
    page->setObjectName(QStringLiteral("IndicationPage"));
    auto *recordGroup = new QGroupBox(tr("記録"), page);
    FIndicationRadio = new TRadioGroup(tr("表示項目"), recordGroup);
    FIndicationRadio->setObjectName(QStringLiteral("IndicationRadio"));
    FCalcKindRadio = new TRadioGroup(tr("計算方法"), recordGroup);
    FCalcKindRadio->setObjectName(QStringLiteral("CalcKindRadio"));
    // Choosing an indication item shows that item's own calculation kind from FCalcKind. Clicking
    // a calculation kind stores it into the slot of the indication item chosen at that time.
    connect(FIndicationRadio, &TRadioGroup::ItemIndexChanged, this, &TCategorySetDialog::ShowCalcKind);
    connect(FCalcKindRadio, &TRadioGroup::ItemClicked, this, &TCategorySetDialog::StoreCalcKind);
    auto *recordLayout = new QHBoxLayout(recordGroup);
    recordLayout->addWidget(FIndicationRadio, 0, Qt::AlignTop);
    recordLayout->addWidget(FCalcKindRadio, 0, Qt::AlignTop);
    recordLayout->addStretch();

    auto *unitGroup = new QGroupBox(tr("表示項目 単位・グラフ軸タイトル"), page);
    FUnitGrid = new QGridLayout(unitGroup);
    FUnitHeader = new QLabel(tr("単位"), unitGroup);
    FUnitGrid->addWidget(FUnitHeader, 0, 1);
    FUnitGrid->addWidget(new QLabel(tr("グラフ軸タイトル"), unitGroup), 0, 2);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(recordGroup);
    layout->addWidget(unitGroup);
    layout->addStretch();

    // Base two-item defaults; subclass constructors call the same setters again to replace them.
    SetIndicationItems({tr("回数"), tr("記録")});
    SetCalcKindItems({tr("積算"), tr("平均")});
    SetUnitRows({tr("回数"), tr("記録")});
    return page;
}

void TCategorySetDialog::SetIndicationItems(const QStringList &Items)
{
    FIndicationRadio->SetItems(Items);
}

void TCategorySetDialog::SetCalcKindItems(const QStringList &Items)
{
    FCalcKindRadio->SetItems(Items);
}

// Removes the widgets of the previous rows and builds one row per label in grid rows 1..n, under
// the header row 0. Example: three labels give edits Tani0Edit–Tani2Edit and
// RecordTitle0Edit–RecordTitle2Edit in grid rows 1–3.
void TCategorySetDialog::SetUnitRows(const QStringList &Labels)
{
    for (const TUnitRow &row : FUnitRows) {
        delete row.Label;
        delete row.Unit;
        delete row.Title;
    }
    FUnitRows.clear();
    QWidget *group = FUnitGrid->parentWidget();
    for (int i = 0; i < Labels.size(); ++i) {
        TUnitRow row;
        row.Label = new QLabel(Labels.at(i), group);
        row.Unit = new QLineEdit(group);
        row.Unit->setObjectName(QStringLiteral("Tani%1Edit").arg(i));
        row.Unit->setFixedWidth(90);
        row.Title = new QLineEdit(group);
        row.Title->setObjectName(QStringLiteral("RecordTitle%1Edit").arg(i));
        row.Title->setMinimumWidth(200);
        FUnitGrid->addWidget(row.Label, i + 1, 0);
        FUnitGrid->addWidget(row.Unit, i + 1, 1);
        FUnitGrid->addWidget(row.Title, i + 1, 2);
        FUnitRows.append(row);
    }
}

QWidget *TCategorySetDialog::MakeSpeedPage()
{
    auto *page = new QWidget(FPages);
    page->setObjectName(QStringLiteral("SpeedPage"));

    auto *speedGroup = new QGroupBox(tr("速度グラフ"), page);
    FSpeedSeriesCheck = new QCheckBox(tr("表示する"), speedGroup);
    FSpeedSeriesCheck->setObjectName(QStringLiteral("SpeedSeriesCheck"));
    FSpeedSeriesButtonColor = new TColorButton(tr("グラフの色"), speedGroup);
    FSpeedSeriesButtonColor->setObjectName(QStringLiteral("SpeedSeriesButtonColor"));
    FSpeedSeriesWidthEdit = NumberEdit(QStringLiteral("SpeedSeriesWidthEdit"), speedGroup);
    auto *speedAxisGroup = new QGroupBox(tr("速度軸"), speedGroup);
    speedAxisGroup->setObjectName(QStringLiteral("SpeedAxisGroup"));
    FSpeedLeftAxisAutoCheck = new QCheckBox(tr("軸自動設定"), speedAxisGroup);
    FSpeedLeftAxisAutoCheck->setObjectName(QStringLiteral("SpeedLeftAxisAutoCheck"));
    FSpeedAxisMaxEdit = NumberEdit(QStringLiteral("SpeedAxisMaxEdit"), speedAxisGroup, 100);
    FSpeedAxisMinEdit = NumberEdit(QStringLiteral("SpeedAxisMinEdit"), speedAxisGroup, 100);
    auto *speedMaxLabel = new QLabel(tr("最大値"), speedAxisGroup);
    auto *speedMinLabel = new QLabel(tr("最小値"), speedAxisGroup);
    FSpeedAxisLimitWidgets = {FSpeedAxisMaxEdit, FSpeedAxisMinEdit, speedMaxLabel, speedMinLabel};
    auto *speedAxisGrid = new QGridLayout(speedAxisGroup);
    speedAxisGrid->addWidget(FSpeedLeftAxisAutoCheck, 0, 0, 1, 2);
    speedAxisGrid->addWidget(speedMaxLabel, 1, 0);
    speedAxisGrid->addWidget(FSpeedAxisMaxEdit, 1, 1);
    speedAxisGrid->addWidget(speedMinLabel, 2, 0);
    speedAxisGrid->addWidget(FSpeedAxisMinEdit, 2, 1);
    FAverageSpeedCheck = new QCheckBox(tr("平均速度を表示する"), speedGroup);
    FAverageSpeedCheck->setObjectName(QStringLiteral("AverageSpeedCheck"));
    auto *speedGrid = new QGridLayout(speedGroup);
    speedGrid->addWidget(FSpeedSeriesCheck, 0, 0, 1, 2);
    speedGrid->addWidget(FSpeedSeriesButtonColor, 1, 0, 1, 2, Qt::AlignLeft);
    speedGrid->addWidget(new QLabel(tr("グラフ幅"), speedGroup), 2, 0);
    speedGrid->addWidget(FSpeedSeriesWidthEdit, 2, 1, Qt::AlignLeft);
    speedGrid->addWidget(speedAxisGroup, 3, 0, 1, 2);
    speedGrid->addWidget(FAverageSpeedCheck, 4, 0, 1, 2);
    speedGrid->setRowStretch(5, 1);

    auto *altitudeGroup = new QGroupBox(tr("高度グラフ"), page);
    FAltitudeSeriesCheck = new QCheckBox(tr("表示する"), altitudeGroup);
    FAltitudeSeriesCheck->setObjectName(QStringLiteral("AltitudeSeriesCheck"));
    FAltitudeSeriesButtonColor = new TColorButton(tr("グラフの色"), altitudeGroup);
    FAltitudeSeriesButtonColor->setObjectName(QStringLiteral("AltitudeSeriesButtonColor"));
    FAltitudeTransparencyEdit = NumberEdit(QStringLiteral("AltitudeTransparencyEdit"), altitudeGroup);
    // This group sets the altitude axis, and says so.
    auto *altitudeAxisGroup = new QGroupBox(tr("高度軸"), altitudeGroup);
    altitudeAxisGroup->setObjectName(QStringLiteral("AltitudeAxisGroup"));
    FAltitudeLeftAxisAutoCheck = new QCheckBox(tr("軸自動設定"), altitudeAxisGroup);
    FAltitudeLeftAxisAutoCheck->setObjectName(QStringLiteral("AltitudeLeftAxisAutoCheck"));
    FAltitudeAxisMaxEdit = NumberEdit(QStringLiteral("AltitudeAxisMaxEdit"), altitudeAxisGroup, 100);
    FAltitudeAxisMinEdit = NumberEdit(QStringLiteral("AltitudeAxisMinEdit"), altitudeAxisGroup, 100);
    auto *altitudeMaxLabel = new QLabel(tr("最大値"), altitudeAxisGroup);
    auto *altitudeMinLabel = new QLabel(tr("最小値"), altitudeAxisGroup);
    FAltitudeAxisLimitWidgets = {FAltitudeAxisMaxEdit, FAltitudeAxisMinEdit, altitudeMaxLabel, altitudeMinLabel};
    auto *altitudeAxisGrid = new QGridLayout(altitudeAxisGroup);
    altitudeAxisGrid->addWidget(FAltitudeLeftAxisAutoCheck, 0, 0, 1, 2);
    altitudeAxisGrid->addWidget(altitudeMaxLabel, 1, 0);
    altitudeAxisGrid->addWidget(FAltitudeAxisMaxEdit, 1, 1);
    altitudeAxisGrid->addWidget(altitudeMinLabel, 2, 0);
    altitudeAxisGrid->addWidget(FAltitudeAxisMinEdit, 2, 1);
    auto *altitudeGrid = new QGridLayout(altitudeGroup);
    altitudeGrid->addWidget(FAltitudeSeriesCheck, 0, 0, 1, 3);
    altitudeGrid->addWidget(FAltitudeSeriesButtonColor, 1, 0, 1, 3, Qt::AlignLeft);
    altitudeGrid->addWidget(new QLabel(tr("グラフ透明度"), altitudeGroup), 2, 0);
    altitudeGrid->addWidget(FAltitudeTransparencyEdit, 2, 1);
    altitudeGrid->addWidget(new QLabel(tr("( 0 ～ 100 )"), altitudeGroup), 2, 2);
    altitudeGrid->addWidget(altitudeAxisGroup, 3, 0, 1, 3);
    altitudeGrid->setRowStretch(4, 1);

    FSpeedBottomAxisRadio = new TRadioGroup(tr("X軸"), page);
    FSpeedBottomAxisRadio->setObjectName(QStringLiteral("SpeedBottomAxisRadio"));
    // The X axis choice; its index is stored as the speed graph's bottom axis kind.
    FSpeedBottomAxisRadio->SetItems({tr("距離"), tr("時刻"), tr("時間"), tr("分")}, 2);

    // Both automatic-axis checks drive one slot, which updates the speed and the altitude limit
    // entries together.
    connect(FSpeedLeftAxisAutoCheck, &QCheckBox::toggled, this, &TCategorySetDialog::UpdateSpeedEnabled);
    connect(FAltitudeLeftAxisAutoCheck, &QCheckBox::toggled, this, &TCategorySetDialog::UpdateSpeedEnabled);

    auto *groups = new QHBoxLayout;
    groups->addWidget(speedGroup);
    groups->addWidget(altitudeGroup);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(groups);
    layout->addWidget(FSpeedBottomAxisRadio);
    layout->addStretch();
    return page;
}

QWidget *TCategorySetDialog::MakeMapPage()
{
    auto *page = new QWidget(FPages);
    page->setObjectName(QStringLiteral("MapPage"));
    auto *group = new QGroupBox(tr("ルート"), page);
    FMapLineColorBtn = new TColorButton(tr("色(&C)"), group);
    FMapLineColorBtn->setObjectName(QStringLiteral("MapLineColorBtn"));
    FMapLineWidthEdit = NumberEdit(QStringLiteral("MapLineWidthEdit"), group);
    FMapLineOpacityEdit = NumberEdit(QStringLiteral("MapLineOpacityEdit"), group);
    FMapLimitSpeedEdit = NumberEdit(QStringLiteral("MapLimitSpeedEdit"), group);
    auto label = [group](const QString &Text, QWidget *Buddy = nullptr) {
        auto *l = new QLabel(Text, group);
        if (Buddy)
            l->setBuddy(Buddy);
        return l;
    };
    auto *grid = new QGridLayout(group);
    grid->addWidget(FMapLineColorBtn, 0, 0, 1, 3, Qt::AlignLeft);
    grid->addWidget(label(tr("ライン幅(&W)"), FMapLineWidthEdit), 1, 0);
    grid->addWidget(FMapLineWidthEdit, 1, 1);
    grid->addWidget(label(tr("透明度(&O)"), FMapLineOpacityEdit), 2, 0);
    grid->addWidget(FMapLineOpacityEdit, 2, 1);
    grid->addWidget(label(tr("( 0 ～ 1 )")), 2, 2);
    grid->addWidget(label(tr("限界速度")), 3, 0);
    grid->addWidget(FMapLimitSpeedEdit, 3, 1);
    grid->addWidget(label(tr("km/h")), 3, 2);
    // The map route entries; checks require an integer line width and decimal opacity and limit
    // speed.
    grid->addWidget(label(tr("(限界速度を超えたときはプロットしない)")), 4, 1, 1, 3);
    grid->addWidget(label(tr("(0は限界速度を使用しない)")), 5, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

// Each axis's max/min entries are usable only while its automatic check is off.
void TCategorySetDialog::UpdateSpeedEnabled()
{
    SetEnabled(FSpeedAxisLimitWidgets, !FSpeedLeftAxisAutoCheck->isChecked());
    SetEnabled(FAltitudeAxisLimitWidgets, !FAltitudeLeftAxisAutoCheck->isChecked());
}

int TCategorySetDialog::PageIndex() const
{
    return FPages->currentIndex();
}

// An index outside the tabs, for example -1 or 7, keeps the current tab.
void TCategorySetDialog::SetPageIndex(int Index)
{
    if (Index >= 0 && Index < FPages->count())
        FPages->setCurrentIndex(Index);
}

// An indication index without a slot in FCalcKind, as before any load, clears the calculation
// radio to -1.
void TCategorySetDialog::ShowCalcKind(int IndicationIndex)
{
    if (IndicationIndex < 0 || IndicationIndex >= static_cast<int>(FCalcKind.size())) {
        FCalcKindRadio->SetItemIndex(-1);
        return;
    }
    FCalcKindRadio->SetItemIndex(FCalcKind[IndicationIndex]);
}

// The clicked index is taken directly as the calculation kind of the current indication item. With
// no indication chosen nothing is kept.
void TCategorySetDialog::StoreCalcKind(int CalcIndex)
{
    const int indication = FIndicationRadio->ItemIndex();
    if (indication < 0 || indication >= static_cast<int>(FCalcKind.size()))
        return;
    FCalcKind[indication] = static_cast<TRecordCalcKind>(CalcIndex);
}

// A null info leaves the controls as they are, and accept then closes without storing anything.
void TCategorySetDialog::SetCategoryInfo(TCategoryInfo *Value)
{
    FCategoryInfo = Value;
    if (FCategoryInfo)
        LoadCategoryInfo();
}

// Copies CalcKind into FCalcKind, which serves as the working copy while the dialog is open. The
// info changes only in StoreCategoryInfo.
void TCategorySetDialog::LoadCategoryInfo()
{
    const TCategoryInfo &info = *FCategoryInfo;
    FCalcKind = info.CalcKind;
    FRecordDataCheck->setChecked(info.IsRecordData());
    FTimeCheck->setChecked(info.IsTime());
    FWindDirectionCheck->setChecked(info.IsWindDirection());
    FWindSpeedCheck->setChecked(info.IsWindSpeed());
    FWeatherCheck->setChecked(info.IsWeather());
    FTemperatureCheck->setChecked(info.IsTemperature());
    FIndicationRadio->SetItemIndex(info.IndicationKind());
    // The calculation radio follows the index the indication radio actually shows, not the stored
    // kind.
    ShowCalcKind(FIndicationRadio->ItemIndex());

    const QStringList &titles = info.GraphInfo()->RecordAxisTitle;
    for (int i = 0; i < FUnitRows.size(); ++i) {
        // Rows past the end of Tani or the axis titles stay empty. Units are shown through
        // ShownText, and StoreCategoryInfo compares against the same shown text.
        FUnitRows[i].Unit->setText(i < info.Tani.size() ? ShownText(info.Tani.at(i)) : QString());
        FUnitRows[i].Title->setText(i < titles.size() ? titles.at(i) : QString());
    }
    // Each user category's action keeps its own units, so the user category has none here.
    const bool hasUnits = !IsUserCategory(info.Category());
    // Only the unit column is disabled; the axis titles stay editable.
    FUnitHeader->setEnabled(hasUnits);
    for (const TUnitRow &row : FUnitRows) {
        row.Label->setEnabled(hasUnits);
        row.Unit->setEnabled(hasUnits);
    }

    // Each graph page takes the info object of its own period.
    FGraphPages[0]->Load(*info.GraphInfo());
    FGraphPages[1]->Load(*info.MonthGraphInfo());
    FGraphPages[2]->Load(*info.YearGraphInfo());

    const TSpeedGraphInfo &speed = *info.SpeedGraphInfo();
    FSpeedSeriesCheck->setChecked(speed.IsSpeedSeries());
    FSpeedSeriesButtonColor->SetColor(speed.SpeedSeriesColor());
    FSpeedSeriesWidthEdit->setText(QString::number(speed.SpeedLineSeriesWidth()));
    FSpeedLeftAxisAutoCheck->setChecked(speed.IsLeftAutoAxis());
    FSpeedAxisMaxEdit->setText(FloatToStr(speed.LeftAxisMax()));
    FSpeedAxisMinEdit->setText(FloatToStr(speed.LeftAxisMin()));
    FAverageSpeedCheck->setChecked(speed.IsAverageSpeed());
    FAltitudeSeriesCheck->setChecked(speed.IsAltitudeSeries());
    FAltitudeSeriesButtonColor->SetColor(speed.AltitudeSeriesColor());
    FAltitudeTransparencyEdit->setText(QString::number(speed.AltitudeTransparency()));
    FAltitudeLeftAxisAutoCheck->setChecked(speed.IsRightAutoAxis());
    FAltitudeAxisMaxEdit->setText(FloatToStr(speed.RightAxisMax()));
    FAltitudeAxisMinEdit->setText(FloatToStr(speed.RightAxisMin()));
    FSpeedBottomAxisRadio->SetItemIndex(speed.BottomAxisKind());
    // Refreshes the axis limit entries, since setting a check to its current state emits no
    // toggle.
    UpdateSpeedEnabled();

    const TMapInfo &map = *info.MapInfo();
    FMapLineColorBtn->SetColor(map.LineColor());
    FMapLineWidthEdit->setText(QString::number(map.LineWidth()));
    FMapLineOpacityEdit->setText(FloatToStr(map.LineOpacity()));
    FMapLimitSpeedEdit->setText(FloatToStr(map.LimitSpeed()));

    FMinSpeedEdit->setText(FloatToStr(info.MinSpeed()));
    FMaxSpeedEdit->setText(FloatToStr(info.MaxSpeed()));
    // The unit at index 2 of Tani, the speed row in the time-based dialogs, labels the speed
    // limits. With fewer units the label is empty.
    FSpeedLimitUnitLabel->setText(ShownText(info.Tani.value(2)));
}

// Collects every failing entry rather than stopping at the first. The order is the day, month and
// year graph pages, then speed, altitude, map and speed limits. The const_cast is needed only
// because the check takes the edit as const while a failure records it as a focus target.
QList<TCategorySetDialog::TCheckFailure> TCategorySetDialog::CheckEntries() const
{
    QList<TCheckFailure> failures;
    auto add = [&failures](const QString &Message, QWidget *Field) { failures.append({Message, Field}); };
    auto integer = [&](const QLineEdit *Edit, const QString &Message) {
        if (!IsInteger(Edit))
            add(Message, const_cast<QLineEdit *>(Edit));
    };
    auto decimal = [&](const QLineEdit *Edit, const QString &Message) {
        if (!IsDecimal(Edit))
            add(Message, const_cast<QLineEdit *>(Edit));
    };
    for (const TGraphSetPage *page : FGraphPages)
        page->Check(add);
    integer(FSpeedSeriesWidthEdit, tr("速度グラフの[グラフ幅]が数値ではありません"));
    integer(FAltitudeTransparencyEdit, tr("高度グラフの[グラフ透明度]が数値ではありません"));
    decimal(FSpeedAxisMaxEdit, tr("速度グラフの[最大値]が数値ではありません"));
    decimal(FSpeedAxisMinEdit, tr("速度グラフの[最小値]が数値ではありません"));
    decimal(FAltitudeAxisMaxEdit, tr("高度グラフの[最大値]が数値ではありません"));
    decimal(FAltitudeAxisMinEdit, tr("高度グラフの[最小値]が数値ではありません"));
    integer(FMapLineWidthEdit, tr("地図の[ライン幅]が数値ではありません"));
    decimal(FMapLineOpacityEdit, tr("地図の[透明度]が数値ではありません"));
    decimal(FMapLimitSpeedEdit, tr("地図の[限界速度]が数値ではありません"));
    // The speed limits are checked only when ShowSpeedLimits has shown their row.
    if (!FSpeedLimitRow->isHidden()) {
        decimal(FMinSpeedEdit, tr("[ありそうな速度]が数値ではありません"));
        decimal(FMaxSpeedEdit, tr("[ありそうな速度]が数値ではありません"));
    }
    return failures;
}

// Each failure gets its own error box in order, and nothing is stored. Example: a bad month bar
// width and a bad map line width give two boxes, then the month graph tab opens with the focus on
// MonthBarSeriesWidthEdit.
void TCategorySetDialog::accept()
{
    const QList<TCheckFailure> failures = CheckEntries();
    if (!failures.isEmpty()) {
        for (const TCheckFailure &f : failures)
            ShowErrorBox(this, f.Message);
        // The first bad entry comes into view with the focus; every entry keeps its text.
        QWidget *field = failures.first().Field;
        for (int i = 0; i < FPages->count(); ++i)
            if (FPages->widget(i)->isAncestorOf(field))
                FPages->setCurrentIndex(i);
        field->setFocus();
        return;
    }
    // Without an info the dialog still closes as accepted, but nothing is written.
    if (FCategoryInfo)
        StoreCategoryInfo();
    QDialog::accept();
}

// Writes the controls back into the info. The numeric parsing relies on CheckEntries having passed
// in accept. Subclasses override it and call the base after setting their own flags.
void TCategorySetDialog::StoreCategoryInfo()
{
    TCategoryInfo &info = *FCategoryInfo;
    // An indication kind that was out of range when loaded and not chosen stays as it was.
    if (FIndicationRadio->ItemIndex() >= 0)
        info.SetIndicationKind(FIndicationRadio->ItemIndex());
    info.SetIsRecordData(FRecordDataCheck->isChecked());
    info.SetIsTime(FTimeCheck->isChecked());
    info.SetIsWindDirection(FWindDirectionCheck->isChecked());
    info.SetIsWindSpeed(FWindSpeedCheck->isChecked());
    info.SetIsWeather(FWeatherCheck->isChecked());
    info.SetIsTemperature(FTemperatureCheck->isChecked());
    QStringList &titles = info.GraphInfo()->RecordAxisTitle;
    for (int i = 0; i < FUnitRows.size(); ++i) {
        // A unit is written only when its text differs from the shown form, so an unedited stored
        // unit keeps its own text. Rows past the end of Tani are not written.
        if (i < info.Tani.size())
            if (FUnitRows[i].Unit->text() != ShownText(info.Tani[i])) // shown translated, stored as it was
                info.Tani[i] = FUnitRows[i].Unit->text();
        if (i < titles.size())
            titles[i] = FUnitRows[i].Title->text();
    }
    // Only the slots present in both the info and the working copy are copied.
    for (size_t i = 0; i < info.CalcKind.size() && i < FCalcKind.size(); ++i)
        info.CalcKind[i] = FCalcKind[i];

    FGraphPages[0]->Store(*info.GraphInfo());
    FGraphPages[1]->Store(*info.MonthGraphInfo());
    FGraphPages[2]->Store(*info.YearGraphInfo());

    TSpeedGraphInfo &speed = *info.SpeedGraphInfo();
    speed.SetIsSpeedSeries(FSpeedSeriesCheck->isChecked());
    speed.SetSpeedSeriesColor(FSpeedSeriesButtonColor->Color());
    speed.SetSpeedLineSeriesWidth(IntOf(FSpeedSeriesWidthEdit));
    speed.SetIsLeftAutoAxis(FSpeedLeftAxisAutoCheck->isChecked());
    speed.SetLeftAxisMax(FloatOf(FSpeedAxisMaxEdit));
    speed.SetLeftAxisMin(FloatOf(FSpeedAxisMinEdit));
    speed.SetIsAverageSpeed(FAverageSpeedCheck->isChecked());
    speed.SetIsAltitudeSeries(FAltitudeSeriesCheck->isChecked());
    speed.SetAltitudeSeriesColor(FAltitudeSeriesButtonColor->Color());
    speed.SetAltitudeTransparency(IntOf(FAltitudeTransparencyEdit));
    speed.SetIsRightAutoAxis(FAltitudeLeftAxisAutoCheck->isChecked());
    speed.SetRightAxisMax(FloatOf(FAltitudeAxisMaxEdit));
    speed.SetRightAxisMin(FloatOf(FAltitudeAxisMinEdit));
    // With no X axis choice the stored bottom axis kind stays as it was.
    if (FSpeedBottomAxisRadio->ItemIndex() >= 0)
        speed.SetBottomAxisKind(static_cast<TBottomAxisType>(FSpeedBottomAxisRadio->ItemIndex()));

    TMapInfo &map = *info.MapInfo();
    map.SetLineColor(FMapLineColorBtn->Color());
    map.SetLineWidth(IntOf(FMapLineWidthEdit));
    map.SetLineOpacity(FloatOf(FMapLineOpacityEdit));
    map.SetLimitSpeed(FloatOf(FMapLimitSpeedEdit));
    // Limits are written only when the row is shown, so kinds without speed limits keep theirs
    // unchanged.
    if (!FSpeedLimitRow->isHidden())
        info.SetSpeedLimits(FloatOf(FMinSpeedEdit), FloatOf(FMaxSpeedEdit));
}

// The time-based variant: the record check is for distance, with three indication items, three
// calculation kinds and three unit rows, and the speed limit row is shown.
TTimeCategorySetDialog::TTimeCategorySetDialog(QWidget *Parent) : TCategorySetDialog(Parent)
{
    SetRecordCheckCaption(tr("距離を入力する(&R)"));
    SetIndicationItems({tr("回数"), tr("距離"), tr("速度")});
    SetCalcKindItems({tr("積算"), tr("平均"), tr("加重平均")});
    SetUnitRows({tr("回数"), tr("距離"), tr("速度")});
    ShowSpeedLimits();
}

// Adds a weight check and extends the indication items and unit rows to five. The three
// calculation kinds come from the time-based dialog.
TEnergyConsumptionCategorySetDialog::TEnergyConsumptionCategorySetDialog(QWidget *Parent)
    : TTimeCategorySetDialog(Parent)
{
    FWeightCheck = AddInputCheck("WeightCheck", tr("体重を入力する"));
    SetIndicationItems({tr("回数"), tr("距離"), tr("速度"), tr("体重"), tr("カロリー")});
    SetUnitRows({tr("回数"), tr("距離"), tr("速度"), tr("体重"), tr("カロリー")});
}

// The base loads first, then this dialog's own check. An info of another type leaves the weight
// check as built.
void TEnergyConsumptionCategorySetDialog::LoadCategoryInfo()
{
    TTimeCategorySetDialog::LoadCategoryInfo();
    if (auto *info = dynamic_cast<TEnergyConsumptionCategoryInfo *>(CategoryInfo()))
        FWeightCheck->setChecked(info->IsWeight());
}

// This dialog's own flag is set first; the base then stores the rest and the numeric entries.
void TEnergyConsumptionCategorySetDialog::StoreCategoryInfo()
{
    if (auto *info = dynamic_cast<TEnergyConsumptionCategoryInfo *>(CategoryInfo()))
        info->SetIsWeight(FWeightCheck->isChecked());
    TTimeCategorySetDialog::StoreCategoryInfo();
}

// Extends the energy dialog with a pedometer check and a sixth indication item and unit row.
TWalkingCategorySetDialog::TWalkingCategorySetDialog(QWidget *Parent) : TEnergyConsumptionCategorySetDialog(Parent)
{
    FPedometerCheck = AddInputCheck("PedometerCheck", tr("歩数を入力する"));
    SetIndicationItems({tr("回数"), tr("距離"), tr("速度"), tr("体重"), tr("カロリー"), tr("歩数")});
    SetUnitRows({tr("回数"), tr("距離"), tr("速度"), tr("体重"), tr("カロリー"), tr("歩数")});
}

void TWalkingCategorySetDialog::LoadCategoryInfo()
{
    TEnergyConsumptionCategorySetDialog::LoadCategoryInfo();
    if (auto *info = dynamic_cast<TWalkingCategoryInfo *>(CategoryInfo()))
        FPedometerCheck->setChecked(info->IsPedometer());
}

void TWalkingCategorySetDialog::StoreCategoryInfo()
{
    if (auto *info = dynamic_cast<TWalkingCategoryInfo *>(CategoryInfo()))
        info->SetIsPedometer(FPedometerCheck->isChecked());
    TEnergyConsumptionCategorySetDialog::StoreCategoryInfo();
}

// Adds size and water temperature checks with four indication items and unit rows; speed limits
// stay hidden.
TFishingCategorySetDialog::TFishingCategorySetDialog(QWidget *Parent) : TCategorySetDialog(Parent)
{
    SetRecordCheckCaption(tr("釣果を入力する(&R)"));
    FDimensionCheck = AddInputCheck("DimensionCheck", tr("大きさを入力する(&M)"));
    FWaterTemperatureCheck = AddInputCheck("WaterTemperatureCheck", tr("水温を入力する(&A)"));
    SetIndicationItems({tr("回数"), tr("釣果"), tr("大きさ"), tr("水温")});
    SetUnitRows({tr("回数"), tr("釣果"), tr("大きさ"), tr("水温")});
}

void TFishingCategorySetDialog::LoadCategoryInfo()
{
    TCategorySetDialog::LoadCategoryInfo();
    if (auto *info = dynamic_cast<TFishingCategoryInfo *>(CategoryInfo())) {
        FDimensionCheck->setChecked(info->IsDimension());
        FWaterTemperatureCheck->setChecked(info->IsWaterTemperature());
    }
}

void TFishingCategorySetDialog::StoreCategoryInfo()
{
    if (auto *info = dynamic_cast<TFishingCategoryInfo *>(CategoryInfo())) {
        info->SetIsDimension(FDimensionCheck->isChecked());
        info->SetIsWaterTemperature(FWaterTemperatureCheck->isChecked());
    }
    TCategorySetDialog::StoreCategoryInfo();
}

// Adds a URL check, with two indication items and unit rows.
TEvaluationCategorySetDialog::TEvaluationCategorySetDialog(QWidget *Parent) : TCategorySetDialog(Parent)
{
    SetRecordCheckCaption(tr("評価を入力する(&R)"));
    FUrlCheck = AddInputCheck("UrlCheck", tr("URLを入力する(&U)"));
    SetIndicationItems({tr("回数(&T)"), tr("評価(&R)")});
    SetUnitRows({tr("回数"), tr("評価")});
}

void TEvaluationCategorySetDialog::LoadCategoryInfo()
{
    TCategorySetDialog::LoadCategoryInfo();
    if (auto *info = dynamic_cast<TEvaluationCategoryInfo *>(CategoryInfo()))
        FUrlCheck->setChecked(info->IsUrl());
}

void TEvaluationCategorySetDialog::StoreCategoryInfo()
{
    if (auto *info = dynamic_cast<TEvaluationCategoryInfo *>(CategoryInfo()))
        info->SetIsUrl(FUrlCheck->isChecked());
    TCategorySetDialog::StoreCategoryInfo();
}

// The evaluation dialog plus an author check; its indication and unit rows are those of the
// evaluation dialog.
TBookCategorySetDialog::TBookCategorySetDialog(QWidget *Parent) : TEvaluationCategorySetDialog(Parent)
{
    FAuthorCheck = AddInputCheck("AuthorCheck", tr("著者を入力する(&A)"));
}

void TBookCategorySetDialog::LoadCategoryInfo()
{
    TEvaluationCategorySetDialog::LoadCategoryInfo();
    if (auto *info = dynamic_cast<TBookCategoryInfo *>(CategoryInfo()))
        FAuthorCheck->setChecked(info->IsAuthor());
}

void TBookCategorySetDialog::StoreCategoryInfo()
{
    if (auto *info = dynamic_cast<TBookCategoryInfo *>(CategoryInfo()))
        info->SetIsAuthor(FAuthorCheck->isChecked());
    TEvaluationCategorySetDialog::StoreCategoryInfo();
}

// The record check is for the maximum pressure, with extra checks for the minimum pressure and
// pulse and four indication items and unit rows.
TBloodPressureCategorySetDialog::TBloodPressureCategorySetDialog(QWidget *Parent) : TCategorySetDialog(Parent)
{
    SetRecordCheckCaption(tr("最大血圧を入力する(&R)"));
    FMinBloodPressureCheck = AddInputCheck("MinBloodPressureCheck", tr("最低血圧を入力する(&I)"));
    FPulseCheck = AddInputCheck("PulseCheck", tr("脈拍を入力する(&P)"));
    SetIndicationItems({tr("回数"), tr("最大血圧"), tr("最低血圧"), tr("脈拍")});
    SetUnitRows({tr("回数"), tr("最大血圧"), tr("最低血圧"), tr("脈拍")});
}

void TBloodPressureCategorySetDialog::LoadCategoryInfo()
{
    TCategorySetDialog::LoadCategoryInfo();
    if (auto *info = dynamic_cast<TBloodPressureCategoryInfo *>(CategoryInfo())) {
        FMinBloodPressureCheck->setChecked(info->IsMinBloodPressure());
        FPulseCheck->setChecked(info->IsPulse());
    }
}

void TBloodPressureCategorySetDialog::StoreCategoryInfo()
{
    if (auto *info = dynamic_cast<TBloodPressureCategoryInfo *>(CategoryInfo())) {
        info->SetIsMinBloodPressure(FMinBloodPressureCheck->isChecked());
        info->SetIsPulse(FPulseCheck->isChecked());
    }
    TCategorySetDialog::StoreCategoryInfo();
}

// Chooses the dialog class by category code; any code not listed gets the plain base dialog. The
// dialog is parented to Owner, and the callers here hold it in a unique_ptr.
TCategorySetDialog *CreateCategorySetDialog(QWidget *Owner, int Code)
{
    TCategorySetDialog *dialog = nullptr;
    switch (Code) {
    case ctVehicle: dialog = new TVehicleCategorySetDialog(Owner); break;
    case ctJogging:
    case ctSwimming:
    case ctBicycle: dialog = new TEnergyConsumptionCategorySetDialog(Owner); break;
    case ctWalking: dialog = new TWalkingCategorySetDialog(Owner); break;
    case ctFishing: dialog = new TFishingCategorySetDialog(Owner); break;
    case ctHotel:
    case ctRestaurant:
    case ctSweets: dialog = new TEvaluationCategorySetDialog(Owner); break;
    case ctBook: dialog = new TBookCategorySetDialog(Owner); break;
    case ctBloodPressure: dialog = new TBloodPressureCategorySetDialog(Owner); break;
    default: dialog = new TCategorySetDialog(Owner); break;
    }
    // Codes from 1 up to CategoryCount - 1 get the kind's shown name after the title. Any other
    // code keeps the plain "カテゴリ設定" title.
    if (Code >= 1 && Code < CategoryCount)
        dialog->setWindowTitle(TCategorySetDialog::tr("カテゴリ設定 - %1").arg(ShownCategoryName(Code)));
    return dialog;
}

// Returns false at once for a null info. Otherwise it runs the matching dialog on Page's tab and
// returns true only when OK stored the entries into Info.
bool ExecCategorySetDialog(QWidget *Owner, TCategoryInfo *Info, int Page)
{
    if (!Info)
        return false;
    std::unique_ptr<TCategorySetDialog> dialog(CreateCategorySetDialog(Owner, Info->Category()));
    dialog->SetCategoryInfo(Info);
    dialog->SetPageIndex(Page);
    return dialog->exec() == QDialog::Accepted;
}
