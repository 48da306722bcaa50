// The graph windows inside the main window: they show the sample diary's numbers, follow the
// main category box, select the clicked day, and keep their choices in the settings and the
// diary file.
#include "widgets/docking_form.h"
#include "app/main_form.h"
#include "dialog_answers.h"
#include "file/diary_io.h"
#include "graph/graph_form.h"
#include "graph/graph_series.h"
#include "graph/multi_graph_form.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "sample_diary.h"
#include "settings/app_data.h"
#include "support/test_support.h"
#include "graph_test_diary.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <memory>

namespace {


class TMainFormGraphTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Test mode points the standard locations at test-only folders, so nothing read or written
        // here touches the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        // The write bit is set on the copy so that the saving test can write back into it.
        QFile::setPermissions(Sample, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Args become the window's command-line arguments: with the sample path the diary opens at
    // start, with none the window starts empty. Both the program and app-data folders lie inside
    // the temporary folder, so settings stored by one Start are read by the next Start in the same
    // test. Drain runs the pending events so the checks see the shown window.
    TMainForm &Start(const QStringList &Args = {})
    {
        TMainFormOptions options;
        options.Arguments = Args;
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->resize(1200, 800);
        Form->show();
        Drain();
        return *Form;
    }
    // Closing before destroying lets the window's close handling run while events are drained;
    // reset then frees it, so a later Start builds a fresh window.
    void Stop()
    {
        Form->close();
        Drain();
        Form.reset();
    }

    // Gives null when the docking window of that name is not a graph window, since qobject_cast
    // fails on other types.
    TGraphForm *Graph(const char *Name) const
    {
        return qobject_cast<TGraphForm *>(Form->DockingForm(QString::fromLatin1(Name)));
    }
    TMultiGraphForm *Multi() const { return qobject_cast<TMultiGraphForm *>(Form->DockingForm("MultiGraphForm")); }
    // The menu action named after the window plus "Action" is triggered only while the window is
    // hidden, so a window already shown is left as it is.
    void ShowWindow(const char *Name)
    {
        TDockingForm *form = Form->DockingForm(QString::fromLatin1(Name));
        if (!form->isVisible())
            Form->findChild<QAction *>(QString::fromLatin1(Name) + QStringLiteral("Action"))->trigger();
        // A fixed size gives later pixel checks and clicks a known plot area.
        form->resize(500, 400);
        Drain();
    }
    QComboBox *MainCategoryBox() const
    {
        return Form->centralWidget()->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
    }
    QString DateLabel() const { return Form->findChild<QLabel *>(QStringLiteral("DateLabel"))->text(); }

    // Picks an entry of a box with one key press, as a person would.
    void Choose(QComboBox *Box, const QString &Text)
    {
        // findText gives -1 for a missing entry, and the assertion then ends the helper before any
        // key is pressed.
        const int target = Box->findText(Text);
        ASSERT_GE(target, 0) << Text.toStdString();
        {
            const QSignalBlocker blocker(Box);
            // With signals blocked, the box moves silently to a neighbour of the target, and the
            // key press below moves it onto the target as user input. For target 3 the box is set
            // to 2 and Down gives 3; for target 0 it is set to 1 and Up gives 0. The box therefore
            // needs at least two entries.
            Box->setCurrentIndex(target > 0 ? target - 1 : 1);
        }
        Box->setFocus();
        QTest::keyClick(Box, target > 0 ? Qt::Key_Down : Qt::Key_Up);
        Drain();
    }

    // Clicks the point of a graph window at Index (the middle of its bar).
    void ClickPoint(TGraphForm *Graph, int Index)
    {
        // Replotting first brings the axis ranges up to date, so the pixel mapping below matches
        // the current data.
        Graph->Chart()->replot();
        const TGraphSeries &series = Graph->Series();
        // For a bar the click goes to half its height so that it lands inside the bar: a bar of
        // value 8 is clicked at value 4.
        const double value = series.IsBar() ? series.Value(Index) / 2 : series.Value(Index);
        const double k = series.KeyAxis()->coordToPixel(series.Key(Index));
        const double v = series.ValueAxis()->coordToPixel(value);
        // The key axis may be vertical, and then the two pixel coordinates swap places.
        const QPoint at = series.KeyAxis()->orientation() == Qt::Horizontal ? QPoint(qRound(k), qRound(v))
                                                                             : QPoint(qRound(v), qRound(k));
        QTest::mouseClick(Graph->Chart(), Qt::LeftButton, Qt::NoModifier, at);
        Drain();
    }

    // The days of the open diary on which a kind has a value.
    QList<TDateTime> DaysOf(TCategoryType Kind) const
    {
        // Each day is added once, even with several acts of the kind, because the inner loop
        // breaks at the first match; days keep the diary's order.
        QList<TDateTime> days;
        for (const TDayData *day : Form->Document().DayDataList())
            for (const TActData *act : *day->ActDataList())
                if (act->Category() == Kind) {
                    days.append(day->DateData());
                    break;
                }
        return days;
    }

    QTemporaryDir Folder;
    QString Sample;
    TDialogAnswers Answers;
    std::unique_ptr<TMainForm> Form;
};

} // namespace

