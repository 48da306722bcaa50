// The category settings dialog: the class and caption per kind, every page round-tripping into
// the category settings, each bad entry with its message (the dialog stays open with the text as
// typed), Cancel changing nothing, the calculation kind kept per indication kind, and the
// enabling rules.
#include "dialog_answers.h"
#include "dialogs/category_set_dialog.h"
#include "dialogs/color_button.h"
#include "dialogs/radio_group.h"
#include "model/category.h"
#include "model/num_text.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Formats an Extended through the program's own FloatToStr, so floating values in the state lists
// compare as the same text on both sides of a before/after check.
QString Str(Extended V)
{
    return FloatToStr(V);
}

// Flattens one graph's settings into text in a fixed order, 13 entries with the axis titles joined
// by '|' into one. State appends three of these, so the order here decides where each graph's
// values fall in the list.
QStringList GraphState(const TGraphInfo &G)
{
    return {QString::number(G.IsYAxisDate()), QString::number(G.IsBarSeries()), QString::number(G.SeriesColor()),
            QString::number(G.LineSeriesWidth()), QString::number(G.BarSeriesWidth()),
            QString::number(G.DayAxisKind()), QString::number(G.AxisTerm()), DateToStr(G.StartDate()),
            DateToStr(G.EndDate()), QString::number(G.IsAutoRecordAxis()), Str(G.RecordAxisMax()),
            Str(G.RecordAxisMin()), G.RecordAxisTitle.join(QLatin1Char('|'))};
}

// Everything the dialog can change, as text, so that "unchanged" compares whole.
QStringList State(const TCategoryInfo &I)
{
    // Starts with the indication kind, the input switches and the units joined into one entry. The
    // calculation kinds follow, one entry per indication kind, so a different count also shows as
    // a difference.
    QStringList s{QString::number(I.IndicationKind()), QString::number(I.IsRecordData()),
                  QString::number(I.IsTime()),         QString::number(I.IsWindDirection()),
                  QString::number(I.IsWindSpeed()),    QString::number(I.IsWeather()),
                  QString::number(I.IsTemperature()),  I.Tani.join(QLatin1Char('|'))};
    for (TRecordCalcKind k : I.CalcKind)
        s.append(QString::number(k));
    // Day, month and year graphs in that order, each giving the same 13 entries, so a change on
    // one graph page shifts no other graph's entries.
    s += GraphState(*I.GraphInfo()) + GraphState(*I.MonthGraphInfo()) + GraphState(*I.YearGraphInfo());
    const TSpeedGraphInfo &p = *I.SpeedGraphInfo();
    s += {QString::number(p.IsSpeedSeries()), QString::number(p.SpeedSeriesColor()),
          QString::number(p.SpeedLineSeriesWidth()), QString::number(p.IsAltitudeSeries()),
          QString::number(p.AltitudeSeriesColor()), QString::number(p.AltitudeTransparency()),
          QString::number(p.SpeedMovingAverage()), QString::number(p.AltitudeMovingAverage()), Str(p.LimitSpeed()),
          QString::number(p.IsLeftAutoAxis()), Str(p.LeftAxisMax()), Str(p.LeftAxisMin()),
          QString::number(p.IsRightAutoAxis()), Str(p.RightAxisMax()), Str(p.RightAxisMin()),
          QString::number(p.BottomAxisKind()), QString::number(p.IsAverageSpeed())};
    const TMapInfo &m = *I.MapInfo();
    s += {QString::number(m.LineColor()), QString::number(m.LineWidth()), Str(m.LineOpacity()), Str(m.LimitSpeed())};
    // The weight and pedometer switches exist only on the derived settings classes, so each is
    // appended only when the cast succeeds. Other kinds give a shorter list, which is harmless
    // because a list is only compared with one taken from the same object.
    if (auto *e = dynamic_cast<const TEnergyConsumptionCategoryInfo *>(&I))
        s.append(QString::number(e->IsWeight()));
    if (auto *w = dynamic_cast<const TWalkingCategoryInfo *>(&I))
        s.append(QString::number(w->IsPedometer()));
    return s;
}

