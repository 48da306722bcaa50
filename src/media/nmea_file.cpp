/*
 * Reads NMEA text into track points in up to two passes over the same lines. ForEachLine splits
 * the data, ParseSentence verifies the checksum and cuts each RMC or GGA sentence into fields, and
 * Read turns those fields into TGpsData items appended to GpsList. The first pass pairs each valid
 * RMC fix with the altitude held from the GGA sentences read since the previous fix. A second pass
 * runs only when no fix passed and some GGA gave an altitude; it builds untimed points from the
 * GGA sentences alone. Load and LoadFromData both call BeginLoad before Read.
 */
#include "nmea_file.h"

#include <cmath>
#include <cstring>

#include "media/gps_text.h"
#include <QCoreApplication>

namespace {
enum TSentence { snOther, snRmc, snGga };

// Begin and End point into the line buffer, so a field is only meaningful while that data lives
// and until the reused TSentenceFields is filled again.
struct TField
{
    const char *Begin = nullptr;
    const char *End = nullptr;
    bool Is(const char *text) const
    {
        const size_t n = std::strlen(text);
        // The match is exact: "S" matches only a field of length 1, so "SW" or " S" do not.
        return static_cast<size_t>(End - Begin) == n && std::memcmp(Begin, text, n) == 0;
    }
    bool IsEmpty() const { return Begin == End; }
};

// The fields of a sentence that the reader looks at; later ones are not kept.
constexpr int MaxFields = 16;

// Field 0 is the sentence name itself ("$GPRMC"), so the data fields start at index 1; fields past
// the sentence's last one read as empty.
struct TSentenceFields
{
    TSentence Kind = snOther;
    TField Fields[MaxFields];
    const TField &operator[](int i) const { return Fields[i]; }
};

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Recognises an RMC or GGA sentence of any talker and splits it at ",". A sentence whose
// checksum is present and wrong counts as no sentence: a damaged line must not add a point.
TSentence ParseSentence(const char *line, const char *end, TSentenceFields &out)
{
    // The six bytes are "$", a two-letter upper-case talker and the three-letter type; shorter
    // lines are no sentence.
    if (end - line < 6 || line[0] != '$' || !IsUpper(line[1]) || !IsUpper(line[2]))
        return snOther;
    // "$P..." sentences are makers' own ("$PGRMC" is no RMC).
    if (line[1] == 'P')
        return snOther;
    TSentence kind = snOther;
    if (std::memcmp(line + 3, "RMC", 3) == 0)
        kind = snRmc;
    else if (std::memcmp(line + 3, "GGA", 3) == 0)
        kind = snGga;
    else
        return snOther;

    // A sentence without a "*" is taken without any check.
    const char *star = static_cast<const char *>(std::memchr(line, '*', end - line));
    const char *dataEnd = end;
    if (star) {
        // Fewer than two characters after "*" leave no checksum to read; text after the two hex
        // digits is not looked at.
        if (end - star < 3)
            return snOther;
        const int hi = HexValue(star[1]);
        const int lo = HexValue(star[2]);
        // The sum is the XOR of every byte between "$" and "*", both excluded; "*4A" must give 4 *
        // 16 + 10 = 74.
        unsigned sum = 0;
        for (const char *p = line + 1; p < star; ++p)
            sum ^= static_cast<unsigned char>(*p);
        if (hi < 0 || lo < 0 || static_cast<unsigned>(hi * 16 + lo) != sum)
            return snOther;
        // The fields end before "*", so the checksum never shows up in the last field.
        dataEnd = star;
    }

    // Resetting first keeps fields of the previous line out of the reused struct, and makes absent
    // fields empty.
    for (TField &f : out.Fields)
        f = TField{dataEnd, dataEnd};
    const char *p = line;
    // With more than MaxFields fields, the last kept one ends at its comma and the rest are
    // dropped.
    for (int i = 0; i < MaxFields; ++i) {
        const char *comma = static_cast<const char *>(std::memchr(p, ',', dataEnd - p));
        out.Fields[i].Begin = p;
        out.Fields[i].End = comma ? comma : dataEnd;
        if (!comma)
            break;
        p = comma + 1;
    }
    out.Kind = kind;
    return kind;
}

// Degrees of the NMEA form ddmm.mmmm (dddmm.mmmm for longitudes).
bool TryNmeaDegrees(const TField &field, Extended &value)
{
    // "4807.038" gives v = 48.07038 and whole = 48; the minutes 7.038 / 60 = 0.1173, so value =
    // 48.1173. A failed parse returns before value is written.
    Extended number = 0;
    if (!TryGpsFloat(field.Begin, field.End, number))
        return false;
    const Extended v = number / 100;
    const Extended whole = std::trunc(v);
    value = whole + (v - whole) * 100 / 60;
    return true;
}

// "S" and "W" turn a position negative.
Extended Hemisphere(const TField &field, Extended value)
{
    // Anything else, including an empty field, "N" or "E", keeps the value positive.
    return field.Is("S") || field.Is("W") ? -value : value;
}

// Calls visit(line, end, lineNumber) for every line; "\r\n", "\n" and "\r" end a line.
template <typename Visit>
void ForEachLine(const QByteArray &data, Visit visit)
{
    const char *p = data.constData();
    const char *end = p + data.size();
    int lineNumber = 0;
    // "a\r\nb\n\rc" gives lines a, b, an empty one and c, numbered 1 to 4: only "\r" directly
    // followed by "\n" is a single break. Empty data visits nothing, and a last line without a
    // break is still visited.
    while (p < end) {
        const char *brk = p;
        while (brk < end && *brk != '\n' && *brk != '\r')
            ++brk;
        visit(p, brk, ++lineNumber);
        if (brk < end && *brk == '\r' && brk + 1 < end && brk[1] == '\n')
            ++brk;
        p = brk + 1;
    }
}

QString FieldText(const TField &field)
{
    // Latin-1 maps each byte to one character, so any byte of the field can appear in the message.
    return QString::fromLatin1(field.Begin, static_cast<int>(field.End - field.Begin));
}
}

