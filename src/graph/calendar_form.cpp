/*
 * Draws a calendar and keeps it in step with the diary and the rest of the window. TCalendarView
 * paints either a month grid (six weeks, with a week-number column) or a year grid (week columns,
 * weekday rows) whose squares are coloured by per-day values. It maps clicks and keys to day
 * numbers and emits DateClicked. TCalendarForm wraps the view in a dock with navigation, mode,
 * value, kind and formula controls. Each path that moves the view (buttons, clicks,
 * SetSelectedDate, Recalc) updates the title and then calls CalcHeat. In month view CalcHeat fills
 * the legend; in year view it feeds THeatCalc and hands the year's values to the view.
 */
#include "graph/calendar_form.h"

#include "calc/expression.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/shown_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Height of the strip above either grid that holds weekday or month names; every cell is placed
// below it.
constexpr int CalendarHeaderHeight = 22;
// Room kept under the year grid for the colour legend, subtracted when the square size is chosen.
constexpr int YearLegendHeight = 26;

// Maps Value, taken against the year's largest value Max, to grey or one of four greens, one per
// quarter of Max. Example: Max 8 and Value 3 give f 0.375, then 1.4999… and step 1.
QColor HeatColor(Extended Value, Extended Max)
{
    // Grey covers empty days and a maximum that is not positive, which also keeps Value / Max from
    // dividing by zero.
    if (Value <= 0 || Max <= 0)
        return QColor(0xeb, 0xed, 0xf0);
    // Four steps from light to dark green, as the legend shows them.
    const double f = std::clamp(static_cast<double>(Value / Max), 0.0, 1.0);
    static const QColor steps[] = {QColor(0x9b, 0xe9, 0xa8), QColor(0x40, 0xc4, 0x63), QColor(0x30, 0xa1, 0x4e),
                                   QColor(0x21, 0x6e, 0x39)};
    // The 1e-9 drops a value that lies exactly on a quarter into the lower step. Max 8 and Value 2
    // give f 0.25 and step 0. Value 8 gives 3.999… and step 3, not 4.
    return steps[std::min(3, static_cast<int>(f * 4 - 1e-9))];
}

QDate CalendarQDate(int DayNumber)
{
    return DateTimeToQDate(DayNumber);
}
}

// --- TCalendarView --------------------------------------------------------------------------

TCalendarView::TCalendarView(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("CalendarView"));
    // Strong focus lets a click or Tab give the view the keyboard, so keyPressEvent receives the
    // arrow keys.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(280, 200);
    FDate = Today();
}

void TCalendarView::SetYearView(bool Value)
{
    FYearView = Value;
    update();
}

void TCalendarView::SetDate(TDateTime Date)
{
    FDate = DateOf(Date);
    update();
}

// Values holds one entry per day of Year from 1 January; PaintYear indexes it by day offset. The
// largest value is kept as the colour scale. An empty list gives 0, so every day paints grey.
void TCalendarView::SetHeat(std::vector<Extended> Values, int Year)
{
    FHeat = std::move(Values);
    FHeatYear = Year;
    FHeatMax = FHeat.empty() ? 0 : *std::max_element(FHeat.begin(), FHeat.end());
    update();
}

// Day number of the first cell: the day on or before the 1st of the shown month that falls on
// FWeekStart (Qt numbering, Monday 1). Example: the 1st is a Wednesday (3) and the week starts
// Monday (1), so (3-1+7)%7 = 2 and the grid starts two days earlier.
int TCalendarView::MonthGridStart() const
{
    const QDate d = DateTimeToQDate(FDate);
    const int first = DayNumber(QDateToDateTime(QDate(d.year(), d.month(), 1)));
    return first - ((DayOfWeekOf(first) - FWeekStart + 7) % 7);
}

// Below the header the height splits into six equal rows; the width left of the week strip splits
// into seven day columns. Day cells are one pixel short each way, and DateAt adds that pixel back
// when it tests a point.
QRect TCalendarView::MonthCell(int Row, int Column) const
{
    // Column 0 holds the week numbers, narrower than the days.
    const int weekWidth = fontMetrics().horizontalAdvance(QStringLiteral("W53")) + 8;
    // Positions come from fractional sizes truncated per cell, so the leftover pixels spread over
    // the grid instead of piling up at one edge.
    const double w = (width() - weekWidth) / 7.0;
    const double h = (height() - CalendarHeaderHeight) / 6.0;
    if (Column == 0)
        return QRect(0, CalendarHeaderHeight + int(Row * h), weekWidth, int(h));
    return QRect(weekWidth + int((Column - 1) * w), CalendarHeaderHeight + int(Row * h), int(w) - 1, int(h) - 1);
}