// Holds one open dialog and the settings object it edits. Open replaces both, so a test may open
// several kinds in a row. Members are destroyed in reverse order, so the dialog goes before
// Answers and before the settings it was given.
class TCategorySetDialogTest : public ::testing::Test
{
protected:
    // Opens the kind's dialog on its own settings object.
    TCategorySetDialog &Open(int Code)
    {
        // MakeInfo gives the kind's default settings, and CreateCategorySetDialog picks the dialog
        // class for the code, which the first test checks by class name.
        Info = MakeInfo(Code);
        Dialog.reset(CreateCategorySetDialog(nullptr, Code));
        // The dialog gets the settings before it is shown, the same order OpensAtTheCallersPage
        // uses when it also sets a page.
        Dialog->SetCategoryInfo(Info.get());
        Dialog->show();
        return *Dialog;
    }
    template <typename T>
    T *Find(const QString &Name) const
    {
        // A missing child is reported with its name as a non-fatal failure, and the null pointer
        // is still returned to the caller.
        T *w = Dialog->findChild<T *>(Name);
        EXPECT_NE(w, nullptr) << Name.toStdString();
        return w;
    }
    QLineEdit *Edit(const QString &Name) const { return Find<QLineEdit>(Name); }
    QCheckBox *Check(const QString &Name) const { return Find<QCheckBox>(Name); }
    TRadioGroup *Radio(const QString &Name) const { return Find<TRadioGroup>(Name); }
    // Clicks a radio item as the user does (so the dialog's own reactions run).
    void ClickItem(const QString &Group, int Index) { Radio(Group)->Button(Index)->click(); }
    // OK and Cancel are found by object name and clicked, so the dialog's own checks and its
    // accept or reject run as they do for a user.
    void ClickOk() { Find<QPushButton>(QStringLiteral("OKBtn"))->click(); }
    void ClickCancel() { Find<QPushButton>(QStringLiteral("CancelBtn"))->click(); }

    std::unique_ptr<TCategoryInfo> Info;
    // Supplies the action for each message box or modal window that opens, in the order queued,
    // and records the message texts in Texts. Tests queue one answer per expected window.
    TDialogAnswers Answers;
    std::unique_ptr<TCategorySetDialog> Dialog;
};

// Each row is one kind code. For each, the dialog class, caption, indication and calculation radio
// items and the record check's text must match, and each named extra check must exist.
TEST_F(TCategorySetDialogTest, EachKindGetsItsClassCaptionAndIndicationItems)
{
    const struct
    {
        int Code;
        const char *Class;
        const char *Caption;
        QStringList Indication;
        QStringList CalcKinds;
        const char *RecordCheck;
        QStringList ExtraChecks;
    } cases[] = {
        {0, "TCategorySetDialog", "カテゴリ設定", {"回数", "記録"}, {"積算", "平均"}, "記録を入力する(&R)", {}},
        {6, "TCategorySetDialog", "カテゴリ設定 - 買い物", {"回数", "記録"}, {"積算", "平均"}, "記録を入力する(&R)", {}},
        {10, "TVehicleCategorySetDialog", "カテゴリ設定 - 交通機関", {"回数", "距離", "速度"},
         {"積算", "平均", "加重平均"}, "距離を入力する(&R)", {}},
        {3, "TEnergyConsumptionCategorySetDialog", "カテゴリ設定 - 水泳", {"回数", "距離", "速度", "体重", "カロリー"},
         {"積算", "平均", "加重平均"}, "距離を入力する(&R)", {"WeightCheck"}},
        {2, "TWalkingCategorySetDialog", "カテゴリ設定 - ウォーキング",
         {"回数", "距離", "速度", "体重", "カロリー", "歩数"}, {"積算", "平均", "加重平均"}, "距離を入力する(&R)",
         {"WeightCheck", "PedometerCheck"}},
        {5, "TFishingCategorySetDialog", "カテゴリ設定 - 釣り", {"回数", "釣果", "大きさ", "水温"}, {"積算", "平均"},
         "釣果を入力する(&R)", {"DimensionCheck", "WaterTemperatureCheck"}},
        {14, "TEvaluationCategorySetDialog", "カテゴリ設定 - スイーツ", {"回数(&T)", "評価(&R)"}, {"積算", "平均"},
         "評価を入力する(&R)", {"UrlCheck"}},
        {15, "TBookCategorySetDialog", "カテゴリ設定 - 本", {"回数(&T)", "評価(&R)"}, {"積算", "平均"},
         "評価を入力する(&R)", {"UrlCheck", "AuthorCheck"}},
        {16, "TBloodPressureCategorySetDialog", "カテゴリ設定 - 血圧", {"回数", "最大血圧", "最低血圧", "脈拍"},
         {"積算", "平均"}, "最大血圧を入力する(&R)", {"MinBloodPressureCheck", "PulseCheck"}},
    };
    // SCOPED_TRACE tags any failure with the code, and Open replaces the dialog on each pass so
    // rows don't affect one another.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Code);
        Open(c.Code);
        EXPECT_STREQ(Dialog->metaObject()->className(), c.Class);
        EXPECT_EQ(Dialog->windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(Radio(QStringLiteral("IndicationRadio"))->Items(), c.Indication);
        EXPECT_EQ(Radio(QStringLiteral("CalcKindRadio"))->Items(), c.CalcKinds);
        EXPECT_EQ(Check(QStringLiteral("RecordDataCheck"))->text(), QString::fromUtf8(c.RecordCheck));
        for (const QString &name : c.ExtraChecks)
            EXPECT_NE(Dialog->findChild<QCheckBox *>(name), nullptr) << name.toStdString();
        // One unit row per indication kind of the kind's settings.
        EXPECT_EQ(c.Indication.size(), Info->RecordNumber);
        // Unit edits are numbered from zero, so with RecordNumber 3 Tani2Edit must exist and
        // Tani3Edit must not.
        EXPECT_NE(Dialog->findChild<QLineEdit *>(QStringLiteral("Tani%1Edit").arg(Info->RecordNumber - 1)), nullptr);
        EXPECT_EQ(Dialog->findChild<QLineEdit *>(QStringLiteral("Tani%1Edit").arg(Info->RecordNumber)), nullptr);
    }
}