void TNmeaFile::Load()
{
    BeginLoad();
    Read(ReadFileData());
}

void TNmeaFile::LoadFromData(const QByteArray &data)
{
    BeginLoad();
    Read(data);
}

void TNmeaFile::Read(const QByteArray &data)
{
    // altitude and hasAltitude hold a GGA altitude until the next fix. altitudeSeen and fixSeen
    // are never reset; after the pass they decide whether the fallback pass runs.
    Extended altitude = 0;
    // The last GGA sentence before a fix gave an altitude.
    bool hasAltitude = false;
    bool altitudeSeen = false;
    bool fixSeen = false;
    TSentenceFields s;

    ForEachLine(data, [&](const char *line, const char *end, int) {
        switch (ParseSentence(line, end, s)) {
        case snGga:
            // GGA field 9 is the altitude. A field of exactly "0" leaves the held altitude as it
            // is, while any other text that TryGpsFloat rejects clears it.
            if (!s[9].Is("0")) {
                Extended v = 0;
                if (TryGpsFloat(s[9].Begin, s[9].End, v)) {
                    altitude = v;
                    altitudeSeen = true;
                    hasAltitude = true;
                } else {
                    altitude = 0;
                    hasAltitude = false;
                }
            }
            break;
        case snRmc: {
            // RMC field 2 is the status; a fix not marked "A" is passed over and leaves the held
            // altitude for the next one.
            if (!s[2].Is("A"))
                break;
            TDateTime time = 0;
            int hh, mm, ss, dd, mo, yy;
            // Field 1 is hhmmss and field 9 is ddmmyy, with the year read as 2000 + yy; digits
            // after the sixth, such as fractional seconds, are ignored. Any failure gives time 0,
            // which IsInRange then judges.
            if (s[1].End - s[1].Begin >= 6 && s[9].End - s[9].Begin >= 6
                && TryGpsDigits(s[1].Begin, 2, hh) && TryGpsDigits(s[1].Begin + 2, 2, mm)
                && TryGpsDigits(s[1].Begin + 4, 2, ss) && TryGpsDigits(s[9].Begin, 2, dd)
                && TryGpsDigits(s[9].Begin + 2, 2, mo) && TryGpsDigits(s[9].Begin + 4, 2, yy)
                && TryGpsEncode(2000 + yy, mo, dd, hh, mm, ss, time))
                time = ToLocal(time);
            else
                time = 0;
            // A fix outside the range adds no point, does not count as seen, and keeps the held
            // altitude.
            if (!IsInRange(time))
                break;
            Extended latitude = 0, longitude = 0;
            // Fields 3 to 6 are latitude, N/S, longitude and E/W. A fix with unreadable degrees
            // adds no point, but it still counts as seen and uses up the held altitude.
            if (TryNmeaDegrees(s[3], latitude) && TryNmeaDegrees(s[5], longitude)) {
                auto *point = new TGpsData;
                point->SetRecordTime(time);
                point->SetLatitude(Hemisphere(s[4], latitude));
                point->SetLongitude(Hemisphere(s[6], longitude));
                if (hasAltitude)
                    point->SetAltitude(altitude);
                GpsList.Add(point);
            }
            fixSeen = true;
            // Clearing here ties each GGA altitude to the first fix after it.
            altitude = 0;
            hasAltitude = false;
            break;
        }
        case snOther:
            break;
        }
    });

    // The fallback runs only when no fix passed the status and range checks but some GGA gave a
    // readable altitude.
    if (fixSeen || !altitudeSeen)
        return;

    // No valid fix in range, but altitudes: the positions of the GGA sentences, without time.
    ForEachLine(data, [&](const char *line, const char *end, int lineNumber) {
        if (ParseSentence(line, end, s) != snGga)
            return;
        // GGA fields 2 to 5 are latitude, N/S, longitude and E/W, and field 9 is the altitude; the
        // first of these that fails is named in the error.
        Extended latitude = 0, longitude = 0, alt = 0;
        const TField *bad = nullptr;
        if (!TryNmeaDegrees(s[2], latitude))
            bad = &s.Fields[2];
        else if (!TryNmeaDegrees(s[4], longitude))
            bad = &s.Fields[4];
        else if (!TryGpsFloat(s[9].Begin, s[9].End, alt))
            bad = &s.Fields[9];
        // A single unreadable GGA ends the read with EConvertError, carrying the file name, the
        // 1-based line number and the field's text.
        if (bad)
            throw EConvertError(QCoreApplication::translate("TNmeaFile", "%1 (%2 行目): '%3' は正しい浮動小数点値ではありません")
                                    .arg(FileName())
                                    .arg(lineNumber)
                                    .arg(FieldText(*bad)));
        // These points get no record time.
        auto *point = new TGpsData;
        point->SetLatitude(Hemisphere(s[3], latitude));
        point->SetLongitude(Hemisphere(s[5], longitude));
        point->SetAltitude(alt);
        GpsList.Add(point);
    });
}
