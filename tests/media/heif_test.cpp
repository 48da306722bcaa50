// HEIC/HEIF photos: decoding with the file's own turn and mirroring applied once, thumbnails
// for small pictures, the Exif block through Nuvik's own reader, and hostile box structures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <functional>

#include "exif_builder.h"
#include "media/file_utils.h"
#include "media/heif_exif.h"
#include "media/heif_picture.h"
#include "media/jpeg_exif.h"
#include "media/view_file.h"
#include "media/file_link.h"
#include "model/link_data.h"
#include "support/test_support.h"

namespace {

QString Heic(const char *name)
{
    return TestDataPath(QStringLiteral("heic/") + QLatin1String(name));
}

// The colour at a point, named by its strongest channels (the photos are lossy).
QString ColourAt(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    const bool r = c.red() > 160, g = c.green() > 160, b = c.blue() > 160;
    if (r && g && b)
        return QStringLiteral("white");
    if (r && !g && !b)
        return QStringLiteral("red");
    if (g && !r && !b)
        return QStringLiteral("green");
    if (b && !r && !g)
        return QStringLiteral("blue");
    return QStringLiteral("other");
}

// The colours of the four corners: top left, top right, bottom left, bottom right.
QStringList Corners(const QImage &image)
{
    const int w = image.width(), h = image.height();
    return {ColourAt(image, 3, 3), ColourAt(image, w - 4, 3), ColourAt(image, 3, h - 4), ColourAt(image, w - 4, h - 4)};
}

QByteArray Be32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>(v >> (24 - 8 * i));
    return b;
}

QByteArray Be16(quint16 v)
{
    return QByteArray(1, static_cast<char>(v >> 8)) + QByteArray(1, static_cast<char>(v & 0xFF));
}

QByteArray Box(const char *type, const QByteArray &content)
{
    return Be32(static_cast<quint32>(8 + content.size())) + QByteArray(type, 4) + content;
}

QByteArray FullBox(const char *type, int version, const QByteArray &content)
{
    return Box(type, QByteArray(1, static_cast<char>(version)) + QByteArray(3, '\0') + content);
}

// How the built file places its Exif item; each field can be spoiled by a case.
struct THeifParts
{
    QByteArray Exif;                 // the item's bytes (offset field and TIFF block)
    bool InIdat = false;             // construction method 1: the bytes lie in "idat"
    int InfeVersion = 2;
    quint32 EntryCount = 1;          // of "iinf"
    qint64 ExtentOffset = -1;        // -1: where the item lies
    qint64 ExtentLength = -1;        // -1: its size
    quint16 ExtentCount = 1;
    std::function<QByteArray(QByteArray)> Meta; // changes the "meta" box as a whole
};

// A HEIF file of boxes only: "ftyp", "meta" (iinf, iloc, maybe idat) and "mdat" with the item.
QByteArray BuildHeif(const THeifParts &p)
{
    const QByteArray ftyp = Box("ftyp", QByteArray("heic") + Be32(0) + "mif1heic");
    const QByteArray infe = FullBox("infe", p.InfeVersion, Be16(1) + Be16(0) + "Exif" + QByteArray(1, '\0'));
    const QByteArray iinf = FullBox("iinf", 0, Be16(static_cast<quint16>(p.EntryCount)) + infe);
    auto iloc = [&](quint32 offset) {
        // Version 1: offset and length of 4 bytes, no base offset, construction method.
        QByteArray item = Be16(1) + Be16(p.InIdat ? 1 : 0) + Be16(0) + Be16(p.ExtentCount);
        for (int e = 0; e < p.ExtentCount; ++e)
            item += Be32(static_cast<quint32>(p.ExtentOffset >= 0 ? p.ExtentOffset : offset))
                    + Be32(static_cast<quint32>(p.ExtentLength >= 0 ? p.ExtentLength : p.Exif.size()));
        return FullBox("iloc", 1, QByteArray("\x44\x00", 2) + Be16(1) + item);
    };
    const QByteArray idat = p.InIdat ? Box("idat", p.Exif) : QByteArray();
    // The size of "meta" does not depend on the offset, so it is known before the offset is.
    auto meta = [&](quint32 offset) {
        QByteArray m = FullBox("meta", 0, FullBox("hdlr", 0, Be32(0) + "pict" + QByteArray(13, '\0')) + iinf + iloc(offset) + idat);
        return p.Meta ? p.Meta(m) : m;
    };
    const quint32 offset = p.InIdat ? 0 : static_cast<quint32>(ftyp.size() + meta(0).size() + 8);
    return ftyp + meta(offset) + Box("mdat", p.InIdat ? QByteArray() : p.Exif);
}

