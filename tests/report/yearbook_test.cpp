// The yearbook: what it gathers from a diary, its PDF pages read back with poppler's tools, its
// HTML folder, and what a stopped or refused export leaves behind.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "media/link_path.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "report/sketch.h"
#include "report/yearbook.h"
#include "report/yearbook_writer.h"
#include "support/test_support.h"

namespace {
// Four track points ten minutes apart, so the track lasts thirty minutes from its first time to
// its last; the summary checked later rests on that span.
const char *const Gpx = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1"><trk><trkseg>
<trkpt lat="35.6800" lon="139.7600"><time>2024-03-01T00:00:00Z</time></trkpt>
<trkpt lat="35.6850" lon="139.7650"><time>2024-03-01T00:10:00Z</time></trkpt>
<trkpt lat="35.6900" lon="139.7600"><time>2024-03-01T00:20:00Z</time></trkpt>
<trkpt lat="35.6950" lon="139.7700"><time>2024-03-01T00:30:00Z</time></trkpt>
</trkseg></trk></gpx>
)";

// A small diary in a folder of its own, with a photo (stored on its side, turned by its link), a
// track, a photo and a track whose files are gone, and three months of days.
class YearbookTest : public ::testing::Test
{
protected:
    // Only photo.jpg and run.gpx are written to disk, so the links to gone.jpg and gone.gpx point
    // at nothing.
    void SetUp() override
    {
        ASSERT_TRUE(FFolder.isValid());
        // Link file names are relative, so they resolve against the temporary folder; TearDown
        // clears this again so no other test inherits it.
        SetLinkBaseFolder(FFolder.path());
        // Stored wider than high, so the quarter turn set on its link shows up in the yearbook as
        // a swapped width and height.
        QImage photo(120, 60, QImage::Format_RGB32);
        photo.fill(QColor(200, 40, 40));
        ASSERT_TRUE(photo.save(FFolder.filePath(QStringLiteral("photo.jpg")), "JPEG"));
        WriteBytes(FFolder.filePath(QStringLiteral("run.gpx")), QByteArray(Gpx));

        // The second memo line carries markup characters, which the HTML test expects escaped and
        // the PDF test expects as written.
        TDayData *first = AddDay(At(2024, 3, 1), QStringLiteral("晴れ"), {QStringLiteral("朝から公園へ。"), QStringLiteral("Walked <fast> & far")});
        TActData *walk = AddAct(first, ctWalking, QStringLiteral("朝の散歩"));
        static_cast<TTimeRecord *>(walk->RecordData())->SetStartTime(EncodeTime(9, 0, 0));
        static_cast<TTimeRecord *>(walk->RecordData())->SetEndTime(EncodeTime(9, 30, 0));
        // Three over the half hour from 9:00 to 9:30 gives the 6.0 km/h the gathering test looks
        // for.
        walk->RecordData()->SetData(3);
        auto *image = new TImageFileLink;
        image->SetFileName(QStringLiteral("photo.jpg"));
        image->SetRotateAngle(90);
        Link(walk, image);
        auto *gps = new TGpsFileLink;
        gps->SetFileName(QStringLiteral("run.gpx"));
        Link(walk, gps);
        TActData *weight = AddAct(first, ctWeight, QStringLiteral("体重"));
        weight->RecordData()->SetData(66);

        TDayData *second = AddDay(At(2024, 3, 15), QString(), {});
        TActData *walk2 = AddAct(second, ctWalking, QStringLiteral("夕方の散歩"));
        walk2->RecordData()->SetData(2);
        TActData *weight2 = AddAct(second, ctWeight, QStringLiteral("体重"));
        weight2->RecordData()->SetData(68);
        auto *gone = new TImageFileLink;
        gone->SetFileName(QStringLiteral("gone.jpg"));
        Link(walk2, gone);
        auto *goneTrack = new TGpsFileLink;
        goneTrack->SetFileName(QStringLiteral("gone.gpx"));
        Link(walk2, goneTrack);

        AddAct(AddDay(At(2024, 4, 2), QStringLiteral("雨"), {QStringLiteral("April day")}), ctBook, QStringLiteral("Reading"));
        // The only day of June, past the default period's end, so it must appear in no output.
        AddDay(At(2024, 6, 30), QString(), {QStringLiteral("outside the period")});
    }

