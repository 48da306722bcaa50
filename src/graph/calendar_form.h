#pragma once
// The calendar window ("カレンダー"): a month grid whose weeks start on the locale's first day,
// with week numbers, each day marked with its actions' kinds in the kinds' colours and today
// outlined; or a year as a heat map of a value per day with its legend. A click or the keyboard
// selects a day in the main window, and the day the main window selects moves the calendar.
#include "calc/calendar_data.h"
#include "graph/look_back_form.h"

#include <QHash>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The grid itself: paints the month or the year and turns clicks and keys into a date.
class TCalendarView : public QWidget
{
    Q_OBJECT
public:
    explicit TCalendarView(QWidget *Parent = nullptr);

    bool IsYearView() const { return FYearView; }
    void SetYearView(bool Value);
    // The day shown selected; the month or year shown follows it.
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime Date);
    void SetWeekStart(int DayOfWeek) { FWeekStart = DayOfWeek; update(); }
    void SetDays(QHash<int, const TDayData *> Days) { FDays = std::move(Days); update(); }
    void SetHeat(std::vector<Extended> Values, int Year);
    // The rectangle of a day in the widget (empty when it is not shown).
    QRect DayRect(TDateTime Date) const;

signals:
    void DateClicked(TDateTime Date);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    QSize sizeHint() const override { return QSize(420, 320); }

private:
    // The first day shown in the month grid (the week start on or before the 1st).
    int MonthGridStart() const;
    TDateTime DateAt(const QPoint &Pos) const;
    void PaintMonth(QPainter &Painter);
    void PaintYear(QPainter &Painter);
    QRect MonthCell(int Row, int Column) const;
    QRect YearCell(int Week, int Weekday) const;

    bool FYearView = false;
    TDateTime FDate = 0;
    int FWeekStart = 1;
    QHash<int, const TDayData *> FDays;
    std::vector<Extended> FHeat;
    int FHeatYear = 0;
    Extended FHeatMax = 0;
};

class TCalendarForm : public TLookBackForm
{
    Q_OBJECT
public:
    explicit TCalendarForm(QWidget *Parent = nullptr);

    void SetSelectedDate(TDateTime Date) override;
    TCalendarView *View() const { return FView; }
    QComboBox *ModeCombo() const { return FModeCombo; }
    QComboBox *ValueCombo() const { return FValueCombo; }
    QLineEdit *FormulaEdit() const { return FFormulaEdit; }
    QLabel *TitleLabel() const { return FTitle; }

protected:
    void Recalc() override;

private:
    void Step(int Direction);
    void UpdateTitle();
    void CalcHeat();

    TCalendarView *FView;
    QToolButton *FPrevButton;
    QToolButton *FNextButton;
    QToolButton *FTodayButton;
    QLabel *FTitle;
    QComboBox *FModeCombo;
    QComboBox *FValueCombo;
    QComboBox *FKindCombo;
    QLineEdit *FFormulaEdit;
    QLabel *FLegend;
    TCalendarHeat FHeatCalc;
};