TEST_F(TMainFormGraphTest, TheGraphWindowsShowTheSampleWithTheChoicesItWasSavedWith)
{
    // Opening the sample must restore the graph choices stored in it.
    Start({Sample});
    TGraphForm *day = Graph("GraphForm");
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(day->isVisible());
    EXPECT_EQ(day->windowTitle(), QStringLiteral("日グラフ"));
    EXPECT_EQ(day->Category(), Jogging);
    const QList<TDateTime> runs = DaysOf(ctJogging);
    // More than ten days keeps the point-by-point comparison from passing on a near-empty series.
    ASSERT_GT(runs.size(), 10);
    ASSERT_EQ(day->Series().Count(), runs.size());
    // The day graph holds one point per day with a value, in the diary's order.
    for (int i = 0; i < runs.size(); ++i)
        EXPECT_EQ(day->Series().Key(i), runs[i]);

    ShowWindow("MonthGraphForm");
    TGraphForm *month = Graph("MonthGraphForm");
    EXPECT_EQ(month->windowTitle(), QStringLiteral("月グラフ"));
    EXPECT_EQ(month->Category(), Jogging);
    // The sample runs from March to May 2024.
    ASSERT_EQ(month->Series().Count(), 3);
    // A month point is keyed by the first day of its month.
    EXPECT_EQ(month->Series().Key(0), EncodeDate(2024, 3, 1));

    ShowWindow("YearGraphForm");
    EXPECT_EQ(Graph("YearGraphForm")->Series().Count(), 1);

    ShowWindow("MultiGraphForm");
    TMultiGraphForm *multi = Multi();
    EXPECT_EQ(multi->windowTitle(), QStringLiteral("グラフ（2データ）"));
    EXPECT_EQ(multi->Category(), Jogging);
    EXPECT_EQ(multi->RecordKind(), 1);
    EXPECT_EQ(multi->Category2(), Weight);
    EXPECT_EQ(multi->RecordKind2(), 1);
    EXPECT_EQ(multi->Series().Count(), runs.size());
    EXPECT_EQ(multi->Series2().Count(), DaysOf(ctWeight).size());
    // Opening the diary and showing graph windows must not count as a change.
    EXPECT_FALSE(Form->IsChange());
}

TEST_F(TMainFormGraphTest, TheMainCategoryBoxDrivesTheDayMonthAndYearGraphs)
{
    Start({Sample});
    ShowWindow("MonthGraphForm");
    // One key press on the main box must move the day, month and year graphs together.
    Choose(MainCategoryBox(), Weight);
    for (const char *name : {"GraphForm", "MonthGraphForm", "YearGraphForm"})
        EXPECT_EQ(Graph(name)->Category(), Weight) << name;
    EXPECT_EQ(Graph("GraphForm")->Series().Count(), DaysOf(ctWeight).size());
    // The sample's weight days also fall in three months.
    EXPECT_EQ(Graph("MonthGraphForm")->Series().Count(), 3);
    // The two-data graph keeps its own choice.
    EXPECT_EQ(Multi()->Category(), Jogging);

    // The graph window's own box changes that window only.
    Choose(Graph("GraphForm")->CategoryCombo(), QStringLiteral("ヨガ"));
    // A graph window's own box changes only that window and leaves the main box alone.
    EXPECT_EQ(Graph("GraphForm")->Category(), QStringLiteral("ヨガ"));
    EXPECT_EQ(Graph("MonthGraphForm")->Category(), Weight);
    EXPECT_EQ(MainCategoryBox()->currentText(), Weight);
}

