#pragma once
// The two-data graph window: two day series in one chart, each of its own category and its
// own value of that category's record, the first on the left value axis and the second on
// the right, both over the same dates. Its two graph settings belong to the diary.
#include "graph/graph_form.h"

class QCPBarsGroup;

class TMultiGraphForm : public TGraphForm
{
    Q_OBJECT
public:
    explicit TMultiGraphForm(QWidget *Parent = nullptr);
    ~TMultiGraphForm() override;

    // The second category; writing selects its entry and fills its data box (no recompute).
    QString Category2() const;
    void SetCategory2(const QString &Value);
    TCategoryType CategoryType2() const { return FCategoryType2; }
    // The chosen data items: the index is the indication kind; -1 = none.
    int RecordKind() const;
    void SetRecordKind(int Value);
    int RecordKind2() const;
    void SetRecordKind2(int Value);
    // Settings of the first series (and of the date axis) and of the second series; the
    // diary owns them.
    void SetGraphInfoData(TGraphInfo *Value) { FGraphInfoData = Value; }
    void SetGraphInfoData2(TGraphInfo *Value) { FGraphInfoData2 = Value; }
    TGraphInfo *GraphInfoData() const { return FGraphInfoData; }
    TGraphInfo *GraphInfoData2() const { return FGraphInfoData2; }

    void SetGraphData() override;
    void ClearCategory() override;
    // Lines follow the first series' shown points; the second series' value of the same day
    // stands beside it (empty when it has no point that day).
    QString DataText() const override;

    QComboBox *RecordCombo() const { return FRecordCombo; }
    QComboBox *CategoryCombo2() const { return FCategoryCombo2; }
    QComboBox *RecordCombo2() const { return FRecordCombo2; }
    QAction *GraphSetItem2() const { return FGraphSetItem2; }
    TGraphSeries &Series2() const { return *FSeries2; }

    // The data items of a category: one entry per indication kind of its record.
    static void FillRecordCombo(QComboBox *Box, const QString &Category);

protected:
    void WriteCategory(const QString &Value) override;
    void FormatAxes() override;
    void ApplyGraphInfo(const TCategoryInfo &Info) override;
    void SelectSeriesType() override;
    void AdjustBarWidth() override;
    void FillSeries() override;
    void FillSeries2();
    // The legend lists the series shown, by category and data item.
    void UpdateLegend();
    void CategoryComboSelect(int Index) override;
    void GraphSetItemExecute() override;
    QList<TGraphSeries *> AllSeries() const override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CategoryCombo2Select(int Index);
    void RecordComboSelect(int Index);
    // The Delete key in a box of the first (1) or second (2) pair empties that pair.
    void ClearPair(int Pair);
    // Fills a pair's data box from its category box.
    static void FillPairRecordCombo(QComboBox *Category, QComboBox *Record);
    void EditGraphInfo(TGraphInfo *Info, bool IsDateAxisSet);
    bool IsPairShown(int Pair) const;
    QString AxisTitle(TCategoryType Type, int Kind) const;
    void CalcInto(const QString &Category, int Kind);

    QComboBox *FRecordCombo = nullptr;
    QComboBox *FCategoryCombo2 = nullptr;
    QComboBox *FRecordCombo2 = nullptr;
    QAction *FGraphSetItem2 = nullptr;
    std::unique_ptr<TGraphSeries> FSeries2;
    QCPBarsGroup *FBarsGroup = nullptr;
    TCategoryType FCategoryType2 = ctUserCategory;
    TGraphInfo *FGraphInfoData = nullptr;
    TGraphInfo *FGraphInfoData2 = nullptr;
};
