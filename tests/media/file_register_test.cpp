/*
 * Checks that dropped or found files become diary actions on the expected day, with the expected
 * start time, link class, category, value and place, and that unusable files are skipped and
 * counted. Files go into a temporary folder with a chosen modification time. They are either built
 * on the spot (Exif JPEGs, GPX text, FIT data from TFitBuilder) or copied from test data. The
 * fixture pins the GPS time zone to UTC+9 and the current time before each test and undoes both
 * after it, so 01:02:03Z reads as 10:02 local. FindUpdatedFilesTest adds a fixed tree of dated
 * files for the folder scan.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cmath>
#include <functional>

#include "exif_builder.h"
#include "fit_builder.h"
#include "media/file_register.h"
#include "media/fit_file.h"
#include "media/gps_file.h"
#include "model/act_data.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "support/test_support.h"

namespace {
using E = TExifEntry;
using R = QList<QPair<qint64, qint64>>;

// The day every file was last changed, unless a test says otherwise.
TDateTime Changed() { return At(2020, 1, 2, 3, 4, 5); }

// Little-endian Exif JPEG whose first IFD points at IFD 1, which holds shot as text. With
// withPosition a second pointer leads to IFD 2, holding "N", 35/1 30/1 0/1, "E" and 139/1 45/1
// 0/1. Read as degrees, minutes and seconds, these give 35 + 30/60 = 35.5 and 139 + 45/60 =
// 139.75, the values the position test expects.
QByteArray Photo(const QByteArray &shot, bool withPosition = false)
{
    QList<TExifIfd> ifds{TExifIfd{E::Pointer(34665, 1)}, TExifIfd{E::Ascii(36867, shot)}};
    if (withPosition) {
        ifds[0].append(E::Pointer(34853, 2));
        ifds.append(TExifIfd{E::Ascii(1, "N"), E::Rational(2, R{{35, 1}, {30, 1}, {0, 1}}), E::Ascii(3, "E"),
                             E::Rational(4, R{{139, 1}, {45, 1}, {0, 1}})});
    }
    return BuildJpeg(BuildTiff(ifds, false));
}

// Three points a hundredth of a degree apart along a meridian: 2.219 km, shown as 2.2.
QByteArray Gpx(const char *firstTime = "2015-03-14T01:02:03Z")
{
    // The times are UTC; with the fixture's UTC+9 zone the default first point 01:02:03Z is
    // 10:02:03 local and the last, 02:15:00Z, is 11:15, the start and end the tests expect.
    return QByteArray("<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                      "<trk><trkseg>"
                      "<trkpt lat=\"35.00\" lon=\"139\"><time>") +
           firstTime +
           "</time></trkpt>"
           "<trkpt lat=\"35.01\" lon=\"139\"><time>2015-03-14T01:30:00Z</time></trkpt>"
           "<trkpt lat=\"35.02\" lon=\"139\"><time>2015-03-14T02:15:00Z</time></trkpt>"
           "</trkseg></trk></gpx>";
}

class FileRegisterTest : public ::testing::Test
{
protected:
    // Both the time zone and the fixed current time are global, so each test sets them here and
    // TearDown undoes them; rdToday then always means 2024/06/01.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        TGpsFile::SetTimeZone(QTimeZone(9 * 3600));
        SetFixedNow(At(2024, 6, 1, 12, 0, 0));
    }
    void TearDown() override
    {
        TGpsFile::ResetTimeZone();
        SetFixedNow(0);
    }

    // Parent folders are made first so names such as "top/sub/c.JPG" work. The modification time
    // is set after the bytes are written, because writing changes it. The file must be open for
    // setFileTime.
    QString Write(const QString &name, const QByteArray &bytes, TDateTime changed = Changed())
    {
        const QString path = FDir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteBytes(path, bytes);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(DateTimeToQDateTime(changed), QFileDevice::FileModificationTime));
        return path;
    }
    // Fixtures are written anew through Write, so they too carry the Changed() time unless the
    // code reads a date from their content.
    QString Copy(const QString &fixture, const QString &name)
    {
        QFile in(TestDataPath(fixture));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return Write(name, in.readAll());
    }

    static QStringList DayDates(const Diary &diary)
    {
        QStringList dates;
        for (const TDayData *day : diary.DayDataList())
            dates << day->DateStr();
        return dates;
    }
    // Null also when the day has more or fewer than one action, so a non-null check doubles as a
    // check of the action count.
    static TActData *OnlyAct(const Diary &diary, TDateTime date)
    {
        TDayData *day = diary.DayDataList().FindDate(date);
        if (!day || day->ActDataList()->Count() != 1)
            return nullptr;
        return day->ActDataList()->First();
    }

    QTemporaryDir FDir;
    Diary FDiary;
};

// A small picture in a format of Qt's image plugins.
QByteArray PictureBytes(const char *format)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

// The local time of the first point of a FIT file.
TDateTime FirstFitPoint(const QString &fileName)
{
    // The truncated FIT's expected date comes from the track reader itself rather than a constant,
    // so the case checks only that registration uses the first point's time.
    std::unique_ptr<TGpsFile> track = CreateGpsFile(fileName);
    track->SetFileName(fileName);
    return track->FirstDateTime();
}

// Options that date each file by its own content or by its modification time; jpeg and gps choose
// whether photo and track dates are read, as the table below shows case by case.
TFileRegisterOptions FileDate(bool jpeg, bool gps, const QString &category = QStringLiteral("ファイル"))
{
    TFileRegisterOptions o;
    o.Destination = rdFileDate;
    o.IsJpegDate = jpeg;
    o.IsGpsDate = gps;
    o.CategoryText = category;
    return o;
}

} // namespace

// Each kind of file with each choice of date: the day, the start time, the link's class and
// what the summary says.
TEST_F(FileRegisterTest, EachFileKindGoesToTheExpectedDayWithTheExpectedLink)
{
    const QString shotJpeg = Write(QStringLiteral("shot.JPG"), Photo("2015:03:14 10:20:30"));
    // No Exif segment at all: the file date is expected, with a note.
    const QString bareJpeg = Write(QStringLiteral("bare.jpg"), BuildJpeg(QByteArray()));
    // A date field of only blanks and colons counts as no date: again the file date and a note.
    const QString noDateJpeg = Write(QStringLiteral("nodate.jpeg"), Photo("    :  :     :  :  "));
    const QString gpx = Write(QStringLiteral("run.gpx"), Gpx());
    const QString nmea = Copy(QStringLiteral("gps/gga_rmc.log"), QStringLiteral("log.nmea"));
    const QString kml = Copy(QStringLiteral("gps/track.kml"), QStringLiteral("track.kml"));
    const QString brokenGpx = Write(QStringLiteral("broken.gpx"), "not xml at all");
    const QString plain = Write(QStringLiteral("notes.txt"), "text");
    // Today's devices: a phone's HEIC photo, a watch's FIT and TCX tracks.
    const QString heic = Copy(QStringLiteral("heic/rotated.heic"), QStringLiteral("IMG_0001.HEIC"));
    const QString bareHeic = Copy(QStringLiteral("heic/plain.heic"), QStringLiteral("IMG_0002.heic"));
    const QString webp = Write(QStringLiteral("shot.webp"), PictureBytes("WEBP"));
    const QString fit = Copy(QStringLiteral("fit/garmin-fenix-5-run.fit"), QStringLiteral("run.fit"));
    const QString scale = Copy(QStringLiteral("fit/WeightScaleSingleUser.fit"), QStringLiteral("scale.fit"));
    const QString cutFit = Copy(QStringLiteral("fit/activity-unexpected-eof.fit"), QStringLiteral("cut.fit"));
    const QString tcx = Copy(QStringLiteral("gps/run.tcx"), QStringLiteral("run.tcx"));

    struct Case
    {
        QString File;
        TFileRegisterOptions Options;
        TDateTime Date;
        const char *LinkClass;
        bool HasNote;
    };
    // Both option sets ask for content dates, yet the table expects today's midnight and the
    // chosen time, so the destination overrides them.
    TFileRegisterOptions today = FileDate(true, true);
    today.Destination = rdToday;
    TFileRegisterOptions chosen = FileDate(true, true);
    chosen.Destination = rdSelectDate;
    chosen.SelectDate = At(2010, 5, 6, 7, 8, 0);
    // Each row gives file, options, expected date and time, link class and whether a note is
    // expected. The HEIC rows show that the JPEG flag also covers HEIC. The WebP row expects the
    // file date without a note, while a scale FIT with no track gets the file date with a note.
    const Case cases[] = {
        {shotJpeg, FileDate(false, false), Changed(), "image", false},
        {shotJpeg, FileDate(true, false), At(2015, 3, 14, 10, 20, 30), "image", false},
        {bareJpeg, FileDate(true, false), Changed(), "image", true},
        {noDateJpeg, FileDate(true, false), Changed(), "image", true},
        {gpx, FileDate(false, false), Changed(), "gps", false},
        {gpx, FileDate(false, true), At(2015, 3, 14, 10, 2, 3), "gps", false},
        {nmea, FileDate(false, true), At(2015, 3, 14, 10, 2, 3), "gps", false},
        {kml, FileDate(false, true), At(2015, 3, 14, 10, 2, 3), "gps", false},
        {brokenGpx, FileDate(false, true), Changed(), "gps", true},
        {plain, FileDate(true, true), Changed(), "file", false},
        {heic, FileDate(true, false), At(2024, 5, 3, 7, 8, 9), "image", false},
        {heic, FileDate(false, false), Changed(), "image", false},
        {bareHeic, FileDate(true, false), Changed(), "image", true},
        {webp, FileDate(true, false), Changed(), "image", false},
        {fit, FileDate(false, true), At(2017, 6, 11, 23, 34, 9), "gps", false},
        {scale, FileDate(false, true), Changed(), "gps", true},
        {cutFit, FileDate(false, true), FirstFitPoint(cutFit), "gps", true},
        {tcx, FileDate(false, true), At(2015, 3, 14, 10, 2, 3), "gps", false},
        {shotJpeg, today, At(2024, 6, 1), "image", false},
        {gpx, chosen, At(2010, 5, 6, 7, 8, 0), "gps", false},
    };
    // A fresh diary for every case keeps each registration apart, so counts of one action, one
    // link and one file hold.
    for (const Case &c : cases) {
        SCOPED_TRACE(QFileInfo(c.File).fileName().toStdString() + " on " + DateTimeToStr(c.Date).toStdString());
        Diary diary;
        const TRegisterSummary summary = RegisterDroppedFiles(diary, {c.File}, c.Options);
        ASSERT_EQ(summary.Registered, 1);
        EXPECT_EQ(summary.Skipped, 0);
        EXPECT_EQ(!summary.Results.first().Note.isEmpty(), c.HasNote) << summary.Text().toStdString();
        EXPECT_DOUBLE_EQ(summary.LastDate, c.Date);
        TActData *act = OnlyAct(diary, DateOf(c.Date));
        ASSERT_NE(act, nullptr);
        EXPECT_EQ(act->Category(), ctFile);
        EXPECT_EQ(act->Title(), QFileInfo(c.File).fileName());
        EXPECT_EQ(act->TempData(), 1);
        // Only hours and minutes are compared; the today case, at midnight, expects 00:00.
        EXPECT_EQ(act->RecordData()->TimeStr(), TimeToHMStr(c.Date));
        ASSERT_EQ(act->LinkDataList()->Count(), 1);
        auto link = dynamic_cast<TFileLink *>(act->LinkDataList()->Get(0));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->FileName(), c.File);
        EXPECT_DOUBLE_EQ(link->TempDate(), c.Date);
        // Each link is classed as image, GPS or plain file, tried in that order.
        const char *cls = dynamic_cast<TImageFileLink *>(link) ? "image"
                          : dynamic_cast<TGpsFileLink *>(link) ? "gps"
                                                                : "file";
        EXPECT_STREQ(cls, c.LinkClass);
        // The diary's file list holds the same link object as the action, not a copy.
        ASSERT_EQ(diary.FileList().Count(), 1);
        EXPECT_EQ(diary.FileList().Get(0), link);
    }
}

TEST_F(FileRegisterTest, ThreePhotosOfTwoDaysBecomeThreeActionsAtTheirShootingTimes)
{
    // The files are dropped out of date order, c then a then b, so the expected rows show sorting
    // of days and of actions within a day.
    const QStringList files{Write(QStringLiteral("c.jpg"), Photo("2015:03:15 08:00:00")),
                            Write(QStringLiteral("a.jpg"), Photo("2015:03:14 18:30:00")),
                            Write(QStringLiteral("b.jpg"), Photo("2015:03:14 09:15:00"))};
    const TRegisterSummary summary = RegisterDroppedFiles(FDiary, files, FileDate(true, false));
    EXPECT_EQ(summary.Registered, 3);
    EXPECT_EQ(DayDates(FDiary), (QStringList{"2015/03/14", "2015/03/15"}));

    QStringList rows;
    for (const TDayData *day : FDiary.DayDataList())
        for (const TActData *act : *day->ActDataList())
            rows << day->DateStr() + QLatin1Char(' ') + act->RecordData()->TimeStr() + QLatin1Char(' ') + act->Title();
    EXPECT_EQ(rows, (QStringList{"2015/03/14 09:15 b.jpg", "2015/03/14 18:30 a.jpg", "2015/03/15 08:00 c.jpg"}));
}

TEST_F(FileRegisterTest, OneActionPerDayCountsThePhotosAndSortsTheirLinksByShootingTime)
{
    const QStringList files{Write(QStringLiteral("late.jpg"), Photo("2015:03:14 18:30:00")),
                            Write(QStringLiteral("next.jpg"), Photo("2015:03:15 08:00:00")),
                            Write(QStringLiteral("early.jpg"), Photo("2015:03:14 09:15:00")),
                            Write(QStringLiteral("noon.jpg"), Photo("2015:03:14 12:00:00"))};
    TFileRegisterOptions options = FileDate(true, false);
    // With IsOneAct a day gets one action, titled after the day's first file in drop order. Its
    // value counts the photos: 3 on the 14th and 1 on the 15th. Its links are sorted by shooting
    // time.
    options.IsOneAct = true;
    RegisterDroppedFiles(FDiary, files, options);

    TActData *first = OnlyAct(FDiary, EncodeDate(2015, 3, 14));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Title(), QStringLiteral("late.jpg")) << "titled after the day's first file";
    EXPECT_DOUBLE_EQ(static_cast<double>(first->RecordData()->Data()), 3);
    QStringList names;
    for (TLinkData *link : *first->LinkDataList())
        names << link->Title();
    EXPECT_EQ(names, (QStringList{"early.jpg", "noon.jpg", "late.jpg"}));

    TActData *second = OnlyAct(FDiary, EncodeDate(2015, 3, 15));
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<double>(second->RecordData()->Data()), 1);

    // A later run on the same diary joins the marked actions; an action of the day that no
    // registration made is left alone.
    TActData *own = CreateActData(ctFile);
    FDiary.AddAction(FDiary.DayDataList().FindDate(EncodeDate(2015, 3, 15)), own);
    // Moving the unmarked action to index 0 makes it the day's first, so the join must find the
    // marked action and not simply take the first one.
    FDiary.DayDataList().FindDate(EncodeDate(2015, 3, 15))->ActDataList()->Move(1, 0);
    RegisterDroppedFiles(FDiary, {Write(QStringLiteral("more.jpg"), Photo("2015:03:15 20:00:00"))}, options);
    EXPECT_DOUBLE_EQ(static_cast<double>(second->RecordData()->Data()), 2);
    EXPECT_EQ(own->LinkDataList()->Count(), 0);
}

TEST_F(FileRegisterTest, ATrackGivesATimedActionItsEndAndRoundedLength)
{
    const QString gpx = Write(QStringLiteral("run.gpx"), Gpx());
    RegisterDroppedFiles(FDiary, {gpx}, FileDate(false, true, QStringLiteral("ジョギング")));
    // The jogging category gives a timed action; start and end are 01:02Z and 02:15Z in UTC+9.
    auto act = dynamic_cast<TTimeAct *>(OnlyAct(FDiary, EncodeDate(2015, 3, 14)));
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->TimeRecord()->TimeStr(), QStringLiteral("10:02"));
    EXPECT_EQ(act->TimeRecord()->EndTimeStr(), QStringLiteral("11:15"));
    EXPECT_DOUBLE_EQ(static_cast<double>(act->RecordData()->Data()), 2.2);
    EXPECT_EQ(act->RecordData()->Tani, FDiary.CategoryInfo(ctJogging)->Tani);
}

TEST_F(FileRegisterTest, AWatchFileGivesATimedActionItsEndAndLengthAndAPhoneItsPosition)
{
    const QString fit = Copy(QStringLiteral("fit/garmin-fenix-5-run.fit"), QStringLiteral("run.fit"));
    std::unique_ptr<TGpsFile> track = CreateGpsFile(fit);
    track->SetFileName(fit);
    RegisterDroppedFiles(FDiary, {fit}, FileDate(false, true, QStringLiteral("ジョギング")));
    auto act = dynamic_cast<TTimeAct *>(OnlyAct(FDiary, EncodeDate(2017, 6, 11)));
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->TimeRecord()->TimeStr(), QStringLiteral("23:34"));
    // End and length are taken from the reader rather than fixed: the length is rounded to one
    // decimal, as round(d × 10) / 10, so 5.347 would give 5.3.
    EXPECT_EQ(act->TimeRecord()->EndTimeStr(), TimeToHMStr(track->EndDateTime()));
    EXPECT_NEAR(static_cast<double>(act->RecordData()->Data()), std::round(static_cast<double>(track->TotalDistance()) * 10) / 10, 1e-9);

    const QString heic = Copy(QStringLiteral("heic/rotated.heic"), QStringLiteral("IMG_0001.HEIC"));
    RegisterDroppedFiles(FDiary, {heic}, FileDate(true, false));
    TActData *photo = OnlyAct(FDiary, EncodeDate(2024, 5, 3));
    ASSERT_NE(photo, nullptr);
    // The position comes from the HEIC fixture's own metadata.
    EXPECT_DOUBLE_EQ(static_cast<double>(photo->Place()->Latitude()), 35.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(photo->Place()->Longitude()), 139.75);
    auto link = dynamic_cast<TImageFileLink *>(photo->LinkDataList()->Get(0));
    ASSERT_NE(link, nullptr);
    // The photo comes upright from its decoder: its Exif orientation does not turn it again.
    EXPECT_EQ(link->RotateAngle(), 0);
}

// Two tracks of one day in one action: the value is the sum of their lengths, not the new
// record's starting value plus them.
TEST_F(FileRegisterTest, TracksJoiningOneActionAddTheirLengths)
{
    TFileRegisterOptions options = FileDate(false, true, QStringLiteral("ジョギング"));
    options.IsOneAct = true;
    // The second track starts at 01:10Z, 10:10 local, still on the 14th, so both join one action;
    // each is 2.2, giving 4.4.
    RegisterDroppedFiles(FDiary,
                         {Write(QStringLiteral("a.gpx"), Gpx()),
                          Write(QStringLiteral("b.gpx"), Gpx("2015-03-14T01:10:00Z"))},
                         options);
    TActData *act = OnlyAct(FDiary, EncodeDate(2015, 3, 14));
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->LinkDataList()->Count(), 2);
    EXPECT_NEAR(static_cast<double>(act->RecordData()->Data()), 4.4, 1e-9);
}

TEST_F(FileRegisterTest, APhotoGivesItsPositionToANewActionOnly)
{
    const QString photo = Write(QStringLiteral("p.jpg"), Photo("2015:03:14 10:00:00", true));
    RegisterDroppedFiles(FDiary, {photo}, FileDate(true, false));
    TActData *act = OnlyAct(FDiary, EncodeDate(2015, 3, 14));
    ASSERT_NE(act, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<double>(act->Place()->Latitude()), 35.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(act->Place()->Longitude()), 139.75);

    Diary oneAct;
    TFileRegisterOptions options = FileDate(true, false);
    options.IsOneAct = true;
    // With IsOneAct the photo's position is not used, even though this diary is empty and the
    // action is new: the latitude stays 0.
    RegisterDroppedFiles(oneAct, {photo}, options);
    TActData *joined = OnlyAct(oneAct, EncodeDate(2015, 3, 14));
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->Place()->Latitude(), 0);
}

TEST_F(FileRegisterTest, TodayPutsEveryFileOnTodayAtMidnight)
{
    TFileRegisterOptions options = FileDate(true, true);
    // Content dates are asked for but ignored: photo, track and plain file all land on the fixed
    // today at 00:00.
    options.Destination = rdToday;
    RegisterDroppedFiles(FDiary,
                         {Write(QStringLiteral("a.jpg"), Photo("2015:03:14 10:00:00")),
                          Write(QStringLiteral("b.gpx"), Gpx()), Write(QStringLiteral("c.txt"), "c")},
                         options);
    ASSERT_EQ(DayDates(FDiary), QStringList{"2024/06/01"});
    for (const TActData *act : *FDiary.DayDataList().First()->ActDataList())
        EXPECT_EQ(act->RecordData()->TimeStr(), QStringLiteral("00:00")) << act->Title().toStdString();
}

TEST_F(FileRegisterTest, ATypedUserCategoryIsGivenToEveryNewAction)
{
    // The typed user category makes every new action ctUserCategory with that name; both files
    // share the Changed() day, so one day holds two actions.
    TFileRegisterOptions options = FileDate(false, false, QStringLiteral("写真整理"));
    options.UserCategory = QStringLiteral("写真整理");
    RegisterDroppedFiles(FDiary, {Write(QStringLiteral("a.txt"), "a"), Write(QStringLiteral("b.txt"), "b")}, options);
    ASSERT_EQ(FDiary.DayDataList().Count(), 1);
    const TActDataList *acts = FDiary.DayDataList().First()->ActDataList();
    ASSERT_EQ(acts->Count(), 2);
    for (const TActData *act : *acts) {
        EXPECT_EQ(act->Category(), ctUserCategory);
        EXPECT_EQ(act->UserCategory(), QStringLiteral("写真整理"));
    }
}

TEST_F(FileRegisterTest, RegisteringIntoAnExistingDayKeepsItsActions)
{
    // The day already exists with a jogging action, so the result must report an existing day but
    // a new action, and keep the old action.
    TDayData *day = FDiary.FindOrAddDay(DateOf(Changed()));
    FDiary.AddAction(day, CreateActData(ctJogging));
    const TRegisterSummary summary =
        RegisterDroppedFiles(FDiary, {Write(QStringLiteral("a.txt"), "a")}, FileDate(false, false));
    EXPECT_FALSE(summary.Results.first().IsNewDay);
    EXPECT_TRUE(summary.Results.first().IsNewAct);
    EXPECT_EQ(FDiary.DayDataList().Count(), 1);
    EXPECT_EQ(day->ActDataList()->Count(), 2);
}

// Files that cannot be registered are skipped with a reason and counted; the rest still go in.
TEST_F(FileRegisterTest, BadInputAndDuplicatesAreSkippedAndCounted)
{
    const QString photo = Write(QStringLiteral("a.jpg"), Photo("2015:03:14 10:00:00"));
    const QString missing = FDir.filePath(QStringLiteral("gone.jpg"));
    const QString dangling = FDir.filePath(QStringLiteral("dangling.jpg"));
    ASSERT_TRUE(QFile::link(missing, dangling));
    // A name of MaxRegisterPathLength characters plus ".txt" under the temporary folder exceeds
    // the limit. It is never created, yet the expected status is the long-path one, not missing.
    const QString longPath = FDir.filePath(QString(MaxRegisterPathLength, QLatin1Char('x')) + QStringLiteral(".txt"));
    const QString other = Write(QStringLiteral("b.txt"), "b");

    const TRegisterSummary summary =
        RegisterDroppedFiles(FDiary, {photo, missing, dangling, longPath, photo, other}, FileDate(true, false));
    EXPECT_EQ(summary.Registered, 2);
    EXPECT_EQ(summary.Skipped, 4);
    QList<TRegisterStatus> statuses;
    for (const TRegisterResult &r : summary.Results)
        statuses << r.Status;
    EXPECT_EQ(statuses, (QList<TRegisterStatus>{rsRegistered, rsSkippedMissing, rsSkippedMissing, rsSkippedLongPath,
                                                rsSkippedLinked, rsRegistered}));
    EXPECT_EQ(FDiary.FileList().Count(), 2);
    EXPECT_TRUE(summary.Text().startsWith(QStringLiteral("登録 2件、スキップ 4件"))) << summary.Text().toStdString();
    EXPECT_TRUE(summary.Text().contains(missing));

    // A second run finds the links of the first, also when the name is written another way.
    const TRegisterSummary again = RegisterDroppedFiles(
        FDiary, {FDir.path() + QStringLiteral("/./a.jpg"), other}, FileDate(true, false));
    EXPECT_EQ(again.Registered, 0);
    EXPECT_EQ(again.Skipped, 2);
    EXPECT_EQ(FDiary.FileList().Count(), 2);
}

TEST_F(FileRegisterTest, AFileNobodyMayReadIsRegisteredByItsFileDate)
{
    const QString photo = Write(QStringLiteral("locked.jpg"), Photo("2015:03:14 10:00:00"));
    // With every permission removed, content dates cannot be read; an account that still opens the
    // file, such as an administrator, makes the test meaningless, so it skips.
    QFile::setPermissions(photo, QFileDevice::Permissions());
    if (QFile(photo).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads every file";
    const TRegisterSummary summary = RegisterDroppedFiles(FDiary, {photo}, FileDate(true, false));
    EXPECT_EQ(summary.Registered, 1);
    EXPECT_DOUBLE_EQ(summary.LastDate, Changed());
    EXPECT_FALSE(summary.Results.first().Note.isEmpty());
}

TEST_F(FileRegisterTest, AStopKeepsTheFilesDoneAndStillSortsTheDays)
{
    const QStringList files{Write(QStringLiteral("a.jpg"), Photo("2015:03:15 10:00:00")),
                            Write(QStringLiteral("b.jpg"), Photo("2015:03:14 10:00:00")),
                            Write(QStringLiteral("c.jpg"), Photo("2015:03:13 10:00:00"))};
    QList<int> seen;
    const TRegisterSummary summary =
        RegisterDroppedFiles(FDiary, files, FileDate(true, false), [&](int position, int max, const QString &) {
            seen << position;
            EXPECT_EQ(max, 3);
            // The callback sees positions 0, 1 and 2 of 3 and returns false at 2, so a and b are
            // registered and c is not. The days still end sorted, though the 15th came first.
            return position < 2;
        });
    EXPECT_TRUE(summary.Stopped);
    EXPECT_EQ(seen, (QList<int>{0, 1, 2}));
    EXPECT_EQ(summary.Registered, 2);
    EXPECT_EQ(DayDates(FDiary), (QStringList{"2015/03/14", "2015/03/15"}));
}

TEST(FilePattern, MatchesLikeTheDesktopShell)
{
    struct Case
    {
        const char *Name;
        const char *Pattern;
        bool Match;
    } cases[] = {
        {"IMG_0001.JPG", "*.jpg", true},   {"img.jpeg", "*.jpg", false},     {"a.jpg", "?.jpg", true},
        {"ab.jpg", "?.jpg", false},        {"README", "*.*", true},          {"photo[1].jpg", "photo[1].jpg", true},
        {"photo1.jpg", "photo[1].jpg", false}, {"a+b.txt", "a+b.*", true},   {"notes.txt", "*", true},
        {"x.jpg.bak", "*.jpg", false},     {"Run.GPX", "run.gpx", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MatchesFilePattern(QString::fromUtf8(c.Name), QString::fromUtf8(c.Pattern)), c.Match)
            << c.Name << " ~ " << c.Pattern;
}

class FindUpdatedFilesTest : public FileRegisterTest
{
protected:
    void SetUp() override
    {
        FileRegisterTest::SetUp();
        // Dates chosen around the range May 1 to May 3: e at 23:59 on April 30 falls just outside,
        // d at 12:00 on May 3 just inside, and f lies in another folder.
        Write(QStringLiteral("top/a.jpg"), "a", At(2021, 5, 1, 9, 0, 0));
        Write(QStringLiteral("top/b.txt"), "b", At(2021, 5, 2, 10, 0, 0));
        Write(QStringLiteral("top/sub/c.JPG"), "c", At(2021, 5, 2, 11, 0, 0));
        Write(QStringLiteral("top/sub/deeper/d.jpg"), "d", At(2021, 5, 3, 12, 0, 0));
        Write(QStringLiteral("top/e.jpg"), "e", At(2021, 4, 30, 23, 59, 0));
        Write(QStringLiteral("other/f.jpg"), "f", At(2021, 5, 2, 8, 0, 0));
    }
    QStringList Names(const QList<TFoundFile> &found) const
    {
        QStringList names;
        for (const TFoundFile &f : found)
            names << QDir(FDir.path()).relativeFilePath(f.FileName);
        return names;
    }
    QString Folder(const char *name) const { return FDir.filePath(QString::fromUtf8(name)); }
};

TEST_F(FindUpdatedFilesTest, ScansFoldersWithPatternsAndARangeOfDays)
{
    const TDateTime start = EncodeDate(2021, 5, 1), end = EncodeDate(2021, 5, 3);
    struct Case
    {
        QStringList Folders;
        bool Sub;
        QStringList Patterns;
        TDateTime Start, End;
        QStringList Expected;
    } cases[] = {
        {{Folder("top")}, false, {}, start, end, {"top/a.jpg", "top/b.txt"}},
        {{Folder("top")}, true, {}, start, end, {"top/a.jpg", "top/b.txt", "top/sub/c.JPG", "top/sub/deeper/d.jpg"}},
        {{Folder("top")}, true, {"*.jpg"}, start, end, {"top/a.jpg", "top/sub/c.JPG", "top/sub/deeper/d.jpg"}},
        {{Folder("top"), Folder("other")}, true, {"*.jpg", "?.jpg"}, start, end,
         {"top/a.jpg", "top/sub/c.JPG", "other/f.jpg", "top/sub/deeper/d.jpg"}},
        {{Folder("top")}, true, {}, EncodeDate(2021, 5, 2), EncodeDate(2021, 5, 2), {"top/b.txt", "top/sub/c.JPG"}},
        {{Folder("top")}, true, {}, end, start, {"top/a.jpg", "top/b.txt", "top/sub/c.JPG", "top/sub/deeper/d.jpg"}},
        {{Folder("top"), Folder("top/sub")}, true, {"*.jpg"}, start, end,
         {"top/a.jpg", "top/sub/c.JPG", "top/sub/deeper/d.jpg"}},
        {{Folder("missing"), Folder("other")}, false, {}, start, end, {"other/f.jpg"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Patterns.join(QLatin1Char(';')).toStdString() + (c.Sub ? " with sub-folders" : ""));
        EXPECT_EQ(Names(FindUpdatedFiles(c.Folders, c.Sub, c.Patterns, c.Start, c.End)), c.Expected);
    }
}

TEST_F(FindUpdatedFilesTest, AFileChangedOnTheMiddleDayIsRegisteredOnThatDay)
{
    const QList<TFoundFile> found =
        FindUpdatedFiles({Folder("top")}, false, {}, EncodeDate(2021, 5, 1), EncodeDate(2021, 5, 3));
    TFileRegisterOptions options;
    options.CategoryText = QStringLiteral("ファイル");
    options.IsOneAct = true;
    const TRegisterSummary summary = RegisterFoundFiles(FDiary, found, options);
    EXPECT_EQ(summary.Registered, 2);
    EXPECT_EQ(DayDates(FDiary), (QStringList{"2021/05/01", "2021/05/02"}));
    TActData *act = OnlyAct(FDiary, EncodeDate(2021, 5, 2));
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->Title(), QStringLiteral("b.txt"));
    EXPECT_EQ(act->RecordData()->TimeStr(), QStringLiteral("10:00"));
    auto link = dynamic_cast<TFileLink *>(act->LinkDataList()->Get(0));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->TempDate(), 0) << "a found file's link keeps no file date";
}

TEST_F(FindUpdatedFilesTest, AStopEndsTheScan)
{
    bool stopped = false;
    int calls = 0;
    const QList<TFoundFile> found = FindUpdatedFiles(
        {Folder("top"), Folder("other")}, true, {}, EncodeDate(2021, 5, 1), EncodeDate(2021, 5, 3),
        [&](const QString &) { return ++calls < 2; }, &stopped);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(Names(found), (QStringList{"top/a.jpg", "top/b.txt"}));
}

// An indoor ride (records and a session, no position) becomes a timed action on the day of its
// session's start, with the session's duration and distance; it has no route to draw. A device
// without a clock gives no start: the file's date serves, with the duration all the same.
TEST_F(FileRegisterTest, AnIndoorWorkoutBecomesATimedActionFromItsSession)
{
    TGpsFile::SetTimeZone(QTimeZone(9 * 3600));
    const TDateTime start = At(2024, 5, 12, 1, 0, 0); // UTC: 10:00 in Tokyo
    TFitBuilder b;
    b.Define(0, 20, {{253, 4, fbUint32}, {3, 1, fbUint8}, {5, 4, fbUint32}});
    // Sixty-one records, one a minute from the start.
    for (int i = 0; i <= 60; ++i)
        b.Data(0, {FitTimestamp(start + i * 60 / 86400.0), 120 + i % 20, i * 500});
    // Session: timestamp, start_time, total_elapsed_time (ms), total_distance (cm), total_calories.
    b.Define(1, 18, {{253, 4, fbUint32}, {2, 4, fbUint32}, {7, 4, fbUint32}, {9, 4, fbUint32}, {11, 2, fbUint16}});
    // The session ends one hour after its start: 3600000 ms is one hour and 3000000 cm is 30 km.
    // The test expects 10:00 to 11:00 and a value of 30.
    b.Data(1, {FitTimestamp(start + 1.0 / 24), FitTimestamp(start), 3600000, 3000000, 640});
    const QString trainer = Write(QStringLiteral("trainer.fit"), b.File());

    const TRegisterSummary summary = RegisterDroppedFiles(FDiary, {trainer}, FileDate(false, true, QStringLiteral("自転車")));
    ASSERT_EQ(summary.Registered, 1);
    EXPECT_TRUE(summary.Results[0].Note.isEmpty()) << summary.Results[0].Note.toStdString();
    auto act = dynamic_cast<TTimeAct *>(OnlyAct(FDiary, EncodeDate(2024, 5, 12)));
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->TimeRecord()->TimeStr(), QStringLiteral("10:00"));
    EXPECT_EQ(act->TimeRecord()->EndTimeStr(), QStringLiteral("11:00"));
    EXPECT_NEAR(static_cast<double>(act->RecordData()->Data()), 30, 1e-9);
    EXPECT_TRUE(act->Place()->Latitude() == 0 && act->Place()->Longitude() == 0);

    // Times from power-on: the file's date, the session's 1:04:43 and 10.2 km.
    const QString clockless = Copy(QStringLiteral("fit/compressed-speed-distance.fit"), QStringLiteral("clockless.fit"));
    TFitFile file;
    file.SetFileName(clockless);
    ASSERT_TRUE(file.IsIndoor());
    const TIndoorWorkout workout = IndoorWorkoutOf(file);
    EXPECT_EQ(workout.Start, 0);
    // 3883 seconds is 1:04:43; the hours below must match it within a minute, about 1.079.
    EXPECT_NEAR(workout.ElapsedSeconds, 3883, 1);
    const TRegisterSummary second = RegisterDroppedFiles(FDiary, {clockless}, FileDate(false, true, QStringLiteral("自転車")));
    ASSERT_EQ(second.Registered, 1);
    auto *timed = dynamic_cast<TTimeAct *>(second.Results[0].Act);
    ASSERT_NE(timed, nullptr);
    EXPECT_NEAR(static_cast<double>(timed->TimeRecord()->Hours()), workout.ElapsedSeconds / 3600, 1.0 / 60);
    EXPECT_NEAR(static_cast<double>(timed->RecordData()->Data()), 10.2, 1e-9);
    TGpsFile::ResetTimeZone();
}
