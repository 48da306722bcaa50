/*
 * Builds a dialog that edits one TGraphInfo: line or bar type and colour, the line and bar widths,
 * the date axis mode (a term of days, fixed start and end dates, or all) and the value axis
 * limits. SetGraphInfo loads every control from the settings and keeps the pointer, and accept
 * writes them back only after every numeric entry has parsed. UpdateEnabled keeps each mode's
 * controls enabled only while its radio button or the auto-axis check allows them; it runs on each
 * toggle, at construction and after loading. showEvent applies the IsDateAxisSet flag to the whole
 * date group and centres the dialog on its screen.
 */
#include "graph/graph_info_set_dialog.h"

#include "model/color.h"
#include "model/errors.h"
#include "model/graph_info.h"
#include "model/num_text.h"
#include "widgets/reading_order.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Gives a new widget its object name and returns it unchanged, so a control can be created, named
// and stored in one expression.
template <class T>
T *Named(T *Widget, const char *Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// The picker has a drop-down calendar and shows a four-digit year, a two-digit month and a
// two-digit day, separated by slashes.
QDateEdit *MakeDatePicker(QWidget *Parent, const char *Name)
{
    auto *picker = Named(new QDateEdit(Parent), Name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    return picker;
}

} // namespace

TGraphInfoSetDialog::TGraphInfoSetDialog(QWidget *Parent) : QDialog(Parent)
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("GraphInfoSetDialog"));
    setWindowTitle(tr("グラフ設定"));

    // Series type and colour.
    FDataRadio = Named(new QGroupBox(tr("グラフ"), this), "DataRadio");
    FDataGroup = new QButtonGroup(this);
    auto *lineRadio = Named(new QRadioButton(tr("折線グラフ(&L)"), FDataRadio), "LineRadio");
    auto *barRadio = Named(new QRadioButton(tr("棒グラフ(&B)"), FDataRadio), "BarRadio");
    // The ids 0 and 1 are what SetGraphInfo checks (bar gives 1) and what accept reads back
    // through checkedId() == 1; changing them breaks that round trip.
    FDataGroup->addButton(lineRadio, 0);
    FDataGroup->addButton(barRadio, 1);
    auto *dataLayout = new QVBoxLayout(FDataRadio);
    dataLayout->addWidget(lineRadio);
    dataLayout->addWidget(barRadio);
    FButtonColor = Named(new QPushButton(tr("グラフの色(&C)"), this), "ButtonColor");
    // The button shows no swatch until SetSeriesColor runs, either through SetGraphInfo or after a
    // colour is picked.
    connect(FButtonColor, &QPushButton::clicked, this, &TGraphInfoSetDialog::ChooseColor);

    // Widths.
    FLineSeriesWidthEdit = Named(new QLineEdit(this), "LineSeriesWidthEdit");
    // Widths are typed as free text and only checked in accept through StrToInt, so any text can
    // be entered here.
    FBarSeriesWidthEdit = Named(new QLineEdit(this), "BarSeriesWidthEdit");
    auto *widths = new QGridLayout;
    widths->addWidget(new QLabel(tr("折線グラフ幅"), this), 0, 0);
    widths->addWidget(FLineSeriesWidthEdit, 0, 1);
    widths->addWidget(new QLabel(tr("棒グラフ幅"), this), 1, 0);
    widths->addWidget(FBarSeriesWidthEdit, 1, 1);
    widths->addWidget(new QLabel(tr("(0の場合は自動)"), this), 1, 2);

    auto *top = new QHBoxLayout;
    top->addWidget(FDataRadio);
    auto *right = new QVBoxLayout;
    right->addWidget(FButtonColor);
    right->addLayout(widths);
    right->addStretch();
    top->addLayout(right);

    // Date axis.
    FDateAxisGroup = Named(new QGroupBox(tr("日軸"), this), "DateAxisGroup");
    FTermRadio = Named(new QRadioButton(tr("表示期間(&T)"), FDateAxisGroup), "TermRadio");
    FTermCombo = Named(new QComboBox(FDateAxisGroup), "TermCombo");
    // Being editable, the combo accepts any typed term; the listed counts are only choices, and
    // accept parses currentText, reporting a non-number there.
    FTermCombo->setEditable(true);
    FTermCombo->addItems({QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("30"),
                          QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("365")});
    FTermLabel = Named(new QLabel(tr("日"), FDateAxisGroup), "TermLabel");
    FDayRadio = Named(new QRadioButton(tr("開始日・終了日指定(&S)"), FDateAxisGroup), "DayRadio");
    FStartDatePicker = MakeDatePicker(FDateAxisGroup, "StartDatePicker");
    FEndDatePicker = MakeDatePicker(FDateAxisGroup, "EndDatePicker");
    FStartDateLabel = Named(new QLabel(tr("開始日"), FDateAxisGroup), "StartDateLabel");
    FEndDateLabel = Named(new QLabel(tr("終了日"), FDateAxisGroup), "EndDateLabel");
    FAllRadio = Named(new QRadioButton(tr("全期間表示"), FDateAxisGroup), "AllRadio");
    auto *dateLayout = new QGridLayout(FDateAxisGroup);
    dateLayout->addWidget(FTermRadio, 0, 0);
    dateLayout->addWidget(FTermCombo, 0, 1);
    dateLayout->addWidget(FTermLabel, 0, 2);
    dateLayout->addWidget(FDayRadio, 1, 0, 1, 3);
    dateLayout->addWidget(FStartDateLabel, 2, 0, Qt::AlignRight);
    dateLayout->addWidget(FStartDatePicker, 2, 1, 1, 2);
    dateLayout->addWidget(FEndDateLabel, 3, 0, Qt::AlignRight);
    dateLayout->addWidget(FEndDatePicker, 3, 1, 1, 2);
    dateLayout->addWidget(FAllRadio, 4, 0, 1, 3);

    // Value axis.
    auto *valueGroup = Named(new QGroupBox(tr("記録軸"), this), "GroupBox2");
    FAutoRecordAxisCheck = Named(new QCheckBox(tr("軸自動設定"), valueGroup), "AutoRecordAxisCheck");
    FMaxEdit = Named(new QLineEdit(valueGroup), "MaxEdit");
    FMinEdit = Named(new QLineEdit(valueGroup), "MinEdit");
    FMaxLabel = Named(new QLabel(tr("最大値"), valueGroup), "MaxLabel");
    FMinLabel = Named(new QLabel(tr("最小値"), valueGroup), "MinLabel");
    auto *valueLayout = new QGridLayout(valueGroup);
    valueLayout->addWidget(FAutoRecordAxisCheck, 0, 0, 1, 2);
    valueLayout->addWidget(FMaxLabel, 1, 0);
    valueLayout->addWidget(FMaxEdit, 1, 1);
    valueLayout->addWidget(FMinLabel, 2, 0);
    valueLayout->addWidget(FMinEdit, 2, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelButton"));
    // QDialog::accept is virtual, so this connection reaches the override below and OK always goes
    // through its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FDateAxisGroup);
    layout->addWidget(valueGroup);
    layout->addWidget(buttons);
    // A fixed dialog frame: the dialog keeps the size of its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Radio buttons sharing a parent are mutually exclusive, so checking one also emits toggled on
    // the one it unchecks; either way the enables are recomputed.
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(FTermRadio), static_cast<QAbstractButton *>(FDayRadio),
                               static_cast<QAbstractButton *>(FAllRadio),
                               static_cast<QAbstractButton *>(FAutoRecordAxisCheck)})
        connect(b, &QAbstractButton::toggled, this, &TGraphInfoSetDialog::UpdateEnabled);
    // At this point no radio button is checked, so the term and date controls start disabled and
    // the limit entries enabled.
    UpdateEnabled();
}