// An Exif item as cameras write it: the offset of the TIFF header, "Exif\0\0", the TIFF block.
QByteArray ExifItem(bool motorola = true)
{
    using E = TExifEntry;
    using R = QList<QPair<qint64, qint64>>;
    const TExifIfd ifd0{E::Short(274, 6), E::Pointer(34665, 1), E::Pointer(34853, 2)};
    const TExifIfd exif{E::Ascii(36867, "2024:05:06 07:08:09")};
    const TExifIfd gps{E::Ascii(1, "N"), E::Rational(2, R{{35, 1}, {30, 1}, {0, 1}}), E::Ascii(3, "E"),
                       E::Rational(4, R{{139, 1}, {45, 1}, {0, 1}})};
    return Be32(6) + QByteArray("Exif\0\0", 6) + BuildTiff({ifd0, exif, gps}, motorola);
}

// The message the Exif reader raises, empty when it reads.
QString HeifExifError(const QByteArray &data, TJpegExif *out = nullptr)
{
    TJpegExif exif;
    try {
        exif.LoadFromData(data);
    } catch (const ENuvikError &e) {
        return e.Message().isEmpty() ? QStringLiteral("(empty message)") : e.Message();
    }
    if (out)
        *out = exif;
    return QString();
}

} // namespace

TEST(Heif, PhotosComeWithTheirOwnTurnAndMirroringAppliedOnce)
{
    // The library is loaded with the first photo.
    QString problem;
    ASSERT_TRUE(HeifAvailable(&problem)) << problem.toStdString();
    // Four quarters: red top left, green top right, blue bottom left, white bottom right.
    const QImage plain = LoadGraphicFile(Heic("plain.heic"));
    ASSERT_EQ(plain.size(), QSize(64, 48));
    EXPECT_EQ(Corners(plain), (QStringList{"red", "green", "blue", "white"}));

    // Turned a quarter clockwise by the file ("irot"); its Exif orientation 6 says the same
    // and must not turn it a second time.
    const QImage rotated = LoadGraphicFile(Heic("rotated.heic"));
    ASSERT_EQ(rotated.size(), QSize(48, 64));
    EXPECT_EQ(Corners(rotated), (QStringList{"blue", "red", "white", "green"}));
    EXPECT_EQ(ReadPictureSize(Heic("rotated.heic")), QSize(48, 64));
    EXPECT_EQ(GetJpegOrientation(Heic("rotated.heic")), 90);
    std::unique_ptr<TFileLink> link(CreateFileLink(Heic("rotated.heic")));
    auto image = dynamic_cast<TImageFileLink *>(link.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->RotateAngle(), 0);

    // Mirrored ("imir"), once. Which way axis 0 flips has changed between versions of the
    // decoder; either way the picture is the mirror image of the unmirrored one.
    const QImage mirrored = LoadGraphicFile(Heic("mirrored.heic"));
    ASSERT_EQ(mirrored.size(), QSize(64, 48));
    const QStringList flipped = Corners(mirrored);
    EXPECT_TRUE(flipped == (QStringList{"green", "red", "white", "blue"})
                || flipped == (QStringList{"blue", "white", "red", "green"}))
        << flipped.join(QLatin1Char(' ')).toStdString();

    // The link's angle turns the upright picture further, as for any picture.
    QImage shown;
    ASSERT_TRUE(LoadPictureFile(shown, Heic("rotated.heic"), 90));
    EXPECT_EQ(shown.size(), QSize(64, 48));
    EXPECT_EQ(Corners(shown), (QStringList{"white", "blue", "green", "red"}));
}

