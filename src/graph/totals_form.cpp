/*
 * Builds the totals dock. Recalc gives TPeriodTotals the diary's days and category info, the
 * period and kind from the two combos, and the locale's first weekday. Fill then writes one table
 * row per period, newest first, with the last-year columns when a row has them. Changing either
 * combo recalculates. TableText turns the shown table into tab-separated text for the copy button
 * and the context action. A double-click maps the row back into FTotals.Rows() reversed and
 * selects a day of that period.
 */
#include "graph/totals_form.h"

#include "model/act_data.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/record_data.h"
#include "model/shown_text.h"
#include "model/diary.h"
#include "model/num_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace {
QString TotalsNumber(Extended v, int decimals)
{
    // Formats in the user's locale with a fixed number of decimals.
    return QLocale().toString(static_cast<double>(v), 'f', decimals);
}

// "+1.5" or "-2": the change against the year before.
QString TotalsChange(Extended now, Extended before, int decimals)
{
    const double d = static_cast<double>(now - before);
    // Only a positive change gets a plus added; a negative one carries its own minus and zero
    // stays bare. Example: 3.5 against 2 with two decimals gives +1.50.
    return (d > 0 ? QStringLiteral("+") : QString()) + QLocale().toString(d, 'f', decimals);
}

QString HoursText(Extended hours)
{
    // Hours as h:mm: 1.75 hours gives 105 minutes, shown as 1:45.
    const qint64 minutes = qRound64(static_cast<double>(hours) * 60);
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
}

TTotalsForm::TTotalsForm(QWidget *Parent) : TLookBackForm(QStringLiteral("TotalsForm"), tr("集計"), Parent)
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    FPeriodCombo = new QComboBox(panel);
    FPeriodCombo->setObjectName(QStringLiteral("PeriodCombo"));
    FPeriodCombo->addItem(tr("週"), int(tpWeek));
    FPeriodCombo->addItem(tr("月"), int(tpMonth));
    FPeriodCombo->addItem(tr("年"), int(tpYear));
    // Index 1 is the month entry, the period shown first.
    FPeriodCombo->setCurrentIndex(1);
    FKindCombo = new QComboBox(panel);
    FKindCombo->setObjectName(QStringLiteral("KindCombo"));
    auto *copy = new QPushButton(tr("コピー"), panel);
    copy->setObjectName(QStringLiteral("CopyButton"));
    copy->setToolTip(tr("データをクリップボードにコピー"));
    auto *periodLabel = new QLabel(tr("期間(&P):"), panel);
    periodLabel->setBuddy(FPeriodCombo);
    auto *kindLabel = new QLabel(tr("カテゴリ(&K):"), panel);
    kindLabel->setBuddy(FKindCombo);
    bar->addWidget(periodLabel);
    bar->addWidget(FPeriodCombo);
    bar->addWidget(kindLabel);
    bar->addWidget(FKindCombo, 1);
    bar->addWidget(copy);
    layout->addLayout(bar);
    FTable = new QTreeWidget(panel);
    FTable->setObjectName(QStringLiteral("TotalsTable"));
    FTable->setRootIsDecorated(false);
    FTable->setUniformRowHeights(true);
    FTable->setAlternatingRowColors(true);
    FTable->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *copyAction = new QAction(tr("データをクリップボードにコピー(&C)"), FTable);
    FTable->addAction(copyAction);
    layout->addWidget(FTable);
    // A minimum of its own, not that of its texts: the docks' sizes, which the layout records
    // keep, must not depend on the language shown.
    panel->setMinimumSize(160, 120);
    setWidget(panel);

    // The button and the context action share this lambda.
    auto copyText = [this] { QApplication::clipboard()->setText(TableText()); };
    connect(copy, &QPushButton::clicked, this, copyText);
    connect(copyAction, &QAction::triggered, this, copyText);
    connect(FPeriodCombo, &QComboBox::currentIndexChanged, this, [this] { Recalc(); });
    connect(FKindCombo, &QComboBox::currentIndexChanged, this, [this] { Recalc(); });
    // A double-click shows the period's first day with an entry.
    connect(FTable, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *Item) {
        const int row = FTable->indexOfTopLevelItem(Item);
        const auto &rows = FTotals.Rows();
        // Rows are shown latest first, so table row 0 is the last element of Rows(): with 5 rows,
        // row 0 maps to k = 4.
        const int k = static_cast<int>(rows.size()) - 1 - row;
        if (k < 0 || k >= static_cast<int>(rows.size()) || !FDiary)
            return;
        for (const TDayData *day : FDiary->DayDataList())
            if (day->DateData() >= rows[k].Start && day->DateData() <= rows[k].Last) {
                SelectDayInMain(day->DateData());
                return;
            }
    });
}

