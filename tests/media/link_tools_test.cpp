/*
 * Tests the diary-wide link tools: rewriting file paths in links, resolving relative link names
 * against a base folder, copying photo GPS positions into action places, and making or deleting
 * view files for every link. Path rewriting uses ReplaceFileLinkPaths and its
 * PlanFileLinkPathReplacement check. Positions are copied by CopyJpegPositions, and view files are
 * handled by MakeAllViewFiles, DeleteAllViewFiles and MakeImageViewFile. Each test builds a small
 * diary through TToolDiary, writes real pictures, tracks and Exif photos into a temporary folder,
 * runs one tool, and checks the links, the TLinkToolResult counters and the files on disk.
 * Progress callbacks receive a position and a maximum and return false to stop the run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include "model/link_path.h"
#include "media/link_tools.h"
#include "media/view_file.h"
#include "model/category.h"
#include "model/diary.h"
#include "support/test_support.h"
#include "exif_builder.h"

namespace {
using E = TExifEntry;
using R = QList<QPair<qint64, qint64>>;

// A diary whose actions link the files the tests make, owning every link.
class TToolDiary
{
public:
    // Finds or creates the day for the date and appends a fresh action to it.
    TActData *AddAction(double date)
    {
        TDayData *day = FDiary.FindOrAddDay(date);
        TActData *act = CreateActData(1);
        FDiary.AddAction(day, act);
        return act;
    }
    // The link goes into both the diary's file list and the action's list, so both hold the same
    // object; ReplaceFileLinkPaths runs over the file list, while the day-based tools reach links
    // through the actions.
    template <typename T>
    T *Link(TActData *act, const QString &fileName)
    {
        auto *link = new T;
        link->SetFileName(fileName);
        FDiary.FileList().Add(link);
        act->LinkDataList()->Add(link);
        return link;
    }
    // Like Link, but the thing link is kept in the diary's thing list and its photo acts as its
    // file.
    TThingLink *Thing(TActData *act, const QString &photo)
    {
        auto *thing = new TThingLink;
        thing->SetPhotoFileName(photo);
        FDiary.ThingList().Add(thing);
        act->LinkDataList()->Add(thing);
        return thing;
    }
    TDayDataList &Days() { return FDiary.DayDataList(); }
    TLinkDataList &Files() { return FDiary.FileList(); }

private:
    Diary FDiary;
};

// Writes a one-colour JPEG without Exif; a failed write is reported as a test failure, but the
// path is still returned.
QString WritePicture(const QString &path, int width = 64, int height = 48)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    EXPECT_TRUE(QImageWriter(path, "jpeg").write(image));
    return path;
}

// Writes a small valid GPX track of two timed points.
QString WriteGpx(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
               "<trk><trkseg><trkpt lat=\"35.1\" lon=\"139.1\"><time>2024-05-12T00:00:00Z</time></trkpt>"
               "<trkpt lat=\"35.2\" lon=\"139.2\"><time>2024-05-12T00:01:00Z</time></trkpt></trkseg></trk></gpx>");
    return path;
}

// A JPEG carrying a GPS position (north, east).
QString WriteGeoPhoto(const QString &path, qint64 latitude, qint64 longitude)
{
    // Whole degrees with zero minutes and seconds, so the position reads back as exactly the
    // numbers given.
    const TExifIfd gps{E::Ascii(1, "N"), E::Rational(2, R{{latitude, 1}, {0, 1}, {0, 1}}), E::Ascii(3, "E"),
                       E::Rational(4, R{{longitude, 1}, {0, 1}, {0, 1}})};
    WriteBytes(path, BuildJpeg(BuildTiff({TExifIfd{E::Pointer(34853, 1)}, gps}, false)));
    return path;
}


// Resets the folder relative link names are found in when a test ends.
struct TBaseFolderGuard
{
    // The link base folder is global state; clearing it keeps one test's folder from changing how
    // later tests resolve relative names.
    ~TBaseFolderGuard() { SetLinkBaseFolder(QString()); }
};
}

// Only the first match is replaced and the search ignores case, so "/data" changes only the
// leading folder of "/data/x/data/y.gpx". An empty source changes nothing, an empty destination
// removes the match, and the view file name is never rewritten.
TEST(LinkTools, ReplaceChangesTheFirstOccurrenceIgnoringCase)
{
    const struct
    {
        const char *path, *source, *dest, *result;
    } cases[] = {
        {"C:\\Photos\\2024\\a.JPG", "c:\\photos", "D:\\Pics", "D:\\Pics\\2024\\a.JPG"},
        {"/home/me/PHOTOS/trip/b.jpg", "/photos/", "/bilder/", "/home/me/bilder/trip/b.jpg"},
        {"/data/x/data/y.gpx", "/data", "/new", "/new/x/data/y.gpx"},
        {"/keep/this.txt", "/other", "/new", "/keep/this.txt"},
        {"/keep/this.txt", "", "/new", "/keep/this.txt"},
        {"/short/z.png", "/short", "", "/z.png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        TLinkDataList list;
        auto *link = new TImageFileLink;
        link->SetFileName(QString::fromUtf8(c.path));
        link->SetViewFileName(QStringLiteral("/thumbs/view.jpg"));
        list.Add(link);
        const int changed = ReplaceFileLinkPaths(list, QString::fromUtf8(c.source), QString::fromUtf8(c.dest));
        EXPECT_EQ(link->FileName(), QString::fromUtf8(c.result));
        // The return value counts links whose name changed, so it is 1 or 0 here.
        EXPECT_EQ(changed, link->FileName() != QString::fromUtf8(c.path) ? 1 : 0);
        EXPECT_EQ(link->ViewFileName(), QStringLiteral("/thumbs/view.jpg"));
        list.FreeItems();
    }
}

// Both file link kinds are rewritten ("/OLD" matches despite its case, giving 2). Because the
// action holds the same objects as the diary's file list, it sees the new name with no second
// pass.
TEST(LinkTools, ReplaceReachesEveryKindOfFileLinkAndTheActionsThatShareThem)
{
    TToolDiary diary;
    TActData *act = diary.AddAction(45000);
    auto *gps = diary.Link<TGpsFileLink>(act, QStringLiteral("/old/run.gpx"));
    auto *plain = diary.Link<TFileLink>(act, QStringLiteral("/OLD/notes.txt"));
    EXPECT_EQ(ReplaceFileLinkPaths(diary.Files(), QStringLiteral("/old"), QStringLiteral("/new")), 2);
    EXPECT_EQ(gps->FileName(), QStringLiteral("/new/run.gpx"));
    EXPECT_EQ(plain->FileName(), QStringLiteral("/new/notes.txt"));
    EXPECT_EQ(static_cast<TFileLink *>(act->LinkDataList()->Get(1))->FileName(), QStringLiteral("/new/notes.txt"));
}

// A replacement that would leave a link without a file name (empty, a folder's path, or the
// path of an existing folder) is refused as a whole; the plan tells how many links would
// change before anything does.
TEST(LinkTools, ReplaceRefusesToLeaveALinkWithoutAFileName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString folder = dir.path();
    const struct
    {
        const char *What;
        QString Source, Dest;
        int Count;
        bool Refused;
    } cases[] = {
        {"the whole path by nothing", folder + QStringLiteral("/a/b.jpg"), QString(), 1, true},
        {"the file name by nothing", QStringLiteral("b.jpg"), QString(), 2, true},
        {"the file name by a separator", QStringLiteral("/b.jpg"), QStringLiteral("/"), 2, true},
        {"the path by an existing folder", QStringLiteral("/a/b.jpg"), QStringLiteral("/sub"), 1, true},
        {"a name by dots", QStringLiteral("b.jpg"), QStringLiteral(".."), 2, true},
        {"a folder moved", QStringLiteral("/a/"), QStringLiteral("/moved/"), 1, false},
        {"nothing found", QStringLiteral("/nowhere/"), QStringLiteral("/x/"), 0, false},
    };
    // "b.jpg" matches both links, so Count is 2, while "/a/" matches only the first. Each refused
    // case would leave a name that is empty, ends in a separator, names the existing "sub" folder,
    // or ends in dots.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        TToolDiary diary;
        TActData *act = diary.AddAction(45000);
        auto *first = diary.Link<TImageFileLink>(act, folder + QStringLiteral("/a/b.jpg"));
        auto *second = diary.Link<TFileLink>(act, folder + QStringLiteral("/c/b.jpg"));
        // Planning changes no link; Count is how many would change, and Refused is non-empty when
        // any link would lose its file name.
        const TPathReplacePlan plan = PlanFileLinkPathReplacement(diary.Files(), c.Source, c.Dest);
        EXPECT_EQ(plan.Count, c.Count);
        EXPECT_EQ(!plan.Refused.isEmpty(), c.Refused);
        if (c.Refused) {
            // The same check inside ReplaceFileLinkPaths throws ENuvikError before writing, so
            // even the links that would stay valid keep their old names.
            EXPECT_THROW(ReplaceFileLinkPaths(diary.Files(), c.Source, c.Dest), ENuvikError);
            EXPECT_EQ(first->FileName(), folder + QStringLiteral("/a/b.jpg")) << "nothing changes";
            EXPECT_EQ(second->FileName(), folder + QStringLiteral("/c/b.jpg"));
        } else {
            EXPECT_EQ(ReplaceFileLinkPaths(diary.Files(), c.Source, c.Dest), c.Count);
        }
    }
}

// Until a base folder is set, a relative name comes back as stored. After that it is joined to the
// folder with ".." resolved, while absolute and empty names pass through unchanged.
TEST(LinkTools, RelativeLinkNamesAreFoundBesideTheDiary)
{
    const TBaseFolderGuard guard;
    EXPECT_EQ(LinkFilePath(QStringLiteral("park.jpg")), QStringLiteral("park.jpg"));
    SetLinkBaseFolder(QStringLiteral("/diaries/2024"));
    const struct
    {
        const char *stored, *path;
    } cases[] = {
        {"park.jpg", "/diaries/2024/park.jpg"},
        {"photos/park.jpg", "/diaries/2024/photos/park.jpg"},
        {"../shared/run.gpx", "/diaries/shared/run.gpx"},
        {"/abs/park.jpg", "/abs/park.jpg"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LinkFilePath(QString::fromUtf8(c.stored)), QString::fromUtf8(c.path)) << c.stored;
}

// Of four photo links (the GPX link is not counted), one action takes its place from its first
// photo with a position, 35 and 139, not from the later one at 40 and 140. One link is counted as
// skipped.
TEST(LinkTools, PositionsComeFromTheFirstPhotoThatHasOne)
{
    QTemporaryDir dir;
    TToolDiary diary;
    TActData *two = diary.AddAction(45000);
    diary.Link<TImageFileLink>(two, WritePicture(dir.filePath(QStringLiteral("plain.jpg"))));
    diary.Link<TImageFileLink>(two, WriteGeoPhoto(dir.filePath(QStringLiteral("first.jpg")), 35, 139));
    diary.Link<TImageFileLink>(two, WriteGeoPhoto(dir.filePath(QStringLiteral("second.jpg")), 40, 140));
    TActData *missing = diary.AddAction(45001);
    missing->Place()->SetLatitude(1);
    missing->Place()->SetLongitude(2);
    diary.Link<TImageFileLink>(missing, dir.filePath(QStringLiteral("gone.jpg")));
    TActData *none = diary.AddAction(45002);
    diary.Link<TGpsFileLink>(none, WriteGpx(dir.filePath(QStringLiteral("run.gpx"))));

    QList<int> positions;
    // Every report carries the maximum of 4, and returning true lets the run go on.
    const TLinkToolResult result = CopyJpegPositions(diary.Days(), [&](int position, int max, const QString &) {
        EXPECT_EQ(max, 4);
        positions.append(position);
        return true;
    });
    EXPECT_EQ(result.Total, 4);
    EXPECT_EQ(result.Done, 1);
    EXPECT_EQ(result.Skipped, 1);
    EXPECT_FALSE(result.Stopped);
    EXPECT_DOUBLE_EQ(double(two->Place()->Latitude()), 35);
    EXPECT_DOUBLE_EQ(double(two->Place()->Longitude()), 139);
    // A missing photo changes nothing.
    EXPECT_DOUBLE_EQ(double(missing->Place()->Latitude()), 1);
    EXPECT_DOUBLE_EQ(double(missing->Place()->Longitude()), 2);
    // The position runs to the end although a photo was passed over.
    EXPECT_EQ(positions.last(), 4);
}

// The callback returns false from position 1 on, so the run stops after the first action: Done is
// 1 and the second action's latitude stays 0.
TEST(LinkTools, PositionsStopBetweenPhotos)
{
    QTemporaryDir dir;
    TToolDiary diary;
    TActData *first = diary.AddAction(45000);
    diary.Link<TImageFileLink>(first, WriteGeoPhoto(dir.filePath(QStringLiteral("a.jpg")), 35, 139));
    TActData *second = diary.AddAction(45001);
    diary.Link<TImageFileLink>(second, WriteGeoPhoto(dir.filePath(QStringLiteral("b.jpg")), 40, 140));
    const TLinkToolResult result =
        CopyJpegPositions(diary.Days(), [](int position, int, const QString &) { return position < 1; });
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.Done, 1);
    EXPECT_DOUBLE_EQ(double(first->Place()->Latitude()), 35);
    EXPECT_DOUBLE_EQ(double(second->Place()->Latitude()), 0);
}

// HEIC photos are read for positions too, and an empty callback lets the whole tool run. The photo
// is turned upright before fitting, so in a 96 by 72 box it comes out 54 by 72, a 3:4 portrait
// limited by the height.
TEST(LinkTools, PositionsAndViewFilesOfPhonePhotos)
{
    QTemporaryDir dir;
    TToolDiary diary;
    TActData *act = diary.AddAction(45000);
    const QString heic = dir.filePath(QStringLiteral("IMG_0001.HEIC"));
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("heic/rotated.heic")), heic));
    auto *photo = diary.Link<TImageFileLink>(act, heic);
    const TLinkToolResult result = CopyJpegPositions(diary.Days(), {});
    EXPECT_EQ(result.Done, 1);
    EXPECT_DOUBLE_EQ(double(act->Place()->Latitude()), 35.5);
    EXPECT_DOUBLE_EQ(double(act->Place()->Longitude()), 139.75);

    // The view file of the whole diary's pictures: the photo upright, fitted into the box.
    const QString thumbs = dir.filePath(QStringLiteral("Thumbnail"));
    QDir().mkpath(thumbs);
    MakeImageViewFile(photo, 96, 72, thumbs);
    ASSERT_FALSE(photo->ViewFileName().isEmpty());
    EXPECT_EQ(QImageReader(photo->ViewFileName()).size(), QSize(54, 72));
}

// Seven links take part: the photo (listed twice, counted once), the relative and missing photos,
// the unreadable picture, both tracks and the thing; the plain file link is not counted. Three
// view files are made, for the photo, the relative photo and the good track, and three links are
// skipped; the thing without a photo counts as neither.
TEST(LinkTools, MakeAllViewFilesSkipsMissingAndUnreadableFilesAndGoesOn)
{
    const TBaseFolderGuard guard;
    QTemporaryDir dir;
    // The view folder is two levels that do not exist yet; the made files must still land in it.
    const QString thumbs = dir.filePath(QStringLiteral("new/Thumbnail"));
    // "beside.jpg" is found through this base folder, which the guard clears when the test ends.
    SetLinkBaseFolder(dir.path());
    WritePicture(dir.filePath(QStringLiteral("beside.jpg")));
    QFile broken(dir.filePath(QStringLiteral("broken.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture at all");
    broken.close();

    TToolDiary diary;
    TActData *act = diary.AddAction(45000);
    auto *photo = diary.Link<TImageFileLink>(act, WritePicture(dir.filePath(QStringLiteral("a.jpg")), 400, 300));
    auto *relative = diary.Link<TImageFileLink>(act, QStringLiteral("beside.jpg"));
    auto *missing = diary.Link<TImageFileLink>(act, dir.filePath(QStringLiteral("gone.jpg")));
    missing->SetViewFileName(QStringLiteral("/old/view.jpg"));
    auto *unreadable = diary.Link<TImageFileLink>(act, broken.fileName());
    auto *track = diary.Link<TGpsFileLink>(act, WriteGpx(dir.filePath(QStringLiteral("run.gpx"))));
    QFile brokenTrack(dir.filePath(QStringLiteral("broken.gpx")));
    ASSERT_TRUE(brokenTrack.open(QIODevice::WriteOnly));
    brokenTrack.write("<gpx><trk><trkseg><trkpt lat=");
    brokenTrack.close();
    auto *unreadableTrack = diary.Link<TGpsFileLink>(act, brokenTrack.fileName());
    auto *plain = diary.Link<TFileLink>(act, dir.filePath(QStringLiteral("notes.txt")));
    TThingLink *thing = diary.Thing(act, QString());
    // The same picture in a second action is made once.
    diary.AddAction(45001)->LinkDataList()->Add(photo);

    int calls = 0;
    const TLinkToolResult result = MakeAllViewFiles(diary.Days(), 96, 72, thumbs, [&](int, int max, const QString &) {
        EXPECT_EQ(max, 7);
        ++calls;
        return true;
    });
    EXPECT_GT(calls, 0);
    EXPECT_EQ(result.Total, 7);
    EXPECT_EQ(result.Done, 3);
    EXPECT_EQ(result.Skipped, 3);
    EXPECT_FALSE(result.Stopped);
    for (const TLinkData *link : {static_cast<TLinkData *>(photo), static_cast<TLinkData *>(relative),
                                  static_cast<TLinkData *>(track)}) {
        EXPECT_TRUE(QFileInfo(ViewFileOf(link)).isFile()) << ViewFileOf(link).toStdString();
        EXPECT_EQ(QFileInfo(ViewFileOf(link)).absolutePath(), QDir(thumbs).absolutePath());
    }
    // 400 by 300 fitted into 96 by 72 scales both sides by 0.24, giving exactly 96 by 72.
    EXPECT_EQ(QImage(ViewFileOf(photo)).size(), QSize(96, 72));
    // A skipped missing photo keeps its old view file name, while the unreadable files end with
    // none.
    EXPECT_EQ(missing->ViewFileName(), QStringLiteral("/old/view.jpg"));
    EXPECT_TRUE(unreadable->ViewFileName().isEmpty());
    EXPECT_TRUE(unreadableTrack->ViewFileName().isEmpty());
    EXPECT_TRUE(thing->ViewFileName().isEmpty());
    (void)plain;
    // Three files means the photo shared by two actions was written only once.
    EXPECT_EQ(QDir(thumbs).entryList(QDir::Files).size(), 3);
}

// A stopped run must leave the folder and the links in step: every made file is named by a link,
// the number of named links equals Done, and no unnamed file remains.
TEST(LinkTools, AStoppedMakeLeavesEveryMadeFileInItsLink)
{
    QTemporaryDir dir;
    const QString thumbs = dir.filePath(QStringLiteral("Thumbnail"));
    // A large source makes each view file slow enough that the run is usually still going at the
    // first report.
    const QString source = WritePicture(dir.filePath(QStringLiteral("big.jpg")), 3000, 2000);
    TToolDiary diary;
    TActData *act = diary.AddAction(45000);
    QList<TImageFileLink *> links;
    // Sixty separate links to the same file; each made view file must get its own name, since the
    // folder listing is compared with the list of names.
    for (int i = 0; i < 60; ++i)
        links.append(diary.Link<TImageFileLink>(act, source));

    bool asked = false;
    const TLinkToolResult result = MakeAllViewFiles(diary.Days(), 120, 120, thumbs, [&](int, int, const QString &) {
        // Stop at the first report, while most pictures are still to come.
        const bool go = asked;
        asked = true;
        return go;
    });
    ASSERT_TRUE(asked);
    // If the whole run finished before the first report, there is no stopped state to check.
    if (!result.Stopped)
        GTEST_SKIP() << "the machine made all pictures before the first report";
    EXPECT_LT(result.Done, links.size());
    QStringList named;
    for (TImageFileLink *link : links)
        if (!link->ViewFileName().isEmpty()) {
            EXPECT_TRUE(QFileInfo(link->ViewFileName()).isFile());
            named.append(QFileInfo(link->ViewFileName()).fileName());
        }
    EXPECT_EQ(named.size(), result.Done);
    // No view file lies in the folder without a link naming it.
    QStringList files = QDir(thumbs).entryList(QDir::Files);
    files.sort();
    named.sort();
    EXPECT_EQ(files, named);
}

// The make step, run without a callback, produces three files: for the photo, the track and the
// thing's photo. The link named gone keeps a name whose file is already absent. Deleting visits
// all four links, reports the photo's view file first, empties every name, leaves the folder
// empty, and keeps the source pictures.
TEST(LinkTools, DeleteAllViewFilesEmptiesEveryName)
{
    QTemporaryDir dir;
    const QString thumbs = dir.filePath(QStringLiteral("Thumbnail"));
    const TViewFileFolderScope folder(thumbs);
    TToolDiary diary;
    TActData *act = diary.AddAction(45000);
    auto *photo = diary.Link<TImageFileLink>(act, WritePicture(dir.filePath(QStringLiteral("a.jpg"))));
    auto *track = diary.Link<TGpsFileLink>(act, WriteGpx(dir.filePath(QStringLiteral("run.gpx"))));
    TThingLink *thing = diary.Thing(act, WritePicture(dir.filePath(QStringLiteral("cup.jpg"))));
    auto *gone = diary.Link<TImageFileLink>(act, dir.filePath(QStringLiteral("x.jpg")));
    gone->SetViewFileName(dir.filePath(QStringLiteral("Thumbnail/already-removed.jpg")));
    ASSERT_EQ(MakeAllViewFiles(diary.Days(), 64, 64, thumbs).Done, 3);
    const QString photoView = photo->ViewFileName();

    QStringList shown;
    const TLinkToolResult result = DeleteAllViewFiles(diary.Days(), [&](int, int max, const QString &name) {
        EXPECT_EQ(max, 4);
        shown.append(name);
        return true;
    });
    EXPECT_EQ(result.Total, 4);
    EXPECT_FALSE(result.Stopped);
    EXPECT_EQ(shown.first(), photoView);
    for (const TLinkData *link : {static_cast<TLinkData *>(photo), static_cast<TLinkData *>(track),
                                  static_cast<TLinkData *>(thing), static_cast<TLinkData *>(gone)})
        EXPECT_TRUE(ViewFileOf(link).isEmpty());
    EXPECT_TRUE(QDir(thumbs).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(photo->FileName()));
}
