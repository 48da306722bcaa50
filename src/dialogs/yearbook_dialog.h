#pragma once
// The period of a yearbook to print or export: a month, a year, or any span from one day to
// another.
#include <QDialog>

#include "model/date_time.h"

class QDateEdit;
class QRadioButton;
class QSpinBox;

class TYearbookDialog : public QDialog
{
    Q_OBJECT
public:
    // Title says what the period is for ("印刷", "PDF に書き出し"); the choices start at the
    // month and year of date.
    TYearbookDialog(QWidget *Parent, const QString &Title, TDateTime Date);

    // The chosen period, both days included.
    TDateTime From() const;
    TDateTime To() const;

    QRadioButton *MonthRadio() const { return FMonthRadio; }
    QRadioButton *YearRadio() const { return FYearRadio; }
    QRadioButton *RangeRadio() const { return FRangeRadio; }
    QDateEdit *MonthEdit() const { return FMonthEdit; }
    QSpinBox *YearEdit() const { return FYearEdit; }
    QDateEdit *FromEdit() const { return FFromEdit; }
    QDateEdit *ToEdit() const { return FToEdit; }

    void accept() override;

private:
    void UpdateEnabled();

    QRadioButton *FMonthRadio;
    QRadioButton *FYearRadio;
    QRadioButton *FRangeRadio;
    QDateEdit *FMonthEdit;
    QSpinBox *FYearEdit;
    QDateEdit *FFromEdit;
    QDateEdit *FToEdit;
};