// Every input switch of the walking dialog is clicked once, which flips it. OK must then write all
// eight flipped values back.
TEST_F(TCategorySetDialogTest, InputChecksRoundTrip)
{
    Open(ctWalking);
    auto *walking = static_cast<TWalkingCategoryInfo *>(Info.get());
    const QStringList before = State(*Info);
    const char *checks[] = {"RecordDataCheck", "TimeCheck",    "WindDirectionCheck", "WindSpeedCheck",
                            "WeatherCheck",    "TemperatureCheck", "WeightCheck",    "PedometerCheck"};
    const bool was[] = {Info->IsRecordData(), Info->IsTime(),        Info->IsWindDirection(), Info->IsWindSpeed(),
                        Info->IsWeather(),    Info->IsTemperature(), walking->IsWeight(),     walking->IsPedometer()};
    // Each box must first show the stored value; the click then inverts it in the dialog only.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Check(QLatin1String(checks[i]))->isChecked(), was[i]) << checks[i];
        Check(QLatin1String(checks[i]))->click();
    }
    ClickOk();
    ASSERT_EQ(Dialog->result(), QDialog::Accepted);
    const bool now[] = {Info->IsRecordData(), Info->IsTime(),        Info->IsWindDirection(), Info->IsWindSpeed(),
                        Info->IsWeather(),    Info->IsTemperature(), walking->IsWeight(),     walking->IsPedometer()};
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(now[i], was[i]) << checks[i];
    // The whole-state comparison confirms the flips also show up in State's flattened list.
    EXPECT_NE(State(*Info), before);
}

