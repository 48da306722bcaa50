#pragma once
// The totals window ("集計"): rows per week, month or year with the count, distance, duration,
// calories and the kind's value, each beside the same period a year before; the current period
// in bold. Copies its table as text like the graphs copy their data.
#include "calc/period_totals.h"
#include "graph/look_back_form.h"

class QComboBox;
class QTreeWidget;

class TTotalsForm : public TLookBackForm
{
    Q_OBJECT
public:
    explicit TTotalsForm(QWidget *Parent = nullptr);

    // The table as tab-separated lines with a header line.
    QString TableText() const;
    QTreeWidget *Table() const { return FTable; }
    QComboBox *PeriodCombo() const { return FPeriodCombo; }
    QComboBox *KindCombo() const { return FKindCombo; }

protected:
    void Recalc() override;

private:
    void Fill();

    QComboBox *FPeriodCombo;
    QComboBox *FKindCombo;
    QTreeWidget *FTable;
    TPeriodTotals FTotals;
};