// Square cells of the year grid, placed right of the weekday labels. The side is the largest that
// fits 54 week columns and 7 rows, but never under 4 pixels. A leap year whose 1 January ends a
// week needs all 54 columns.
QRect TCalendarView::YearCell(int Week, int Weekday) const
{
    const int left = fontMetrics().horizontalAdvance(QStringLiteral("Wed")) + 6;
    const int size = std::max(4, std::min((width() - left - 4) / 54, (height() - CalendarHeaderHeight - YearLegendHeight) / 7));
    return QRect(left + Week * size, CalendarHeaderHeight + Weekday * size, size - 1, size - 1);
}

// In month view a day maps to its offset in the 42 cells. In year view the column is the number of
// weeks since the week-start day on or before 1 January, and the row is the weekday offset.
// Example: 1 January a Thursday, week start Monday: start is jan1-3, so 5 January (jan1+4) is
// column 1, row 0.
QRect TCalendarView::DayRect(TDateTime Date) const
{
    const int n = DayNumber(Date);
    if (!FYearView) {
        const int k = n - MonthGridStart();
        // A day outside the six visible weeks gets an empty rect, which contains no point.
        return k >= 0 && k < 42 ? MonthCell(k / 7, k % 7 + 1) : QRect();
    }
    const QDate d = DateTimeToQDate(FDate);
    const int jan1 = DayNumber(QDateToDateTime(QDate(d.year(), 1, 1)));
    if (CalendarQDate(n).year() != d.year())
        return QRect();
    const int start = jan1 - ((DayOfWeekOf(jan1) - FWeekStart + 7) % 7);
    return YearCell((n - start) / 7, (DayOfWeekOf(n) - FWeekStart + 7) % 7);
}

// Hit test by trying each visible day's rect: 42 in month view, every day of the year in year
// view. Each rect is widened by the gap pixel, so a click on a border still picks a day. Returns
// -1 for the header, the week numbers or the legend.
TDateTime TCalendarView::DateAt(const QPoint &Pos) const
{
    if (!FYearView) {
        const int start = MonthGridStart();
        for (int k = 0; k < 42; ++k)
            if (MonthCell(k / 7, k % 7 + 1).adjusted(0, 0, 1, 1).contains(Pos))
                return start + k;
        return -1;
    }
    const QDate d = DateTimeToQDate(FDate);
    const int jan1 = DayNumber(QDateToDateTime(QDate(d.year(), 1, 1)));
    const int days = d.daysInYear();
    for (int n = jan1; n < jan1 + days; ++n)
        if (DayRect(n).adjusted(0, 0, 1, 1).contains(Pos))
            return n;
    return -1;
}

void TCalendarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Both painters leave gaps between cells, so the whole widget is cleared to the base colour
    // first.
    painter.fillRect(rect(), palette().base());
    if (FYearView)
        PaintYear(painter);
    else
        PaintMonth(painter);
}