TEST_F(TMainFormGraphTest, AClickOnAGraphPointSelectsItsDayMonthOrYear)
{
    Start({Sample});
    TGraphForm *day = Graph("GraphForm");
    // The middle point keeps the click away from the plot's edges.
    const int index = day->Series().Count() / 2;
    const TDateTime date = day->Series().Key(index);
    ClickPoint(day, index);
    EXPECT_EQ(DateLabel(), DateToWeekStr(date));
    // The click also moves the day list, whose current row shows the date as text.
    EXPECT_EQ(Form->findChild<QTreeWidget *>(QStringLiteral("DayListView"))->currentItem()->text(0), DateToStr(date));

    // The month's point selects the first day of the month in the diary.
    ShowWindow("MonthGraphForm");
    TGraphForm *month = Graph("MonthGraphForm");
    ASSERT_EQ(month->Series().Key(1), EncodeDate(2024, 4, 1));
    ClickPoint(month, 1);
    // The first diary day on or after April 1 is searched for, since the diary may have no entry
    // on that date. The loop relies on the day list being in ascending order.
    TDateTime firstOfApril = 0;
    for (const TDayData *d : Form->Document().DayDataList())
        if (d->DateData() >= EncodeDate(2024, 4, 1)) {
            firstOfApril = d->DateData();
            break;
        }
    EXPECT_EQ(DateLabel(), DateToWeekStr(firstOfApril));

    ShowWindow("YearGraphForm");
    ClickPoint(Graph("YearGraphForm"), 0);
    // The year point selects the diary's first day.
    EXPECT_EQ(DateLabel(), DateToWeekStr(Form->Document().DayDataList().First()->DateData()));
}

TEST_F(TMainFormGraphTest, GraphCategoriesAreKeptInTheSettingsAcrossARestart)
{
    // No diary is opened, so the choices can only come back through the settings.
    Start();
    ShowWindow("MonthGraphForm");
    ShowWindow("YearGraphForm");
    Choose(Graph("GraphForm")->CategoryCombo(), Weight);
    Choose(Graph("MonthGraphForm")->CategoryCombo(), Jogging);
    Choose(Graph("YearGraphForm")->CategoryCombo(), CategoryName(ctBloodPressure));
    // Storing is called directly so the stored values can be checked before the restart.
    Form->StoreWindowSettings();
    EXPECT_EQ(Form->AppData().DayGraphCategory, Weight);
    EXPECT_EQ(Form->AppData().MonthGraphCategory, Jogging);
    EXPECT_EQ(Form->AppData().YearGraphCategory, CategoryName(ctBloodPressure));
    Stop();

    // The new window reads the settings from the same app-data folder inside the temporary
    // directory.
    Start();
    EXPECT_EQ(Graph("GraphForm")->Category(), Weight);
    EXPECT_EQ(Graph("MonthGraphForm")->Category(), Jogging);
    EXPECT_EQ(Graph("YearGraphForm")->Category(), CategoryName(ctBloodPressure));
}

TEST_F(TMainFormGraphTest, SavingKeepsEveryGraphChoiceInTheDiary)
{
    Start({Sample});
    ShowWindow("MonthGraphForm");
    ShowWindow("MultiGraphForm");
    Choose(Graph("MonthGraphForm")->CategoryCombo(), Weight);
    TMultiGraphForm *multi = Multi();
    Choose(multi->CategoryCombo2(), CategoryName(ctWalking));
    // A change to the two-data graph's choice marks the diary changed, so it will be saved.
    EXPECT_TRUE(Form->IsChange());
    Choose(multi->RecordCombo2(), QStringLiteral("速度"));
    Form->findChild<QAction *>(QStringLiteral("FileSaveAction"))->trigger();
    Drain();
    EXPECT_FALSE(Form->IsChange());

    // The saved file is loaded into a separate diary to read back the graph values written to
    // disk.
    Diary saved;
    TDiaryFileValues values;
    LoadDiary(saved, Sample, &values);
    // The day graph was not touched, so the value it was opened with is written back.
    EXPECT_EQ(values.DayGraphCategory, Jogging);
    EXPECT_EQ(values.MonthGraphCategory, Weight);
    EXPECT_EQ(values.MultiDayGraphCategory, Jogging);
    EXPECT_EQ(values.MultiDayGraphRecordKind, 1);
    EXPECT_EQ(values.MultiDayGraphCategory2, CategoryName(ctWalking));
    EXPECT_EQ(values.MultiDayGraphRecordKind2, 2);
}

TEST_F(TMainFormGraphTest, ANewDiaryEmptiesTheGraphs)
{
    Start({Sample});
    ShowWindow("MultiGraphForm");
    Form->findChild<QAction *>(QStringLiteral("FileNewAction"))->trigger();
    Drain();
    // After a new diary the graphs have no points and the category box has no selection.
    EXPECT_EQ(Graph("GraphForm")->Series().Count(), 0);
    EXPECT_EQ(Graph("GraphForm")->CategoryCombo()->currentIndex(), -1);
    EXPECT_EQ(Multi()->Series().Count(), 0);
    EXPECT_EQ(Multi()->RecordCombo()->count(), 0);
}

