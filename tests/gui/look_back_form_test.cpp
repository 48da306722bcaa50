// The windows that look back over the diary, inside the main window: the calendar selects the
// clicked day and follows the main window's day, the totals and records show the figures of a
// small diary, and the thing dialog shows a thing's mileage against its limit.
#include "app/main_form.h"
#include "dialogs/thing_dialog.h"
#include "file/diary_io.h"
#include "graph/calendar_form.h"
#include "graph/on_this_day_form.h"
#include "graph/records_form.h"
#include "graph/totals_form.h"
#include "model/act_data.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/record_data.h"
#include "support/test_support.h"
#include "widgets/messages.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Adds a jogging action on the given day, creating the day if needed, with the distance in km and
// a time record starting at 7:00. The duration is added as a fraction of a day, 1440 minutes to a
// day, so 50 minutes adds 50/1440 ≈ 0.0347. The action is returned so the caller can link a thing
// to it.
TActData *AddRun(Diary &D, TDateTime Date, Extended Km, int Minutes)
{
    TActData *act = CreateActData(ctJogging);
    D.AddAction(D.FindOrAddDay(Date), act);
    // The cast relies on a jogging action carrying a TTimeRecord.
    auto *rec = static_cast<TTimeRecord *>(act->RecordData());
    rec->SetData(Km);
    rec->SetStartTime(EncodeTime(7, 0, 0));
    rec->SetEndTime(EncodeTime(7, 0, 0) + Minutes / 1440.0);
    return act;
}

// Each test starts from a small diary saved into a temporary folder. It holds three runs, two of
// them linked to one pair of shoes, and a memo on the day one year before 2024/05/06.
class TLookBackFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt's test mode points the standard locations at test folders, so the run leaves the
        // user's own ones alone.
        QStandardPaths::setTestModeEnabled(true);
        Diary d;
        Shoes = new TThingLink;
        Shoes->SetName(QStringLiteral("靴"));
        // 790 km before the diary plus the linked 5 km and 10 km runs makes 805, which passes the
        // 800 km limit checked later.
        Shoes->SetStartDistance(790);
        Shoes->SetDistanceLimit(800);
        d.ThingList().Add(Shoes);
        AddRun(d, At(2023, 5, 6), 5, 30)->LinkDataList()->Add(Shoes);
        AddRun(d, At(2024, 5, 6), 10, 50)->LinkDataList()->Add(Shoes);
        // Left without a link, so it counts in the totals but not in the shoes' mileage.
        AddRun(d, At(2024, 5, 8), 3, 20);
        // The memo sits exactly one year before 2024/05/06, which the on-this-day list is expected
        // to show.
        d.FindOrAddDay(At(2023, 5, 6))->Memo() = QStringList{QStringLiteral("去年の朝ラン")};
        // Sorting before saving writes the days to the file in date order, whatever order they
        // were added in.
        d.DayDataList().DateSort();
        File = Folder.filePath(QStringLiteral("lookback.nvk"));
        SaveDiary(d, File);
    }

    // The main window opens the saved file, with its program and settings folders inside the
    // temporary folder.
    TMainForm &Start()
    {
        TMainFormOptions options;
        options.Arguments = {File};
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->resize(1400, 900);
        Form->show();
        Drain();
        return *Form;
    }
    // Only a window that a test started is closed; a test that never called Start leaves Form
    // empty.
    void TearDown() override
    {
        if (Form) {
            Form->close();
            Drain();
        }
    }
    // Looks up a docked child window by its object name and casts it to the expected form class.
    // Showing and raising it puts it in front so clicks reach it.
    template <class T> T *Show(const char *Name)
    {
        auto *form = qobject_cast<T *>(Form->DockingForm(QString::fromLatin1(Name)));
        EXPECT_TRUE(form);
        form->show();
        form->raise();
        Drain();
        return form;
    }
    // Returns the first column of the main window's current day row, or an empty string when no
    // day is current.
    QString CurrentDay() const
    {
        auto *days = Form->findChild<QTreeWidget *>(QStringLiteral("DayListView"));
        return days->currentItem() ? days->currentItem()->text(0) : QString();
    }

    // Members are destroyed in reverse order, so the window goes before the temporary folder and
    // its files are removed.
    QTemporaryDir Folder;
    QString File;
    TThingLink *Shoes = nullptr;
    std::unique_ptr<TMainForm> Form;
};
}

