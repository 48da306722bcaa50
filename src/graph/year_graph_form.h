/*
 * Declares the year graph window; its overrides choose the yearly settings, axis, calculation data
 * and click action, and UnitDays gives each point a width of 365 days.
 */
#pragma once
// The year graph window: one point per calendar year.
#include "graph/graph_form.h"

class TYearGraphForm : public TGraphForm
{
    Q_OBJECT
public:
    explicit TYearGraphForm(QWidget *Parent = nullptr);

protected:
    void SeriesClick(TGraphSeries &Series, int Index) override;
    int SettingsPageIndex() const override;
    TGraphInfo *GetGraphInfo(const TCategoryInfo &Info) const override;
    void FormatAxes() override;
    std::unique_ptr<TGraphCalcData> CreateCalcData() const override;
    double UnitDays() const override { return 365; }
};