TEST(Heif, SmallPicturesUseTheThumbnailTheFileCarries)
{
    EXPECT_EQ(LoadHeifPicture(Heic("thumbnail.heic")).size(), QSize(640, 480));
    // 160 x 120 shows a 100 x 100 box's picture (100 x 75) in full.
    const QImage small = LoadHeifPicture(Heic("thumbnail.heic"), QSize(100, 100));
    EXPECT_EQ(small.size(), QSize(160, 120));
    EXPECT_EQ(Corners(small), (QStringList{"red", "green", "blue", "white"}));
    // A larger box needs the picture itself.
    EXPECT_EQ(LoadHeifPicture(Heic("thumbnail.heic"), QSize(400, 400)).size(), QSize(640, 480));
    // A file without thumbnails decodes its picture for any box.
    EXPECT_EQ(LoadHeifPicture(Heic("rotated.heic"), QSize(10, 10)).size(), QSize(48, 64));

    const QImage fitted = LoadFittedPicture(Heic("thumbnail.heic"), 96, 72);
    EXPECT_EQ(fitted.size(), QSize(96, 72));
    EXPECT_EQ(Corners(fitted), (QStringList{"red", "green", "blue", "white"}));

    // The view file: a JPEG of the upright picture fitted into the box.
    QTemporaryDir dir;
    const QString view = WriteImageViewFile(Heic("rotated.heic"), 96, 72, dir.path());
    ASSERT_FALSE(view.isEmpty());
    QImageReader reader(view, "jpeg");
    EXPECT_EQ(reader.size(), QSize(54, 72));
}

TEST(Heif, DamagedAndMissingPhotos)
{
    const QString cut = Heic("cut.heic");
    try {
        LoadGraphicFile(cut);
        ADD_FAILURE() << "a cut photo decoded";
    } catch (const EGraphicError &e) {
        EXPECT_TRUE(e.Message().startsWith(cut + QStringLiteral(": HEIC 画像を読めません"))) << e.Message().toStdString();
    }
    EXPECT_THROW(LoadFittedPicture(cut, 96, 72), EGraphicError);
    EXPECT_FALSE(ReadPictureSize(cut).isValid());

    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("fake.heic"));
    WriteBytes(fake, "this is no photo");
    EXPECT_THROW(LoadGraphicFile(fake), EGraphicError);
    EXPECT_FALSE(ReadPictureSize(fake).isValid());
    // A double-click opens a real HEIC photo, never a file that only bears the name.
    EXPECT_TRUE(IsShownPictureFile(Heic("plain.heic")));
    EXPECT_FALSE(IsShownPictureFile(fake));
    EXPECT_FALSE(IsShownPictureFile(cut));
    EXPECT_TRUE(LoadGraphicFile(dir.filePath(QStringLiteral("missing.heic"))).isNull());
    EXPECT_TRUE(WriteImageViewFile(dir.filePath(QStringLiteral("missing.heic")), 96, 72, dir.path()).isEmpty());
}

TEST(Heif, ExifOfPhonePhotos)
{
    TJpegExif exif;
    exif.SetFileName(Heic("rotated.heic"));
    EXPECT_DOUBLE_EQ(exif.DateTimeOriginal(), At(2024, 5, 3, 7, 8, 9));
    EXPECT_EQ(exif.Orientation(), 90);
    EXPECT_DOUBLE_EQ(exif.GpsLatitude(), 35.5);
    EXPECT_DOUBLE_EQ(exif.GpsLongitude(), 139.75);

    EXPECT_DOUBLE_EQ(GetJpegDateTime(Heic("mirrored.heic")), At(2023, 11, 20, 18, 30, 0));
    double latitude = 0, longitude = 0;
    EXPECT_TRUE(GetJpegLatLong(Heic("mirrored.heic"), latitude, longitude));
    EXPECT_DOUBLE_EQ(latitude, -33.25);
    EXPECT_DOUBLE_EQ(longitude, -70.5);

    EXPECT_THROW(exif.SetFileName(Heic("plain.heic")), EJpegExifError);
    EXPECT_EQ(GetJpegDateTime(Heic("plain.heic")), 0);

    // Built files: the item in the file or in "idat", in either byte order.
    for (bool idat : {false, true})
        for (bool motorola : {false, true}) {
            THeifParts parts;
            parts.Exif = ExifItem(motorola);
            parts.InIdat = idat;
            TJpegExif built;
            ASSERT_TRUE(HeifExifError(BuildHeif(parts), &built).isEmpty()) << idat << motorola;
            EXPECT_DOUBLE_EQ(built.DateTimeOriginal(), At(2024, 5, 6, 7, 8, 9));
            EXPECT_DOUBLE_EQ(built.GpsLatitude(), 35.5);
            EXPECT_EQ(built.Orientation(), 90);
        }
}