    void TearDown() override { SetLinkBaseFolder(QString()); }

    TDayData *AddDay(TDateTime date, const QString &weather, const QStringList &memo)
    {
        TDayData *day = FDiary.FindOrAddDay(date);
        day->SetWeather(weather);
        day->Memo() = memo;
        return day;
    }

    TActData *AddAct(TDayData *day, int code, const QString &title)
    {
        TActData *act = CreateActData(code);
        act->SetTitle(title);
        FDiary.AddAction(day, act);
        return act;
    }

    void Link(TActData *act, TLinkData *link)
    {
        // The link is registered with the diary's file list as well as attached to the action.
        FDiary.FileList().Add(link);
        act->LinkDataList()->Add(link);
    }

    // Defaults to March through May 2024, which holds three of the four days; Build must succeed
    // for any period passed here.
    TYearbook Book(TDateTime from = At(2024, 3, 1), TDateTime to = At(2024, 5, 31))
    {
        TYearbook book;
        EXPECT_TRUE(book.Build(FDiary, from, to));
        return book;
    }

    QString Path(const QString &name) const { return FFolder.filePath(name); }

    // The text of a PDF, its pages separated by form feeds.
    static QString PdfText(const QString &pdf)
    {
        // findExecutable gives an empty string when pdftotext is not on the search path, which the
        // message below reports.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        EXPECT_FALSE(tool.isEmpty()) << "pdftotext (poppler-utils, scripts/deps.sh) is needed";
        QProcess process;
        // With -layout the text keeps its page positions, and the output name - sends it to
        // standard output instead of a file.
        process.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(60000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir FFolder;
    Diary FDiary;
};

TEST_F(YearbookTest, GathersTheDaysOfThePeriodWithTheirPhotosTracksAndTotals)
{
    const TYearbook book = Book();
    // March and April only: May holds no days and June lies outside, so months without days are
    // not listed.
    ASSERT_EQ(book.Months().size(), 2);
    EXPECT_EQ(book.DayCount(), 3) << "the day of June lies outside the period";
    const TYearbookDay &day = book.Months()[0].Days[0];
    EXPECT_EQ(day.Weather, QStringLiteral("晴れ"));
    ASSERT_EQ(day.Actions.size(), 2);
    const TYearbookAction &walk = day.Actions[0];
    EXPECT_EQ(walk.Time, QStringLiteral("09:00–09:30"));
    EXPECT_TRUE(walk.Records.contains(QStringLiteral("3 km"))) << walk.Records.toStdString();
    EXPECT_TRUE(walk.Records.contains(QStringLiteral("6.0 km/h"))) << walk.Records.toStdString();

    ASSERT_EQ(walk.Photos.size(), 1);
    EXPECT_FALSE(walk.Photos[0].Missing);
    // Stored 120 x 60, turned a quarter by its link: upright it stands 60 wide and 120 high.
    EXPECT_EQ(walk.Photos[0].Picture.size(), QSize(60, 120));

    ASSERT_EQ(walk.Tracks.size(), 1);
    const TYearbookTrack &track = walk.Tracks[0];
    EXPECT_FALSE(track.Missing);
    EXPECT_EQ(track.Points.size(), 4u);
    // The bounds only bracket the length along the four points, leaving room for how it is
    // measured on the ground.
    EXPECT_GT(track.DistanceKm, 1.5);
    EXPECT_LT(track.DistanceKm, 3);
    EXPECT_TRUE(track.Summary.contains(QStringLiteral("0:30"))) << track.Summary.toStdString();

    // The second day of March, whose photo and track files were never written: both are still
    // listed, marked missing rather than dropped.
    const TYearbookAction &later = book.Months()[0].Days[1].Actions[0];
    ASSERT_EQ(later.Photos.size(), 1);
    EXPECT_TRUE(later.Photos[0].Missing);
    ASSERT_EQ(later.Tracks.size(), 1);
    EXPECT_TRUE(later.Tracks[0].Missing);

    // March: two walks (5 km in all), two weighings (66 and 68 kg: their mean).
    const QList<TYearbookTotal> &totals = book.Months()[0].Totals;
    ASSERT_EQ(totals.size(), 2);
    // Count is the number of actions of that kind in the month, the two walks here.
    EXPECT_EQ(totals[0].Count, 2);
    EXPECT_TRUE(totals[0].Value.contains(QStringLiteral("5 km"))) << totals[0].Value.toStdString();
    EXPECT_TRUE(totals[1].Value.contains(QStringLiteral("67 kg"))) << totals[1].Value.toStdString();
}

// No day of the diary falls in 2023, so Build throws EYearbookError instead of returning an empty
// book; the message names the start of the period in year/month/day form.
TEST_F(YearbookTest, APeriodWithoutDaysIsRefusedAndWritesNothing)
{
    TYearbook book;
    try {
        book.Build(FDiary, At(2023, 1, 1), At(2023, 12, 31));
        FAIL() << "an empty period must be refused";
    } catch (const EYearbookError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("2023/01/01"))) << e.Message().toStdString();
    }
}