void TGraphInfoSetDialog::SetSeriesColor(const QColor &Value)
{
    FColor = Value;
    // The icon is a 16 by 16 swatch filled with the colour; an invalid colour is not filtered
    // here, only in ChooseColor.
    QPixmap swatch(16, 16);
    swatch.fill(Value);
    FButtonColor->setIcon(QIcon(swatch));
}

void TGraphInfoSetDialog::SetGraphInfo(TGraphInfo *Value)
{
    // The pointer is stored before the null check, so passing null also drops the previous target;
    // the controls then keep what they show and accept closes without writing.
    FGraphInfo = Value;
    if (!Value)
        return;
    FDataGroup->button(Value->IsBarSeries() ? 1 : 0)->setChecked(true);
    SetSeriesColor(ColorToQColor(Value->SeriesColor()));
    FLineSeriesWidthEdit->setText(QString::number(Value->LineSeriesWidth()));
    FBarSeriesWidthEdit->setText(QString::number(Value->BarSeriesWidth()));
    // A kind other than the three leaves the radio buttons as they were.
    switch (Value->DayAxisKind()) {
    case daTerm:
        FTermRadio->setChecked(true);
        break;
    case daDate:
        FDayRadio->setChecked(true);
        break;
    case daAll:
        FAllRadio->setChecked(true);
        break;
    }
    // The term, dates and limits are loaded whatever mode is chosen, so switching modes in the
    // dialog shows the stored values.
    FTermCombo->setEditText(QString::number(Value->AxisTerm()));
    FStartDatePicker->setDate(DateTimeToQDate(Value->StartDate()));
    FEndDatePicker->setDate(DateTimeToQDate(Value->EndDate()));
    FAutoRecordAxisCheck->setChecked(Value->IsAutoRecordAxis());
    // FloatToStr writes what accept's StrToFloat reads back, so unchanged limits pass the check.
    FMaxEdit->setText(FloatToStr(Value->RecordAxisMax()));
    FMinEdit->setText(FloatToStr(Value->RecordAxisMin()));
    // setChecked emits no signal when a button is already checked, so the enables are set
    // explicitly here.
    UpdateEnabled();
}

