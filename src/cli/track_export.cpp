/*
 * Writes a list of GPS points as GPX 1.1, GeoJSON or CSV text, and hands that text to a
 * caller-supplied sink in pieces of about 64 KiB instead of building the whole file at once. Each
 * writer appends to the buffer of a TPieces object. It calls Next after every complete point or
 * array value, so a full buffer is passed on, and Flush at the end for whatever remains. Times are
 * stored as local day counts and are written in ISO 8601 form with the offset that OffsetMinutes
 * derives, while numbers go through the diary writer's float formatter. ChannelsOf scans the
 * points once to decide which sensor namespace, arrays or columns appear at all.
 */
#include "track_export.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <string>

#include "cli/cli_common.h"
#include "file/diary_xml.h"
#include "media/gps_data.h"

namespace {
// FormatFloat writes into the local buffer and returns the character count, and exactly that many
// characters are appended.
void AppendNumber(std::string &out, Extended value)
{
    char buf[64];
    const int n = TDiaryXmlWriter::FormatFloat(value, buf);
    out.append(buf, static_cast<size_t>(n));
}

// The number is padded with leading zeros up to width, and wider numbers are never cut. For
// example, 7 with width 2 gives "07", and 12345 with width 4 gives "12345".
void AppendDigits(std::string &out, int value, int width)
{
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    for (auto n = r.ptr - buf; n < width; ++n)
        out += '0';
    out.append(buf, r.ptr);
}

// The text is escaped byte by byte on its UTF-8 form. Multi-byte characters never match the four
// ASCII cases and pass through as they are.
void AppendXmlText(std::string &out, const QString &text)
{
    for (const char c : text.toStdString()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

void AppendJsonText(std::string &out, const QString &text)
{
    out += '"';
    for (const char c : text.toStdString()) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Which sensor values any point of the list carries.
struct TTrackChannels
{
    // Each flag is true when at least one point carries that value.
    bool HeartRate = false, Cadence = false, Power = false, Temperature = false;
    bool Any() const { return HeartRate || Cadence || Power || Temperature; }
};

// A single pass over all the points is made. An empty list leaves every flag false.
TTrackChannels ChannelsOf(const TGpsDataList &points)
{
    TTrackChannels c;
    for (int i = 0; i < points.Count(); ++i) {
        const TGpsData *p = points.Items(i);
        c.HeartRate = c.HeartRate || p->HasHeartRate();
        c.Cadence = c.Cadence || p->HasCadence();
        c.Power = c.Power || p->HasPower();
        c.Temperature = c.Temperature || p->HasTemperature();
    }
    return c;
}

// A sensor value, or nothing when the point has none.
void AppendSensor(std::string &out, float value)
{
    // value == value is false only for NaN, so a NaN appends nothing and leaves an empty element
    // or an empty cell.
    if (value == value)
        AppendNumber(out, value);
}

// Text gathered for a sink and handed on whenever a piece is full.
class TPieces
{
public:
    // The reserve leaves room past the 64 KiB threshold for the record that crosses it.
    explicit TPieces(const TTrackExport::TSink &Sink) : FSink(Sink) { Text.reserve(Size + 512); }
    // After each record: hands a full piece on.
    void Next()
    {
        // The threshold is checked only between complete records, so a piece never splits a
        // record, and a piece can exceed Size by its last record.
        if (Text.size() >= Size)
            Flush();
    }
    void Flush()
    {
        // An empty buffer is not sent, so the sink never receives a zero-length call.
        if (!Text.empty())
            FSink(Text.data(), Text.size());
        Text.clear();
    }
    std::string Text;

private:
    static constexpr std::size_t Size = 64 * 1024;
    // The sink is held by reference, so it must outlive the TPieces object. In the writers it is
    // their own parameter.
    const TTrackExport::TSink &FSink;
};
}

// The offset in days is converted to whole minutes. For example, 0.375 days times 1440 gives 540,
// written as +09:00.
int TTrackExport::OffsetMinutes() const
{
    return static_cast<int>(std::lround(FUtcOffsetDays * 1440));
}

void TTrackExport::AppendTime(std::string &out, double localTime, int offsetMinutes)
{
    // Whole milliseconds, so a time a hair below the next second is not written as :59.
    const long long ms = std::llround(localTime * MSecsPerDay);
    // This is floor division, so times before day zero still give a time of day from 0 to
    // 86399999. For example, ms -1 gives days -1 and msOfDay 86399999, and 1.5 days gives days 1
    // and msOfDay 43200000, which is 12:00:00.
    const long long days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    const long long msOfDay = ms - days * 86400000;
    int year = 0, month = 0, day = 0;
    DecodeDate(static_cast<double>(days), year, month, day);
    AppendDigits(out, year, 4);
    out += '-';
    AppendDigits(out, month, 2);
    out += '-';
    AppendDigits(out, day, 2);
    out += 'T';
    AppendDigits(out, static_cast<int>(msOfDay / 3600000), 2);
    out += ':';
    AppendDigits(out, static_cast<int>(msOfDay / 60000 % 60), 2);
    out += ':';
    AppendDigits(out, static_cast<int>(msOfDay / 1000 % 60), 2);
    // Milliseconds are written only when they are not zero, always as three digits. For example,
    // 250 ms gives 10:02:03.250.
    if (msOfDay % 1000 != 0) {
        out += '.';
        AppendDigits(out, static_cast<int>(msOfDay % 1000), 3);
    }
    // The sign is taken from the offset and the digits from its absolute value. For example, -330
    // gives "-05:30", and 0 gives "+00:00".
    const int offset = std::abs(offsetMinutes);
    out += offsetMinutes < 0 ? '-' : '+';
    AppendDigits(out, offset / 60, 2);
    out += ':';
    AppendDigits(out, offset % 60, 2);
}

void TTrackExport::WriteGpx(const TSink &Sink) const
{
    const int offset = OffsetMinutes();
    TPieces pieces(Sink);
    std::string &out = pieces.Text;
    const TTrackChannels channels = ChannelsOf(FPoints);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"Nuvik\" xmlns=\"http://www.topografix.com/GPX/1/1\"";
    // The gpxtpx namespace is declared only when at least one point has sensor values. Power is
    // written without a prefix.
    if (channels.Any())
        out += " xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\"";
    out += ">\n<trk>\n<name>";
    AppendXmlText(out, FName);
    out += "</name>\n<trkseg>\n";
    for (int i = 0; i < FPoints.Count(); ++i) {
        const TGpsData *p = FPoints.Items(i);
        out += "<trkpt lat=\"";
        AppendNumber(out, p->Latitude());
        out += "\" lon=\"";
        AppendNumber(out, p->Longitude());
        out += "\">";
        // A point the file gave no altitude keeps none: 0 would be sea level.
        if (p->HasAltitude()) {
            out += "<ele>";
            AppendNumber(out, p->Altitude());
            out += "</ele>";
        }
        // A RecordTime of 0 is treated as no time, and the time element is left out.
        if (p->RecordTime() != 0) {
            out += "<time>";
            AppendTime(out, p->RecordTime(), offset);
            out += "</time>";
        }
        // A point without any sensor value gets no extensions element at all.
        if (p->HasHeartRate() || p->HasCadence() || p->HasPower() || p->HasTemperature()) {
            // Garmin's TrackPointExtension in its schema order; power, which it lacks, beside it
            // as bike computers write it.
            out += "<extensions>";
            if (p->HasPower()) {
                out += "<power>";
                AppendSensor(out, p->Power());
                out += "</power>";
            }
            // The TrackPointExtension element is written only when the point has a heart rate,
            // cadence or temperature, so a point with power alone has just the power element.
            if (p->HasHeartRate() || p->HasCadence() || p->HasTemperature()) {
                out += "<gpxtpx:TrackPointExtension>";
                if (p->HasTemperature()) {
                    out += "<gpxtpx:atemp>";
                    AppendSensor(out, p->Temperature());
                    out += "</gpxtpx:atemp>";
                }
                if (p->HasHeartRate()) {
                    out += "<gpxtpx:hr>";
                    AppendSensor(out, p->HeartRate());
                    out += "</gpxtpx:hr>";
                }
                if (p->HasCadence()) {
                    out += "<gpxtpx:cad>";
                    AppendSensor(out, p->Cadence());
                    out += "</gpxtpx:cad>";
                }
                out += "</gpxtpx:TrackPointExtension>";
            }
            out += "</extensions>";
        }
        out += "</trkpt>\n";
        // Next is called after each complete trkpt, so a full piece is handed on.
        pieces.Next();
    }
    out += "</trkseg>\n</trk>\n</gpx>\n";
    // Flush passes on the closing tags and any points still buffered.
    pieces.Flush();
}

void TTrackExport::WriteGeoJson(const TSink &Sink) const
{
    const int offset = OffsetMinutes();
    const int count = FPoints.Count();
    TPieces pieces(Sink);
    std::string &out = pieces.Text;
    out += "{\"type\":\"FeatureCollection\",\"features\":[";
    // An empty list gives just {"type":"FeatureCollection","features":[]}.
    if (count > 0) {
        // A LineString needs two positions at least.
        out += count == 1 ? "\n{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":"
                          : "\n{\"type\":\"Feature\",\"geometry\":{\"type\":\"LineString\",\"coordinates\":[";
        for (int i = 0; i < count; ++i) {
            const TGpsData *p = FPoints.Items(i);
            // Positions are written as longitude, latitude and then altitude when the point has
            // one, which is the GeoJSON order.
            out += i == 0 ? "\n[" : ",\n[";
            AppendNumber(out, p->Longitude());
            out += ',';
            AppendNumber(out, p->Latitude());
            if (p->HasAltitude()) {
                out += ',';
                AppendNumber(out, p->Altitude());
            }
            out += ']';
            pieces.Next();
        }
        out += count == 1 ? "},\n\"properties\":{\"name\":" : "]},\n\"properties\":{\"name\":";
        AppendJsonText(out, FName);
        // coordTimes runs in step with the positions, with null for a point whose time is 0.
        out += ",\"coordTimes\":[";
        for (int i = 0; i < count; ++i) {
            const TGpsData *p = FPoints.Items(i);
            if (i > 0)
                out += ',';
            if (p->RecordTime() == 0) {
                out += "null";
            } else {
                out += '"';
                AppendTime(out, p->RecordTime(), offset);
                out += '"';
            }
            pieces.Next();
        }
        out += ']';
        // Sensor values as arrays beside the times, null where a point has none.
        const TTrackChannels channels = ChannelsOf(FPoints);
        // Each entry pairs a channel flag and a key with a pointer to the member function that
        // reads the value. Only the channels that some point carries are written.
        const struct {
            bool Has;
            const char *Key;
            float (TGpsData::*Value)() const;
        } arrays[] = {{channels.HeartRate, "heartRates", &TGpsData::HeartRate},
                      {channels.Cadence, "cadences", &TGpsData::Cadence},
                      {channels.Power, "powers", &TGpsData::Power},
                      {channels.Temperature, "temperatures", &TGpsData::Temperature}};
        for (const auto &array : arrays) {
            if (!array.Has)
                continue;
            out += ",\"";
            out += array.Key;
            out += "\":[";
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    out += ',';
                const float value = (FPoints.Items(i)->*array.Value)();
                // NaN is written as null, so each array keeps one entry per position.
                if (value == value)
                    AppendNumber(out, value);
                else
                    out += "null";
                pieces.Next();
            }
            out += ']';
        }
        // This closes the properties object and the feature.
        out += "}}\n";
    }
    out += "]}\n";
    pieces.Flush();
}

void TTrackExport::WriteCsv(const TSink &Sink) const
{
    const int offset = OffsetMinutes();
    TPieces pieces(Sink);
    std::string &out = pieces.Text;
    const TTrackChannels channels = ChannelsOf(FPoints);
    // A column for each sensor value the track carries; an empty cell where a point has none.
    std::string header = QStringLiteral("日時,緯度,経度,高度").toStdString();
    if (channels.HeartRate)
        header += QStringLiteral(",心拍").toStdString();
    if (channels.Cadence)
        header += QStringLiteral(",ケイデンス").toStdString();
    if (channels.Power)
        header += QStringLiteral(",パワー").toStdString();
    if (channels.Temperature)
        header += QStringLiteral(",気温").toStdString();
    out += header + "\r\n";
    for (int i = 0; i < FPoints.Count(); ++i) {
        const TGpsData *p = FPoints.Items(i);
        // A point whose time is 0 gets an empty date cell.
        if (p->RecordTime() != 0)
            AppendTime(out, p->RecordTime(), offset);
        out += ',';
        AppendNumber(out, p->Latitude());
        out += ',';
        AppendNumber(out, p->Longitude());
        out += ',';
        // A missing altitude leaves an empty cell and not 0.
        if (p->HasAltitude())
            AppendNumber(out, p->Altitude());
        // The comma is written for every present channel, even when this point lacks the value, so
        // the cells stay under their headers.
        if (channels.HeartRate) {
            out += ',';
            AppendSensor(out, p->HeartRate());
        }
        if (channels.Cadence) {
            out += ',';
            AppendSensor(out, p->Cadence());
        }
        if (channels.Power) {
            out += ',';
            AppendSensor(out, p->Power());
        }
        if (channels.Temperature) {
            out += ',';
            AppendSensor(out, p->Temperature());
        }
        out += "\r\n";
        pieces.Next();
    }
    // CSV has no closing text, so Flush passes on only the remaining rows.
    pieces.Flush();
}
