/*
 * Edits a time range for a GPS track as two date and time picker pairs behind a checkbox. The
 * caller must set StartPos, EndPos and FileName before showing the dialog, because showEvent
 * decides from them: if both are nonzero the box is ticked; otherwise it is cleared and the
 * pickers are preset from the track file. accept then turns the pickers into StartPos and EndPos,
 * or sets both to zero when the box is unticked.
 */
#include "dialogs/gps_route_pos_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "media/gps_file.h"
#include "widgets/reading_order.h"
#include <exception>

TGpsRoutePosDialog::TGpsRoutePosDialog(QWidget *Parent)
    : QDialog(Parent),
      FCheckBox(new QCheckBox(tr("範囲を設定する(&R)"), this)),
      FStartLabel(new QLabel(tr("開始日時(&S)"), this)),
      FStartDatePicker(new QDateEdit(this)),
      FStartTimePicker(new QTimeEdit(this)),
      FEndLabel(new QLabel(tr("終了日時(&E)"), this)),
      FEndDatePicker(new QDateEdit(this)),
      FEndTimePicker(new QTimeEdit(this)),
      FCalcLimitCheck(new QCheckBox(tr("距離を再計算する(&L)"), this))
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("GpsRoutePosDialog"));
    setWindowTitle(tr("地図ルート表示範囲設定"));
    FCheckBox->setObjectName(QStringLiteral("CheckBox"));
    FStartDatePicker->setObjectName(QStringLiteral("StartDatePicker"));
    FStartTimePicker->setObjectName(QStringLiteral("StartTimePicker"));
    FEndDatePicker->setObjectName(QStringLiteral("EndDatePicker"));
    FEndTimePicker->setObjectName(QStringLiteral("EndTimePicker"));
    FCalcLimitCheck->setObjectName(QStringLiteral("CalcLimitCheck"));
    FCalcLimitCheck->hide();
    for (QDateEdit *picker : {FStartDatePicker, FEndDatePicker}) {
        picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        picker->setCalendarPopup(true);
    }
    for (QTimeEdit *picker : {FStartTimePicker, FEndTimePicker})
        picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    FStartLabel->setBuddy(FStartDatePicker);
    FEndLabel->setBuddy(FEndDatePicker);
    // Until a range or a track is known, the pickers show the present moment rather than an empty
    // value.
    const TDateTime now = Now();
    SetPickers(FStartDatePicker, FStartTimePicker, now);
    SetPickers(FEndDatePicker, FEndTimePicker, now);

    auto *grid = new QGridLayout;
    grid->addWidget(FStartLabel, 0, 0);
    grid->addWidget(FStartDatePicker, 0, 1);
    grid->addWidget(FStartTimePicker, 0, 2);
    grid->addWidget(FEndLabel, 1, 0);
    grid->addWidget(FEndDatePicker, 1, 1);
    grid->addWidget(FEndTimePicker, 1, 2);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Ticking or clearing the box enables or disables the range controls.
    connect(FCheckBox, &QCheckBox::toggled, this, &TGpsRoutePosDialog::UpdateEnabled);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FCheckBox);
    layout->addLayout(grid);
    layout->addWidget(FCalcLimitCheck);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    UpdateEnabled();
}

void TGpsRoutePosDialog::SetStartPos(TDateTime Value)
{
    FStartPos = Value;
    SetPickers(FStartDatePicker, FStartTimePicker, Value);
}

void TGpsRoutePosDialog::SetEndPos(TDateTime Value)
{
    FEndPos = Value;
    SetPickers(FEndDatePicker, FEndTimePicker, Value);
}

// Splits Value into its day for the date picker and its time of day for the time picker.
void TGpsRoutePosDialog::SetPickers(QDateEdit *DatePicker, QTimeEdit *TimePicker, TDateTime Value)
{
    DatePicker->setDate(DateTimeToQDate(DateOf(Value)));
    TimePicker->setTime(DateTimeToQTime(TimeOf(Value)));
}

// Adds the day and the time of day back into one TDateTime, the reverse of SetPickers.
TDateTime TGpsRoutePosDialog::PickerValue(const QDateEdit *DatePicker, const QTimeEdit *TimePicker)
{
    return QDateToDateTime(DatePicker->date()) + QTimeToDateTime(TimePicker->time());
}

void TGpsRoutePosDialog::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Example: if StartPos is set but EndPos is still 0, this counts as no range, so the box is
    // cleared and the file presets may replace the start picker's value.
    if (FStartPos != 0 && FEndPos != 0) {
        FCheckBox->setChecked(true);
    } else {
        FCheckBox->setChecked(false);
        PresetFromFile();
    }
    // setChecked emits toggled only when the state changes, so the enabled state is applied
    // explicitly here.
    UpdateEnabled();
    // Centres the dialog on its screen's available area after it has been shown.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TGpsRoutePosDialog::PresetFromFile()
{
    // Without a range the pickers offer the whole track, so narrowing it starts from its ends.
    std::unique_ptr<TGpsFile> track = CreateGpsFile(FFileName);
    // No track object means no presets; the pickers keep what they show.
    if (!track)
        return;
    // Reading the file may take a while, so the hourglass is shown and then restored on both the
    // failing and the normal path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        track->SetFileName(FFileName);
    } catch (const std::exception &) {
        // An unreadable file only gives no presets; the range can still be typed.
        QApplication::restoreOverrideCursor();
        return;
    }
    QApplication::restoreOverrideCursor();
    // An empty track has no first or last point to offer.
    if (track->GpsList.Count() == 0)
        return;
    SetPickers(FStartDatePicker, FStartTimePicker, track->FirstDateTime());
    SetPickers(FEndDatePicker, FEndTimePicker, track->EndDateTime());
}

void TGpsRoutePosDialog::UpdateEnabled()
{
    const bool on = FCheckBox->isChecked();
    // The labels are disabled along with the pickers, so the whole range reads as inactive.
    for (QWidget *w : std::initializer_list<QWidget *>{FStartLabel, FEndLabel, FStartDatePicker, FStartTimePicker,
                                                       FEndDatePicker, FEndTimePicker})
        w->setEnabled(on);
}

void TGpsRoutePosDialog::accept()
{
    // The stored positions come from the pickers, not from the values given to SetStartPos and
    // SetEndPos.
    if (FCheckBox->isChecked()) {
        FStartPos = PickerValue(FStartDatePicker, FStartTimePicker);
        FEndPos = PickerValue(FEndDatePicker, FEndTimePicker);
    } else {
        // Zero for both is what tells the caller to use the whole track.
        FStartPos = 0;
        FEndPos = 0;
    }
    QDialog::accept();
}