void TCalendarView::PaintMonth(QPainter &Painter)
{
    const QLocale locale;
    const int start = MonthGridStart();
    const int month = DateTimeToQDate(FDate).month();
    const int today = DayNumber(Today());
    const int selected = DayNumber(FDate);
    Painter.setPen(palette().color(QPalette::PlaceholderText));
    Painter.drawText(MonthCell(0, 0).x(), 0, MonthCell(0, 0).width(), CalendarHeaderHeight, Qt::AlignCenter, tr("週"));
    for (int c = 0; c < 7; ++c) {
        const QRect cell = MonthCell(0, c + 1);
        // Weekday of header column c, counted from FWeekStart in Qt's 1..7 numbering. Example:
        // week start Sunday (7) and c 1 give (7-1+1)%7+1 = 1, Monday.
        const int dow = (FWeekStart - 1 + c) % 7 + 1;
        Painter.setPen(dow == Qt::Sunday ? QColor(Qt::red) : dow == Qt::Saturday ? QColor(Qt::blue) : palette().color(QPalette::Text));
        Painter.drawText(cell.x(), 0, cell.width(), CalendarHeaderHeight, Qt::AlignCenter, locale.dayName(dow, QLocale::ShortFormat));
    }
    // Size of the kind dots: a seventh of a day cell's width, kept between 5 and 10 pixels.
    const int dot = std::max(5, std::min(10, MonthCell(0, 1).width() / 7));
    for (int r = 0; r < 6; ++r) {
        // The ISO week number of the row (that of its Thursday).
        int thursday = start + r * 7;
        // Each row holds seven consecutive days, so this stops within seven steps.
        while (DayOfWeekOf(thursday) != Qt::Thursday)
            ++thursday;
        Painter.setPen(palette().color(QPalette::PlaceholderText));
        Painter.drawText(MonthCell(r, 0), Qt::AlignCenter, QString::number(CalendarQDate(thursday).weekNumber()));
        for (int c = 0; c < 7; ++c) {
            const int n = start + r * 7 + c;
            const QRect cell = MonthCell(r, c + 1);
            const QDate date = CalendarQDate(n);
            const bool inMonth = date.month() == month;
            // The selected day's tint takes precedence over the grey of days from neighbouring
            // months.
            if (n == selected)
                Painter.fillRect(cell, palette().color(QPalette::Highlight).lighter(170));
            else if (!inMonth)
                Painter.fillRect(cell, palette().color(QPalette::AlternateBase));
            Painter.setPen(inMonth ? palette().color(QPalette::Text) : palette().color(QPalette::PlaceholderText));
            Painter.drawText(cell.adjusted(3, 2, -3, -2), Qt::AlignTop | Qt::AlignLeft, QString::number(date.day()));
            // FDays maps day numbers to the diary's day data. A day without an entry yields null
            // and gets no marks.
            if (const TDayData *day = FDays.value(n)) {
                const std::vector<int> kinds = DayKinds(*day);
                int x = cell.left() + 3, y = cell.bottom() - dot - 3;
                Painter.setRenderHint(QPainter::Antialiasing, true);
                for (int kind : kinds) {
                    // Dots run left to right along the bottom of the cell. They wrap upward into a
                    // new row when the next dot would pass the right edge.
                    if (x + dot > cell.right()) {
                        x = cell.left() + 3;
                        y -= dot + 2;
                    }
                    Painter.setPen(Qt::NoPen);
                    Painter.setBrush(QColor::fromRgb(KindMarkColor(kind)));
                    Painter.drawEllipse(QRect(x, y, dot, dot));
                    x += dot + 2;
                }
                // Antialiasing is on only for the dots. It is switched off again before the
                // rectangles drawn after them.
                Painter.setRenderHint(QPainter::Antialiasing, false);
                Painter.setBrush(Qt::NoBrush);
                // A memo counts only when its joined lines hold more than white space. No lines,
                // or blank ones, give no mark.
                if (!day->Memo().isEmpty() && !day->Memo().join(QString()).trimmed().isEmpty()) {
                    // A memo: a small corner mark.
                    Painter.setPen(palette().color(QPalette::PlaceholderText));
                    Painter.drawLine(cell.right() - 6, cell.top() + 2, cell.right() - 2, cell.top() + 2);
                }
            }
            // Today's 2-pixel outline goes after the marks and before the cell border, inside the
            // cell.
            if (n == today) {
                Painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
                Painter.drawRect(cell.adjusted(1, 1, -1, -1));
            }
            Painter.setPen(palette().color(QPalette::Mid));
            Painter.drawRect(cell);
        }
    }
}