// One row per kind-specific switch of the other dialog classes. The static_cast in each lambda
// takes the settings object to be of the class that kind's MakeInfo returns.
TEST_F(TCategorySetDialogTest, KindChecksOfTheOtherClassesRoundTrip)
{
    const struct
    {
        int Code;
        const char *Check;
        std::function<bool(const TCategoryInfo &)> Flag;
    } cases[] = {
        {ctFishing, "DimensionCheck", [](const TCategoryInfo &I) { return static_cast<const TFishingCategoryInfo &>(I).IsDimension(); }},
        {ctFishing, "WaterTemperatureCheck",
         [](const TCategoryInfo &I) { return static_cast<const TFishingCategoryInfo &>(I).IsWaterTemperature(); }},
        {ctHotel, "UrlCheck", [](const TCategoryInfo &I) { return static_cast<const TEvaluationCategoryInfo &>(I).IsUrl(); }},
        {ctBook, "AuthorCheck", [](const TCategoryInfo &I) { return static_cast<const TBookCategoryInfo &>(I).IsAuthor(); }},
        {ctBloodPressure, "MinBloodPressureCheck",
         [](const TCategoryInfo &I) { return static_cast<const TBloodPressureCategoryInfo &>(I).IsMinBloodPressure(); }},
        {ctBloodPressure, "PulseCheck",
         [](const TCategoryInfo &I) { return static_cast<const TBloodPressureCategoryInfo &>(I).IsPulse(); }},
        {ctJogging, "WeightCheck",
         [](const TCategoryInfo &I) { return static_cast<const TEnergyConsumptionCategoryInfo &>(I).IsWeight(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Check);
        Open(c.Code);
        // The flag is read from the fresh settings of this pass, because Open made a new object.
        const bool was = c.Flag(*Info);
        EXPECT_EQ(Check(QLatin1String(c.Check))->isChecked(), was);
        Check(QLatin1String(c.Check))->click();
        ClickOk();
        // A single click must invert the stored flag once OK has run.
        EXPECT_EQ(c.Flag(*Info), !was);
    }
}

TEST_F(TCategorySetDialogTest, DisplayPageRoundTripsUnitsTitlesAndIndication)
{
    Open(ctJogging);
    // The month and year titles are set on the settings after opening, so no box shows them. OK
    // must then leave them as set.
    Info->MonthGraphInfo()->RecordAxisTitle[1] = QStringLiteral("月の距離");
    Info->YearGraphInfo()->RecordAxisTitle[1] = QStringLiteral("年の距離");
    // Index 4 is the last of this kind's five indication items, and OK must store it as the
    // indication kind.
    ClickItem(QStringLiteral("IndicationRadio"), 4);
    // Each of the five rows gets distinct unit and title text, so a swapped or dropped row shows
    // up in the list comparison.
    for (int i = 0; i < 5; ++i) {
        Edit(QStringLiteral("Tani%1Edit").arg(i))->setText(QStringLiteral("単位%1").arg(i));
        Edit(QStringLiteral("RecordTitle%1Edit").arg(i))->setText(QStringLiteral("タイトル%1").arg(i));
    }
    ClickOk();
    ASSERT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Info->IndicationKind(), 4);
    EXPECT_EQ(Info->Tani, (QStringList{"単位0", "単位1", "単位2", "単位3", "単位4"}));
    EXPECT_EQ(Info->GraphInfo()->RecordAxisTitle, (QStringList{"タイトル0", "タイトル1", "タイトル2", "タイトル3", "タイトル4"}));
    // The title boxes belong to the day graph; the month and year graphs keep theirs.
    EXPECT_EQ(Info->MonthGraphInfo()->RecordAxisTitle[1], QStringLiteral("月の距離"));
    EXPECT_EQ(Info->YearGraphInfo()->RecordAxisTitle[1], QStringLiteral("年の距離"));
}

// Switching the indication kind makes the calculation radio show the value held for that kind.
// Choices made in between stay in the dialog until OK.
TEST_F(TCategorySetDialogTest, EachIndicationKindKeepsItsOwnCalculationKind)
{
    Open(ctBicycle);
    const std::vector<TRecordCalcKind> before = Info->CalcKind;
    // Kind 2 gets item 2. Moving to kind 1 must then show kind 1's stored value, before[1], not
    // the 2 just chosen.
    ClickItem(QStringLiteral("IndicationRadio"), 2);
    ClickItem(QStringLiteral("CalcKindRadio"), 2);
    ClickItem(QStringLiteral("IndicationRadio"), 1);
    EXPECT_EQ(Radio(QStringLiteral("CalcKindRadio"))->ItemIndex(), before[1]);
    // Kind 1 gets item 1. Returning to kind 2 must show the 2 chosen earlier, which is not yet in
    // the settings.
    ClickItem(QStringLiteral("CalcKindRadio"), 1);
    ClickItem(QStringLiteral("IndicationRadio"), 2);
    EXPECT_EQ(Radio(QStringLiteral("CalcKindRadio"))->ItemIndex(), 2);
    // Nothing has reached the settings before OK.
    EXPECT_EQ(Info->CalcKind, before);
    ClickOk();
    // After OK, kind 2 holds item 2 and kind 1 holds item 1, which the test names
    // ckWeightedAverage and ckAverage. Kind 0 was never touched and keeps its value.
    EXPECT_EQ(Info->CalcKind[2], ckWeightedAverage);
    EXPECT_EQ(Info->CalcKind[1], ckAverage);
    EXPECT_EQ(Info->CalcKind[0], before[0]);
}

// Changes are made on every page, including a line width that is not a number, and then cancelled.
// The whole State must come out unchanged.
TEST_F(TCategorySetDialogTest, CancelChangesNothing)
{
    Open(ctWalking);
    const QStringList before = State(*Info);
    ClickItem(QStringLiteral("IndicationRadio"), 2);
    ClickItem(QStringLiteral("CalcKindRadio"), 2);
    Check(QStringLiteral("PedometerCheck"))->click();
    Edit(QStringLiteral("Tani1Edit"))->setText(QStringLiteral("mi"));
    Edit(QStringLiteral("MonthMaxEdit"))->setText(QStringLiteral("99"));
    Find<TColorButton>(QStringLiteral("YearButtonColor"))->SetColor(0x123456);
    Check(QStringLiteral("SpeedSeriesCheck"))->click();
    Edit(QStringLiteral("MapLineWidthEdit"))->setText(QStringLiteral("abc"));
    ClickCancel();
    // Cancel must leave the result Rejected, as opposed to the not-Accepted state that a failed OK
    // leaves.
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
    EXPECT_EQ(State(*Info), before);
}

// The same inputs go into each of the three graph pages, told apart only by the name prefix. Each
// pass opens a fresh dialog, so the values set earlier don't carry over.
TEST_F(TCategorySetDialogTest, EveryGraphPageRoundTrips)
{
    const struct
    {
        const char *Prefix;
        std::function<TGraphInfo *(TCategoryInfo &)> Graph;
        const char *AxisItem;
    } pages[] = {
        {"", [](TCategoryInfo &I) { return I.GraphInfo(); }, "X軸を日(&X)"},
        {"Month", [](TCategoryInfo &I) { return I.MonthGraphInfo(); }, "X軸を月(&X)"},
        {"Year", [](TCategoryInfo &I) { return I.YearGraphInfo(); }, "X軸を年(&X)"},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.Prefix);
        Open(ctWeight);
        const QString pre = QString::fromLatin1(p.Prefix);
        // Builds a control name for the page, for example "Month" plus "MaxEdit" gives
        // MonthMaxEdit. The day page has no prefix.
        auto name = [&](const char *Base) { return pre + QLatin1String(Base); };
        // The axis radio's first item differs per page, which confirms the prefix reached the
        // right page.
        EXPECT_EQ(Radio(name("AxisRadio"))->Items().value(0), QString::fromUtf8(p.AxisItem));
        Find<TColorButton>(name("ButtonColor"))->SetColor(0x00AA55);
        // Item 0 of both radios is the choice whose stored flags the test expects to be false
        // after OK.
        ClickItem(name("AxisRadio"), 0);
        ClickItem(name("DataRadio"), 0);
        Find<QRadioButton>(name("DayRadio"))->click();
        // The term is typed into the combo's edit text rather than picked from its list, so OK has
        // to read the number from the text.
        Find<QComboBox>(name("TermCombo"))->setEditText(QStringLiteral("60"));
        Find<QDateEdit>(name("StartDatePicker"))->setDate(QDate(2023, 4, 1));
        Find<QDateEdit>(name("EndDatePicker"))->setDate(QDate(2024, 3, 31));
        // New settings start with the automatic axis on, so one click turns it off and OK must
        // keep the typed limits.
        Check(name("AutoRecordAxisCheck"))->click();
        Edit(name("MaxEdit"))->setText(QStringLiteral("2.5"));
        Edit(name("MinEdit"))->setText(QStringLiteral("-1"));
        Edit(name("LineSeriesWidthEdit"))->setText(QStringLiteral("5"));
        Edit(name("BarSeriesWidthEdit"))->setText(QStringLiteral("12"));
        ClickOk();
        ASSERT_EQ(Dialog->result(), QDialog::Accepted);
        const TGraphInfo &g = *p.Graph(*Info);
        EXPECT_EQ(g.SeriesColor(), 0x00AA55);
        EXPECT_FALSE(g.IsYAxisDate());
        EXPECT_FALSE(g.IsBarSeries());
        EXPECT_EQ(g.DayAxisKind(), daDate);
        EXPECT_EQ(g.AxisTerm(), 60);
        EXPECT_EQ(DateToStr(g.StartDate()), QStringLiteral("2023/04/01"));
        EXPECT_EQ(DateToStr(g.EndDate()), QStringLiteral("2024/03/31"));
        EXPECT_FALSE(g.IsAutoRecordAxis());
        EXPECT_DOUBLE_EQ(static_cast<double>(g.RecordAxisMax()), 2.5);
        EXPECT_DOUBLE_EQ(static_cast<double>(g.RecordAxisMin()), -1);
        EXPECT_EQ(g.LineSeriesWidth(), 5);
        EXPECT_EQ(g.BarSeriesWidth(), 12);
        // The other two graphs are untouched.
        for (const auto &other : pages) {
            if (&other != &p) {
                // Only the colour is compared for the other graphs. The test expects clBlue there,
                // as new settings give it and nothing in this pass changed it.
                EXPECT_EQ(other.Graph(*Info)->SeriesColor(), clBlue) << other.Prefix;
            }
        }
    }
}