TEST_F(TLookBackFormTest, CalendarSelectsTheClickedDayAndFollowsTheMainWindow)
{
    Start();
    auto *calendar = Show<TCalendarForm>("CalendarForm");
    // The date is passed as the message argument cast to qint64, and the main window is expected
    // to select that day.
    PostWindowMessage(Form.get(), WM_SELECT_DAY, qint64(At(2024, 5, 6)));
    Drain();
    EXPECT_EQ(CurrentDay(), QStringLiteral("2024/05/06"));
    EXPECT_EQ(calendar->View()->Date(), At(2024, 5, 6));
    EXPECT_EQ(calendar->TitleLabel()->text(), QStringLiteral("2024/05"));

    // A click on 8 May selects that day in the main window.
    const QRect cell = calendar->View()->DayRect(At(2024, 5, 8));
    // An empty rectangle would mean the day is not drawn, and the click below would miss it.
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(calendar->View(), Qt::LeftButton, Qt::NoModifier, cell.center());
    Drain();
    EXPECT_EQ(CurrentDay(), QStringLiteral("2024/05/08"));
    // The keyboard moves two days back.
    calendar->View()->setFocus();
    // Two presses of Left move from 8 May back to 6 May, passing 7 May, which has no diary day.
    QTest::keyClick(calendar->View(), Qt::Key_Left);
    QTest::keyClick(calendar->View(), Qt::Key_Left);
    Drain();
    EXPECT_EQ(CurrentDay(), QStringLiteral("2024/05/06"));

    // The year view's heat map of distances: its legend names the largest day.
    calendar->ModeCombo()->setCurrentIndex(1);
    calendar->ValueCombo()->setCurrentIndex(1);
    Drain();
    EXPECT_EQ(calendar->TitleLabel()->text(), QStringLiteral("2024"));
    // The last day of the year has a cell, so the year view lays out all twelve months.
    EXPECT_FALSE(calendar->View()->DayRect(At(2024, 12, 31)).isEmpty());
}

TEST_F(TLookBackFormTest, TotalsAndRecordsShowTheDiarysFigures)
{
    Start();
    auto *totals = Show<TTotalsForm>("TotalsForm");
    totals->PeriodCombo()->setCurrentIndex(2); // years
    Drain();
    QTreeWidget *table = totals->Table();
    // The diary has runs in 2023 and 2024 only, so there is one row for each year.
    ASSERT_EQ(table->topLevelItemCount(), 2);
    // The latest year first: two runs, 13 km, against one run of 5 km the year before.
    QTreeWidgetItem *year = table->topLevelItem(0);
    EXPECT_EQ(year->text(0), QStringLiteral("2024"));
    EXPECT_EQ(year->text(1), QStringLiteral("2"));
    // 10 km + 3 km, formatted by the current locale with two decimals.
    EXPECT_EQ(year->text(2), QLocale().toString(13.0, 'f', 2));
    // 50 + 20 minutes gives 1:10.
    EXPECT_EQ(year->text(3), QStringLiteral("1:10"));
    EXPECT_TRUE(totals->TableText().contains(QStringLiteral("2023\t1\t")));

    auto *records = Show<TRecordsForm>("RecordsForm");
    QTreeWidget *list = records->Table();
    QStringList rows;
    // Each row becomes "name=value@date", keeping only the first ten characters of the date
    // column, the yyyy/MM/dd part.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(1) + QLatin1Char('=') + list->topLevelItem(i)->text(2) + QLatin1Char('@') +
                    list->topLevelItem(i)->text(3).left(10);
    EXPECT_TRUE(rows.contains(QStringLiteral("最長距離=") + QLocale().toString(10.0, 'f', 1) + QStringLiteral(" km@2024/05/06")))
        << rows.join(QLatin1Char('|')).toStdString();
    // The 50-minute run on 2024/05/06 is the longest by time as well as by distance.
    EXPECT_TRUE(rows.contains(QStringLiteral("最長時間=0:50@2024/05/06"))) << rows.join(QLatin1Char('|')).toStdString();
}

TEST_F(TLookBackFormTest, OnThisDayListsEarlierYearsAndTheThingDialogItsMileage)
{
    Start();
    auto *onThisDay = Show<TOnThisDayForm>("OnThisDayForm");
    PostWindowMessage(Form.get(), WM_SELECT_DAY, qint64(At(2024, 5, 6)));
    Drain();
    ASSERT_GE(onThisDay->List()->count(), 1);
    // The 2023/05/06 memo shows as the entry for the same day one year before.
    EXPECT_TRUE(onThisDay->List()->item(0)->text().contains(QStringLiteral("去年の朝ラン")));
    // A click goes to that day.
    QListWidget *list = onThisDay->List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
    Drain();
    EXPECT_EQ(CurrentDay(), QStringLiteral("2023/05/06"));

    // 790 km before the diary and 15 km in it pass the limit of 800 km.
    Diary &d = Form->Document();
    ASSERT_EQ(d.ThingList().Count(), 1);
    auto *shoes = dynamic_cast<TThingLink *>(d.ThingList()[0]);
    TThingDialog dialog(Form.get());
    dialog.SetThingLink(shoes);
    dialog.SetDayDataList(&d.DayDataList());
    dialog.show();
    Drain();
    // Two runs are linked to the shoes, so the label counts two uses.
    EXPECT_TRUE(dialog.MileageLabel()->text().contains(QStringLiteral("使用 2 回")));
    EXPECT_TRUE(dialog.MileageLabel()->text().contains(QStringLiteral("上限")));
    dialog.DistanceLimitEdit()->setValue(900);
    // With a limit of 900 km, 805 km no longer passes it and the limit note goes away.
    EXPECT_FALSE(dialog.MileageLabel()->text().contains(QStringLiteral("上限")));
    // Rejecting closes the dialog.
    dialog.reject();
}