void TGraphInfoSetDialog::UpdateEnabled()
{
    const bool term = FTermRadio->isChecked();
    FTermCombo->setEnabled(term);
    FTermLabel->setEnabled(term);
    const bool dates = FDayRadio->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(FStartDatePicker), static_cast<QWidget *>(FEndDatePicker),
                       static_cast<QWidget *>(FStartDateLabel), static_cast<QWidget *>(FEndDateLabel)})
        w->setEnabled(dates);
    // The limits are editable only while the auto check is off, but accept still parses them when
    // they are disabled.
    const bool fixed = !FAutoRecordAxisCheck->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(FMaxEdit), static_cast<QWidget *>(FMinEdit),
                       static_cast<QWidget *>(FMaxLabel), static_cast<QWidget *>(FMinLabel)})
        w->setEnabled(fixed);
}

void TGraphInfoSetDialog::showEvent(QShowEvent *Event)
{
    // Applied at show time, so SetIsDateAxisSet works whether it is called before or after
    // SetGraphInfo; the disabled group's values are still written by accept.
    FDateAxisGroup->setEnabled(FIsDateAxisSet);
    QDialog::showEvent(Event);
    // Moves the dialog's centre onto the screen's usable centre: with an available area from (0,0)
    // to (1919,1039) and a 400 by 300 dialog, (959,519) minus (199,149) gives the top-left
    // (760,370).
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TGraphInfoSetDialog::ChooseColor()
{
    const QColor color = QColorDialog::getColor(FColor, this, tr("グラフの色"));
    // The colour dialog returns an invalid colour on cancel, so the previous colour stays.
    if (color.isValid())
        SetSeriesColor(color);
}

void TGraphInfoSetDialog::ReportError(const QString &Message, QWidget *Entry)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), Message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
    // Focus is set after the modal box has closed, so it lands on the faulty entry.
    Entry->setFocus();
}

void TGraphInfoSetDialog::accept()
{
    // Without settings to write there is nothing to check, and the dialog closes as accepted.
    if (!FGraphInfo) {
        QDialog::accept();
        return;
    }
    // Every entry is read first; only a complete set is stored.
    int lineWidth = 0, barWidth = 0, term = 0;
    Extended max = 0, min = 0;
    // Tracks the entry being parsed so the handler can focus it; if the bar width is "abc", entry
    // is FBarSeriesWidthEdit and the line width already parsed is discarded.
    QWidget *entry = nullptr;
    try {
        entry = FLineSeriesWidthEdit;
        lineWidth = StrToInt(FLineSeriesWidthEdit->text());
        entry = FBarSeriesWidthEdit;
        barWidth = StrToInt(FBarSeriesWidthEdit->text());
        entry = FTermCombo;
        term = StrToInt(FTermCombo->currentText());
        entry = FMaxEdit;
        max = StrToFloat(FMaxEdit->text());
        entry = FMinEdit;
        min = StrToFloat(FMinEdit->text());
    } catch (const EConvertError &e) {
        ReportError(e.Message(), entry);
        return;
    }
    TGraphInfo &gi = *FGraphInfo;
    // checkedId() is -1 when neither button is checked, which stores a line series.
    gi.SetIsBarSeries(FDataGroup->checkedId() == 1);
    gi.SetSeriesColor(QColorToColor(FColor));
    gi.SetLineSeriesWidth(lineWidth);
    gi.SetBarSeriesWidth(barWidth);
    // With neither the term nor the date radio checked, including none checked at all, the kind
    // stored is daAll.
    gi.SetDayAxisKind(FTermRadio->isChecked() ? daTerm : FDayRadio->isChecked() ? daDate : daAll);
    gi.SetAxisTerm(term);
    // Dates and term are stored even for another mode, so choosing that mode later finds them.
    gi.SetStartDate(QDateToDateTime(FStartDatePicker->date()));
    gi.SetEndDate(QDateToDateTime(FEndDatePicker->date()));
    gi.SetIsAutoRecordAxis(FAutoRecordAxisCheck->isChecked());
    gi.SetRecordAxisMax(max);
    gi.SetRecordAxisMin(min);
    QDialog::accept();
}
