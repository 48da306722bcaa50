#pragma once
// Ticks of a date axis whose coordinates are diary date-times (days since 1899-12-30). Ticks
// fall on whole days, month starts or year starts, never closer than the axis's smallest step
// (one day, one month or one year), and are thinned so that their labels do not overlap.
#include <qcustomplot.h>

#include "model/date_time.h"

class TDateAxisTicker : public QCPAxisTicker
{
public:
    // The smallest step between two ticks.
    enum TUnit { duDay, duMonth, duYear };
    // "M/DD", "YYYY/M", "YYYY/MM" and "YYYY".
    enum TLabelFormat { lfMonthDay, lfYearMonthShort, lfYearMonth, lfYear };

    TUnit Unit() const { return FUnit; }
    void SetUnit(TUnit value) { FUnit = value; }
    TLabelFormat LabelFormat() const { return FLabelFormat; }
    void SetLabelFormat(TLabelFormat value) { FLabelFormat = value; }

    static QString FormatDate(TDateTime date, TLabelFormat format);
    // A label as wide as the widest this format produces, to size the ticks by.
    static QString WidestLabel(TLabelFormat format);

    // A tick step in days decodes as this many months (0: a step of whole days).
    static int StepMonths(double step);

protected:
    double getTickStep(const QCPRange &range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar, int precision) override;
    QVector<double> createTickVector(double tickStep, const QCPRange &range) override;

private:
    TUnit FUnit = duDay;
    TLabelFormat FLabelFormat = lfMonthDay;
};