namespace {

// The tick labels of an axis as drawn, in pixels along the axis: whether any two overlap (with
// a small gap), and what they say.
QString OverlappingLabels(QCPAxis *Axis)
{
    // Gives an empty string when no two labels overlap, otherwise the texts of the first
    // overlapping pair joined by a slash.
    const QVector<double> ticks = Axis->tickVector();
    const QVector<QString> labels = Axis->tickVectorLabels();
    const QFontMetrics metrics(Axis->tickLabelFont());
    const bool horizontal = Axis->orientation() == Qt::Horizontal;
    // Each label's stretch along the axis, in drawing order.
    QList<std::pair<double, double>> spans;
    QStringList texts;
    for (int i = 0; i < ticks.size() && i < labels.size(); ++i) {
        const double at = Axis->coordToPixel(ticks[i]);
        const QRect box = metrics.boundingRect(QRect(), Qt::AlignCenter, labels[i]);
        // Each label is centred on its tick's pixel and stretches half its box width (horizontal
        // axis) or half its height (vertical axis) to either side.
        const double half = (horizontal ? box.width() : box.height()) / 2.0;
        spans.append({at - half, at + half});
        texts.append(labels[i]);
    }
    // Two spans count as overlapping when each starts less than 2 pixels past the other's end.
    // [10,30] and [31,50] overlap because 31 < 30 + 2.
    for (int i = 0; i < spans.size(); ++i)
        for (int j = i + 1; j < spans.size(); ++j)
            if (spans[i].first < spans[j].second + 2 && spans[j].first < spans[i].second + 2)
                return texts[i] + QStringLiteral(" / ") + texts[j];
    return QString();
}

} // namespace

// On a first start the graphs are docked beside the day pane, a third of the window wide: their
// labels stay apart and every date tick has its label, and the two-data graph says which line
// is which.
TEST_F(TMainFormGraphTest, TheDockedGraphsAreReadableAndTheTwoDataGraphHasALegend)
{
    Start({Sample});
    // The window is resized after start, and the drain lets the docks follow the new size before
    // they are measured.
    Form->resize(1280, 800);
    Drain();
    const QString pictures = qEnvironmentVariable("NUVIK_SCREENSHOT_DIR");
    QList<QPixmap> shots;
    for (const char *name : {"GraphForm", "MonthGraphForm", "YearGraphForm", "MultiGraphForm"}) {
        SCOPED_TRACE(name);
        TGraphForm *graph = Graph(name);
        // A floating window would not test the docked layout.
        ASSERT_FALSE(graph->isFloating());
        graph->raise();
        Drain();
        ASSERT_TRUE(graph->isVisible());
        // Docked beside the day pane, each graph is at most half the window wide.
        EXPECT_LE(graph->width(), Form->width() / 2);
        graph->Chart()->replot();
        Drain();
        // The second replot computes the ticks again after the events drained from the first, so
        // the labels reflect the settled size.
        graph->Chart()->replot();
        for (QCPAxis *axis : {graph->DateAxis(), graph->ValueAxis()}) {
            // The sample spans one year: the year graph has one date label.
            EXPECT_GE(axis->tickVectorLabels().size(), axis == graph->DateAxis() ? 1 : 2);
            for (const QString &label : axis->tickVectorLabels())
                EXPECT_FALSE(label.isEmpty());
            const QString overlap = OverlappingLabels(axis);
            EXPECT_TRUE(overlap.isEmpty()) << "labels overlap: " << overlap.toStdString();
        }
        shots.append(graph->grab());
    }
    // With NUVIK_SCREENSHOT_DIR set, the four side by side are the guide's picture of the graphs.
    if (!pictures.isEmpty()) {
        // The combined picture is as wide as all the shots together and as tall as the tallest.
        int width = 0, height = 0;
        for (const QPixmap &shot : shots) {
            width += shot.width();
            height = qMax(height, shot.height());
        }
        QPixmap all(width, height);
        // The white fill shows below any shot that is shorter than the tallest.
        all.fill(Qt::white);
        QPainter painter(&all);
        int x = 0;
        for (const QPixmap &shot : shots) {
            painter.drawPixmap(x, 0, shot);
            x += shot.width();
        }
        painter.end();
        all.save(QDir(pictures).filePath(QStringLiteral("graphs.png")));
    }
    // The months of the sample, March to May, each with its label.
    EXPECT_EQ(Graph("MonthGraphForm")->DateAxis()->tickVectorLabels().size(), 3);

    QCPLegend *legend = Multi()->Chart()->legend;
    ASSERT_TRUE(legend->visible());
    QStringList names;
    // Only plottable items are counted, so the two names are those of the two data lines.
    for (int i = 0; i < legend->itemCount(); ++i)
        if (auto *item = qobject_cast<QCPPlottableLegendItem *>(legend->item(i)))
            names << item->plottable()->name();
    EXPECT_EQ(names.size(), 2);
    for (const QString &name : names)
        EXPECT_FALSE(name.isEmpty());
    EXPECT_NE(names.value(0), names.value(1));
    // It hides no point: it lies outside the plot.
    EXPECT_FALSE(legend->outerRect().intersects(Multi()->Chart()->axisRect()->rect()));
}