TEST_F(YearbookTest, PdfHoldsTheTextInBothLanguagesWithEmbeddedFontsAndNumberedPages)
{
    const QString pdf = Path(QStringLiteral("book.pdf"));
    ASSERT_TRUE(WriteYearbookPdf(Book(), pdf));
    const QString text = PdfText(pdf);
    // The missing files' names still appear in the PDF, and the period heading joins both ends
    // with an en dash.
    for (const QString &expected : {QStringLiteral("2024/03/01"), QStringLiteral("朝から公園へ。"), QStringLiteral("Walked <fast> & far"),
                                    QStringLiteral("朝の散歩"), QStringLiteral("run.gpx"), QStringLiteral("gone.jpg"), QStringLiteral("gone.gpx"),
                                    QStringLiteral("April day"), QStringLiteral("2024/03/01 – 2024/05/31")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("outside the period")));
    // Each month starts a page: two pages, numbered.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("April day")));
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("1 / 2"))));

    const QString fonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    ASSERT_FALSE(fonts.isEmpty()) << "pdffonts (poppler-utils) is needed";
    QProcess process;
    process.start(fonts, {pdf});
    ASSERT_TRUE(process.waitForFinished(60000));
    // pdffonts prints two header lines, the column names and a rule, before one line per font,
    // hence the loop from index 2.
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2) << "the PDF uses fonts";
    // name type encoding emb sub uni object ID: every font embedded, with its map back to text.
    for (qsizetype i = 2; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+yes\\s+\\d+")))) << lines[i].toStdString();
}

TEST_F(YearbookTest, ADayIsNeverSplitAcrossPagesWhereItFitsOnOne)
{
    // Forty days of ten memo lines each: several pages, each break between two days.
    for (int i = 0; i < 40; ++i) {
        QStringList memo;
        for (int line = 0; line < 10; ++line)
            memo << QStringLiteral("day%1 line%2").arg(i).arg(line);
        AddDay(At(2025, 1, 1) + i, QString(), memo);
    }
    const QString pdf = Path(QStringLiteral("long.pdf"));
    TYearbook book;
    // The period 2025/01/01 to 2025/02/09 spans exactly the forty days added: 31 in January and 9
    // in February.
    ASSERT_TRUE(book.Build(FDiary, At(2025, 1, 1), At(2025, 2, 9)));
    ASSERT_TRUE(WriteYearbookPdf(book, pdf));
    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    for (int i = 0; i < 40; ++i) {
        // Word boundaries tie each pattern to a whole marker, so one day's first and last lines
        // are matched on their own.
        const QRegularExpression firstLine(QStringLiteral("\\bday%1 line0\\b").arg(i));
        const QRegularExpression lastLine(QStringLiteral("\\bday%1 line9\\b").arg(i));
        int firstPage = -1, lastPage = -1;
        // Keeps the last page each line is found on; a day that fits stays whole, so its first and
        // last line share a page.
        for (qsizetype p = 0; p < pages.size(); ++p) {
            if (pages[p].contains(firstLine))
                firstPage = static_cast<int>(p);
            if (pages[p].contains(lastLine))
                lastPage = static_cast<int>(p);
        }
        EXPECT_NE(firstPage, -1) << i;
        EXPECT_EQ(firstPage, lastPage) << "day " << i;
    }
}

