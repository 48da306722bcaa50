/*
 * Tests the GPS point list: its bounding box, time-range filtering, list access with bounds
 * errors, and the binary summary that SaveToStream and SaveToFile write and LoadFromStream and
 * LoadFromFile read back. Points come from Point and go into a TOwnedList, which deletes them when
 * the test ends. Results are compared through Times or the list accessors. The summary is a 4-byte
 * little-endian count followed by one 38-byte record per point: an 8-byte time and three 10-byte
 * Extended values. Loading replaces the list's points, and on short data it raises EReadError but
 * keeps the whole records already read.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <limits>

#include "media/gps_data.h"
#include "support/test_support.h"

namespace {
// Builds a heap point with the given time and position; the list it is added to owns it from then
// on, so tests delete only points they have taken out again.
TGpsData *Point(TDateTime time, Extended latitude, Extended longitude, Extended altitude = 0)
{
    auto *p = new TGpsData;
    p->SetRecordTime(time);
    p->SetLatitude(latitude);
    p->SetLongitude(longitude);
    p->SetAltitude(altitude);
    return p;
}

// A list that frees its points when the test ends.
struct TOwnedList : TGpsDataList
{
    // FreeAll deletes the points still held; a point taken out with Remove is no longer covered
    // and the test must delete it.
    ~TOwnedList() { FreeAll(); }
};

// Collects the record times in list order, so a whole list can be checked with one EXPECT_EQ
// against a vector.
std::vector<TDateTime> Times(const TGpsDataList &list)
{
    std::vector<TDateTime> t;
    for (int i = 0; i < list.Count(); ++i)
        t.push_back(list.Items(i)->RecordTime());
    return t;
}
}

TEST(GpsDataList, CalcLimitOfEmptyListKeepsStartValues)
{
    TOwnedList list;
    // With no points nothing updates the limits, so the starting values stay: maxima at 0 and
    // minima at 10000.
    list.CalcLimit();
    EXPECT_EQ(list.MaxLatitude(), 0);
    EXPECT_EQ(list.MaxLongitude(), 0);
    EXPECT_EQ(list.MinLatitude(), 10000);
    EXPECT_EQ(list.MinLongitude(), 10000);
}

TEST(GpsDataList, CalcLimitIsTheBoundingBoxWithMaximaNotBelowZero)
{
    TOwnedList list;
    list.Add(Point(1, 35.5L, 139.25L));
    list.Add(Point(2, 35.25L, 139.75L));
    list.CalcLimit();
    EXPECT_EQ(list.MaxLatitude(), 35.5L);
    EXPECT_EQ(list.MinLatitude(), 35.25L);
    EXPECT_EQ(list.MaxLongitude(), 139.75L);
    EXPECT_EQ(list.MinLongitude(), 139.25L);

    // The maxima start at 0, so a track lying wholly south and west leaves them at 0 rather than
    // -33.5 and -70.25, while the minima follow the point.
    TOwnedList south;
    south.Add(Point(1, -33.5L, -70.25L));
    south.CalcLimit();
    EXPECT_EQ(south.MaxLatitude(), 0);
    EXPECT_EQ(south.MinLatitude(), -33.5L);
    EXPECT_EQ(south.MaxLongitude(), 0);
    EXPECT_EQ(south.MinLongitude(), -70.25L);
}

TEST(GpsDataList, SetTermKeepsTheRangeInclusive)
{
    struct Case
    {
        const char *name;
        TDateTime start, end;
        std::vector<TDateTime> kept;
    };
    // Time 0 marks a point without a time, so the first point of each list is the one "without
    // time" in the case names.
    const std::vector<TDateTime> times = {0, 10, 20, 30, 40};
    const Case cases[] = {
        {"both 0 keeps every point, also those without time", 0, 0, {0, 10, 20, 30, 40}},
        {"bounds are inclusive", 20, 30, {20, 30}},
        {"a range after the track empties it", 50, 60, {}},
        {"a range before the track empties it", 1, 5, {}},
        {"open end", 35, std::numeric_limits<double>::max(), {40}},
        {"points without time fall out of a real range", 0, 10, {0, 10}},
    };
    // Each case builds a fresh list, because SetTerm leaves only the points in range in the list
    // it filters.
    for (const Case &c : cases) {
        TOwnedList list;
        for (TDateTime t : times)
            list.Add(Point(t, 1, 1));
        list.SetTerm(c.start, c.end);
        EXPECT_EQ(Times(list), c.kept) << c.name;
    }
}

TEST(GpsDataList, ListOperations)
{
    TOwnedList list;
    TGpsData *a = Point(1, 1, 1);
    TGpsData *b = Point(2, 2, 2);
    TGpsData *c = Point(3, 3, 3);
    list.Add(a);
    list.Add(c);
    // Inserting at index 1 puts b between a and c, which moves c to index 2.
    list.Insert(1, b);
    EXPECT_EQ(list.IndexOf(b), 1);
    EXPECT_EQ(Times(list), (std::vector<TDateTime>{1, 2, 3}));
    // Remove returns the index the point had, here 0; the test then deletes a itself, since the
    // list no longer frees it.
    EXPECT_EQ(list.Remove(a), 0);
    delete a;
    EXPECT_EQ(list.Count(), 2);
    // After the removal index 2 is one past the end; indexes past either end raise EListError, and
    // so does inserting at 5, which is beyond Count.
    EXPECT_THROW(list.Items(2), EListError);
    EXPECT_THROW(list.Items(-1), EListError);
    EXPECT_THROW(list.Insert(5, nullptr), EListError);
}

TEST(GpsDataList, ExtendedHasTheTenByteX87Form)
{
    const struct
    {
        Extended value;
        unsigned char bytes[10];
    } cases[] = {
        {1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {-2.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3.0L, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40}},
    };
    // Each value must produce exactly its ten bytes and read back equal, which checks the
    // conversion in both directions.
    for (const auto &c : cases) {
        unsigned char bytes[10];
        ExtendedToBytes(c.value, bytes);
        EXPECT_EQ(std::memcmp(bytes, c.bytes, 10), 0) << static_cast<double>(c.value);
        EXPECT_EQ(BytesToExtended(c.bytes), c.value);
    }
}

TEST(GpsDataList, SummaryRoundTripKeepsEveryBit)
{
    TOwnedList list;
    // These values carry more precision or range than a double can hold, so the exact comparisons
    // after loading show that the file keeps full Extended values.
    list.Add(Point(42077.418090277778, 1.0L / 3, 139.0L + 1.0L / 7, -12.345678901234567891L));
    list.Add(Point(0, -35.6520566666666666667L, -0.000001L, 3776.0L));
    list.Add(Point(-1.5, std::numeric_limits<Extended>::min(), std::numeric_limits<Extended>::max(),
                   std::numeric_limits<Extended>::denorm_min()));

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("track.gps"));
    list.SaveToFile(name);
    // 4 count bytes plus 38 per point: 8 for the time and 10 each for latitude, longitude and
    // altitude.
    EXPECT_EQ(QFileInfo(name).size(), 4 + 38 * 3);

    TOwnedList loaded;
    // The load must discard this point; a load that appended would leave 4 points and fail the
    // count check.
    loaded.Add(Point(9, 9, 9)); // freed by the load
    loaded.LoadFromFile(name);
    ASSERT_EQ(loaded.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TGpsData *a = list.Items(i);
        const TGpsData *b = loaded.Items(i);
        EXPECT_EQ(a->RecordTime(), b->RecordTime());
        EXPECT_EQ(a->Latitude(), b->Latitude());
        EXPECT_EQ(a->Longitude(), b->Longitude());
        EXPECT_EQ(a->Altitude(), b->Altitude());
    }
}

TEST(GpsDataList, SummaryLayoutIsLittleEndianWithoutHeader)
{
    TOwnedList list;
    list.Add(Point(2.5, 1, -2, 3));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    list.SaveToStream(buffer);
    const QByteArray d = buffer.data();
    // One point gives 4 + 38 = 42 bytes, and nothing comes before the count.
    ASSERT_EQ(d.size(), 42);
    EXPECT_EQ(d.left(4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(d.mid(4, 8), QByteArray("\x00\x00\x00\x00\x00\x00\x04\x40", 8)); // 2.5
    // Latitude 1 and longitude -2 follow the time at offsets 12 and 22, with the same bytes as the
    // 1.0 and -2.0 cases of the Extended test.
    EXPECT_EQ(d.mid(12, 10), QByteArray("\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x3F", 10));
    EXPECT_EQ(d.mid(22, 10), QByteArray("\x00\x00\x00\x00\x00\x00\x00\x80\x00\xC0", 10));
}

TEST(GpsDataList, TruncatedSummaryRaisesAndKeepsThePointsRead)
{
    TOwnedList list;
    for (int i = 0; i < 3; ++i)
        list.Add(Point(i, i, i));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    list.SaveToStream(out);

    const struct
    {
        int size;
        int kept;
    } cases[] = {{4 + 38 * 2, 2}, {4 + 38 * 2 + 37, 2}, {4 + 5, 0}, {2, 0}, {0, 0}};
    for (const auto &c : cases) {
        QByteArray data = out.data().left(c.size);
        QBuffer in(&data);
        in.open(QIODevice::ReadOnly);
        TOwnedList loaded;
        // Even a cut exactly on a record boundary raises, because the count still promises three
        // points.
        EXPECT_THROW(loaded.LoadFromStream(in), EReadError) << c.size;
        EXPECT_EQ(loaded.Count(), c.kept) << c.size;
    }
}

TEST(GpsDataList, HugeOrNegativeCountsReadNoMoreThanTheData)
{
    const struct
    {
        QByteArray head;
        bool raises;
    } cases[] = {{QByteArray("\xFF\xFF\xFF\x7F", 4), true}, {QByteArray("\xFF\xFF\xFF\xFF", 4), false}};
    for (const auto &c : cases) {
        QByteArray data = c.head;
        QBuffer in(&data);
        in.open(QIODevice::ReadOnly);
        TOwnedList loaded;
        if (c.raises)
            EXPECT_THROW(loaded.LoadFromStream(in), EReadError);
        else
            EXPECT_NO_THROW(loaded.LoadFromStream(in));
        EXPECT_EQ(loaded.Count(), 0);
    }
}

TEST(GpsDataList, FileErrorsRaise)
{
    TOwnedList list;
    EXPECT_THROW(list.LoadFromFile(TestDataPath(QStringLiteral("gps/missing.gps"))), EFileOpenError);
    // A folder that does not exist stops the save from opening its file, which raises the same
    // error as a missing input file.
    EXPECT_THROW(list.SaveToFile(QStringLiteral("/nonexistent-folder/x.gps")), EFileOpenError);
}
