// Hostile photos, tracks and track summaries: truncated, wrong types, huge counts and 32-bit
// lengths, deep nesting, entity bombs and invalid UTF-8. Each gives a clear error or what it
// holds, never a read past the data.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTimeZone>
#include <cstring>
#include <functional>
#include <memory>

#include "exif_builder.h"
#include "fit_builder.h"
#include "media/fit_file.h"
#include "media/gps_data.h"
#include "media/gps_file.h"
#include "media/gpx_file.h"
#include "media/jpeg_exif.h"
#include "media/kml_file.h"
#include "media/nmea_file.h"
#include "media/tcx_file.h"

namespace {

using E = TExifEntry;
using R = QList<QPair<qint64, qint64>>;

QByteArray Repeat(const QByteArray &piece, int count)
{
    QByteArray out;
    // Reserving the whole size first keeps a repeat of 1,000,000 pieces from growing the array
    // step by step; a count of zero gives an empty array.
    out.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

// A JPEG of the segments only; the picture data does not matter to the Exif reader.
QByteArray Jpeg(const QByteArray &tiff, const QByteArray &before = QByteArray())
{
    // Wraps tiff in an APP1 segment (marker 0xE1) behind the six-byte "Exif\0\0" header, between
    // the start marker FF D8 and the end marker FF D9; before holds segments placed ahead of it,
    // as in the case with 50,000 of them.
    return QByteArray("\xFF\xD8", 2) + before + Segment(0xE1, QByteArray("Exif\0\0", 6) + tiff) + QByteArray("\xFF\xD9", 2);
}

QByteArray FullExif()
{
    // Standard tags: 271 Make, 274 Orientation, 306 DateTime, and the pointers 34665 to the Exif
    // block and 34853 to the GPS block.
    const TExifIfd ifd0{E::Ascii(271, "Maker"), E::Short(274, 6), E::Ascii(306, "2024:05:07 20:00:00"),
                        E::Pointer(34665, 1), E::Pointer(34853, 2)};
    // 36867 is DateTimeOriginal and 40962 PixelXDimension, the width.
    const TExifIfd exif{E::Ascii(36867, "2024:05:06 07:08:09"), E::Short(40962, 640)};
    // GPS tags: 1 is the latitude reference ("S", south), 2 the latitude as degrees, minutes and
    // seconds (35/1, 30/1, 0/1 gives 35°30'), 5 the altitude reference and 6 the altitude 1234/10
    // = 123.4.
    const TExifIfd gps{E::Ascii(1, "S"), E::Rational(2, R{{35, 1}, {30, 1}, {0, 1}}), E::Byte(5, 1),
                       E::Rational(6, R{{1234, 10}})};
    return Jpeg(BuildTiff({ifd0, exif, gps}, false));
}

// The message of the error reading jpeg raises, empty when it reads; any other exception
// fails the test.
QString ExifError(const QByteArray &jpeg, TJpegExif *out = nullptr)
{
    // A fresh reader for each call, so nothing from an earlier photo carries over.
    TJpegExif exif;
    try {
        exif.LoadFromData(jpeg);
    } catch (const ENuvikError &e) {
        // The placeholder keeps an error with an empty message from looking like a successful
        // read, since callers test the result with isEmpty.
        return e.Message().isEmpty() ? QStringLiteral("(empty message)") : e.Message();
    }
    // out is written only after a successful read, so on error it keeps whatever the caller passed
    // in.
    if (out)
        *out = exif;
    return QString();
}

class HostileTracks : public ::testing::Test
{
protected:
    // QTimeZone(9 * 3600) is a fixed offset of UTC+09:00; TearDown restores the default so later
    // tests do not see it.
    void SetUp() override { TGpsFile::SetTimeZone(QTimeZone(9 * 3600)); }
    void TearDown() override { TGpsFile::ResetTimeZone(); }
};

struct TTrackCase
{
    // Shown by SCOPED_TRACE, so a failure names the input it came from.
    const char *What;
    // A function rather than bytes, so each large input is built only when its case runs and is
    // dropped after it.
    std::function<QByteArray()> Bytes;
    // -1: the reader raises an error with a message; otherwise the number of points.
    int Points;
};

template <typename TReader>
void CheckTracks(std::initializer_list<TTrackCase> cases)
{
    // Each case gets a new reader, so GpsList starts empty and the count belongs to one input
    // only.
    for (const TTrackCase &c : cases) {
        SCOPED_TRACE(c.What);
        TReader reader;
        try {
            reader.LoadFromData(c.Bytes());
            // Reached only when loading returned, so a case expecting -1 is checked here against
            // the count the reader produced.
            EXPECT_EQ(reader.GpsList.Count(), c.Points);
        } catch (const ENuvikError &e) {
            // The message is printed on failure so an unexpected error shows what the reader
            // complained of. Exceptions of any other type are not caught here and fail the test.
            EXPECT_EQ(c.Points, -1) << e.Message().toStdString();
            // An error without text counts as a failure even where an error is expected.
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
}

QByteArray Gpx(const QByteArray &segment, const QByteArray &head = QByteArray())
{
    // head lands between the XML declaration and the root element, where a DOCTYPE such as the one
    // from Laughs must stand.
    return "<?xml version=\"1.0\"?>" + head + "<gpx version=\"1.1\"><trk><trkseg>" + segment + "</trkseg></trk></gpx>";
}

// One full point with position, height and time; the cases count it as one kept point.
const QByteArray PointXml = "<trkpt lat=\"35.66\" lon=\"139.69\"><ele>10</ele><time>2024-05-12T21:30:00Z</time></trkpt>";

QByteArray Kml(const QByteArray &body, const QByteArray &head = QByteArray())
{
    return "<?xml version=\"1.0\"?>" + head + "<kml><Document>" + body + "</Document></kml>";
}

// A point placemark without a time is no part of a track; a line is.
const QByteArray Placemark = "<Placemark><LineString><coordinates>139.7,35.6,12</coordinates></LineString></Placemark>";

// Billion laughs: nine levels of ten references each.
QByteArray Laughs(const char *root)
{
    // lol0 is the three bytes "lol" and each lolN holds ten references to lolN-1, so lol9 would
    // expand to 10^9 copies, 3,000,000,000 bytes, from a DTD of under a kilobyte.
    QByteArray dtd = QByteArray("<!DOCTYPE ") + root + " [<!ENTITY lol0 \"lol\">";
    // root is written into the DOCTYPE as the name of each format's root element.
    for (int i = 1; i <= 9; ++i)
        dtd += "<!ENTITY lol" + QByteArray::number(i) + " \"" + Repeat("&lol" + QByteArray::number(i - 1) + ";", 10) + "\">";
    return dtd + "]>";
}

QByteArray Rmc(const QByteArray &fields)
{
    // The checksum covers exactly the bytes between "$" and "*", so it is taken over the body
    // before either is added.
    QByteArray body = "GPRMC," + fields;
    unsigned sum = 0;
    // XOR of every byte; the cast to unsigned char keeps bytes of 0x80 and above from being
    // sign-extended into the high bits.
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    // Upper-case hex padded to two digits, so a sum of 0x5 is written "05" and 0xA3 "A3".
    return "$" + body + "*" + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// A valid RMC fix: time 010203, status A, latitude 3539.1234 N as degrees and minutes, longitude
// 13945.6789 E, and the date field in day, month, year form.
const QByteArray GoodRmc = "010203,A,3539.1234,N,13945.6789,E,0.0,0.0,140315,,,A";

QByteArray Summary(qint32 count, const QByteArray &points)
{
    // The count as four little-endian bytes; going through quint32 keeps its two's complement
    // form, so 0x7FFFFFFF becomes FF FF FF 7F and -5 becomes FB FF FF FF.
    QByteArray head(4, '\0');
    for (int i = 0; i < 4; ++i)
        head[i] = static_cast<char>((static_cast<quint32>(count) >> (8 * i)) & 0xFF);
    return head + points;
}

// One point of a track summary from its raw parts.
QByteArray SummaryPoint(double time, const QByteArray &latitude, const QByteArray &longitude, const QByteArray &altitude)
{
    // The time's eight bytes are copied as the host stores the double, then the three ten-byte
    // fields follow, 38 bytes in all for a point built with X87.
    QByteArray p(8, '\0');
    std::memcpy(p.data(), &time, 8);
    return p + latitude + longitude + altitude;
}

QByteArray X87(Extended value)
{
    // Ten bytes, the size ExtendedToBytes fills, so latitude, longitude and altitude each take ten
    // bytes of a point.
    unsigned char bytes[10];
    ExtendedToBytes(value, bytes);
    return QByteArray(reinterpret_cast<const char *>(bytes), 10);
}

} // namespace

TEST(HostileExif, EveryPrefixOfAPhotoReadsOrGivesAClearError)
{
    // The untouched photo must read, or the prefix errors below would prove nothing.
    const QByteArray full = FullExif();
    ASSERT_TRUE(ExifError(full).isEmpty());
    int errors = 0;
    // n stops one short of the full size, so every prefix tested lacks at least its last byte; the
    // bound lets at most three prefixes read, for example those missing only part or all of the
    // two-byte end marker.
    for (int n = 0; n < full.size(); ++n)
        if (!ExifError(full.left(n)).isEmpty())
            ++errors;
    // Only the prefixes that hold the whole Exif block read.
    EXPECT_GE(errors, full.size() - 3);
}

TEST(HostileExif, DamagedBlocksGiveAClearErrorOrTheFactsTheyHold)
{
    // An APP0 segment with a 14-byte JFIF header, used to put a segment ahead of the picture data
    // in the case with picture data before any Exif.
    const QByteArray jfif = Segment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    const struct
    {
        const char *What;
        QByteArray Jpeg;
        // Whether ExifError must report a message for this photo.
        bool Error;
        // Runs only on a successful read and is empty where an error is expected or loading at all
        // is the test. The expectations read orientation value 3 as 180, 6 is not checked, 8 as
        // 270, and a field of the wrong type as 0.
        std::function<void(const TJpegExif &)> Read;
    } cases[] = {
        // Wrong types.
        {"a date stored as a number", Jpeg(BuildTiff({TExifIfd{E::Short(306, 2024)}}, false)), true, {}},
        {"an orientation stored as text", Jpeg(BuildTiff({TExifIfd{E::Ascii(274, "6")}}, true)), false,
         [](const TJpegExif &e) { EXPECT_EQ(e.Orientation(), 0); }},
        {"a latitude stored as text", Jpeg(BuildTiff({TExifIfd{E::Pointer(34853, 1)}, TExifIfd{E::Ascii(2, "35")}}, false)), false,
         [](const TJpegExif &e) { EXPECT_EQ(e.GpsLatitude(), 0); }},
        {"a width stored as a fraction", Jpeg(BuildTiff({TExifIfd{E::Pointer(34665, 1)}, TExifIfd{E::Rational(40962, R{{1, 2}})}}, true)),
         false, [](const TJpegExif &e) { EXPECT_EQ(e.PixelXDimension(), 0); }},
        {"a date that is no date", Jpeg(BuildTiff({TExifIfd{E::Ascii(306, "2024:13:45 99:00:00")}}, false)), true, {}},
        // Huge counts, 32-bit offsets and lengths.
        {"65,535 entries in a small block", Jpeg(QByteArray("II*\0\x08\0\0\0\xFF\xFF", 10) + QByteArray(24, '\0')), true, {}},
        {"a text of 2^31 bytes", Jpeg(BuildTiff({TExifIfd{[] { E e = E::Ascii(271, "x"); e.Count = 0x7FFFFFFF; e.RawField = 26; return e; }()}}, false)), true, {}},
        {"a text at offset 2^32 - 1", Jpeg(BuildTiff({TExifIfd{[] { E e = E::Ascii(271, "abcdefgh"); e.RawField = 0xFFFFFFFF; return e; }()}}, true)), true, {}},
        {"fractions at offset 2^32 - 8", Jpeg(BuildTiff({TExifIfd{E::Pointer(34853, 1)}, TExifIfd{[] { E e = E::Rational(2, R{{1, 1}, {2, 1}, {3, 1}}); e.RawField = 0xFFFFFFF8; return e; }()}}, false)), true, {}},
        {"the first IFD at 2^31", Jpeg(QByteArray("MM\0*\x80\0\0\0", 8)), true, {}},
        {"a segment longer than the file", QByteArray("\xFF\xD8\xFF\xE1\xFF\xFF" "Exif\0\0II*\0", 16), true, {}},
        {"a segment length below its own size", QByteArray("\xFF\xD8\xFF\xE0\0\x01", 6), true, {}},
        // Loops and nesting: pointers that lead back never recurse.
        {"an Exif pointer to the first IFD", Jpeg(BuildTiff({TExifIfd{E::Short(274, 3), [] { E e = E::Pointer(34665, 0); e.RawField = 8; return e; }()}}, false)),
         false, [](const TJpegExif &e) { EXPECT_EQ(e.Orientation(), 180); }},
        {"a GPS pointer to itself", Jpeg(BuildTiff({TExifIfd{[] { E e = E::Pointer(34853, 0); e.RawField = 8; return e; }()}}, true)), false, {}},
        {"50,000 segments before the Exif block", Jpeg(BuildTiff({TExifIfd{E::Short(274, 8)}}, false), Repeat(Segment(0xE2, QByteArray()), 50000)),
         false, [](const TJpegExif &e) { EXPECT_EQ(e.Orientation(), 270); }},
        {"64 KB of fill bytes", QByteArray("\xFF\xD8", 2) + QByteArray(65536, '\xFF'), true, {}},
        {"the picture data before any Exif", QByteArray("\xFF\xD8", 2) + jfif + Segment(0xDA, "x") + Segment(0xE1, "Exif"), true, {}},
        // Texts that are no UTF-8 read as Latin-1.
        {"invalid UTF-8", Jpeg(BuildTiff({TExifIfd{E::Ascii(271, "\xFF\xFE\xC3")}}, false)), false,
         [](const TJpegExif &e) { EXPECT_EQ(e.Make(), QString::fromLatin1("\xFF\xFE\xC3")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        TJpegExif exif;
        // ExifError copies the reader into exif only on success, so Read sees the loaded facts and
        // nothing is copied on error.
        const QString error = ExifError(c.Jpeg, &exif);
        // Only the presence of an error is compared; its text is printed so a failure shows what
        // was reported.
        EXPECT_EQ(!error.isEmpty(), c.Error) << error.toStdString();
        if (error.isEmpty() && c.Read)
            c.Read(exif);
    }
}

TEST_F(HostileTracks, Gpx)
{
    // The truncated case keeps 120 bytes: 53 of wrapper and 67 of the first 86-byte point, ending
    // inside its time element. In the word case only PointXml is expected to count, so a word
    // latitude and a word height each lose their point, while a bad time still keeps its point.
    // The laughs case expects only the point after the entity to count.
    CheckTracks<TGpxFile>({
        {"truncated", [] { return Gpx(Repeat(PointXml, 3)).left(120); }, -1},
        {"empty", [] { return QByteArray(); }, -1},
        {"positions and heights that are words", [] { return Gpx(PointXml + "<trkpt lat=\"北\" lon=\"1\"/><trkpt lat=\"1\" lon=\"1\"><ele>高い</ele></trkpt>"); }, 1},
        {"a time that is no time", [] { return Gpx("<trkpt lat=\"1\" lon=\"2\"><time>昨日</time></trkpt>"); }, 1},
        {"numbers beyond every range", [] { return Gpx("<trkpt lat=\"1e99999\" lon=\"2\"/><trkpt lat=\"NaN\" lon=\"2\"/><trkpt lat=\"1\" lon=\"-inf\"/>"); }, 0},
        {"100,000 points", [] { return Gpx(Repeat(PointXml, 100000)); }, 100000},
        {"a million nested elements", [] { return Gpx(PointXml + Repeat("<x>", 1000000) + Repeat("</x>", 1000000) + PointXml); }, 2},
        {"a billion laughs", [] { return Gpx("<trkpt lat=\"1\" lon=\"2\"><ele>&lol9;</ele></trkpt>" + PointXml, Laughs("gpx")); }, 1},
        {"invalid UTF-8", [] { return Gpx("<trkpt lat=\"1\xFF\" lon=\"2\"/><\xFF\xC3/>" + PointXml); }, 1},
    });
}

TEST_F(HostileTracks, Kml)
{
    // The truncated case keeps 100 bytes: 36 of wrapper and 64 of the first 88-byte placemark,
    // ending just after its coordinates. In the words case only the tuple "3,4" is expected to
    // count, so a word in the height drops its tuple too.
    CheckTracks<TKmlFile>({
        {"truncated", [] { return Kml(Repeat(Placemark, 3)).left(100); }, -1},
        {"empty", [] { return QByteArray(); }, -1},
        {"coordinates that are words", [] { return Kml("<Placemark><LineString><coordinates>東,北 1,2,高 3,4</coordinates></LineString></Placemark>"); }, 1},
        {"numbers beyond every range", [] { return Kml("<Placemark><LineString><coordinates>1e99999,1 nan,2 3,inf</coordinates></LineString></Placemark>"); }, 0},
        {"100,000 tuples", [] { return Kml("<Placemark><LineString><coordinates>" + Repeat("139.7,35.6,1 ", 100000) + "</coordinates></LineString></Placemark>"); }, 100000},
        {"100,000 times without positions", [] { return Kml("<Placemark><gx:Track>" + Repeat("<when>2015-03-14T01:02:03Z</when>", 100000) + "</gx:Track></Placemark>"); }, 0},
        {"folders nested 100,000 deep", [] { return Kml(Repeat("<Folder>", 100000) + Placemark + Repeat("</Folder>", 100000)); }, 1},
        {"a billion laughs", [] { return Kml("<Placemark><LineString><coordinates>&lol9;</coordinates></LineString></Placemark>" + Placemark, Laughs("kml")); }, 1},
        {"invalid UTF-8", [] { return Kml("<\xFF\xC3/>" + Placemark + "<Placemark><Point><coordinates>1\xFF,2</coordinates></Point></Placemark>"); }, 1},
    });
}

TEST_F(HostileTracks, Nmea)
{
    // The cut case keeps 60 bytes of a 62-byte sentence plus line break: "$", the 58 body bytes
    // and "*", losing both checksum digits. Adding "0" before "*" puts one more byte, 0x30, into
    // the body, so its XOR no longer matches. Date field 310215 asks for day 31 of month 2. The
    // long line is 1,500,000 × 7 bytes, about 10.5 MB.
    CheckTracks<TNmeaFile>({
        {"a sentence cut in its checksum", [] { return Rmc(GoodRmc) + Rmc(GoodRmc).left(60); }, 1},
        {"a wrong checksum", [] { return Rmc(GoodRmc).replace("*", "0*"); }, 0},
        {"positions that are words", [] { return Rmc("010203,A,北,N,東,E,0,0,140315,,,A"); }, 0},
        {"a date that does not exist", [] { return Rmc("010203,A,3539.1234,N,13945.6789,E,0,0,310215,,,A"); }, 1},
        {"a ten-megabyte line", [] { return Repeat("$GPRMC,", 1500000) + "\r\n" + Rmc(GoodRmc); }, 1},
        {"a thousand fields", [] { return Rmc(GoodRmc + Repeat(",", 1000)); }, 1},
        {"100,000 fixes", [] { return Repeat(Rmc(GoodRmc), 100000); }, 100000},
        {"line breaks only", [] { return Repeat("\r", 100000) + Repeat("\n", 100000); }, 0},
        {"invalid bytes", [] { return QByteArray("$GP\xFF\xFE,\x80\r\n") + Rmc(GoodRmc); }, 1},
        // Without any fix the heights' positions are used; a broken one is named.
        {"a height position that is no number", [] { return QByteArray("$GPGGA,010203,35x9.1,N,13945.6789,E,1,08,0.9,50.5,M,39.0,M,,\r\n"); }, -1},
    });
}

namespace {
// Five records of a FIT track, as local message 0.
TFitBuilder FitTrack(int records = 5)
{
    // Local message 0 is defined once as global message 20, the FIT record message, and every
    // record refers to it; record i passes i as the last argument of At and a latitude 0.0001
    // higher per record.
    TFitBuilder b;
    b.Define(0, 20, TFitBuilder::RecordFields());
    for (int i = 0; i < records; ++i)
        b.Data(0, TFitBuilder::Record(At(2024, 5, 12, 1, 0, i), 35 + i * 1e-4, 139.5, 10, i, 1));
    return b;
}

QByteArray FitWith(const std::function<void(TFitBuilder &)> &messages)
{
    // Starts from an empty builder so a case writes exactly the messages it needs before File()
    // wraps them.
    TFitBuilder b;
    messages(b);
    return b.File();
}

QByteArray Tcx(const QByteArray &points, const QByteArray &head = QByteArray())
{
    return "<?xml version=\"1.0\"?>" + head + "<TrainingCenterDatabase><Activities><Activity><Lap><Track>" + points
           + "</Track></Lap></Activity></Activities></TrainingCenterDatabase>";
}

const QByteArray TrackpointXml = "<Trackpoint><Time>2024-05-12T21:30:00Z</Time><Position><LatitudeDegrees>35.66</LatitudeDegrees>"
                                 "<LongitudeDegrees>139.69</LongitudeDegrees></Position><AltitudeMeters>10</AltitudeMeters></Trackpoint>";
} // namespace

TEST_F(HostileTracks, Fit)
{
    // Captured by value in the cases that need it; the inner lambdas then refer to that copy,
    // which lives as long as the case's Bytes.
    const std::vector<TFitFieldDef> record = TFitBuilder::RecordFields();
    // The offsets take a 14-byte header, a 24-byte definition and 21-byte records: cutting in the
    // third record keeps 14 + 24 + 42 + 9 = 89 bytes, and a declared data size of 24 + 21 + 5
    // stops after one record. The architecture byte sits two bytes into the first definition, at
    // offset 16. Header 0xE5 is a compressed timestamp header for local message 3, and 0x05 a
    // normal header for local message 5; neither is defined.
    CheckTracks<TFitFile>({
        // Cut short and lengths of 2 GB: the whole messages are read, the rest is told.
        {"cut in its header", [] { return FitTrack().File().left(10); }, -1},
        {"cut in its first definition", [] { return FitTrack().File().left(20); }, -1},
        {"cut in its third record", [] { return FitTrack().File().left(14 + 24 + 2 * 21 + 9); }, 2},
        {"a data size of 2 GB", [] { return FitTrack().File(14, 0x7FFFFFFF); }, 5},
        {"a data size of 4 GB - 1 in a second file", [] { return FitTrack().File() + FitTrack(3).File(14, 0xFFFFFFFF); }, 8},
        {"a header size of 255", [] { QByteArray f = FitTrack().File(); f[0] = '\xFF'; return f; }, -1},
        {"a header size below 12", [] { QByteArray f = FitTrack().File(); f[0] = '\x0B'; return f; }, -1},
        {"a data size shorter than its messages", [] { return FitTrack().File(14, 24 + 21 + 5); }, 1},
        // Huge counts.
        {"255 fields of 255 bytes, then a cut", [] {
             std::vector<TFitFieldDef> fields(255, TFitFieldDef{7, 255, 0x0D});
             return FitWith([&fields](TFitBuilder &b) { b.Define(1, 20, fields).Raw(QByteArray(1000, '\x01')); });
         }, -1},
        {"255 developer fields of 255 bytes", [record] {
             return FitWith([&record](TFitBuilder &b) {
                 b.Define(0, 20, record, std::vector<quint8>(255, 255));
                 b.Data(0, TFitBuilder::Record(At(2024, 5, 12, 1, 0, 0), 35, 139, 0, 0, 0), QByteArray(255 * 255, '\x7F'));
             });
         }, 1},
        {"ten thousand empty FIT files", [] { return Repeat(TFitBuilder().File(12), 10000); }, 0},
        {"a hundred thousand records", [] { return FitTrack(100000).File(); }, 100000},
        // Definitions: loops of redefinitions, and messages no definition describes.
        {"a definition before every record", [record] {
             return FitWith([&record](TFitBuilder &b) {
                 for (int i = 0; i < 10000; ++i)
                     b.Define(i % 16, 20, record).Data(i % 16, TFitBuilder::Record(At(2024, 5, 12, 1, 0, 0) + i / 86400.0, 35, 139, 0, 0, 0));
             });
         }, 10000},
        {"a hundred thousand definitions of nothing", [] {
             return FitWith([](TFitBuilder &b) {
                 for (int i = 0; i < 100000; ++i)
                     b.Define(0, static_cast<quint16>(i), {});
             });
         }, 0},
        {"a hundred thousand empty messages", [] {
             return FitWith([](TFitBuilder &b) {
                 b.Define(0, 20, {});
                 for (int i = 0; i < 100000; ++i)
                     b.Data(0, {});
             });
         }, 0},
        {"a record of a local message never defined", [] { return FitWith([](TFitBuilder &b) { b.Raw(QByteArray("\x05\x01\x02", 3)); }); }, -1},
        {"a compressed record of a local message never defined", [] { return FitWith([](TFitBuilder &b) { b.Raw(QByteArray("\xE5\x01", 2)); }); }, -1},
        // Fields that are no position.
        {"positions in fields smaller than their type", [] {
             return FitWith([](TFitBuilder &b) { b.Define(0, 20, {{0, 2, fbSint32}, {1, 2, fbSint32}}).Data(0, {100, 100}); });
         }, 0},
        {"positions of a type that is no type", [] {
             return FitWith([](TFitBuilder &b) { b.Define(0, 20, {{0, 4, 0x1F}, {1, 4, 0x1F}}).Data(0, {100, 100}); });
         }, 0},
        {"positions beyond the poles", [] {
             return FitWith([](TFitBuilder &b) { b.Define(0, 20, {{0, 4, fbUint32}, {1, 4, fbSint32}}).Data(0, {0x7FFFFFF0, 100}); });
         }, 0},
        {"an architecture that is neither", [] {
             QByteArray f = FitTrack(2).File();
             f[14 + 2] = '\x07';
             return f;
         }, 2},
        {"random bytes after the signature", [] { return QByteArray("\x0C\x10\x00\x00\x40\x00\x00\x00.FIT", 12) + Repeat("\x93\x27\xC4\x00", 16); }, -1},
    });
}

TEST_F(HostileTracks, Tcx)
{
    // The truncated case keeps 200 bytes: 79 of wrapper and 121 of the first 197-byte trackpoint,
    // ending inside its longitude. Latitude 95 lies beyond ±90 and 1e99999 overflows a double, so
    // all three points of that case are expected to be dropped.
    CheckTracks<TTcxFile>({
        {"truncated", [] { return Tcx(Repeat(TrackpointXml, 3)).left(200); }, -1},
        {"empty", [] { return QByteArray(); }, -1},
        {"positions and heights that are words", [] {
             return Tcx(TrackpointXml + "<Trackpoint><Position><LatitudeDegrees>北</LatitudeDegrees><LongitudeDegrees>1</LongitudeDegrees></Position></Trackpoint>"
                        "<Trackpoint><Position><LatitudeDegrees>1</LatitudeDegrees><LongitudeDegrees>1</LongitudeDegrees></Position><AltitudeMeters>高い</AltitudeMeters></Trackpoint>");
         }, 1},
        {"numbers beyond every range", [] {
             return Tcx("<Trackpoint><Position><LatitudeDegrees>1e99999</LatitudeDegrees><LongitudeDegrees>1</LongitudeDegrees></Position></Trackpoint>"
                        "<Trackpoint><Position><LatitudeDegrees>NaN</LatitudeDegrees><LongitudeDegrees>1</LongitudeDegrees></Position></Trackpoint>"
                        "<Trackpoint><Position><LatitudeDegrees>95</LatitudeDegrees><LongitudeDegrees>1</LongitudeDegrees></Position></Trackpoint>");
         }, 0},
        {"100,000 points", [] { return Tcx(Repeat(TrackpointXml, 100000)); }, 100000},
        {"a million nested elements", [] { return Tcx(TrackpointXml + Repeat("<x>", 1000000) + Repeat("</x>", 1000000) + TrackpointXml); }, 2},
        // Only a track's own points count: those of a track inside a track are not read.
        {"tracks nested in tracks", [] { return Tcx(Repeat("<Track>", 10000) + TrackpointXml + Repeat("</Track>", 10000)); }, 0},
        {"a billion laughs", [] { return Tcx("<Trackpoint><Time>&lol9;</Time></Trackpoint>" + TrackpointXml, Laughs("TrainingCenterDatabase")); }, 1},
        {"invalid UTF-8", [] { return Tcx("<\xFF\xC3/>" + TrackpointXml); }, 1},
    });
}

TEST(HostileTrackSummary, DamagedSummariesGiveAClearErrorAndKeepThePointsBeforeIt)
{
    // One valid 38-byte point: time 45000.5 as a double and three X87 values.
    const QByteArray point = SummaryPoint(45000.5, X87(35.5L), X87(139.25L), X87(12));
    const struct
    {
        const char *What;
        QByteArray Bytes;
        bool Error;
        // The count expected in the list afterwards, error or not: a count of 2 with 38 + 19 bytes
        // expects an error and the whole first point, a count of -5 expects no error and no
        // points, and a count of 1 with two points reads only one.
        int Points;
    } cases[] = {
        {"empty", QByteArray(), true, 0},
        {"a count cut short", QByteArray("\x01\0", 2), true, 0},
        {"a count of 2^31 - 1 and no points", Summary(0x7FFFFFFF, QByteArray()), true, 0},
        {"a count of 2^31 - 1 and two points", Summary(0x7FFFFFFF, point + point), true, 2},
        {"a negative count", Summary(-5, point), false, 0},
        {"a point cut in half", Summary(2, point + point.left(19)), true, 1},
        {"more points than counted", Summary(1, point + point), false, 1},
        {"numbers that are no numbers",
         Summary(1, SummaryPoint(std::numeric_limits<double>::quiet_NaN(), QByteArray(10, '\xFF'), QByteArray("\x01\0\0\0\0\0\0\0\0\0", 10),
                                 QByteArray("\0\0\0\0\0\0\0\0\xFF\x7F", 10))),
         false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // The bytes reach LoadFromStream through a QIODevice opened read-only.
        QBuffer buffer;
        buffer.setData(c.Bytes);
        buffer.open(QIODevice::ReadOnly);
        TGpsDataList list;
        bool error = false;
        try {
            // Only EReadError is caught; any other exception escapes and fails the test.
            list.LoadFromStream(buffer);
        } catch (const EReadError &e) {
            error = true;
            EXPECT_FALSE(e.Message().isEmpty());
        }
        EXPECT_EQ(error, c.Error);
        // Checked after an error too, since the points read before the damage must stay in the
        // list.
        EXPECT_EQ(list.Count(), c.Points);
        // CalcLimit runs on whatever each case left, including the NaN time and the all-0xFF
        // ten-byte field, so such lists must still work with it.
        list.CalcLimit();
        list.FreeAll();
    }
}
