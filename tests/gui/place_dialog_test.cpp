// The place dialog: its checks on OK, and the address look-up through the map window with the
// daily limit, including no map window and a map page that never answers (offline).
#include "dialog_answers.h"
#include "dialogs/address_lookup.h"
#include "dialogs/place_dialog.h"
#include "model/act_data.h"
#include "model/date_time.h"
#include "settings/app_data.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A map window stand-in: remembers what it was asked and answers with a position, or never.
class TFakeLookup : public TAddressLookup
{
public:
    // Records the requested address in Asked and decides right away whether an answer will come.
    // Changing Found after StartLookup therefore does not affect a look-up that has already
    // started.
    void StartLookup(const QString &Address) override
    {
        Asked.append(Address);
        FAnswered = Found;
    }
    // Returns false until a StartLookup has run with Found set; otherwise writes Lat and Lon and
    // returns true. With Found false it keeps returning false, which is how the offline test has
    // the map page never answer.
    bool LookupResult(double &Latitude, double &Longitude) const override
    {
        if (!FAnswered)
            return false;
        Latitude = Lat;
        Longitude = Lon;
        return true;
    }
    // Set to false before the look-up to make the fake stay silent.
    bool Found = true;
    // The position the fake answers with; the first test expects the edits to show exactly
    // "35.6586" and "139.7454".
    double Lat = 35.6586;
    double Lon = 139.7454;
    QStringList Asked;

private:
    // Set only by StartLookup, so a result asked for before any look-up is false.
    bool FAnswered = false;
};

class TPlaceDialogTest : public ::testing::Test
{
protected:
    // The settings live in a fresh temporary folder, so the look-up count starts at 0 and no date
    // is stored. The address and the 35.5 / 139.5 coordinates are set before show; tests that
    // expect nothing to change compare against these texts.
    void SetUp() override
    {
        AppData = std::make_unique<TAppData>(Folder.path(), Folder.path());
        Dialog.SetAddress(QStringLiteral("東京都港区芝公園4-2-8"));
        Dialog.SetLatitudeText(QStringLiteral("35.5"));
        Dialog.SetLongitudeText(QStringLiteral("139.5"));
        // Gives the dialog the settings whose look-up count it raises and checks against
        // TAppData::GeocodeDailyLimit.
        Dialog.SetAppData(AppData.get());
        Dialog.show();
    }
    // Returns null when no QLineEdit has that object name, and callers dereference it at once, so
    // a renamed edit crashes the test rather than failing it.
    QLineEdit *Edit(const char *Name) const { return Dialog.findChild<QLineEdit *>(QLatin1String(Name)); }
    // The look-up starts with a double-click on either coordinate label.
    void DoubleClick(const char *LabelName)
    {
        auto *label = Dialog.findChild<QLabel *>(QLatin1String(LabelName));
        // ASSERT_NE inside a void helper returns only from the helper; the calling test carries on
        // after the recorded failure.
        ASSERT_NE(label, nullptr);
        QTest::mouseDClick(label, Qt::LeftButton);
    }
    // Finds the button by its object name "OKBtn" and dereferences it unchecked.
    void ClickOk() { Dialog.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click(); }

    // Members are destroyed in reverse order, so Dialog, which holds a pointer to AppData, goes
    // before AppData and Folder, and Answers outlives Dialog.
    QTemporaryDir Folder;
    std::unique_ptr<TAppData> AppData;
    // Holds the queued replies to the message boxes the dialog opens; Texts collects the text of
    // each box shown.
    TDialogAnswers Answers;
    TPlaceDialog Dialog;
};

// The longitude label starts the same look-up as the latitude label; the map is asked once, for
// the address exactly as set in SetUp.
TEST_F(TPlaceDialogTest, LookUpFillsBothCoordinatesAndCountsTheLookUp)
{
    TFakeLookup map;
    Dialog.SetMapForm(&map);
    DoubleClick("LongitudeLabel");
    EXPECT_EQ(map.Asked, QStringList{QStringLiteral("東京都港区芝公園4-2-8")});
    EXPECT_EQ(Edit("LatitudeEdit")->text(), QStringLiteral("35.6586"));
    EXPECT_EQ(Edit("LongitudeEdit")->text(), QStringLiteral("139.7454"));
    // One finished look-up raises the count from 0 to 1 and stores Today() as its date.
    EXPECT_EQ(AppData->GoogleMapGeocodeCount, 1);
    EXPECT_EQ(AppData->GoogleMapGeocodeDate, Today());
}

// SetMapForm is never called here, so the dialog has no map to ask.
TEST_F(TPlaceDialogTest, WithoutMapWindowTheAddressIsNotFoundAndNothingIsCounted)
{
    // One queued OK answers the single not-found box; the size check on Texts proves that only one
    // box came.
    Answers.Add(Click(QStringLiteral("OK")));
    DoubleClick("LatitudeLabel");
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_EQ(Answers.Texts[0], QStringLiteral("住所「東京都港区芝公園4-2-8」の緯度・経度が見つかりませんでした"));
    EXPECT_EQ(Edit("LatitudeEdit")->text(), QStringLiteral("35.5"));
    EXPECT_EQ(Edit("LongitudeEdit")->text(), QStringLiteral("139.5"));
    EXPECT_EQ(AppData->GoogleMapGeocodeCount, 0);
    // A failed look-up leaves the dialog open for another try.
    EXPECT_TRUE(Dialog.isVisible());
}

