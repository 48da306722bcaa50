#pragma once
// Small calendar dialog that picks one date ("日付設定").
#include <QDialog>

#include "model/date_time.h"

class QCalendarWidget;

class TDateSetDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TDateSetDialog(QWidget *Parent = nullptr);

    QCalendarWidget *Calendar() const { return FCalendar; }
    TDateTime Date() const;
    void SetDate(TDateTime Value);

private:
    QCalendarWidget *FCalendar;
};