// The term and whole-period radios set the axis kind of the day and month graphs independently.
// Item 7 of the day term combo must be stored as a term of 365.
TEST_F(TCategorySetDialogTest, TermAndWholePeriodRadiosRoundTrip)
{
    Open(ctWeight);
    Find<QRadioButton>(QStringLiteral("TermRadio"))->click();
    Find<QComboBox>(QStringLiteral("TermCombo"))->setCurrentIndex(7);
    Find<QRadioButton>(QStringLiteral("MonthAllRadio"))->click();
    ClickOk();
    EXPECT_EQ(Info->GraphInfo()->DayAxisKind(), daTerm);
    EXPECT_EQ(Info->GraphInfo()->AxisTerm(), 365);
    EXPECT_EQ(Info->MonthGraphInfo()->DayAxisKind(), daAll);
}

TEST_F(TCategorySetDialogTest, SpeedAndMapPagesRoundTrip)
{
    Open(ctBicycle);
    // s is a reference into the settings, so the checks after OK read what OK wrote into the same
    // object.
    const TSpeedGraphInfo &s = *Info->SpeedGraphInfo();
    // No control for the moving average is touched here, so it must come back as it was.
    const int movingAverage = s.SpeedMovingAverage();
    // These switches are expected to start checked for this kind, so one click each leaves them
    // false after OK.
    Check(QStringLiteral("SpeedSeriesCheck"))->click();
    Find<TColorButton>(QStringLiteral("SpeedSeriesButtonColor"))->SetColor(0x0000AA);
    Edit(QStringLiteral("SpeedSeriesWidthEdit"))->setText(QStringLiteral("3"));
    Check(QStringLiteral("SpeedLeftAxisAutoCheck"))->click();
    Edit(QStringLiteral("SpeedAxisMaxEdit"))->setText(QStringLiteral("40"));
    Edit(QStringLiteral("SpeedAxisMinEdit"))->setText(QStringLiteral("5.5"));
    Check(QStringLiteral("AverageSpeedCheck"))->click();
    Check(QStringLiteral("AltitudeSeriesCheck"))->click();
    Find<TColorButton>(QStringLiteral("AltitudeSeriesButtonColor"))->SetColor(0x00BB00);
    Edit(QStringLiteral("AltitudeTransparencyEdit"))->setText(QStringLiteral("70"));
    Check(QStringLiteral("AltitudeLeftAxisAutoCheck"))->click();
    Edit(QStringLiteral("AltitudeAxisMaxEdit"))->setText(QStringLiteral("1200"));
    Edit(QStringLiteral("AltitudeAxisMinEdit"))->setText(QStringLiteral("-10"));
    // Item 3 of the bottom-axis radio is expected to store baTermMin.
    ClickItem(QStringLiteral("SpeedBottomAxisRadio"), 3);
    Find<TColorButton>(QStringLiteral("MapLineColorBtn"))->SetColor(0x00FF00);
    Edit(QStringLiteral("MapLineWidthEdit"))->setText(QStringLiteral("7"));
    Edit(QStringLiteral("MapLineOpacityEdit"))->setText(QStringLiteral("0.5"));
    Edit(QStringLiteral("MapLimitSpeedEdit"))->setText(QStringLiteral("120"));
    ClickOk();
    ASSERT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(s.IsSpeedSeries());
    EXPECT_EQ(s.SpeedSeriesColor(), 0x0000AA);
    EXPECT_EQ(s.SpeedLineSeriesWidth(), 3);
    EXPECT_FALSE(s.IsLeftAutoAxis());
    EXPECT_DOUBLE_EQ(static_cast<double>(s.LeftAxisMax()), 40);
    EXPECT_DOUBLE_EQ(static_cast<double>(s.LeftAxisMin()), 5.5);
    EXPECT_FALSE(s.IsAverageSpeed());
    EXPECT_FALSE(s.IsAltitudeSeries());
    EXPECT_EQ(s.AltitudeSeriesColor(), 0x00BB00);
    EXPECT_EQ(s.AltitudeTransparency(), 70);
    // The altitude controls map to the right-axis fields of the speed graph settings, and the
    // speed controls to the left-axis fields.
    EXPECT_FALSE(s.IsRightAutoAxis());
    EXPECT_DOUBLE_EQ(static_cast<double>(s.RightAxisMax()), 1200);
    EXPECT_DOUBLE_EQ(static_cast<double>(s.RightAxisMin()), -10);
    EXPECT_EQ(s.BottomAxisKind(), baTermMin);
    EXPECT_EQ(s.SpeedMovingAverage(), movingAverage);
    const TMapInfo &m = *Info->MapInfo();
    EXPECT_EQ(m.LineColor(), 0x00FF00);
    EXPECT_EQ(m.LineWidth(), 7);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.LineOpacity()), 0.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.LimitSpeed()), 120);
}