void TCalendarView::PaintYear(QPainter &Painter)
{
    const QLocale locale;
    const QDate d = DateTimeToQDate(FDate);
    const int jan1 = DayNumber(QDateToDateTime(QDate(d.year(), 1, 1)));
    const int days = d.daysInYear();
    const int today = DayNumber(Today());
    const int selected = DayNumber(FDate);
    Painter.setPen(palette().color(QPalette::Text));
    for (int m = 1; m <= 12; ++m) {
        // The rect of each month's 1st gives the column of the week it falls in. The month name is
        // drawn above it in a 60-pixel box.
        const QRect r = DayRect(QDateToDateTime(QDate(d.year(), m, 1)));
        Painter.drawText(r.left(), 0, 60, CalendarHeaderHeight, Qt::AlignLeft | Qt::AlignVCenter,
                         locale.monthName(m, QLocale::ShortFormat));
    }
    // Only rows 0, 2, 4 and 6 are labelled, which leaves the small squares room between their
    // names.
    for (int w = 0; w < 7; w += 2) {
        const int dow = (FWeekStart - 1 + w) % 7 + 1;
        const QRect r = YearCell(0, w);
        Painter.drawText(0, r.top(), r.left() - 2, r.height(), Qt::AlignRight | Qt::AlignVCenter,
                         locale.dayName(dow, QLocale::ShortFormat));
    }
    // Heat values are used only when they were computed for the shown year. Otherwise, or past the
    // end of the list, days paint as zero (grey).
    const bool heat = FHeatYear == d.year();
    for (int k = 0; k < days; ++k) {
        const int n = jan1 + k;
        const QRect r = DayRect(n);
        const Extended v = heat && k < static_cast<int>(FHeat.size()) ? FHeat[k] : 0;
        Painter.fillRect(r, HeatColor(v, FHeatMax));
        if (n == selected) {
            Painter.setPen(QPen(palette().color(QPalette::Text), 1));
            Painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
        if (n == today) {
            Painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            Painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    // The legend: the colours and the values they stand for.
    const QRect last = YearCell(0, 6);
    int x = last.left();
    const int y = last.bottom() + 8;
    const int size = std::max(8, last.width());
    Painter.setPen(palette().color(QPalette::Text));
    const QString less = tr("少ない");
    Painter.drawText(x, y, Painter.fontMetrics().horizontalAdvance(less) + 4, size + 2, Qt::AlignVCenter, less);
    x += Painter.fontMetrics().horizontalAdvance(less) + 6;
    // Five sample squares. Zero gives grey, and each quarter of FHeatMax falls on its own green
    // through the epsilon in HeatColor: a quarter on step 0, a half on step 1, three quarters on
    // step 2, the maximum on step 3.
    const Extended steps[] = {0, FHeatMax / 4, FHeatMax / 2, FHeatMax * 3 / 4, FHeatMax};
    for (Extended v : steps) {
        Painter.fillRect(QRect(x, y, size, size), HeatColor(v, FHeatMax));
        x += size + 2;
    }
    // The scale's maximum is shown with four significant digits in the locale's number format.
    const QString more = tr("多い (最大 %1)").arg(locale.toString(static_cast<double>(FHeatMax), 'g', 4));
    Painter.drawText(x + 4, y, width() - x, size + 2, Qt::AlignVCenter, more);
}

void TCalendarView::mousePressEvent(QMouseEvent *Event)
{
    const TDateTime date = DateAt(Event->position().toPoint());
    // A press outside every day (DateAt's -1) is ignored. Otherwise the day is selected and
    // announced, whatever the button.
    if (date >= 0) {
        SetDate(date);
        emit DateClicked(date);
    }
}

// In the month grid Up and Down move a week and the page keys a month. In the year view Up and
// Down move one day (the next row) and the page keys a year. Return, Enter and Space re-announce
// the current day without moving. Any other key goes to QWidget.
void TCalendarView::keyPressEvent(QKeyEvent *Event)
{
    TDateTime date = FDate;
    switch (Event->key()) {
    case Qt::Key_Left: date -= 1; break;
    case Qt::Key_Right: date += 1; break;
    case Qt::Key_Up: date -= FYearView ? 1 : 7; break;
    case Qt::Key_Down: date += FYearView ? 1 : 7; break;
    case Qt::Key_PageUp: date = IncMonth(date, FYearView ? -12 : -1); break;
    case Qt::Key_PageDown: date = IncMonth(date, FYearView ? 12 : 1); break;
    case Qt::Key_Home: date = Today(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: break;
    default: QWidget::keyPressEvent(Event); return;
    }
    // Every handled key emits DateClicked, so the form follows keyboard moves as it follows
    // clicks.
    SetDate(date);
    emit DateClicked(date);
}

// --- TCalendarForm --------------------------------------------------------------------------

TCalendarForm::TCalendarForm(QWidget *Parent) : TLookBackForm(QStringLiteral("CalendarForm"), tr("カレンダー"), Parent)
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    FPrevButton = new QToolButton(panel);
    FPrevButton->setArrowType(Qt::LeftArrow);
    FPrevButton->setToolTip(tr("前へ"));
    FNextButton = new QToolButton(panel);
    FNextButton->setArrowType(Qt::RightArrow);
    FNextButton->setToolTip(tr("次へ"));
    FTodayButton = new QToolButton(panel);
    FTodayButton->setText(tr("今日"));
    FTitle = new QLabel(panel);
    FTitle->setObjectName(QStringLiteral("TitleLabel"));
    QFont bold = FTitle->font();
    bold.setBold(true);
    FTitle->setFont(bold);
    FModeCombo = new QComboBox(panel);
    FModeCombo->setObjectName(QStringLiteral("ModeCombo"));
    // Index 1 is the year view, which the mode connection below tests for.
    FModeCombo->addItems({tr("月"), tr("年")});
    bar->addWidget(FPrevButton);
    bar->addWidget(FTitle);
    bar->addWidget(FNextButton);
    bar->addWidget(FTodayButton);
    bar->addStretch(1);
    bar->addWidget(FModeCombo);
    layout->addLayout(bar);

    auto *heatBar = new QHBoxLayout;
    FValueCombo = new QComboBox(panel);
    FValueCombo->setObjectName(QStringLiteral("ValueCombo"));
    // Each item carries its THeatValue as data; CalcHeat casts currentData back to the enum.
    FValueCombo->addItem(tr("行動の数"), int(hvCount));
    FValueCombo->addItem(tr("距離"), int(hvDistance));
    FValueCombo->addItem(tr("時間"), int(hvDuration));
    FValueCombo->addItem(tr("カロリー"), int(hvCalories));
    FValueCombo->addItem(tr("式"), int(hvFormula));
    FKindCombo = new QComboBox(panel);
    FKindCombo->setObjectName(QStringLiteral("KindCombo"));
    FFormulaEdit = new QLineEdit(panel);
    FFormulaEdit->setObjectName(QStringLiteral("FormulaEdit"));
    FFormulaEdit->setPlaceholderText(tr("例: [距離] * 2"));
    FFormulaEdit->setEnabled(false);
    heatBar->addWidget(FValueCombo);
    heatBar->addWidget(FKindCombo);
    heatBar->addWidget(FFormulaEdit, 1);
    layout->addLayout(heatBar);
    FView = new TCalendarView(panel);
    layout->addWidget(FView, 1);
    FLegend = new QLabel(panel);
    FLegend->setObjectName(QStringLiteral("LegendLabel"));
    FLegend->setWordWrap(true);
    layout->addWidget(FLegend);
    // A minimum of its own, not that of its texts: the docks' sizes, which the layout records
    // keep, must not depend on the language shown.
    panel->setMinimumSize(160, 120);
    setWidget(panel);
    FSelectedDate = Today();
    FView->SetDate(FSelectedDate);

    // The heat controls only matter in the year view. They start hidden because the mode combo
    // starts on month.
    auto setHeatVisible = [this](bool Visible) {
        FValueCombo->setVisible(Visible);
        FKindCombo->setVisible(Visible);
        FFormulaEdit->setVisible(Visible);
    };
    setHeatVisible(false);
    connect(FPrevButton, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(FNextButton, &QToolButton::clicked, this, [this] { Step(1); });
    connect(FTodayButton, &QToolButton::clicked, this, [this] {
        FView->SetDate(Today());
        UpdateTitle();
        CalcHeat();
        SelectDayInMain(Today());
    });
    // Switching mode changes the grid, shows or hides the heat controls and recomputes: month view
    // needs its legend, year view its values.
    connect(FModeCombo, &QComboBox::currentIndexChanged, this, [this, setHeatVisible](int Index) {
        FView->SetYearView(Index == 1);
        setHeatVisible(Index == 1);
        UpdateTitle();
        CalcHeat();
    });
    connect(FValueCombo, &QComboBox::currentIndexChanged, this, [this] {
        // The formula field is editable only while the formula item is chosen.
        FFormulaEdit->setEnabled(FValueCombo->currentData().toInt() == hvFormula);
        CalcHeat();
    });
    connect(FKindCombo, &QComboBox::currentIndexChanged, this, [this] { CalcHeat(); });
    connect(FFormulaEdit, &QLineEdit::editingFinished, this, [this] { CalcHeat(); });
    // The view has already moved to Date. The year of the previous FSelectedDate is read before it
    // is overwritten, so heat is recomputed only when a click crosses into another year.
    connect(FView, &TCalendarView::DateClicked, this, [this](TDateTime Date) {
        const int year = DateTimeToQDate(FSelectedDate).year();
        FSelectedDate = Date;
        UpdateTitle();
        if (DateTimeToQDate(Date).year() != year)
            CalcHeat();
        SelectDayInMain(Date);
    });
}

void TCalendarForm::SetSelectedDate(TDateTime Date)
{
    // Non-positive dates and a date on the day already shown are ignored, so a repeated call does
    // no work.
    if (Date <= 0 || DateOf(Date) == DayNumber(FView->Date()))
        return;
    // The year is read before the view moves, to tell whether a new year's heat is needed.
    const int year = DateTimeToQDate(FView->Date()).year();
    TLookBackForm::SetSelectedDate(Date);
    FView->SetDate(Date);
    UpdateTitle();
    if (DateTimeToQDate(Date).year() != year)
        CalcHeat();
}

void TCalendarForm::Step(int Direction)
{
    // Direction comes from the buttons as -1 or 1. The year view steps twelve months at a time.
    const TDateTime date = IncMonth(FView->Date(), FView->IsYearView() ? 12 * Direction : Direction);
    FView->SetDate(date);
    FSelectedDate = date;
    UpdateTitle();
    // Heat is recomputed on every step, even within one year, because the month view's legend
    // lists only the kinds of the shown month.
    CalcHeat();
}

void TCalendarForm::UpdateTitle()
{
    const QDate d = DateTimeToQDate(FView->Date());
    // The year alone in year view; otherwise year/month with the month padded to two digits, so
    // month 3 shows as 03.
    FTitle->setText(FView->IsYearView() ? QString::number(d.year())
                                        : QStringLiteral("%1/%2").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0')));
}

// Rebuilds from the diary in order: kind choices, week start from the current locale, and the day
// map for the marks (empty without a diary). Then title and heat.
void TCalendarForm::Recalc()
{
    FillKindCombo(FKindCombo, true);
    FView->SetWeekStart(QLocale().firstDayOfWeek());
    FView->SetDays(FDiary ? DaysByNumber(FDiary->DayDataList()) : QHash<int, const TDayData *>());
    UpdateTitle();
    CalcHeat();
}

void TCalendarForm::CalcHeat()
{
    // In month view the legend gets one coloured dot and name per kind found in the shown month,
    // in the order the day list first meets them.
    if (!FView->IsYearView()) {
        // The marks' colours: the kinds of the month shown.
        QStringList legend;
        QList<int> seen;
        const QDate d = DateTimeToQDate(FView->Date());
        if (FDiary)
            for (const TDayData *day : FDiary->DayDataList()) {
                const QDate date = DateTimeToQDate(day->DateData());
                if (date.year() != d.year() || date.month() != d.month())
                    continue;
                for (int kind : DayKinds(*day))
                    if (!seen.contains(kind)) {
                        // seen keeps each kind once, however many days of the month have it.
                        seen << kind;
                        // KindMarkColor's integer is printed as six zero-padded hex digits for a
                        // CSS colour. The name is HTML-escaped because the legend text is HTML.
                        legend << QStringLiteral("<span style=\"color:#%1\">●</span>&nbsp;%2")
                                      .arg(KindMarkColor(kind), 6, 16, QLatin1Char('0'))
                                      .arg(ShownCategoryName(kind).toHtmlEscaped());
                    }
            }
        FLegend->setText(legend.join(QStringLiteral("&nbsp;&nbsp; ")));
        return;
    }
    // The calculator gets the current settings on every call, and a null day list when there is no
    // diary.
    FHeatCalc.SetDayDataList(FDiary ? &FDiary->DayDataList() : nullptr);
    FHeatCalc.SetValue(static_cast<THeatValue>(FValueCombo->currentData().toInt()));
    FHeatCalc.SetKind(KindOfCombo(FKindCombo));
    FHeatCalc.SetFormula(FFormulaEdit->text());
    const int year = DateTimeToQDate(FView->Date()).year();
    try {
        FView->SetHeat(FHeatCalc.CalcYear(year), year);
        // The calculator's count of formula failures is shown in the legend when it is above zero;
        // otherwise the legend is cleared.
        FLegend->setText(FHeatCalc.FormulaErrors() > 0
                             ? tr("式を計算できない行動: %1").arg(FHeatCalc.FormulaErrors())
                             : QString());
    } catch (const EExpressionError &) {
        // An expression error clears the heat, which paints every day grey, and the legend reports
        // the faulty formula.
        FView->SetHeat({}, year);
        FLegend->setText(tr("式に誤りがあります"));
    }
}