void TTotalsForm::Recalc()
{
    // The kind combo is refilled on each recalculation, before its choice is read.
    FillKindCombo(FKindCombo, true);
    FTotals.SetDayDataList(FDiary ? &FDiary->DayDataList() : nullptr);
    FTotals.SetCategoryInfoList(FDiary ? &FDiary->CategoryInfoList() : nullptr);
    FTotals.SetPeriod(static_cast<TTotalsPeriod>(FPeriodCombo->currentData().toInt()));
    FTotals.SetKind(KindOfCombo(FKindCombo));
    // Weeks begin on the day the user's locale begins them.
    FTotals.SetWeekStart(QLocale().firstDayOfWeek());
    FTotals.Calc();
    Fill();
}

void TTotalsForm::Fill()
{
    const bool value = FTotals.HasValue();
    QString unit = tr("km");
    QString valueTitle;
    if (value && FDiary) {
        const TCategoryInfo *info = FDiary->CategoryInfo(FTotals.Kind().Category);
        // The distance unit is the category's second unit name when it has one, else km.
        if (info && info->Tani.size() > 1)
            unit = info->Tani.at(1);
        // A throwaway action of the kind, made only to ask its record data for the title of the
        // value column.
        std::unique_ptr<TActData> sample(CreateActData(FTotals.Kind().Category));
        // Without category info the indication kind defaults to 1.
        const int kind = info ? info->IndicationKind() : 1;
        valueTitle = ShownText(sample->RecordData()->ViewTitleFor(kind));
        // The unit is added to the title only when the kind indexes an existing, non-empty unit
        // name.
        if (info && kind >= 0 && kind < info->Tani.size() && !info->Tani.at(kind).isEmpty())
            valueTitle += QStringLiteral(" (%1)").arg(ShownText(info->Tani.at(kind)));
    }
    QStringList header{tr("期間"), tr("回数"), tr("距離 (%1)").arg(unit), tr("時間"), tr("カロリー (kcal)")};
    if (value)
        header << valueTitle;
    // The three last-year headers are always there; rows without a last year leave those cells
    // empty.
    header << tr("前年の回数") << tr("前年の距離") << tr("前年比 (距離)");
    FTable->clear();
    FTable->setColumnCount(header.size());
    FTable->setHeaderLabels(header);

    // The latest period first: the one a person asks about.
    const auto &rows = FTotals.Rows();
    QList<QTreeWidgetItem *> items;
    QTreeWidgetItem *current = nullptr;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const TPeriodRow &row = *it;
        QString caption;
        switch (FTotals.Period()) {
        case tpWeek: caption = DateToStr(row.Start) + QStringLiteral(" - ") + DateToStr(row.Last).mid(5); break;
        case tpMonth: caption = DateToStr(row.Start).left(7); break;
        case tpYear: caption = DateToStr(row.Start).left(4); break;
        }
        QStringList texts{caption, QString::number(row.Figures.Count), TotalsNumber(row.Figures.Distance, 2),
                          HoursText(row.Figures.Hours), TotalsNumber(row.Figures.Calories, 0)};
        if (value)
            texts << TotalsNumber(row.Figures.Value, 2);
        if (row.HasLastYear)
            texts << QString::number(row.LastYear.Count) << TotalsNumber(row.LastYear.Distance, 2)
                  << TotalsChange(row.Figures.Distance, row.LastYear.Distance, 2);
        auto *item = new QTreeWidgetItem(texts);
        // Every column but the caption is right-aligned.
        for (int c = 1; c < texts.size(); ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // The current period is bold in all its cells, and the table scrolls to it once filled.
        if (row.IsCurrent) {
            QFont font = item->font(0);
            font.setBold(true);
            for (int c = 0; c < texts.size(); ++c)
                item->setFont(c, font);
            item->setToolTip(0, tr("今の期間"));
            current = item;
        }
        items << item;
    }
    FTable->addTopLevelItems(items);
    for (int c = 0; c < header.size(); ++c)
        FTable->resizeColumnToContents(c);
    if (current)
        FTable->scrollToItem(current);
}

QString TTotalsForm::TableText() const
{
    QStringList lines;
    QStringList header;
    for (int c = 0; c < FTable->columnCount(); ++c)
        header << FTable->headerItem()->text(c);
    lines << header.join(QLatin1Char('\t'));
    for (int r = 0; r < FTable->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < FTable->columnCount(); ++c)
            cells << FTable->topLevelItem(r)->text(c);
        lines << cells.join(QLatin1Char('\t'));
    }
    // CRLF ends every line, the last one included.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
