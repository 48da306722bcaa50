/*
 * Lets the user choose a period as a month, a year, or a span between two days. Each choice's
 * field is enabled only while its radio button is checked. From and To derive the first and last
 * day from whichever choice is checked, and accept refuses a span that starts after it ends. All
 * fields start at the given date, or at today when that date gives no valid day.
 */
#include "dialogs/yearbook_dialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/dialog_tools.h"
#include "widgets/reading_order.h"

TYearbookDialog::TYearbookDialog(QWidget *Parent, const QString &Title, TDateTime Date)
    : QDialog(Parent), FMonthRadio(new QRadioButton(tr("月(&M)"), this)), FYearRadio(new QRadioButton(tr("年(&Y)"), this)),
      FRangeRadio(new QRadioButton(tr("期間(&P)"), this)), FMonthEdit(new QDateEdit(this)), FYearEdit(new QSpinBox(this)),
      FFromEdit(new QDateEdit(this)), FToEdit(new QDateEdit(this))
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("YearbookDialog"));
    setWindowTitle(Title);
    // A TDateTime that converts to an invalid QDate falls back to today's date.
    const QDate date = DateTimeToQDate(Date).isValid() ? DateTimeToQDate(Date) : QDate::currentDate();
    FMonthRadio->setObjectName(QStringLiteral("MonthRadio"));
    FYearRadio->setObjectName(QStringLiteral("YearRadio"));
    FRangeRadio->setObjectName(QStringLiteral("RangeRadio"));
    FMonthEdit->setObjectName(QStringLiteral("MonthEdit"));
    FMonthEdit->setDisplayFormat(QStringLiteral("yyyy/MM"));
    // Only year and month are shown, so the day is fixed at the first of the month.
    FMonthEdit->setDate(QDate(date.year(), date.month(), 1));
    FYearEdit->setObjectName(QStringLiteral("YearEdit"));
    // This range keeps every QDate built from the year in From and To valid.
    FYearEdit->setRange(1900, 9999);
    FYearEdit->setValue(date.year());
    FFromEdit->setObjectName(QStringLiteral("FromEdit"));
    FFromEdit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    FFromEdit->setCalendarPopup(true);
    // The span starts out as the whole year of the date, from the first to the last day.
    FFromEdit->setDate(QDate(date.year(), 1, 1));
    FToEdit->setObjectName(QStringLiteral("ToEdit"));
    FToEdit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    FToEdit->setCalendarPopup(true);
    FToEdit->setDate(QDate(date.year(), 12, 31));
    // The fields of a choice are named by it, for those who hear the dialog rather than see it.
    FMonthEdit->setAccessibleName(tr("月"));
    FYearEdit->setAccessibleName(tr("年"));
    FFromEdit->setAccessibleName(tr("期間の始め"));
    FToEdit->setAccessibleName(tr("期間の終わり"));
    // The month choice starts checked. UpdateEnabled at the end of the constructor therefore
    // enables only the month field.
    FMonthRadio->setChecked(true);

    auto *grid = new QGridLayout;
    grid->addWidget(FMonthRadio, 0, 0);
    grid->addWidget(FMonthEdit, 0, 1);
    grid->addWidget(FYearRadio, 1, 0);
    grid->addWidget(FYearEdit, 1, 1);
    grid->addWidget(FRangeRadio, 2, 0);
    grid->addWidget(FFromEdit, 2, 1);
    auto *dash = new QLabel(QStringLiteral("–"), this);
    grid->addWidget(dash, 2, 2);
    grid->addWidget(FToEdit, 2, 3);
    QDialogButtonBox *buttons = MakeOkCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QRadioButton *radio : {FMonthRadio, FYearRadio, FRangeRadio})
        connect(radio, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    UpdateEnabled();
}

void TYearbookDialog::UpdateEnabled()
{
    FMonthEdit->setEnabled(FMonthRadio->isChecked());
    FYearEdit->setEnabled(FYearRadio->isChecked());
    FFromEdit->setEnabled(FRangeRadio->isChecked());
    FToEdit->setEnabled(FRangeRadio->isChecked());
}

TDateTime TYearbookDialog::From() const
{
    if (FMonthRadio->isChecked())
        return QDateToDateTime(QDate(FMonthEdit->date().year(), FMonthEdit->date().month(), 1));
    if (FYearRadio->isChecked())
        return QDateToDateTime(QDate(FYearEdit->value(), 1, 1));
    return QDateToDateTime(FFromEdit->date());
}

TDateTime TYearbookDialog::To() const
{
    if (FMonthRadio->isChecked()) {
        const QDate first(FMonthEdit->date().year(), FMonthEdit->date().month(), 1);
        // The first of the next month minus one day is the month's last day, whether that is the
        // 28th, 29th, 30th or 31st.
        return QDateToDateTime(first.addMonths(1).addDays(-1));
    }
    if (FYearRadio->isChecked())
        return QDateToDateTime(QDate(FYearEdit->value(), 12, 31));
    return QDateToDateTime(FToEdit->date());
}

void TYearbookDialog::accept()
{
    // Only the span choice can reach this, since a month or a year always starts on or before its
    // end. Focus goes to the start field.
    if (From() > To()) {
        ShowErrorBox(this, tr("期間の始めが終わりより後です。"));
        FFromEdit->setFocus();
        return;
    }
    QDialog::accept();
}
