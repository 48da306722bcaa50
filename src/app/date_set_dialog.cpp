/*
 * A dialog that picks one day on a gridded calendar, with OK and Cancel. SetDate and Date convert
 * between the calendar's QDate and TDateTime, so the caller never touches QDate.
 */
#include "app/date_set_dialog.h"
#include "dialogs/dialog_tools.h"
#include "widgets/reading_order.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TDateSetDialog::TDateSetDialog(QWidget *Parent) : QDialog(Parent), FCalendar(new QCalendarWidget(this))
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("DateSetDialog"));
    setWindowTitle(tr("日付設定"));
    FCalendar->setObjectName(QStringLiteral("Calendar"));
    FCalendar->setGridVisible(true);
    QDialogButtonBox *buttons = MakeOkCancelButtons(this);
    // A double-click on a day is the quick way to confirm it.
    connect(FCalendar, &QCalendarWidget::activated, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FCalendar);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TDateTime TDateSetDialog::Date() const
{
    // Reads the calendar's selected day, whether or not the dialog was accepted.
    return QDateToDateTime(FCalendar->selectedDate());
}

void TDateSetDialog::SetDate(TDateTime Value)
{
    FCalendar->setSelectedDate(DateTimeToQDate(Value));
}