// Each row puts one bad text into one field of a jogging dialog. It expects exactly that field's
// message, the dialog still shown and not accepted, the tab turned to the field's page, the
// settings unchanged and the text left as typed.
TEST_F(TCategorySetDialogTest, EachBadEntryGivesItsMessageAndKeepsTheDialogOpen)
{
    const struct
    {
        const char *Field;
        const char *Text;
        const char *Message;
        // Page is the tab the dialog must turn to for that field, given as a cp constant.
        int Page;
    } cases[] = {
        {"TermCombo", "2.5", "グラフの[表示期間]が数値ではありません", cpDayGraph},
        {"LineSeriesWidthEdit", "太い", "グラフの[折線グラフ幅]が数値ではありません", cpDayGraph},
        {"BarSeriesWidthEdit", "", "グラフの[棒グラフ幅]が数値ではありません", cpDayGraph},
        {"MaxEdit", "1..2", "グラフの[記録軸最大値]が数値ではありません", cpDayGraph},
        {"MinEdit", "x", "グラフの[記録軸最小値]が数値ではありません", cpDayGraph},
        {"MonthTermCombo", "三十", "月グラフの[表示期間]が数値ではありません", cpMonthGraph},
        {"MonthLineSeriesWidthEdit", "1.5", "月グラフの[折線グラフ幅]が数値ではありません", cpMonthGraph},
        {"MonthBarSeriesWidthEdit", "a", "月グラフの[棒グラフ幅]が数値ではありません", cpMonthGraph},
        {"MonthMaxEdit", "a", "月グラフの[記録軸最大値]が数値ではありません", cpMonthGraph},
        {"MonthMinEdit", "a", "月グラフの[記録軸最小値]が数値ではありません", cpMonthGraph},
        {"YearTermCombo", "0.5", "年グラフの[表示期間]が数値ではありません", cpYearGraph},
        {"YearLineSeriesWidthEdit", "a", "年グラフの[折線グラフ幅]が数値ではありません", cpYearGraph},
        {"YearBarSeriesWidthEdit", "a", "年グラフの[棒グラフ幅]が数値ではありません", cpYearGraph},
        {"YearMaxEdit", "a", "年グラフの[記録軸最大値]が数値ではありません", cpYearGraph},
        {"YearMinEdit", "a", "年グラフの[記録軸最小値]が数値ではありません", cpYearGraph},
        {"SpeedSeriesWidthEdit", "2.0", "速度グラフの[グラフ幅]が数値ではありません", cpSpeedGraph},
        {"AltitudeTransparencyEdit", "40%", "高度グラフの[グラフ透明度]が数値ではありません", cpSpeedGraph},
        {"SpeedAxisMaxEdit", "a", "速度グラフの[最大値]が数値ではありません", cpSpeedGraph},
        {"SpeedAxisMinEdit", "a", "速度グラフの[最小値]が数値ではありません", cpSpeedGraph},
        {"AltitudeAxisMaxEdit", "a", "高度グラフの[最大値]が数値ではありません", cpSpeedGraph},
        {"AltitudeAxisMinEdit", "a", "高度グラフの[最小値]が数値ではありません", cpSpeedGraph},
        {"MapLineWidthEdit", "4px", "地図の[ライン幅]が数値ではありません", cpMap},
        {"MapLineOpacityEdit", "半分", "地図の[透明度]が数値ではありません", cpMap},
        {"MapLimitSpeedEdit", "a", "地図の[限界速度]が数値ではありません", cpMap},
        // What the number parser reads but is no finite number.
        {"MaxEdit", "nan", "グラフの[記録軸最大値]が数値ではありません", cpDayGraph},
        {"MonthMinEdit", "-inf", "月グラフの[記録軸最小値]が数値ではありません", cpMonthGraph},
        {"YearMaxEdit", "Infinity", "年グラフの[記録軸最大値]が数値ではありません", cpYearGraph},
        {"SpeedAxisMaxEdit", "1e400", "速度グラフの[最大値]が数値ではありません", cpSpeedGraph},
        {"MapLineOpacityEdit", "NaN", "地図の[透明度]が数値ではありません", cpMap},
        {"MapLimitSpeedEdit", "inf", "地図の[限界速度]が数値ではありません", cpMap},
    };
    // Whole-number fields refuse decimals such as 2.5, 1.5 and 2.0, and an empty text counts as
    // not a number. The axis limits and map values take decimals but refuse non-finite results.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Field);
        Open(ctJogging);
        const QStringList before = State(*Info);
        const QString field = QString::fromLatin1(c.Field);
        const QString text = QString::fromUtf8(c.Text);
        // Term fields are editable combos and are set through their edit text. Every other field
        // is a line edit.
        if (auto *combo = Dialog->findChild<QComboBox *>(field))
            combo->setEditText(text);
        else
            Edit(field)->setText(text);
        // Texts is cleared on each pass so only this entry's messages count. One OK answer is
        // queued for the one expected message box.
        Answers.Texts.clear();
        Answers.Add(Click(QStringLiteral("OK")));
        ClickOk();
        EXPECT_EQ(Answers.Texts, QStringList{QString::fromUtf8(c.Message)});
        EXPECT_TRUE(Dialog->isVisible());
        // A failed OK leaves the dialog open, so the result is only required to differ from
        // Accepted.
        EXPECT_NE(Dialog->result(), QDialog::Accepted);
        EXPECT_EQ(Dialog->PageIndex(), c.Page);
        EXPECT_EQ(State(*Info), before);
        // The field must keep the text exactly as typed, not a reformatted or default value.
        if (auto *combo = Dialog->findChild<QComboBox *>(field))
            EXPECT_EQ(combo->currentText(), text);
        else
            EXPECT_EQ(Edit(field)->text(), text);
    }
}