// Found is false, so the fake records the request but never delivers a position.
TEST_F(TPlaceDialogTest, OfflineMapPageNeverAnswersAndTheAddressIsNotFound)
{
    TFakeLookup map;
    map.Found = false;
    Dialog.SetMapForm(&map);
    Answers.Add(Click(QStringLiteral("OK")));
    DoubleClick("LatitudeLabel");
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_EQ(Answers.Texts[0], QStringLiteral("住所「東京都港区芝公園4-2-8」の緯度・経度が見つかりませんでした"));
    EXPECT_EQ(Edit("LatitudeEdit")->text(), QStringLiteral("35.5"));
    // The count still rises to 1: the map was asked, even though it never answered.
    EXPECT_EQ(AppData->GoogleMapGeocodeCount, 1);
}

TEST_F(TPlaceDialogTest, DailyLimitStopsTheLookUpBeforeTheMapIsAsked)
{
    TFakeLookup map;
    Dialog.SetMapForm(&map);
    // The stored date is today, so the stored count applies to this day and equals the limit.
    AppData->GoogleMapGeocodeDate = Today();
    AppData->GoogleMapGeocodeCount = TAppData::GeocodeDailyLimit;
    Answers.Add(Click(QStringLiteral("OK")));
    DoubleClick("LatitudeLabel");
    EXPECT_EQ(Answers.Texts, QStringList{QStringLiteral("緯度・経度の変換回数制限に達しました")});
    // Asked stays empty: the limit is checked before StartLookup, and the count does not move past
    // the limit.
    EXPECT_TRUE(map.Asked.isEmpty());
    EXPECT_EQ(Edit("LatitudeEdit")->text(), QStringLiteral("35.5"));
    EXPECT_EQ(AppData->GoogleMapGeocodeCount, TAppData::GeocodeDailyLimit);
}

// An empty address produces its own message, with no call to the map and no count.
TEST_F(TPlaceDialogTest, EmptyAddressAsksForOneWithoutALookUp)
{
    TFakeLookup map;
    Dialog.SetMapForm(&map);
    Edit("AddressEdit")->clear();
    Answers.Add(Click(QStringLiteral("OK")));
    DoubleClick("LatitudeLabel");
    EXPECT_EQ(Answers.Texts, QStringList{QStringLiteral("住所を入力してください")});
    EXPECT_TRUE(map.Asked.isEmpty());
    EXPECT_EQ(AppData->GoogleMapGeocodeCount, 0);
}

// Each bad coordinate gives its own message box, latitude before longitude, and OK neither closes
// nor clears the entries.
TEST_F(TPlaceDialogTest, BadCoordinatesKeepTheDialogOpenWithTheirText)
{
    const struct
    {
        const char *Latitude;
        const char *Longitude;
        QStringList Messages;
    } cases[] = {
        {"abc", "139.5", {QStringLiteral("緯度の設定が正しくありません")}},
        {"35.5", "", {QStringLiteral("経度の設定が正しくありません")}},
        {"北緯", "東経", {QStringLiteral("緯度の設定が正しくありません"), QStringLiteral("経度の設定が正しくありません")}},
        {"nan", "139.5", {QStringLiteral("緯度の設定が正しくありません")}},
        {"35.5", "-inf", {QStringLiteral("経度の設定が正しくありません")}},
    };
    // Texts is cleared for each case so only that case's messages are compared. One OK is queued
    // per expected box; the "北緯"/"東経" case expects two.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Latitude);
        Answers.Texts.clear();
        Edit("LatitudeEdit")->setText(QString::fromUtf8(c.Latitude));
        Edit("LongitudeEdit")->setText(QString::fromUtf8(c.Longitude));
        for (int i = 0; i < c.Messages.size(); ++i)
            Answers.Add(Click(QStringLiteral("OK")));
        ClickOk();
        EXPECT_EQ(Answers.Texts, c.Messages);
        EXPECT_TRUE(Dialog.isVisible());
        // The result stays 0, the value of QDialog::Rejected, because OK did not accept.
        EXPECT_EQ(Dialog.result(), 0);
        EXPECT_EQ(Edit("LatitudeEdit")->text(), QString::fromUtf8(c.Latitude));
        EXPECT_EQ(Edit("LongitudeEdit")->text(), QString::fromUtf8(c.Longitude));
    }
}

TEST_F(TPlaceDialogTest, PlaceRoundTripsThroughTheDialog)
{
    TPlace place;
    place.SetTitle(QStringLiteral("公園"));
    place.SetAddress(QStringLiteral("大阪府大阪市"));
    place.SetLatitude(34.6937L);
    // The setters take long double, hence the L suffixes.
    place.SetLongitude(-135.5L);
    Dialog.LoadPlace(place);
    // The long double values are shown as the shortest text, "34.6937", not padded with digits.
    EXPECT_EQ(Edit("LatitudeEdit")->text(), QStringLiteral("34.6937"));
    EXPECT_EQ(Edit("LongitudeEdit")->text(), QStringLiteral("-135.5"));
    Edit("AddressEdit")->setText(QStringLiteral("京都府京都市"));
    // The comma is read as the decimal separator: "35,0116" is stored as 35.0116.
    Edit("LatitudeEdit")->setText(QStringLiteral("35,0116"));
    ClickOk();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    TPlace stored;
    // stored starts as a copy of place, so the unchanged title is expected back and shows that
    // StorePlace keeps it.
    stored.Assign(place);
    Dialog.StorePlace(stored);
    EXPECT_EQ(stored.Title(), QStringLiteral("公園"));
    EXPECT_EQ(stored.Address(), QStringLiteral("京都府京都市"));
    // Cast to double because EXPECT_DOUBLE_EQ compares doubles within 4 units in the last place.
    EXPECT_DOUBLE_EQ(static_cast<double>(stored.Latitude()), 35.0116);
    EXPECT_DOUBLE_EQ(static_cast<double>(stored.Longitude()), -135.5);
}

} // namespace
