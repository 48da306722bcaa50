/*
 * Tests the JPEG Exif reader against files assembled in memory. BuildTiff turns a list of IFDs
 * into a TIFF block, and BuildJpeg wraps that block in an Exif segment of a JPEG stream. Each test
 * loads these bytes through TJpegExif (LoadFromData or SetFileName) or through the file helpers
 * GetJpegDateTime, GetJpegOrientation and GetJpegLatLong. It then checks the decoded fields, the
 * error class and message, or which fields a failed load leaves in place. Most cases run in both
 * TIFF byte orders; FullTable and GpsTable build the shared inputs, and ErrorOf turns a load into
 * its error text.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

#include "exif_builder.h"
#include "media/file_utils.h"
#include "media/jpeg_exif.h"
#include "media/file_link.h"
#include "model/link_data.h"
#include "support/test_support.h"

namespace {
using E = TExifEntry;
using R = QList<QPair<qint64, qint64>>;

// Functions, not constants: the date helpers must not run before their own unit is set up.
TDateTime Shot() { return EncodeDate(2024, 5, 6) + EncodeTime(7, 8, 9); }
// Saved is what the tag 306 text in FullTable must decode to, and Shot is what tag 36867 must
// decode to; the tests compare them with EXPECT_DOUBLE_EQ, so the date conversion has to match
// exactly.
TDateTime Saved() { return EncodeDate(2024, 5, 7) + EncodeTime(20, 0, 0); }

// A photo with every tag the reader knows.
QList<TExifIfd> FullTable()
{
    // Pointer entries name their target IFD by its place in the returned list, so 34665 leads to
    // the Exif block at index 1 and 34853 to the GPS block at index 2; orientation value 6 must
    // read as 90 degrees.
    TExifIfd ifd0{E::Ascii(270, "Harbour at dusk"), E::Ascii(271, "Maker"), E::Ascii(272, "Cam"),
                  E::Short(274, 6), E::Ascii(305, "Edit 2.1"), E::Ascii(306, "2024:05:07 20:00:00"),
                  E::Ascii(33432, "(c) me"), E::Pointer(34665, 1), E::Pointer(34853, 2)};
    // Width comes as SHORT and height as LONG, so both integer types must work for the pixel
    // dimensions.
    TExifIfd exif{E::Ascii(36867, "2024:05:06 07:08:09"), E::Short(40962, 640), E::Long(40963, 480)};
    // Worked values: latitude 35 + 30/60 = 35.5, longitude 139 + 45/60 + 36/3600 = 139.76,
    // altitude 1234/10 = 123.4 and image direction 9050/100 = 90.5.
    TExifIfd gps{E::Ascii(1, "N"), E::Rational(2, R{{35, 1}, {30, 1}, {0, 1}}), E::Ascii(3, "E"),
                 E::Rational(4, R{{139, 1}, {45, 1}, {36, 1}}), E::Byte(5, 0), E::Rational(6, R{{1234, 10}}),
                 E::Ascii(16, "T"), E::Rational(17, R{{9050, 100}})};
    return {ifd0, exif, gps};
}

// Two IFDs: an IFD0 that holds only the GPS pointer, and the given entries as the GPS block at
// index 1.
QList<TExifIfd> GpsTable(const TExifIfd &gps)
{
    return {TExifIfd{E::Pointer(34853, 1)}, gps};
}

// Loads from memory and returns the reader; any load error propagates to the caller.
TJpegExif Load(const QByteArray &jpeg)
{
    TJpegExif exif;
    exif.LoadFromData(jpeg);
    return exif;
}

// Gives the message of the ENuvikError a load raises, or a marker text when the load succeeds, so
// the table in NotJpegAndNotExif can compare plain strings; exceptions of other types propagate.
QString ErrorOf(const QByteArray &jpeg)
{
    try {
        Load(jpeg);
    } catch (const ENuvikError &e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}
}

// Every getter is checked in little-endian (II) and big-endian (MM) order, so the byte order must
// be honoured for every integer and rational read, not only for the header.
TEST(JpegExif, BothByteOrdersGiveTheSameFields)
{
    for (bool motorola : {false, true}) {
        SCOPED_TRACE(motorola ? "Motorola" : "Intel");
        const TJpegExif exif = Load(BuildJpeg(BuildTiff(FullTable(), motorola)));
        EXPECT_EQ(exif.ImageDescription(), QStringLiteral("Harbour at dusk"));
        EXPECT_EQ(exif.Make(), QStringLiteral("Maker"));
        EXPECT_EQ(exif.Modal(), QStringLiteral("Cam"));
        EXPECT_EQ(exif.Orientation(), 90);
        EXPECT_EQ(exif.Software(), QStringLiteral("Edit 2.1"));
        EXPECT_EQ(exif.Copyright(), QStringLiteral("(c) me"));
        EXPECT_DOUBLE_EQ(exif.DateTime(), Saved());
        EXPECT_DOUBLE_EQ(exif.DateTimeOriginal(), Shot());
        EXPECT_EQ(exif.PixelXDimension(), 640);
        EXPECT_EQ(exif.PixelYDimension(), 480);
        EXPECT_EQ(exif.GpsLatitudeRef(), QStringLiteral("N"));
        EXPECT_DOUBLE_EQ(exif.GpsLatitude(), 35.5);
        EXPECT_EQ(exif.GpsLongitudeRef(), QStringLiteral("E"));
        EXPECT_DOUBLE_EQ(exif.GpsLongitude(), 139.76);
        EXPECT_EQ(exif.GpsAltitudeRef(), 0);
        EXPECT_DOUBLE_EQ(exif.GpsAltitude(), 123.4);
        EXPECT_EQ(exif.GpsImgDirectionRef(), QStringLiteral("T"));
        EXPECT_DOUBLE_EQ(exif.GpsImgDirection(), 90.5);
    }
}

// Only values 3, 6 and 8 map to 180, 90 and 270 degrees; every other value, including 0, 9 and the
// mirrored ones, gives 0.
TEST(JpegExif, OrientationMapping)
{
    struct Case { quint32 value; int degrees; };
    const Case cases[] = {{1, 0}, {2, 0}, {3, 180}, {4, 0}, {5, 0}, {6, 90}, {7, 0}, {8, 270}, {9, 0}, {0x10003, 0}};
    for (bool motorola : {false, true})
        for (const Case &c : cases) {
            // A SHORT cannot hold 0x10003, so that value is tried only as LONG, where it must read
            // 0 rather than being cut down to 3.
            if (c.value <= 0xFFFF) {
                EXPECT_EQ(Load(BuildJpeg(BuildTiff({TExifIfd{E::Short(274, c.value)}}, motorola))).Orientation(),
                          c.degrees) << c.value << (motorola ? " MM" : " II");
            }
            EXPECT_EQ(Load(BuildJpeg(BuildTiff({TExifIfd{E::Long(274, c.value)}}, motorola))).Orientation(), c.degrees)
                << "LONG " << c.value;
        }
    // Any other type reads as 0.
    EXPECT_EQ(Load(BuildJpeg(BuildTiff({TExifIfd{E::Byte(274, 6)}}, false))).Orientation(), 0);
}

// Latitude and longitude are degrees + minutes/60 + seconds/3600, a rational with a zero
// denominator is left out of the sum, S and W negate the value, and altitude reference 1 negates
// the altitude.
TEST(JpegExif, GpsPositionRules)
{
    struct Case {
        const char *name;
        TExifIfd gps;
        double latitude, longitude, altitude;
    };
    // Worked values: 139, 0, 36 gives 139.01; with zero denominators, latitude is just 10 and
    // longitude is 90 minutes, i.e. 1.5; signed rationals may carry their own sign, so -58 and -30
    // give -58.5; altitude 5/2 with reference 1 gives -2.5.
    const Case cases[] = {
        {"north east", {E::Ascii(1, "N"), E::Rational(2, R{{35, 1}, {30, 1}, {0, 1}}), E::Ascii(3, "E"),
                        E::Rational(4, R{{139, 1}, {0, 1}, {36, 1}})}, 35.5, 139.01, 0},
        {"zero denominators left out", {E::Rational(2, R{{10, 1}, {30, 0}, {0, 0}}),
                                        E::Rational(4, R{{0, 0}, {90, 1}, {0, 0}})}, 10, 1.5, 0},
        {"south west below sea", {E::Ascii(1, "S"), E::Rational(2, R{{33, 1}, {52, 1}, {0, 1}}), E::Ascii(3, "W"),
                                  E::Rational(4, R{{74, 1}, {0, 1}, {0, 1}}), E::Byte(5, 1), E::Rational(6, R{{5, 2}})},
         -(33 + 52 / 60.0), -74, -2.5},
        {"south east", {E::Ascii(1, "S"), E::Rational(2, R{{33, 1}, {52, 1}, {0, 1}}), E::Ascii(3, "E"),
                        E::Rational(4, R{{151, 1}, {12, 1}, {0, 1}})}, -(33 + 52 / 60.0), 151.2, 0},
        {"references after the values", {E::Rational(2, R{{40, 1}, {45, 1}, {0, 1}}),
                                         E::Rational(4, R{{73, 1}, {59, 1}, {0, 1}}),
                                         E::Ascii(3, "W"), E::Ascii(1, "N")}, 40.75, -(73 + 59 / 60.0), 0},
        {"signed rationals", {E::Ascii(1, "S"), E::Rational(2, R{{12, 1}, {30, 1}, {0, 1}}, 10),
                              E::Rational(4, R{{-58, 1}, {-30, 1}, {0, 1}}, 10)}, -12.5, -58.5, 0},
        {"other types give no position", {E::Long(2, 35), E::Short(4, 139), E::Long(6, 12)}, 0, 0, 0},
        {"altitude as signed rational is no altitude", {E::Rational(6, R{{7, 1}}, 10)}, 0, 0, 0},
        {"empty GPS block", {}, 0, 0, 0},
    };
    for (bool motorola : {false, true})
        for (const Case &c : cases) {
            // The case name and byte order are attached to any failure message.
            SCOPED_TRACE(std::string(c.name) + (motorola ? " MM" : " II"));
            const TJpegExif exif = Load(BuildJpeg(BuildTiff(GpsTable(c.gps), motorola)));
            // A tolerance is used because sums such as 33 + 52/60 may round differently from the
            // expected expression.
            EXPECT_NEAR(exif.GpsLatitude(), c.latitude, 1e-12);
            EXPECT_NEAR(exif.GpsLongitude(), c.longitude, 1e-12);
            EXPECT_NEAR(exif.GpsAltitude(), c.altitude, 1e-12);
        }
}

// SetFileName both names the file and loads it; the second call must reset every field, so Make
// and the latitude read from the first file do not survive into the second.
TEST(JpegExif, DatesAndFreshLoads)
{
    QTemporaryDir dir;
    const QString both = dir.filePath(QStringLiteral("both.jpg"));
    const QString onlyDateTime = dir.filePath(QStringLiteral("only306.jpg"));
    WriteBytes(both, BuildJpeg(BuildTiff(FullTable(), true)));
    // This file has only the modification time, tag 306, and no Exif IFD.
    WriteBytes(onlyDateTime, BuildJpeg(BuildTiff({TExifIfd{E::Ascii(306, "2001:02:03 04:05:06")}}, false)));

    TJpegExif exif;
    exif.SetFileName(both);
    EXPECT_DOUBLE_EQ(exif.DateTimeOriginal(), Shot());
    exif.SetFileName(onlyDateTime);
    const TDateTime expected = EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6);
    EXPECT_DOUBLE_EQ(exif.DateTime(), expected);
    EXPECT_DOUBLE_EQ(exif.DateTimeOriginal(), expected) << "falls back to DateTime";
    EXPECT_EQ(exif.Make(), QString()) << "each load starts from empty fields";
    EXPECT_EQ(exif.GpsLatitude(), 0);
    EXPECT_EQ(exif.FileName(), onlyDateTime);
    // GetJpegDateTime returns the original time when present and otherwise the same fallback to
    // tag 306.
    EXPECT_DOUBLE_EQ(GetJpegDateTime(both), Shot());
    EXPECT_DOUBLE_EQ(GetJpegDateTime(onlyDateTime), expected);
}

// Zero, out-of-range, blank, cut-short and empty date texts each raise EConvertError and stop the
// load where it stands.
TEST(JpegExif, BadDateEndsTheLoad)
{
    const char *bad[] = {"0000:00:00 00:00:00", "2024:02:30 10:00:00", "2024:05:06 24:00:00",
                         "    :  :     :  :  ", "2024:05:06", ""};
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        TExifIfd ifd0{E::Short(274, 3), E::Ascii(306, text), E::Pointer(34665, 1)};
        TExifIfd exif{E::Short(40962, 640)};
        TJpegExif reader;
        EXPECT_THROW(reader.LoadFromData(BuildJpeg(BuildTiff({ifd0, exif}, false))), EConvertError);
        // The orientation entry precedes tag 306 in IFD0, so it is already stored when the date
        // conversion fails.
        EXPECT_EQ(reader.Orientation(), 180) << "fields read before the error stay";
        // The Exif IFD is reached only through the pointer that follows the date, so its width is
        // never read.
        EXPECT_EQ(reader.PixelXDimension(), 0) << "nothing after the bad date is read";
    }
}

// Text tags come from their raw bytes: the description and maker bytes must yield the expected
// literals, and a text ends at its first zero byte.
TEST(JpegExif, TextsAndPointerTypes)
{
    TExifIfd ifd0{E::Ascii(270, "\xE6\x97\xA5\xE6\x9C\xAC"), E::Ascii(271, "Caf\xE9"), E::Ascii(272, "abc"),
                  E::Ascii(305, QByteArray("ab\0cd", 5)), E::Short(33432, 5), E::Pointer(34665, 1, 3)};
    TExifIfd exif{E::Short(40962, 640)};
    const TJpegExif reader = Load(BuildJpeg(BuildTiff({ifd0, exif}, true)));
    EXPECT_EQ(reader.ImageDescription(), QStringLiteral("日本"));
    EXPECT_EQ(reader.Make(), QStringLiteral("Café"));
    EXPECT_EQ(reader.Modal(), QStringLiteral("abc")) << "short texts lie in the entry itself";
    // The software bytes "ab\0cd" read as "ab" because reading stops at the zero byte.
    EXPECT_EQ(reader.Software(), QStringLiteral("ab"));
    EXPECT_EQ(reader.Copyright(), QString()) << "a text tag of another type is empty";
    EXPECT_EQ(reader.PixelXDimension(), 0) << "the Exif pointer is followed only as LONG";
}

// The reader must walk past other segments by their lengths rather than stop at the first APP1.
// These include a JFIF segment, an APP1 with another header, a comment, an APP1 too short to hold
// the Exif header, a 300-byte APP2, and a bare two-byte marker followed by 0xFF fill bytes.
TEST(JpegExif, FindsExifBehindOtherSegments)
{
    const QByteArray tiff = BuildTiff(FullTable(), false);
    const QByteArray jfif = Segment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    const QByteArray xmp = Segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34));
    const QByteArray shortApp1 = Segment(0xE1, QByteArray("Ex"));
    const QByteArray comment = Segment(0xFE, "made by hand");
    const QByteArray fill = QByteArray("\xFF\xFF", 2);
    const QByteArray before[] = {jfif, jfif + xmp + comment, shortApp1 + Segment(0xE2, QByteArray(300, 'p')),
                                 QByteArray("\xFF\xD0", 2) + fill + comment.mid(1) };
    for (const QByteArray &b : before)
        EXPECT_DOUBLE_EQ(Load(BuildJpeg(tiff, b)).DateTimeOriginal(), Shot()) << b.toHex().left(40).toStdString();
}

// Data that does not start like a JPEG gives "Not Jpeg" (ENotJpegFileError); a JPEG without a
// usable Exif segment gives "Not Exif" (EJpegExifError).
TEST(JpegExif, NotJpegAndNotExif)
{
    const QByteArray tiff = BuildTiff(FullTable(), false);
    const QByteArray jpeg = BuildJpeg(tiff);
    struct Case { QByteArray data; const char *message; };
    // The "Not Exif" inputs are: no Exif segment, an APP1 with another header, the start marker
    // alone, junk after it, an Exif header with no TIFF data, and an APP1 whose length of 1 is
    // shorter than its own length field.
    const Case cases[] = {
        {QByteArray(), "Not Jpeg"},
        {QByteArray("\xFF", 1), "Not Jpeg"},
        {QByteArray("\x89PNG\r\n\x1A\n", 8), "Not Jpeg"},
        {BuildJpeg(QByteArray()), "Not Exif"},
        {BuildJpeg(QByteArray(), Segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29))), "Not Exif"},
        {jpeg.left(2), "Not Exif"},
        {jpeg.left(2) + "junk", "Not Exif"},
        {jpeg.left(2) + Segment(0xE1, QByteArray("Exif\0\0", 6)), "Not Exif"},
        {jpeg.left(2) + QByteArray("\xFF\xE1\x00\x01", 4) + jpeg.mid(4), "Not Exif"},
        // Picture data starts before any Exif block.
        {jpeg.left(2) + QByteArray("\xFF\xDA", 2) + jpeg.mid(2), "Not Exif"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ErrorOf(c.data), QString::fromLatin1(c.message)) << c.data.toHex().left(60).toStdString();
    EXPECT_THROW(Load(QByteArray()), ENotJpegFileError);
    EXPECT_THROW(Load(BuildJpeg(QByteArray())), EJpegExifError);
    TJpegExif exif;
    // A file that cannot be opened raises EJpegOpenError straight from SetFileName.
    EXPECT_THROW(exif.SetFileName(QStringLiteral("/nonexistent/a.jpg")), EJpegOpenError);
}

// Damaged and hostile blocks end the load with an error and never read past the data.
TEST(JpegExif, MalformedBlocksFailCleanly)
{
    // Puts a valid orientation entry beside one damaged entry, so any failure comes from that
    // entry.
    auto withEntry = [](const TExifEntry &e) { return BuildTiff({TExifIfd{E::Short(274, 6), e}}, false); };
    // An ASCII entry with a hand-set count and data offset; the cases put the text past the data,
    // give it a count of 0xFFFFFFFF, or use an offset that wraps past 32 bits when the count is
    // added.
    auto ascii = [](quint32 count, qint64 offset) {
        TExifEntry e = E::Ascii(270, "");
        e.Count = count;
        e.RawField = offset;
        return e;
    };
    // A one-value rational entry moved to the given offset; its 8 bytes must lie within the data.
    auto rational = [](quint16 tag, qint64 offset) {
        TExifEntry e = E::Rational(tag, R{{1, 1}});
        e.RawField = offset;
        return e;
    };
    QByteArray truncatedIfd = BuildTiff({TExifIfd{E::Short(274, 6)}}, false);
    truncatedIfd[8] = char(40); // 40 entries announced, one there
    QByteArray ifd0PastEnd = BuildTiff({TExifIfd{E::Short(274, 6)}}, true);
    // In big-endian order bytes 4 to 7 of the TIFF header hold the IFD0 offset, so raising the
    // last byte points IFD0 past the end of this small block.
    ifd0PastEnd[7] = char(0xF0);
    QByteArray ifd0Huge = ifd0PastEnd;
    // Setting the top byte as well gives an offset of about 4 GiB, which must be rejected before
    // any read.
    ifd0Huge[4] = char(0xFF);

    // Besides the damaged IFD0 cases: a four-byte header with no IFD offset, the broken texts, GPS
    // rationals at offsets past the data or near the 32-bit limit, and an Exif pointer aimed past
    // the data.
    const QByteArray cases[] = {
        truncatedIfd,
        ifd0PastEnd,
        ifd0Huge,
        QByteArray("II*\0", 4),
        withEntry(ascii(100, 4000)),
        withEntry(ascii(0xFFFFFFFF, 8)),
        withEntry(ascii(20, 0xFFFFFFF0)),
        BuildTiff({TExifIfd{E::Pointer(34853, 1)}, TExifIfd{rational(6, 2000)}}, false),
        BuildTiff({TExifIfd{E::Pointer(34853, 1)}, TExifIfd{rational(17, 0x7FFFFFFF)}}, true),
        BuildTiff({TExifIfd{rational(0, 0), E::Pointer(34853, 1)}, TExifIfd{rational(2, 0xFFFFFFFF)}}, false),
        BuildTiff({TExifIfd{E::Pointer(34853, 1)}, TExifIfd{rational(4, 30)}}, true),
        BuildTiff({TExifIfd{[] { TExifEntry e = E::Pointer(34665, 0); e.RawField = 0x10008; return e; }()}}, false),
    };
    // Each case must raise EJpegExifError; any other exception type fails the test.
    for (const QByteArray &tiff : cases) {
        SCOPED_TRACE(tiff.toHex().left(80).toStdString());
        TJpegExif exif;
        EXPECT_THROW(exif.LoadFromData(BuildJpeg(tiff)), EJpegExifError);
    }
}

// Fuzzes the reader with every short prefix and with random byte changes; a load may fail only
// with ENuvikError, so any other exception or a crash fails the run.
TEST(JpegExif, SurvivesCutsAndFlippedBytes)
{
    const QByteArray jpeg = BuildJpeg(BuildTiff(FullTable(), true), Segment(0xE0, "JFIF"));
    // Every prefix of the file.
    for (int size = 0; size <= 400 && size < jpeg.size(); ++size) {
        try {
            Load(jpeg.left(size));
        } catch (const ENuvikError &) {
        }
    }
    // Seeded byte changes all over the Exif block.
    QRandomGenerator random(20240506);
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = jpeg;
        // bounded(4) gives 0 to 3, so each round changes one to four bytes.
        const int changes = 1 + random.bounded(4);
        for (int i = 0; i < changes; ++i)
            damaged[random.bounded(400)] = char(random.bounded(256));
        try {
            Load(damaged);
        } catch (const ENuvikError &) {
        }
    }
    // Reaching this point means no load escaped with a foreign exception.
    SUCCEED();
}

// The file helpers turn every failure (missing file, no Exif, bad date) into 0 or false instead of
// raising.
TEST(JpegExif, ConveniencesNeverRaise)
{
    QTemporaryDir dir;
    auto file = [&](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        WriteBytes(path, bytes);
        return path;
    };
    const QString full = file("full.jpg", BuildJpeg(BuildTiff(FullTable(), false)));
    // Holds only a west longitude of 30 minutes, so longitude is -0.5 and latitude is 0.
    const QString lonOnly = file("lon.jpg", BuildJpeg(BuildTiff(GpsTable({E::Ascii(3, "W"),
        E::Rational(4, R{{0, 1}, {30, 1}, {0, 1}})}), true)));
    const QString noExif = file("plain.jpg", BuildJpeg(QByteArray()));
    // The load fails on the date "x" after orientation 8 has been read, yet GetJpegOrientation
    // still gives 0, as for any failed load.
    const QString badDate = file("bad.jpg", BuildJpeg(BuildTiff({TExifIfd{E::Short(274, 8), E::Ascii(306, "x")}}, false)));
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));

    // hasPos is the expected return of GetJpegLatLong; lat and lon are what the outputs hold after
    // the call, starting from 7 and 8.
    struct Case { QString name; TDateTime date; int angle; bool hasPos; double lat, lon; };
    // lonOnly returns true with only its longitude written, so latitude keeps its starting 7.
    const Case cases[] = {
        {full, Shot(), 90, true, 35.5, 139.76},
        {lonOnly, 0, 0, true, 7, -0.5},
        {noExif, 0, 0, false, 7, 8},
        {badDate, 0, 0, false, 7, 8},
        {missing, 0, 0, false, 7, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_DOUBLE_EQ(GetJpegDateTime(c.name), c.date);
        EXPECT_EQ(GetJpegOrientation(c.name), c.angle);
        double lat = 7, lon = 8;
        EXPECT_EQ(GetJpegLatLong(c.name, lat, lon), c.hasPos);
        EXPECT_DOUBLE_EQ(lat, c.lat) << "an output whose value is 0 is left untouched";
        EXPECT_DOUBLE_EQ(lon, c.lon);
    }
}

// CreateFileLink gives an image link for the .JPEG, .jpg and .jpe names; RotateAngle follows
// orientation tags 6, 8 and 1 as 90, 270 and 0.
TEST(JpegExif, LinksOfPhotos)
{
    QTemporaryDir dir;
    auto photo = [&](const char *name, const char *date, quint32 orientation) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        WriteBytes(path, BuildJpeg(BuildTiff({TExifIfd{E::Short(274, orientation), E::Ascii(306, date)}}, false)));
        return path;
    };
    const QString late = photo("late.JPEG", "2024:01:03 00:00:00", 6);
    const QString early = photo("early.jpg", "2024:01:01 00:00:00", 8);
    const QString middle = photo("middle.jpe", "2024:01:02 00:00:00", 1);
    const QString undated = dir.filePath(QStringLiteral("undated.jpg"));
    WriteBytes(undated, BuildJpeg(QByteArray()));

    std::unique_ptr<TFileLink> lateLink(CreateFileLink(late)), earlyLink(CreateFileLink(early)),
        middleLink(CreateFileLink(middle)), undatedLink(CreateFileLink(undated));
    EXPECT_EQ(static_cast<TImageFileLink *>(lateLink.get())->RotateAngle(), 90);
    EXPECT_EQ(static_cast<TImageFileLink *>(earlyLink.get())->RotateAngle(), 270);
    EXPECT_EQ(static_cast<TImageFileLink *>(middleLink.get())->RotateAngle(), 0);
    TThingLink thing;

    TLinkDataList list;
    // The list mixes dated photos with a thing link and a photo that has no Exif.
    for (TLinkData *l : {static_cast<TLinkData *>(lateLink.get()), static_cast<TLinkData *>(&thing),
                         static_cast<TLinkData *>(undatedLink.get()), static_cast<TLinkData *>(middleLink.get()),
                         static_cast<TLinkData *>(earlyLink.get())})
        list.Add(l);
    // Only the dated photos move, within the places they already hold: slots 0, 3 and 4 held late,
    // middle and early and receive early, middle and late, while the thing and the undated photo
    // stay at 1 and 2.
    JpegDateTimeSort(list);
    const TLinkData *expected[] = {earlyLink.get(), &thing, undatedLink.get(), middleLink.get(), lateLink.get()};
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list[i], expected[i]) << i;
}