TEST(Heif, HostileBoxesGiveAClearErrorNeverAReadPastTheData)
{
    const QByteArray item = ExifItem();
    auto parts = [&item](const std::function<void(THeifParts &)> &change) {
        THeifParts p;
        p.Exif = item;
        change(p);
        return BuildHeif(p);
    };
    const struct
    {
        const char *What;
        QByteArray Data;
        bool Reads;
    } cases[] = {
        {"a whole file", parts([](THeifParts &) {}), true},
        {"an item without the Exif offset", parts([](THeifParts &p) { p.Exif = QByteArray(2, '\0'); }), false},
        {"an Exif offset past the item", parts([](THeifParts &p) { p.Exif = Be32(0xFFFFFFF0) + p.Exif.mid(4); }), false},
        {"an item of a version that names no type", parts([](THeifParts &p) { p.InfeVersion = 1; }), false},
        {"65,535 entries in the item list", parts([](THeifParts &p) { p.EntryCount = 0xFFFF; }), true},
        {"an extent at 2^32 - 1", parts([](THeifParts &p) { p.ExtentOffset = 0xFFFFFFFF; }), false},
        {"an extent of 2^31 bytes", parts([](THeifParts &p) { p.ExtentLength = 0x80000000; }), false},
        {"an extent past the end of idat", parts([](THeifParts &p) { p.InIdat = true; p.ExtentLength = 0x7FFFFFFF; }), false},
        {"65,535 extents, each the whole item again", parts([](THeifParts &p) { p.ExtentCount = 0xFFFF; }), true},
        {"65,535 extents of 2^31 bytes", parts([](THeifParts &p) { p.ExtentCount = 0xFFFF; p.ExtentLength = 0x7FFFFFFF; }), false},
        {"a meta box longer than the file", parts([](THeifParts &p) {
             p.Meta = [](QByteArray m) { return Be32(0x7FFFFFFF) + m.mid(4); };
         }), false},
        {"a meta box of 2^63 bytes", parts([](THeifParts &p) {
             p.Meta = [](QByteArray m) { return Be32(1) + m.mid(4, 4) + QByteArray("\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8) + m.mid(8); };
         }), false},
        {"a box smaller than its header", parts([](THeifParts &p) {
             p.Meta = [](QByteArray m) { return Be32(3) + m.mid(4); };
         }), false},
        {"a meta box that runs to the end of the file", parts([](THeifParts &p) {
             p.InIdat = true;
             p.Meta = [](QByteArray m) { return Be32(0) + m.mid(4); };
         }), true},
        {"a file type box alone", Box("ftyp", "heic"), false},
        {"ten thousand empty boxes", Box("ftyp", "heic") + Box("free", QByteArray()).repeated(10000), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const QString error = HeifExifError(c.Data);
        EXPECT_EQ(error.isEmpty(), c.Reads) << error.toStdString();
    }

    // Every cut of a whole file reads or gives a clear error.
    const QByteArray whole = parts([](THeifParts &) {});
    for (int n = 0; n < whole.size(); ++n)
        HeifExifError(whole.left(n));
    EXPECT_TRUE(IsHeifHeader(whole));
    EXPECT_FALSE(IsHeifHeader(QByteArray("\xFF\xD8\xFF\xE1", 4)));
}
