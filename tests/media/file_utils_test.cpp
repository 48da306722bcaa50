/*
 * Checks the media file helpers with Google Test: recognition of picture and track files by
 * extension, splitting of delimited text, unique file names, rotation and remapping of bitmaps,
 * and loading of graphic files. Pictures come from Numbered, whose pixels carry their own
 * coordinates, so each rotation can be checked pixel by pixel against a hand-written mapping and
 * also against QImage::transformed. Files are written into a QTemporaryDir, so each test starts
 * from an empty folder that is removed afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>

#include "exif_builder.h"
#include "media/file_utils.h"
#include "support/test_support.h"

TEST(FileUtils, FileKindsByExtension)
{
    struct Case { const char *name; bool jpeg, heif, image, nmea, kml, gpx, fit, tcx; };
    // Matching goes by the last extension in any letter case: "a.jpg.txt" and "a.fits" match no
    // kind, and neither does a bare "jpg" with no dot or an empty name.
    const Case cases[] = {
        {"a.JPG", true, false, true, false, false, false, false, false},
        {"a.Jpeg", true, false, true, false, false, false, false, false},
        {"a.JPE", true, false, true, false, false, false, false, false},
        {"IMG_0012.HEIC", false, true, true, false, false, false, false, false},
        {"p.heif", false, true, true, false, false, false, false, false},
        {"p.hif", false, true, true, false, false, false, false, false},
        {"/x/b.png", false, false, true, false, false, false, false, false},
        {"b.GIF", false, false, true, false, false, false, false, false},
        {"b.bmp", false, false, true, false, false, false, false, false},
        {"b.ico", false, false, true, false, false, false, false, false},
        {"s.WebP", false, false, true, false, false, false, false, false},
        {"s.tif", false, false, true, false, false, false, false, false},
        {"s.TIFF", false, false, true, false, false, false, false, false},
        {"t.nmea", false, false, false, true, false, false, false, false},
        {"t.NMA", false, false, false, true, false, false, false, false},
        {"t.log", false, false, false, true, false, false, false, false},
        {"t.KML", false, false, false, false, true, false, false, false},
        {"t.gpx", false, false, false, false, false, true, false, false},
        {"Morning_Run.FIT", false, false, false, false, false, false, true, false},
        {"ride.tcx", false, false, false, false, false, false, false, true},
        {"jpg", false, false, false, false, false, false, false, false},
        {"noext", false, false, false, false, false, false, false, false},
        {"a.jpg.txt", false, false, false, false, false, false, false, false},
        {"a.fits", false, false, false, false, false, false, false, false},
        {"", false, false, false, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(IsJpegFile(name), c.jpeg) << c.name;
        EXPECT_EQ(IsHeifFile(name), c.heif) << c.name;
        // IsExifFile is expected to accept exactly the JPEG and HEIF names, and IsGpsFile below
        // exactly the five track kinds.
        EXPECT_EQ(IsExifFile(name), c.jpeg || c.heif) << c.name;
        EXPECT_EQ(IsImageFile(name), c.image) << c.name;
        EXPECT_EQ(IsNmeaFile(name), c.nmea) << c.name;
        EXPECT_EQ(IsKmlFile(name), c.kml) << c.name;
        EXPECT_EQ(IsGpxFile(name), c.gpx) << c.name;
        EXPECT_EQ(IsFitFile(name), c.fit) << c.name;
        EXPECT_EQ(IsTcxFile(name), c.tcx) << c.name;
        EXPECT_EQ(IsGpsFile(name), c.nmea || c.kml || c.gpx || c.fit || c.tcx) << c.name;
    }
}

TEST(FileUtils, SplitText)
{
    struct Case { QString text; QStringList fields; };
    // An empty text gives one empty field, and n separators always give n + 1 fields, with the
    // empty ones kept in place.
    const Case cases[] = {
        {QString(), {QString()}},
        {QStringLiteral("abc"), {QStringLiteral("abc")}},
        {QStringLiteral("a,b,c"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a,,c"), {QStringLiteral("a"), QString(), QStringLiteral("c")}},
        {QStringLiteral("a,"), {QStringLiteral("a"), QString()}},
        {QStringLiteral(",a"), {QString(), QStringLiteral("a")}},
        {QStringLiteral(","), {QString(), QString()}},
    };
    for (const Case &c : cases) {
        // The list starts with a stale entry, so the comparison also shows that SplitText replaces
        // the list rather than appending to it.
        QStringList fields{QStringLiteral("stale")};
        // The return value must equal the number of fields placed in the list.
        EXPECT_EQ(SplitText(c.text, QLatin1Char(','), fields), c.fields.size()) << c.text.toStdString();
        EXPECT_EQ(fields, c.fields) << c.text.toStdString();
    }
    // A line of more than 256 fields is kept whole.
    QStringList fields;
    // 300 separators give 301 empty fields, and the count is returned in full.
    EXPECT_EQ(SplitText(QString(300, QLatin1Char(';')), QLatin1Char(';'), fields), 301);
}

TEST(FileUtils, MakeUniqueFileName)
{
    // A name is expected to be the folder, a slash, 32 uppercase hexadecimal digits and then the
    // extension as given.
    const QRegularExpression form(QStringLiteral("^(.*)/([0-9A-F]{32})(\\.gps)$"));
    const auto current = form.match(MakeUniqueFileName(QString(), QStringLiteral(".gps")));
    ASSERT_TRUE(current.hasMatch());
    // An empty folder stands for the current one, ".".
    EXPECT_EQ(current.captured(1), QStringLiteral("."));

    QTemporaryDir dir;
    const QString name = MakeUniqueFileName(dir.path(), QStringLiteral(".gps"));
    const auto inFolder = form.match(name);
    ASSERT_TRUE(inFolder.hasMatch()) << name.toStdString();
    EXPECT_EQ(inFolder.captured(1), dir.path());
    EXPECT_FALSE(QFileInfo::exists(name)) << "the file is not created";
    // Two calls for the same folder give different names, even though the first file was never
    // created.
    EXPECT_NE(name, MakeUniqueFileName(dir.path(), QStringLiteral(".gps")));
    // A folder that already ends in a slash is also accepted, and the name still lies inside it.
    EXPECT_TRUE(MakeUniqueFileName(dir.path() + QLatin1Char('/'), QStringLiteral(".jpg")).startsWith(dir.path() + QLatin1Char('/')));
}

namespace {
// A picture whose every pixel tells where it came from.
QImage Numbered(int w, int h, QImage::Format format = QImage::Format_ARGB32)
{
    // Pixels are set in 32-bit ARGB first and then converted, so every format holds the same
    // picture. For the small pictures x * 40 and y * 40 stay below 256, which keeps each pixel
    // distinct.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(x * 40, y * 40, 7, 255));
    return image.convertToFormat(format);
}
}

TEST(FileUtils, RotateBitmapFollowsTheMapping)
{
    // Turns 0, 1 and 2 are clockwise quarter, half and three-quarter turns. Each source lambda
    // maps a pixel (x, y) of the result back to the pixel it came from. With W=2 and H=3, a turn
    // of 0 gives a picture 3 wide and 2 high, and its pixel (0,0) comes from source (0,2), the
    // bottom-left corner.
    const int W = 2, H = 3;
    struct Case { int turn; int width, height; std::function<QPoint(int, int)> source; qreal degrees; };
    const Case cases[] = {
        {0, H, W, [&](int x, int y) { return QPoint(y, H - 1 - x); }, 90},
        {1, W, H, [&](int x, int y) { return QPoint(W - 1 - x, H - 1 - y); }, 180},
        {2, H, W, [&](int x, int y) { return QPoint(W - 1 - y, x); }, 270},
    };
    // A palette format (Indexed8), packed 16-bit, 24-bit and grey pictures each go through every
    // turn. Their format and colour table must come out unchanged.
    const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_RGB16,
                                      QImage::Format_Indexed8, QImage::Format_Grayscale8};
    for (QImage::Format format : formats)
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "format " << format << " turn " << c.turn);
            const QImage source = Numbered(W, H, format);
            const QImage turned = RotateBitmap(source, c.turn);
            ASSERT_EQ(turned.width(), c.width);
            ASSERT_EQ(turned.height(), c.height);
            EXPECT_EQ(turned.format(), source.format());
            EXPECT_EQ(turned.colorTable(), source.colorTable());
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const QPoint from = c.source(x, y);
                    EXPECT_EQ(turned.pixel(x, y), source.pixel(from)) << x << "," << y;
                }
            EXPECT_EQ(turned, source.transformed(QTransform().rotate(c.degrees))) << "a clockwise turn";
        }
    // Pictures larger than the working tiles.
    const QImage large = Numbered(70, 131, QImage::Format_RGB32);
    // Turn n must equal a clockwise rotation of 90 * (n + 1) degrees.
    for (int turn = 0; turn < 3; ++turn)
        EXPECT_EQ(RotateBitmap(large, turn), large.transformed(QTransform().rotate(90 * (turn + 1)))) << turn;
    // A turn number of 3 and an empty picture both give a null picture.
    EXPECT_TRUE(RotateBitmap(Numbered(W, H), 3).isNull());
    EXPECT_TRUE(RotateBitmap(QImage(), 0).isNull());
}

TEST(FileUtils, RotateBitmapOneBitPictures)
{
    for (QImage::Format format : {QImage::Format_Mono, QImage::Format_MonoLSB}) {
        // A row 11 pixels wide does not fill a whole number of bytes, so its last byte is only
        // partly used. Mono and MonoLSB store the bits in opposite order within each byte.
        QImage source(11, 3, format);
        source.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        source.fill(0);
        for (int x = 0; x < 11; ++x)
            source.setPixel(x, x % 3, 1);
        source.setPixel(10, 2, 1);
        for (int turn = 0; turn < 3; ++turn) {
            const QImage turned = RotateBitmap(source, turn);
            EXPECT_EQ(turned.format(), format);
            EXPECT_EQ(turned, source.transformed(QTransform().rotate(90 * (turn + 1)))) << "turn " << turn;
        }
    }
}

TEST(FileUtils, TransformBitmapFillsOutsidePixels)
{
    const QImage source = Numbered(2, 2, QImage::Format_RGB888);
    // The mapping reads from x - 1, so column 0 of the 3-wide result falls outside the source and
    // takes the fill colour. Columns 1 and 2 copy source columns 0 and 1.
    const QImage shifted = TransformBitmap(source, 3, 2, [](int x, int y, int &sx, int &sy) { sx = x - 1; sy = y; },
                                           0x00336699);
    // The colour holds red in its lowest byte.
    EXPECT_EQ(shifted.pixel(0, 0), qRgb(0x99, 0x66, 0x33));
    EXPECT_EQ(shifted.pixel(0, 1), qRgb(0x99, 0x66, 0x33));
    EXPECT_EQ(shifted.pixel(1, 0), source.pixel(0, 0));
    EXPECT_EQ(shifted.pixel(2, 1), source.pixel(1, 1));
}

TEST(FileUtils, LoadGraphicAndPictureFiles)
{
    QTemporaryDir dir;
    const QImage picture = Numbered(2, 3, QImage::Format_RGB32);
    struct Saved { const char *name; const char *format; };
    // WebP and TIFF come from Qt's image format plugins.
    const Saved saved[] = {{"p.png", "PNG"}, {"p.BMP", "BMP"}, {"p.jpg", "JPG"}, {"p.jpeg", "JPG"},
                           {"p.JPE", "JPG"}, {"p.ico", "ICO"}, {"p.webp", "WEBP"}, {"p.tif", "TIFF"},
                           {"p.TIFF", "TIFF"}};
    // Each format is saved under a name whose extension, in any letter case, must lead both
    // LoadGraphicFile and ReadPictureSize to a picture of 2 by 3.
    for (const Saved &s : saved) {
        const QString path = dir.filePath(QString::fromLatin1(s.name));
        ASSERT_TRUE(picture.save(path, s.format)) << s.name;
        const QImage loaded = LoadGraphicFile(path);
        EXPECT_EQ(loaded.size(), QSize(2, 3)) << s.name;
        EXPECT_EQ(ReadPictureSize(path), QSize(2, 3)) << s.name;
    }
    // A JPEG's own orientation tag does not turn the picture: the link's angle does.
    const QString turnedTag = dir.filePath(QStringLiteral("tag6.jpg"));
    // Tag 274 is the Exif orientation, and value 6 asks for a quarter turn. The expected size
    // shows that LoadGraphicFile does not apply it.
    WriteBytes(turnedTag, BuildJpeg(BuildTiff({TExifIfd{TExifEntry::Short(274, 6)}}, false)));
    EXPECT_EQ(LoadGraphicFile(turnedTag).size(), QSize(4, 4));

    const QString txt = dir.filePath(QStringLiteral("p.txt"));
    WriteBytes(txt, "text");
    const QString damaged = dir.filePath(QStringLiteral("bad.png"));
    // The 15 bytes are a valid PNG signature followed by junk. A file that claims to be a picture
    // but cannot be decoded raises EGraphicError. A text file or a missing file instead gives a
    // null picture.
    WriteBytes(damaged, QByteArray("\x89PNG\r\n\x1A\n broken", 15));
    EXPECT_TRUE(LoadGraphicFile(txt).isNull());
    EXPECT_TRUE(LoadGraphicFile(dir.filePath(QStringLiteral("missing.png"))).isNull());
    EXPECT_THROW(LoadGraphicFile(damaged), EGraphicError);

    const QString png = dir.filePath(QStringLiteral("p.png"));
    QImage shown;
    // An angle of 90 is turned through RotateBitmap with turn 0. An angle of 45 returns false and
    // leaves the earlier, turned picture of 3 by 2 in place.
    EXPECT_TRUE(LoadPictureFile(shown, png, 90));
    EXPECT_EQ(shown, RotateBitmap(LoadGraphicFile(png), 0));
    EXPECT_FALSE(LoadPictureFile(shown, png, 45)) << "other angles leave the picture";
    EXPECT_EQ(shown.size(), QSize(3, 2));
    EXPECT_TRUE(LoadPictureFile(shown, png, 0));
    EXPECT_EQ(shown, LoadGraphicFile(png));
    // A missing file still returns true, but it empties the picture. A damaged file raises
    // instead.
    EXPECT_TRUE(LoadPictureFile(shown, dir.filePath(QStringLiteral("missing.png")), 45));
    EXPECT_TRUE(shown.isNull()) << "a missing file clears the picture";
    EXPECT_THROW(LoadPictureFile(shown, damaged, 0), EGraphicError);
}