TEST_F(YearbookTest, AStoppedExportLeavesNoFileAndKeepsTheOldOne)
{
    const TYearbook book = Book();
    const QString pdf = Path(QStringLiteral("old.pdf"));
    WriteBytes(pdf, QByteArrayLiteral("old"));
    // The callback answers whether to go on: done < 1 holds only at the start, so the export stops
    // after its first step and returns false.
    EXPECT_FALSE(WriteYearbookPdf(book, pdf, [](int done, int) { return done < 1; }));
    EXPECT_EQ(ReadBytes(pdf), QByteArrayLiteral("old"));

    const QString html = Path(QStringLiteral("site"));
    EXPECT_FALSE(WriteYearbookHtml(book, html, [](int done, int) { return done < 1; }));
    // The HTML folder did not exist before, so a stopped export must not leave it behind.
    EXPECT_FALSE(QFileInfo::exists(html));
    // Nor any temporary folder beside it.
    const QStringList left = QDir(FFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : left)
        EXPECT_FALSE(name.startsWith(QStringLiteral(".nuvik-yearbook"))) << name.toStdString();
}

TEST_F(YearbookTest, HtmlFolderHoldsThePageAndItsPicturesWithTheTextEscaped)
{
    const QString html = Path(QStringLiteral("site"));
    ASSERT_TRUE(WriteYearbookHtml(Book(), html));
    const QString page = QString::fromUtf8(ReadBytes(html + QStringLiteral("/index.html")));
    EXPECT_TRUE(page.contains(QStringLiteral("Walked &lt;fast&gt; &amp; far")));
    EXPECT_FALSE(page.contains(QStringLiteral("<fast>")));
    // The photo is copied under pictures with a numbered name, starting at 0001.
    EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"pictures/photo0001.jpg\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("<polyline")));
    // A missing file is shown with the wording YearbookMissingText gives, so the test does not
    // spell it out.
    EXPECT_TRUE(page.contains(YearbookMissingText(QStringLiteral("gone.jpg"))));
    const QImage picture(html + QStringLiteral("/pictures/photo0001.jpg"));
    EXPECT_EQ(picture.size(), QSize(60, 120)) << "the photo stands upright";

    // A second export replaces the first; a folder of anything else is never overwritten.
    ASSERT_TRUE(WriteYearbookHtml(Book(At(2024, 4, 1), At(2024, 4, 30)), html));
    // April has no photo, so photo0001.jpg surviving would mean the old pictures were kept.
    EXPECT_FALSE(QFileInfo::exists(html + QStringLiteral("/pictures/photo0001.jpg")));
    const QString mine = Path(QStringLiteral("mine"));
    QDir().mkpath(mine);
    WriteBytes(mine + QStringLiteral("/letter.txt"), QByteArrayLiteral("keep"));
    // EXPECT_THROW needs the exception to leave WriteYearbookHtml; the checks after it show
    // nothing was written into the folder.
    EXPECT_THROW(WriteYearbookHtml(Book(), mine), EYearbookError);
    EXPECT_EQ(ReadBytes(mine + QStringLiteral("/letter.txt")), QByteArrayLiteral("keep"));
    EXPECT_FALSE(QFileInfo::exists(mine + QStringLiteral("/index.html")));
}

TEST(RouteSketch, KeepsTheShapeOfTheGroundNorthUp)
{
    // At 60 degrees north a degree of longitude is half a degree of latitude on the ground.
    const std::vector<QPointF> points{{10, 60}, {11, 60}, {10, 61}};
    // Points are longitude, latitude pairs; the result fits the box while keeping ground
    // proportions.
    const QPolygonF route = ProjectRoute(points, QRectF(0, 0, 100, 100));
    ASSERT_EQ(route.size(), 3);
    // The cosine of 60 degrees is 0.5; the one-degree north span fills the 100-high box, so the
    // one-degree east step becomes 50.
    EXPECT_NEAR(route[1].x() - route[0].x(), 50, 1);
    EXPECT_NEAR(route[0].y() - route[2].y(), 100, 1) << "north is up";
    // A track that never moved is a dot in the middle, not a division by zero.
    const QPolygonF still = ProjectRoute({{5, 5}, {5, 5}}, QRectF(0, 0, 10, 20));
    // Both points coincide, so they land at the centre of the 10 by 20 box, (5, 10).
    EXPECT_EQ(still[0], QPointF(5, 10));
}
}
