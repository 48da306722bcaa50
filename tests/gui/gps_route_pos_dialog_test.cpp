// The route range dialog: a link's range shown ticked, the whole track offered when the link
// has none, and what OK and Cancel leave in StartPos and EndPos.
#include "dialogs/gps_route_pos_dialog.h"
#include "media/gps_file.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

class GpsRoutePosDialogTest : public ::testing::Test
{
protected:
    // The fixture's times are UTC; nine hours ahead they read as local 10:02:03 and 10:04:03.
    void SetUp() override { TGpsFile::SetTimeZone(QTimeZone(9 * 3600)); }
    void TearDown() override { TGpsFile::ResetTimeZone(); }

    static QPushButton *Button(TGpsRoutePosDialog &dialog, const char *name)
    {
        return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
    }
    static TDateTime Start(const TGpsRoutePosDialog &dialog)
    {
        return QDateToDateTime(dialog.StartDatePicker()->date()) + QTimeToDateTime(dialog.StartTimePicker()->time());
    }
    static TDateTime End(const TGpsRoutePosDialog &dialog)
    {
        return QDateToDateTime(dialog.EndDatePicker()->date()) + QTimeToDateTime(dialog.EndTimePicker()->time());
    }
};

TEST_F(GpsRoutePosDialogTest, LinkWithRangeShowsItTickedAndKeepsItOnOk)
{
    const TDateTime start = EncodeDate(2015, 3, 14) + EncodeTime(10, 2, 30);
    const TDateTime end = EncodeDate(2015, 3, 14) + EncodeTime(10, 3, 30);
    TGpsRoutePosDialog dialog;
    dialog.SetFileName(TestDataPath(QStringLiteral("gps/two_tracks.gpx")));
    dialog.SetStartPos(start);
    dialog.SetEndPos(end);
    dialog.show();
    EXPECT_TRUE(dialog.CheckBox()->isChecked());
    EXPECT_TRUE(dialog.StartDatePicker()->isEnabled());
    EXPECT_TRUE(dialog.EndTimePicker()->isEnabled());
    EXPECT_FALSE(dialog.CalcLimitCheck()->isVisible());
    EXPECT_DOUBLE_EQ(Start(dialog), start);
    EXPECT_DOUBLE_EQ(End(dialog), end);
    Button(dialog, "OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NEAR(dialog.StartPos(), start, 1e-9);
    EXPECT_NEAR(dialog.EndPos(), end, 1e-9);
}

TEST_F(GpsRoutePosDialogTest, LinkWithoutRangeOffersTheWholeTrackUnticked)
{
    TGpsRoutePosDialog dialog;
    dialog.SetFileName(TestDataPath(QStringLiteral("gps/three_points.gpx")));
    dialog.show();
    EXPECT_FALSE(dialog.CheckBox()->isChecked());
    EXPECT_FALSE(dialog.StartDatePicker()->isEnabled());
    EXPECT_FALSE(dialog.StartTimePicker()->isEnabled());
    EXPECT_FALSE(dialog.EndDatePicker()->isEnabled());
    EXPECT_FALSE(dialog.EndTimePicker()->isEnabled());
    // The track runs from 21:30 to 21:40 UTC on 12 May, 06:30 to 06:40 local on 13 May.
    EXPECT_NEAR(Start(dialog), EncodeDate(2024, 5, 13) + EncodeTime(6, 30, 0), 1e-9);
    EXPECT_NEAR(End(dialog), EncodeDate(2024, 5, 13) + EncodeTime(6, 40, 0), 1e-9);

    // Ticking the box frees the pickers; OK takes what they show.
    dialog.CheckBox()->click();
    EXPECT_TRUE(dialog.StartDatePicker()->isEnabled());
    EXPECT_TRUE(dialog.EndTimePicker()->isEnabled());
    dialog.EndTimePicker()->setTime(QTime(6, 35, 30));
    Button(dialog, "OKBtn")->click();
    EXPECT_NEAR(dialog.StartPos(), EncodeDate(2024, 5, 13) + EncodeTime(6, 30, 0), 1e-9);
    EXPECT_NEAR(dialog.EndPos(), EncodeDate(2024, 5, 13) + EncodeTime(6, 35, 30), 1e-9);
}

// A watch's FIT file offers its whole track like a GPX file: the first and last record, local.
TEST_F(GpsRoutePosDialogTest, AWatchsTrackOffersItsWholeTime)
{
    const QString fit = TestDataPath(QStringLiteral("fit/garmin-fenix-5-run.fit"));
    std::unique_ptr<TGpsFile> track = CreateGpsFile(fit);
    track->SetFileName(fit);
    TGpsRoutePosDialog dialog;
    dialog.SetFileName(fit);
    dialog.show();
    EXPECT_FALSE(dialog.CheckBox()->isChecked());
    // The pickers show whole seconds.
    EXPECT_NEAR(Start(dialog), track->FirstDateTime(), 1.0 / 86400);
    EXPECT_NEAR(End(dialog), track->EndDateTime(), 1.0 / 86400);
}

TEST_F(GpsRoutePosDialogTest, UntickingStoresNoRangeAndCancelChangesNothing)
{
    const TDateTime start = EncodeDate(2015, 3, 14) + EncodeTime(10, 2, 30);
    const TDateTime end = EncodeDate(2015, 3, 14) + EncodeTime(10, 3, 30);
    {
        TGpsRoutePosDialog dialog;
        dialog.SetStartPos(start);
        dialog.SetEndPos(end);
        dialog.show();
        dialog.CheckBox()->click();
        Button(dialog, "OKBtn")->click();
        EXPECT_EQ(dialog.StartPos(), 0);
        EXPECT_EQ(dialog.EndPos(), 0);
    }
    {
        TGpsRoutePosDialog dialog;
        dialog.SetStartPos(start);
        dialog.SetEndPos(end);
        dialog.show();
        dialog.CheckBox()->click();
        Button(dialog, "CancelBtn")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.StartPos(), start);
        EXPECT_EQ(dialog.EndPos(), end);
    }
}

TEST_F(GpsRoutePosDialogTest, MissingOrUnknownFileKeepsThePickers)
{
    // A file that cannot be read, and one of no GPS kind, give no presets and no error.
    for (const char *name : {"gps/no_such_file.gpx", "gps/not_xml.gpx", "file/reader_rules.nvk"}) {
        TGpsRoutePosDialog dialog;
        const TDateTime before = Start(dialog);
        dialog.SetFileName(TestDataPath(QString::fromLatin1(name)));
        dialog.show();
        EXPECT_FALSE(dialog.CheckBox()->isChecked()) << name;
        EXPECT_NEAR(Start(dialog), before, 1.0 / 86400) << name;
    }
}

} // namespace