// The map value was typed first and the month value second, yet the messages come in page order,
// month then map. The dialog turns to the first failing page.
TEST_F(TCategorySetDialogTest, TwoBadEntriesOnDifferentPagesGiveTwoMessagesInOrder)
{
    Open(ctShopping);
    Edit(QStringLiteral("MapLineOpacityEdit"))->setText(QStringLiteral("a"));
    Edit(QStringLiteral("MonthMaxEdit"))->setText(QStringLiteral("b"));
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK")));
    ClickOk();
    EXPECT_EQ(Answers.Texts, (QStringList{"月グラフの[記録軸最大値]が数値ではありません", "地図の[透明度]が数値ではありません"}));
    EXPECT_EQ(Dialog->PageIndex(), cpMonthGraph);
    // Mended entries then go through, and the day maximum takes a decimal.
    Edit(QStringLiteral("MapLineOpacityEdit"))->setText(QStringLiteral("0.25"));
    Edit(QStringLiteral("MonthMaxEdit"))->setText(QStringLiteral("7"));
    Edit(QStringLiteral("MaxEdit"))->setText(QStringLiteral("2.5"));
    // The second OK must pass with no answer queued, as no message is expected now.
    ClickOk();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(static_cast<double>(Info->MapInfo()->LineOpacity()), 0.25);
    EXPECT_DOUBLE_EQ(static_cast<double>(Info->GraphInfo()->RecordAxisMax()), 2.5);
}

