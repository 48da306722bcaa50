#pragma once
// The month graph window: one point per calendar month, each the month's value as the
// category's calculation kind combines its actions.
#include "graph/graph_form.h"

class TMonthGraphForm : public TGraphForm
{
    Q_OBJECT
public:
    explicit TMonthGraphForm(QWidget *Parent = nullptr);

protected:
    void SeriesClick(TGraphSeries &Series, int Index) override;
    int SettingsPageIndex() const override;
    TGraphInfo *GetGraphInfo(const TCategoryInfo &Info) const override;
    void FormatAxes() override;
    std::unique_ptr<TGraphCalcData> CreateCalcData() const override;
    double UnitDays() const override { return 30.5; }
};
