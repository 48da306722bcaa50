/*
 * Tests how view files and icons are made for links. MakeImageViewFile writes a baseline JPEG
 * named by 32 hex digits, fitted by FitPictureSize into a box, and replaces the link's previous
 * view file. Links without a readable picture are left alone, and a damaged picture raises.
 * MakeGpsViewFile writes a .gps list of the whole track. MakeViewFiles runs a batch, reporting
 * progress through a callback that can stop it. The icon painters draw fixed shapes whose pixels
 * the last test samples. The helpers write JPEGs whose left half is red, so turning or mirroring
 * can be seen in the result.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <memory>

#include "media/gps_data.h"
#include "media/view_file.h"
#include "model/link_data.h"
#include "support/test_support.h"

namespace {
// Writes a JPEG of the given size: left half red, right half blue.
QString WriteJpeg(const QTemporaryDir &dir, const QString &name, int width, int height)
{
    // The image is filled blue first and the left half is painted red; with an odd width the
    // middle column stays blue, e.g. width 201 paints x 0 to 99.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    const QString path = dir.filePath(name);
    // A failed write is reported, but the path is still returned so the calling test carries on
    // and fails on its own checks.
    EXPECT_TRUE(QImageWriter(path, "jpeg").write(image));
    return path;
}

QStringList FilesIn(const QString &folder)
{
    // Only files are listed, not subfolders or dot entries, so counts compare directly with the
    // view files made.
    return QDir(folder).entryList(QDir::Files);
}

// Each channel may differ by up to the tolerance because JPEG compression shifts colours; alpha is
// not compared.
bool IsNear(QRgb a, QRgb b, int tolerance = 40)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}
}

TEST(ViewFile, FitPictureSizeRoundsHalvesToEven)
{
    // Each case is one source size and box with the expected result; the longer relative side
    // fills the box and the other side is rounded, with halves going to the even neighbour.
    const struct
    {
        int width, height, maxWidth, maxHeight;
        QSize size;
    } cases[] = {
        {4000, 3000, 96, 72, {96, 72}},
        {3000, 4000, 96, 72, {54, 72}},
        {1000, 1000, 120, 120, {120, 120}},
        {100, 40, 5, 100, {5, 2}},   // 5 / 2.5 = 2: exact
        {80, 32, 5, 100, {5, 2}},    // 5 / 2.5 = 2
        {40, 16, 7, 100, {7, 3}},    // 7 / 2.5 = 2.8
        {200, 80, 9, 100, {9, 4}},   // 9 / 2.5 = 3.6
        {4, 10, 100, 5, {2, 5}},     // 5 * 0.4 = 2
        {2, 10, 100, 5, {1, 5}},     // 5 * 0.2 = 1
        {8, 20, 100, 5, {2, 5}},     // 5 * 0.4 = 2
        {6, 10, 100, 5, {3, 5}},     // 5 * 0.6 = 3
        {10, 4, 5, 100, {5, 2}},     // 5 / 2.5 = 2
        {2, 4, 5, 100, {5, 10}},
        {100, 8, 5, 100, {5, 0 + 1}}, // 0.4 rounds to 0; one row is kept
        {10000, 1, 96, 72, {96, 1}},
    };
    // On failure the message names the source size and box.
    for (const auto &c : cases)
        EXPECT_EQ(FitPictureSize(c.width, c.height, c.maxWidth, c.maxHeight), c.size)
            << c.width << "x" << c.height << " into " << c.maxWidth << "x" << c.maxHeight;
    // Halves: 2.5 to 2 and 3.5 to 4.
    EXPECT_EQ(FitPictureSize(2, 1, 5, 100), QSize(5, 2));
    EXPECT_EQ(FitPictureSize(2, 1, 7, 100), QSize(7, 4));
    // The same halves when the height binds: a width of 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(FitPictureSize(1, 2, 100, 5), QSize(2, 5));
    EXPECT_EQ(FitPictureSize(1, 2, 100, 7), QSize(4, 7));
}

TEST(ViewFile, PictureViewFileIsABaselineJpegFittedIntoTheBox)
{
    QTemporaryDir dir;
    // View files go into a subfolder that must exist before MakeImageViewFile is called.
    const QString thumbs = dir.filePath(QStringLiteral("thumbs"));
    QDir().mkpath(thumbs);
    const struct
    {
        int width, height;
        QSize size;
    } cases[] = {{400, 300, {96, 72}}, {300, 400, {54, 72}}};
    for (const auto &c : cases) {
        TImageFileLink link;
        link.SetFileName(WriteJpeg(dir, QStringLiteral("p%1.jpg").arg(c.width), c.width, c.height));
        MakeImageViewFile(&link, 96, 72, thumbs);
        ASSERT_FALSE(link.ViewFileName().isEmpty());
        // Only the form of the name is checked: 32 uppercase hex digits and .jpg.
        EXPECT_TRUE(QFileInfo(link.ViewFileName()).fileName().contains(QRegularExpression(
            QStringLiteral("^[0-9A-F]{32}\\.jpg$"))))
            << link.ViewFileName().toStdString();
        QImageReader reader(link.ViewFileName());
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        const QImage view = reader.read();
        EXPECT_EQ(view.size(), c.size);
        // Not turned, not mirrored: red stays left.
        EXPECT_TRUE(IsNear(view.pixel(2, view.height() / 2), qRgb(255, 0, 0)));
        // Samples are taken in the middle row, near each side and away from the colour boundary,
        // where compression blurs the colours.
        EXPECT_TRUE(IsNear(view.pixel(view.width() - 3, view.height() / 2), qRgb(0, 0, 255)));
        // Baseline: the frame header is SOF0 (FF C0), not progressive (FF C2).
        QFile file(link.ViewFileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        EXPECT_TRUE(data.contains(QByteArray("\xFF\xC0", 2)));
        EXPECT_FALSE(data.contains(QByteArray("\xFF\xC2", 2)));
    }
}

TEST(ViewFile, TransparentPicturesGetAWhiteGround)
{
    QTemporaryDir dir;
    // A fully transparent 300x200 picture fits to 96x64, since 96 / 300 = 0.32 and 200 * 0.32 =
    // 64.
    QImage png(300, 200, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    const QString source = dir.filePath(QStringLiteral("clear.png"));
    ASSERT_TRUE(png.save(source));
    TImageFileLink link;
    link.SetFileName(source);
    MakeImageViewFile(&link, 96, 72, dir.path());
    const QImage view(link.ViewFileName());
    EXPECT_EQ(view.size(), QSize(96, 64));
    // The tight tolerance of 4 requires near-pure white, so transparent pixels must come out on a
    // white ground and not black.
    EXPECT_TRUE(IsNear(view.pixel(48, 32), qRgb(255, 255, 255), 4));
}

TEST(ViewFile, MakingAViewFileTwiceLeavesOne)
{
    QTemporaryDir dir;
    const QString thumbs = dir.filePath(QStringLiteral("thumbs"));
    QDir().mkpath(thumbs);
    // The scope object is built on the thumbs folder and lives until the test ends.
    const TViewFileFolderScope folder(thumbs);
    TThingLink thing;
    // A thing link takes its picture through SetPhotoFileName, not SetFileName.
    thing.SetPhotoFileName(WriteJpeg(dir, QStringLiteral("thing.jpg"), 300, 200));
    MakeImageViewFile(&thing, 96, 72, thumbs);
    const QString first = thing.ViewFileName();
    MakeImageViewFile(&thing, 96, 72, thumbs);
    // The second call gives a new name, and the folder then holds only that file, so the first
    // view file was deleted.
    EXPECT_NE(thing.ViewFileName(), first);
    EXPECT_EQ(FilesIn(thumbs), QStringList{QFileInfo(thing.ViewFileName()).fileName()});
}

TEST(ViewFile, LinksAndFilesWithoutPictureChangeNothing)
{
    QTemporaryDir dir;
    const QString thumbs = dir.filePath(QStringLiteral("thumbs"));
    QDir().mkpath(thumbs);
    QFile text(dir.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();

    // Each link lacks a usable picture for a different reason: a source that does not exist but
    // has an old view name, no file at all, a text file, a plain file link to a real JPEG, and a
    // person link with nothing set.
    TImageFileLink missing;
    missing.SetFileName(dir.filePath(QStringLiteral("missing.jpg")));
    missing.SetViewFileName(QStringLiteral("old.jpg"));
    TImageFileLink empty;
    TImageFileLink notPicture;
    notPicture.SetFileName(text.fileName());
    TFileLink plain;
    plain.SetFileName(WriteJpeg(dir, QStringLiteral("plain.jpg"), 20, 20));
    TPersonLink person;
    for (TLinkData *link : std::initializer_list<TLinkData *>{&missing, &empty, &notPicture, &plain, &person})
        MakeImageViewFile(link, 96, 72, thumbs);
    // A missing source leaves the old view name in place; no link writes anything into the folder.
    EXPECT_EQ(missing.ViewFileName(), QStringLiteral("old.jpg"));
    EXPECT_TRUE(notPicture.ViewFileName().isEmpty());
    EXPECT_TRUE(FilesIn(thumbs).isEmpty());

    // A damaged picture raises and keeps the old view file.
    QFile broken(dir.filePath(QStringLiteral("broken.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The data starts like a JPEG header but the rest is text, so it can only fail while decoding.
    broken.write("\xFF\xD8\xFF\xE0 not really a jpeg");
    broken.close();
    TImageFileLink damaged;
    damaged.SetFileName(broken.fileName());
    damaged.SetViewFileName(QStringLiteral("keep.jpg"));
    // The exception leaves both the link's old view name and the folder unchanged.
    EXPECT_THROW(MakeImageViewFile(&damaged, 96, 72, thumbs), ENuvikError);
    EXPECT_EQ(damaged.ViewFileName(), QStringLiteral("keep.jpg"));
    EXPECT_TRUE(FilesIn(thumbs).isEmpty());
}

TEST(ViewFile, GpsViewFileHoldsTheWholeTrack)
{
    QTemporaryDir dir;
    const TViewFileFolderScope folder(dir.path());
    TGpsFileLink link;
    link.SetFileName(TestDataPath(QStringLiteral("gps/two_tracks.gpx")));
    // A time window is set on the link, yet the view file still holds all three points of the
    // track.
    link.SetStartPos(EncodeDate(2030, 1, 1));
    link.SetEndPos(EncodeDate(2030, 1, 2));
    MakeGpsViewFile(&link, dir.path());
    const QString first = link.ViewFileName();
    ASSERT_TRUE(first.endsWith(QLatin1String(".gps")));
    TGpsDataList list;
    // The list's points are released by FreeAll before the list goes out of scope.
    list.LoadFromFile(first);
    EXPECT_EQ(list.Count(), 3);
    list.FreeAll();

    // Remaking deletes the previous .gps file, leaving exactly one file in the folder.
    MakeGpsViewFile(&link, dir.path());
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(FilesIn(dir.path()).size(), 1);

    // Other links and files of no GPS kind change nothing.
    TImageFileLink image;
    // An image link pointing at a GPX file and a GPS link to a missing file both leave their view
    // names empty and write nothing.
    image.SetFileName(TestDataPath(QStringLiteral("gps/two_tracks.gpx")));
    MakeGpsViewFile(&image, dir.path());
    TGpsFileLink other;
    other.SetFileName(TestDataPath(QStringLiteral("gps/missing.gpx")));
    MakeGpsViewFile(&other, dir.path());
    EXPECT_TRUE(image.ViewFileName().isEmpty());
    EXPECT_TRUE(other.ViewFileName().isEmpty());
    EXPECT_EQ(FilesIn(dir.path()).size(), 1);

    // A file that cannot be read raises; the link names a view file that does not exist.
    TGpsFileLink bad;
    bad.SetFileName(TestDataPath(QStringLiteral("gps/not_xml.gpx")));
    // The read error is raised only after the link was given a new view name, so that name points
    // to a file that was never written.
    EXPECT_THROW(MakeGpsViewFile(&bad, dir.path()), ENuvikError);
    EXPECT_FALSE(bad.ViewFileName().isEmpty());
    EXPECT_FALSE(QFile::exists(bad.ViewFileName()));
}

TEST(ViewFile, BatchMakesEachLinkOnceAndReportsProgress)
{
    QTemporaryDir dir;
    const QString thumbs = dir.filePath(QStringLiteral("thumbs"));
    QDir().mkpath(thumbs);
    std::vector<std::unique_ptr<TImageFileLink>> images;
    QList<TLinkData *> links;
    for (int i = 0; i < 6; ++i) {
        images.push_back(std::make_unique<TImageFileLink>());
        // Widths 200 to 205 give each picture its own fitted size, so each view file can be
        // matched to its source.
        images.back()->SetFileName(WriteJpeg(dir, QStringLiteral("b%1.jpg").arg(i), 200 + i, 100));
        links << images.back().get();
    }
    TGpsFileLink gps;
    gps.SetFileName(TestDataPath(QStringLiteral("gps/track.kml")));
    TFileLink plain;
    // images[0] appears twice and the plain file link has no picture, so of 9 entries only 7 are
    // made: 6 images once each plus the GPS track.
    links << images[0].get() << &gps << &plain;

    int lastDone = -1, lastTotal = -1;
    // Returning true lets the batch continue; done must never go down between calls.
    const int made = MakeViewFiles(links, 96, 72, thumbs, [&](int done, int total) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        lastTotal = total;
        return true;
    });
    EXPECT_EQ(made, 7);
    EXPECT_EQ(lastDone, 7);
    EXPECT_EQ(lastTotal, 7);
    EXPECT_EQ(FilesIn(thumbs).size(), 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(QImage(images[i]->ViewFileName()).size(), FitPictureSize(200 + i, 100, 96, 72)) << i;
    EXPECT_TRUE(gps.ViewFileName().endsWith(QLatin1String(".gps")));

    // Stopped at once: nothing starts; what was made before stays named by its link.
    QStringList names;
    for (const auto &image : images)
        names << image->ViewFileName();
    // A callback that refuses at once makes nothing, and the view files from the first batch stay
    // named and on disk.
    const int stopped = MakeViewFiles(links, 96, 72, thumbs, [](int, int) { return false; });
    EXPECT_EQ(stopped, 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(images[i]->ViewFileName(), names[i]) << i;
        EXPECT_TRUE(QFile::exists(names[i])) << i;
    }
    EXPECT_EQ(FilesIn(thumbs).size(), 7);
}

TEST(ViewFile, BatchStoppedPartWayLeavesTheLaterLinksUntouched)
{
    QTemporaryDir dir;
    const QString thumbs = dir.filePath(QStringLiteral("thumbs"));
    QDir().mkpath(thumbs);
    std::vector<std::unique_ptr<TImageFileLink>> images;
    QList<TLinkData *> links;
    for (int i = 0; i < 6; ++i) {
        images.push_back(std::make_unique<TImageFileLink>());
        images.back()->SetFileName(WriteJpeg(dir, QStringLiteral("s%1.jpg").arg(i), 40, 30));
        // The old names let the test see which links the stopped batch left untouched.
        images.back()->SetViewFileName(QStringLiteral("old%1.jpg").arg(i));
        links << images.back().get();
    }
    // The stop is pressed while the second job is being asked for: the first job was started
    // and finishes; no job after the second starts, however short the batch.
    int asked = 0;
    // The first two calls return true and every later call returns false; the test accepts one or
    // two view files made.
    const int made = MakeViewFiles(links, 96, 72, thumbs, [&](int, int) { return ++asked <= 2; });
    EXPECT_GE(made, 1);
    EXPECT_LE(made, 2);
    EXPECT_TRUE(QFile::exists(images[0]->ViewFileName()));
    // The first link's new view file lies in the thumbs folder.
    EXPECT_TRUE(images[0]->ViewFileName().startsWith(thumbs));
    // Links from the third on keep their old names; the second may go either way.
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(images[i]->ViewFileName(), QStringLiteral("old%1.jpg").arg(i)) << i;
    // Every view file made is in the folder and nothing else is, so a stopped batch leaves no
    // stray files.
    EXPECT_EQ(FilesIn(thumbs).size(), made);
}

TEST(ViewFile, IconImages)
{
    const QRgb sky = qRgb(0xA6, 0xCA, 0xF0);
    // No picture: a white box with a black frame.
    QImage box = NewIconImage(96, 72);
    AddGraphic(box, QImage(), 0);
    // Black corners and a white centre check the frame and the empty box it encloses.
    EXPECT_EQ(box.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(box.pixel(95, 71), qRgb(0, 0, 0));
    EXPECT_EQ(box.pixel(48, 36), qRgb(255, 255, 255));

    // A person without photo: the sky-blue figure, face above body.
    QImage person = NewIconImage(96, 72);
    AddPersonIcon(person, QImage(), 0);
    EXPECT_EQ(person.pixel(48, 20), sky);  // face
    EXPECT_EQ(person.pixel(48, 55), sky);  // body
    EXPECT_EQ(person.pixel(48, 71), qRgb(255, 255, 255));
    EXPECT_EQ(person.pixel(2, 2), qRgb(255, 255, 255));

    // A thing without photo: a sky-blue rectangle of 70 %.
    QImage thing = NewIconImage(100, 100);
    AddThingIcon(thing, QImage(), 0);
    // In a 100x100 box the 70 % rectangle spans columns and rows 15 to 84, exactly 70 pixels, so
    // 14 and 85 stay white.
    EXPECT_EQ(thing.pixel(15, 15), sky);
    EXPECT_EQ(thing.pixel(84, 84), sky);
    EXPECT_EQ(thing.pixel(14, 14), qRgb(255, 255, 255));
    EXPECT_EQ(thing.pixel(85, 85), qRgb(255, 255, 255));

    // A photo turned a quarter clockwise: its top (red) comes to the right, fitted into the
    // box taken H wide and W high, so a landscape picture stands upright in the middle.
    QImage photo(200, 100, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    // The top 50 rows are red, marking the top of the photo.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x)
            photo.setPixel(x, y, qRgb(255, 0, 0));
    QImage turned = NewIconImage(96, 72);
    AddPersonIcon(turned, photo, 90);
    // Fitted into 72 x 96: 72 x 36, turned to 36 x 72, centred at left 30.
    EXPECT_EQ(turned.pixel(29, 36), qRgb(255, 255, 255));
    // 200x100 fitted into 72 wide scales by 0.36 to 72x36, then turns to 36x72 at left (96 - 36) /
    // 2 = 30, covering columns 30 to 65; the red top, turned clockwise, lies on the right.
    EXPECT_TRUE(IsNear(turned.pixel(31, 36), qRgb(0, 0, 255)));
    EXPECT_TRUE(IsNear(turned.pixel(64, 36), qRgb(255, 0, 0)));
    EXPECT_EQ(turned.pixel(67, 36), qRgb(255, 255, 255));

    QImage straight = NewIconImage(96, 72);
    AddGraphic(straight, photo, 0);
    // 96 x 48 centred at top 12, red above blue.
    EXPECT_EQ(straight.pixel(48, 11), qRgb(255, 255, 255));
    // 200x100 fitted into 96x72 scales by 0.48 to 96x48 at top (72 - 48) / 2 = 12, covering rows
    // 12 to 59, with red in rows 12 to 35.
    EXPECT_TRUE(IsNear(straight.pixel(48, 14), qRgb(255, 0, 0)));
    EXPECT_TRUE(IsNear(straight.pixel(48, 57), qRgb(0, 0, 255)));

    // A file: the gray outline of a sheet with a folded corner.
    QImage file = NewIconImage(100, 100);
    // The file name's extension is passed in, and the test expects the gray sheet outline.
    AddFileIcon(file, QStringLiteral("notes.nuvik-unknown-kind"));
    const QRgb gray = qRgb(0x80, 0x80, 0x80);
    EXPECT_EQ(file.pixel(10, 50), gray);  // left edge
    EXPECT_EQ(file.pixel(50, 89), gray);  // bottom edge
    EXPECT_EQ(file.pixel(89, 50), gray);  // right edge below the fold
    // The right edge is column 89, so the fold starts at 89 - 18 = 71.
    EXPECT_EQ(file.pixel(71, 10), gray);  // fold start on the top edge (right - 18)
    EXPECT_EQ(file.pixel(71, 20), gray);  // fold going down
    EXPECT_EQ(file.pixel(88, 10), qRgb(255, 255, 255)); // the folded corner is cut off
}