// For the user category the unit boxes are disabled but the title boxes are not. Reopening on
// another kind enables the units again.
TEST_F(TCategorySetDialogTest, UserCategoryHasNoUnitsButItsTitlesAreEditable)
{
    Open(ctUserCategory);
    for (const char *name : {"Tani0Edit", "Tani1Edit"})
        EXPECT_FALSE(Edit(QLatin1String(name))->isEnabled()) << name;
    for (const char *name : {"RecordTitle0Edit", "RecordTitle1Edit"})
        EXPECT_TRUE(Edit(QLatin1String(name))->isEnabled()) << name;
    Open(ctShopping);
    EXPECT_TRUE(Edit(QStringLiteral("Tani1Edit"))->isEnabled());
}

// The month graph's period radios decide what can be edited. Whole period disables both the combo
// and the dates, term enables only the combo, and day enables only the dates.
TEST_F(TCategorySetDialogTest, LimitsAndPeriodBoxesFollowTheirSwitches)
{
    Open(ctJogging);
    Find<QRadioButton>(QStringLiteral("MonthAllRadio"))->click();
    EXPECT_FALSE(Find<QComboBox>(QStringLiteral("MonthTermCombo"))->isEnabled());
    EXPECT_FALSE(Find<QDateEdit>(QStringLiteral("MonthStartDatePicker"))->isEnabled());
    Find<QRadioButton>(QStringLiteral("MonthTermRadio"))->click();
    EXPECT_TRUE(Find<QComboBox>(QStringLiteral("MonthTermCombo"))->isEnabled());
    EXPECT_FALSE(Find<QDateEdit>(QStringLiteral("MonthEndDatePicker"))->isEnabled());
    Find<QRadioButton>(QStringLiteral("MonthDayRadio"))->click();
    EXPECT_FALSE(Find<QComboBox>(QStringLiteral("MonthTermCombo"))->isEnabled());
    EXPECT_TRUE(Find<QDateEdit>(QStringLiteral("MonthEndDatePicker"))->isEnabled());

    const struct
    {
        const char *Check;
        const char *Limit;
    } switches[] = {{"AutoRecordAxisCheck", "MaxEdit"},
                    {"YearAutoRecordAxisCheck", "YearMinEdit"},
                    {"SpeedLeftAxisAutoCheck", "SpeedAxisMaxEdit"},
                    {"AltitudeLeftAxisAutoCheck", "AltitudeAxisMinEdit"}};
    // Each automatic-axis check keeps its limit edit disabled while checked, and one click must
    // enable it.
    for (const auto &s : switches) {
        SCOPED_TRACE(s.Check);
        // New settings scale their axes automatically, so the limits start disabled.
        EXPECT_TRUE(Check(QLatin1String(s.Check))->isChecked());
        EXPECT_FALSE(Edit(QLatin1String(s.Limit))->isEnabled());
        Check(QLatin1String(s.Check))->click();
        EXPECT_TRUE(Edit(QLatin1String(s.Limit))->isEnabled());
    }
}

TEST_F(TCategorySetDialogTest, OpensAtTheCallersPage)
{
    Info = MakeInfo(ctJogging);
    Dialog.reset(CreateCategorySetDialog(nullptr, ctJogging));
    Dialog->SetCategoryInfo(Info.get());
    // SetPageIndex before show picks the starting tab, and PageIndex reports the same index, so
    // the tab text there must be the month graph's.
    Dialog->SetPageIndex(cpMonthGraph);
    Dialog->show();
    EXPECT_EQ(Dialog->PageControl()->tabText(Dialog->PageIndex()), QStringLiteral("月グラフ"));
    QStringList tabs;
    for (int i = 0; i < Dialog->PageControl()->count(); ++i)
        tabs.append(Dialog->PageControl()->tabText(i));
    // The seven tabs in this order are the indices the cp constants and PageIndex are compared
    // against.
    EXPECT_EQ(tabs, (QStringList{"入力項目", "表示設定", "日グラフ", "月グラフ", "年グラフ", "速度グラフ", "地図"}));
    Dialog.reset();

    // The graph windows run it in one call, at their own page.
    Answers.Add([](QWidget *w) {
        // The queued answer receives the modal window. It checks that the window opened at the
        // speed page with the kind's caption, flips the average-speed switch and presses OK.
        auto *dialog = qobject_cast<TCategorySetDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->PageIndex(), cpSpeedGraph);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("カテゴリ設定 - ジョギング"));
        dialog->findChild<QCheckBox *>(QStringLiteral("AverageSpeedCheck"))->click();
        Click(QStringLiteral("OK"))(w);
    });
    // ExecCategorySetDialog runs the dialog on the given settings and page and returns true when
    // it is accepted. The flipped switch must then be in the settings.
    EXPECT_TRUE(ExecCategorySetDialog(nullptr, Info.get(), cpSpeedGraph));
    EXPECT_FALSE(Info->SpeedGraphInfo()->IsAverageSpeed());
    // Pressing the Cancel button by its caption makes the call return false.
    Answers.Add(Click(QStringLiteral("キャンセル")));
    EXPECT_FALSE(ExecCategorySetDialog(nullptr, Info.get(), cpMap));
}

} // namespace
