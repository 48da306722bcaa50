/*
 * Reads a KML document from a file or from memory into the GPS list inherited from TGpsFile. Read
 * parses the bytes in place with pugixml, renames the extension track elements, and hands the
 * children of "Document" (or of the root) to Walk. Walk goes through folders and placemarks and
 * sends each track, multi-track, time-stamped point and line string to its reader. Each reader
 * cuts coordinate texts into parts with Split and adds points through AddPoint, which drops any
 * point whose numbers do not parse.
 */
#include "kml_file.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "media/gps_text.h"
#include "media/xml_text.h"
#include <QCoreApplication>

namespace {
using TParts = TKmlFile::TParts;

// The element's whole text without surrounding white space.
std::string TrimmedText(pugi::xml_node node)
{
    // The text is kept in a local so that b and e stay valid until the copy is made. A text of
    // only spaces ends with b == e and gives an empty string.
    const std::string text = ElementText(node);
    const char *b = text.data();
    const char *e = b + text.size();
    while (b < e && IsXmlSpace(*b))
        ++b;
    while (e > b && IsXmlSpace(e[-1]))
        --e;
    return std::string(b, e);
}

bool Named(pugi::xml_node node, const char *name)
{
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// Splits at the separator; pieces are [begin, end) pairs into the text.
TParts Split(const std::string &text, char separator)
{
    // The parts point into text, so text must outlive them. Every separator starts a new part:
    // "1,,2" gives three parts with an empty middle one, and an empty text gives one empty part.
    TParts parts;
    const char *p = text.data();
    const char *end = p + text.size();
    for (;;) {
        const char *s = static_cast<const char *>(std::memchr(p, separator, end - p));
        parts.emplace_back(p, s ? s : end);
        if (!s)
            break;
        p = s + 1;
    }
    return parts;
}

// "gx:Track" and "gx:MultiTrack" elements read as "Track" and "MultiTrack", the names KML 2.3
// gives them without the extension prefix, so a placemark's track is found by one name.
// Walked without recursion: nesting depth is up to the file.
void RenameTracks(pugi::xml_node root)
{
    // Pre-order walk. It goes down to the first child when there is one, and otherwise climbs
    // until a node has a next sibling. Getting back to root ends the walk, so root's own siblings
    // are never visited.
    pugi::xml_node node = root;
    while (node) {
        if (Named(node, "gx:Track"))
            node.set_name("Track");
        else if (Named(node, "gx:MultiTrack"))
            node.set_name("MultiTrack");
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling())
            node = node.parent();
        if (!node || node == root)
            break;
        node = node.next_sibling();
    }
}

// Longitude and latitude are there: at least two parts, neither empty.
bool HasPosition(const TParts &parts)
{
    // Example: "10.5 47.2" passes. "10.5" alone fails, and so does " 47.2", whose first part is
    // empty; the caller then skips that tuple.
    return parts.size() >= 2 && parts[0].first != parts[0].second && parts[1].first != parts[1].second;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ".d…dZ" or ".d…d+hh:mm" / ".d…d-hh:mm", the whole rest of a date-time text.
bool IsFractionAndZone(const char *p, const char *end)
{
    // Example: ".5Z" is the shortest text that passes. ".123+09:00" passes with its six-character
    // offset. ".123" fails, because after the digits there is neither a single 'Z' nor six offset
    // characters.
    if (end - p < 3 || *p != '.' || !IsDigit(p[1]))
        return false;
    ++p;
    while (p < end && IsDigit(*p))
        ++p;
    if (end - p == 1)
        return *p == 'Z';
    return end - p == 6 && (*p == '+' || *p == '-') && IsDigit(p[1]) && IsDigit(p[2]) && p[3] == ':'
           && IsDigit(p[4]) && IsDigit(p[5]);
}

int LineOfOffset(const QByteArray &data, ptrdiff_t offset)
{
    if (offset < 0 || offset > data.size())
        return 0;
    return 1 + static_cast<int>(std::count(data.constData(), data.constData() + offset, '\n'));
}
}

void TKmlFile::Load()
{
    BeginLoad();
    Read(ReadFileData());
}

void TKmlFile::LoadFromData(const QByteArray &data)
{
    BeginLoad();
    Read(data);
}

void TKmlFile::Read(QByteArray text)
{
    // Parsed in place: a long track is not copied once more.
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer_inplace(text.data(), static_cast<size_t>(text.size()), XmlParseOptions);
    // This also fails on a well-formed document that has no root element. The message gives the
    // file name, the line of the offset, and either the parser's description or a note that no
    // element was found.
    if (!result || !doc.document_element())
        throw ENuvikError(QCoreApplication::translate("TKmlFile", "%1 (%2 行目): %3")
                              .arg(FileName())
                              .arg(LineOfOffset(text, result.offset))
                              .arg(result ? QCoreApplication::translate("TKmlFile", "要素がありません")
                                          : QString::fromLatin1(result.description())));
    const pugi::xml_node root = doc.document_element();
    // Renaming comes before the walk, so Walk and ReadTrack only look for "Track" and
    // "MultiTrack".
    RenameTracks(root);
    // Placemarks normally sit in "Document"; some files put them straight under the root.
    const pugi::xml_node document = root.child("Document");
    Walk((document ? document : root).first_child());
}

void TKmlFile::Walk(pugi::xml_node first)
{
    // Folders nest as deep as the file likes, so the walk keeps its own stack.
    std::vector<pugi::xml_node> pending;
    // When a level runs out (null node), the sibling saved by its Folder is popped, so placemarks
    // are read in document order.
    pugi::xml_node node = first;
    for (;;) {
        if (!node) {
            if (pending.empty())
                return;
            node = pending.back();
            pending.pop_back();
            continue;
        }
        if (Named(node, "Folder")) {
            pending.push_back(node.next_sibling());
            node = node.first_child();
            continue;
        }
        if (Named(node, "Placemark")) {
            if (const pugi::xml_node track = node.child("Track"))
                ReadTrack(track);
            if (const pugi::xml_node multi = node.child("MultiTrack"))
                for (pugi::xml_node track = multi.child("Track"); track; track = track.next_sibling("Track"))
                    ReadTrack(track);
            // Line strings have no times of their own. A placemark whose time-stamped point falls
            // outside the range therefore drops its line strings too. Without a time stamp and a
            // point, inRange stays true.
            bool inRange = true;
            if (node.child("TimeStamp") && node.child("Point"))
                inRange = ReadPointPlacemark(node);
            if (inRange) {
                if (const pugi::xml_node line = node.child("LineString"))
                    ReadLineString(line);
                if (const pugi::xml_node line = node.child("MultiGeometry").child("LineString"))
                    ReadLineString(line);
            }
        }
        node = node.next_sibling();
    }
}

void TKmlFile::ReadTrack(pugi::xml_node track)
{
    std::vector<pugi::xml_node> whens;
    std::vector<pugi::xml_node> coords;
    // The when and coord children are paired by position: the i-th coord gets the i-th time, and
    // coords past the last when get time 0.
    for (pugi::xml_node c = track.first_child(); c; c = c.next_sibling()) {
        if (Named(c, "when"))
            whens.push_back(c);
        else if (Named(c, "gx:coord") || Named(c, "coord"))
            coords.push_back(c);
    }
    // Sensor values: "SimpleArrayData" arrays named "heartrate", "cadence" and "power" (and
    // "temperature"), one "value" per "when" in the same order.
    enum { saHeartRate, saCadence, saPower, saTemperature, saCount };
    std::vector<std::vector<pugi::xml_node>> arrays(saCount);
    for (pugi::xml_node schema = track.child("ExtendedData").first_child(); schema; schema = schema.next_sibling()) {
        if (!Named(schema, "SchemaData"))
            continue;
        for (pugi::xml_node array = schema.first_child(); array; array = array.next_sibling()) {
            if (!Named(array, "gx:SimpleArrayData") && !Named(array, "SimpleArrayData"))
                continue;
            const char *name = array.attribute("name").value();
            int kind = -1;
            if (std::strcmp(name, "heartrate") == 0)
                kind = saHeartRate;
            else if (std::strcmp(name, "cadence") == 0)
                kind = saCadence;
            else if (std::strcmp(name, "power") == 0)
                kind = saPower;
            else if (std::strcmp(name, "temperature") == 0)
                kind = saTemperature;
            if (kind < 0)
                continue;
            for (pugi::xml_node value = array.first_child(); value; value = value.next_sibling())
                if (Named(value, "gx:value") || Named(value, "value"))
                    arrays[kind].push_back(value);
        }
    }
    for (size_t i = 0; i < coords.size(); ++i) {
        const std::string text = TrimmedText(coords[i]);
        // Track coords are split at single spaces ("lon lat alt"), not at commas like points and
        // line strings.
        const TParts parts = Split(text, ' ');
        if (!HasPosition(parts))
            continue;
        const TDateTime time = i < whens.size() ? KmlTime(TrimmedText(whens[i]).c_str()) : 0;
        if (!IsInRange(time))
            continue;
        // AddPoint may drop the point. If the count grew, the new point is the item at index
        // before, and the sensor values go to it.
        const int before = GpsList.Count();
        AddPoint(parts, time);
        if (GpsList.Count() == before)
            continue;
        TGpsData *point = GpsList.Items(before);
        for (int kind = 0; kind < saCount; ++kind) {
            // Sensor values are indexed by the coord index i, so they stay with their coord even
            // when earlier coords were skipped. A missing, empty or non-numeric value leaves that
            // sensor unset.
            if (i >= arrays[kind].size())
                continue;
            const std::string valueText = TrimmedText(arrays[kind][i]);
            Extended value = 0;
            if (valueText.empty() || !TryGpsFloat(valueText.data(), valueText.data() + valueText.size(), value))
                continue;
            const double v = static_cast<double>(value);
            switch (kind) {
            case saHeartRate: point->SetHeartRate(v); break;
            case saCadence: point->SetCadence(v); break;
            case saPower: point->SetPower(v); break;
            default: point->SetTemperature(v); break;
            }
        }
    }
}

bool TKmlFile::ReadPointPlacemark(pugi::xml_node placemark)
{
    // A missing or unreadable time stamp gives 0, which skips the range check. The point is then
    // still added with time 0, and the line strings are kept.
    const TDateTime time = KmlTime(TrimmedText(placemark.child("TimeStamp").child("when")).c_str());
    if (time != 0 && !IsInRange(time))
        return false;
    const std::string text = TrimmedText(placemark.child("Point").child("coordinates"));
    const TParts parts = Split(text, ',');
    if (HasPosition(parts))
        AddPoint(parts, time);
    return true;
}

void TKmlFile::ReadLineString(pugi::xml_node lineString)
{
    // Tuples "lon,lat[,alt]" stand apart by spaces or line breaks; tabs inside are dropped.
    // The last tuple counts too, also without a separator after it.
    const std::string text = ElementText(lineString.child("coordinates"));
    // An empty tuple is never split, so runs of separators add nothing. Example: "1,2,3\n\n4,5"
    // gives the tuples "1,2,3" and "4,5", and both points get time 0.
    const char *p = text.c_str();
    std::string tuple;
    for (;;) {
        const char c = *p;
        if (c == 0 || c == ' ' || c == '\n' || c == '\r') {
            if (!tuple.empty()) {
                const TParts parts = Split(tuple, ',');
                if (HasPosition(parts))
                    AddPoint(parts, 0);
                tuple.clear();
            }
            if (c == 0)
                return;
        } else if (c != '\t') {
            tuple += c;
        }
        ++p;
    }
}

TDateTime TKmlFile::KmlTime(const char *text) const
{
    const size_t n = std::strlen(text);
    int year = 0, month = 1, day = 1;
    TDateTime value = 0;
    auto isSep = [](char c) { return c == '-' || c == '/'; };
    // The form is chosen by length alone. Lengths 4, 7 and 10 are "YYYY", "YYYY-MM" and
    // "YYYY-MM-DD" (with '-' or '/'). Lengths 20 and 25 end in "Z" or "+hh:mm". Any other length
    // over 21 is tried as a date-time with a fraction. Every failure returns 0, which callers read
    // as no time.
    switch (n) {
    case 4:
    case 7:
    case 10:
        // Bare years, months and dates are local dates already.
        if (!TryGpsDigits(text, 4, year))
            return 0;
        if (n >= 7 && (!isSep(text[4]) || !TryGpsDigits(text + 5, 2, month)))
            return 0;
        if (n == 10 && (!isSep(text[7]) || !TryGpsDigits(text + 8, 2, day)))
            return 0;
        return TryGpsEncode(year, month, day, 0, 0, 0, value) ? value : 0;
    case 20:
    case 25:
        // "...Z" is UTC; "...+09:00" is taken back to UTC by its offset first.
        return TryGpsDateTime(text, text + n, true, value, true) ? ToLocal(value) : 0;
    default:
        // Phones and watches write a fraction of a second: "...:00.123Z", "...:00.123+09:00".
        return n > 21 && IsFractionAndZone(text + 19, text + n) && TryGpsDateTime(text, text + n, true, value, true)
                   ? ToLocal(value)
                   : 0;
    }
}

void TKmlFile::AddPoint(const TParts &parts, TDateTime time)
{
    // Callers check HasPosition first, so parts[0] and parts[1] exist. They come in KML order:
    // "10.5,47.2" sets longitude 10.5 and latitude 47.2. Any part past the third is ignored.
    Extended longitude = 0, latitude = 0, altitude = 0;
    if (!TryGpsFloat(parts[0].first, parts[0].second, longitude)
        || !TryGpsFloat(parts[1].first, parts[1].second, latitude))
        return;
    // A third part, even "0", is an altitude; two parts have none.
    const bool hasAltitude = parts.size() >= 3 && parts[2].first != parts[2].second;
    // An altitude that is not a number drops the whole point.
    if (hasAltitude && !TryGpsFloat(parts[2].first, parts[2].second, altitude))
        return;
    auto *point = new TGpsData;
    point->SetRecordTime(time);
    point->SetLatitude(latitude);
    point->SetLongitude(longitude);
    if (hasAltitude)
        point->SetAltitude(altitude);
    GpsList.Add(point);
}
