/*
 * Reads GPX track points into GpsList and gives typed wrappers over the pugixml nodes of a GPX
 * document. Load or LoadFromData hands the bytes to Read, which parses them in place, binds the
 * "gpx" root, and picks the first track that has any point. It then walks all segments of that
 * track, converting each point's time from UTC to local, filtering it by the link's range, parsing
 * its position and elevation, and reading its sensor extensions. The setters reuse an existing
 * child or attribute, and indexed access walks the siblings on every call.
 */
#include "gpx_file.h"

#include <cstring>

#include "media/gps_text.h"
#include "media/xml_text.h"
#include <QCoreApplication>

namespace {
// Only the first child of that name is written, so repeated calls overwrite it instead of
// appending.
void SetChildText(pugi::xml_node node, const char *name, const char *value)
{
    pugi::xml_node child = node.child(name);
    if (!child)
        child = node.append_child(name);
    child.text().set(value);
}

void SetAttribute(pugi::xml_node node, const char *name, const char *value)
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        a = node.append_attribute(name);
    a.set_value(value);
}

// Counts only direct children with this exact name, walking them all on each call.
int CountChildren(pugi::xml_node node, const char *name)
{
    int n = 0;
    for (pugi::xml_node c = node.child(name); c; c = c.next_sibling(name))
        ++n;
    return n;
}

// Counts down while walking the siblings: index 2 over three "trkpt" returns the third. A negative
// or too large index raises EListError carrying the index.
pugi::xml_node NthChild(pugi::xml_node node, const char *name, int index)
{
    int i = index;
    if (i >= 0)
        for (pugi::xml_node c = node.child(name); c; c = c.next_sibling(name))
            if (i-- == 0)
                return c;
    throw EListError(QCoreApplication::translate("TGpxFile", "リストのインデックスが範囲を超えています (%1)").arg(index));
}

// A track made only of empty segments is passed over by Read.
bool HasPoints(pugi::xml_node trk)
{
    for (pugi::xml_node seg = trk.child("trkseg"); seg; seg = seg.next_sibling("trkseg"))
        if (seg.child("trkpt"))
            return true;
    return false;
}
}

void TXMLTrkptType::SetLat(const char *value) { SetAttribute(FNode, "lat", value); }
void TXMLTrkptType::SetLon(const char *value) { SetAttribute(FNode, "lon", value); }
void TXMLTrkptType::SetEle(const char *value) { SetChildText(FNode, "ele", value); }
void TXMLTrkptType::SetTime(const char *value) { SetChildText(FNode, "time", value); }

int TXMLTrksegType::Count() const { return CountChildren(FNode, "trkpt"); }
TXMLTrkptType TXMLTrksegType::Items(int index) const
{
    return TXMLTrkptType(NthChild(FNode, "trkpt", index));
}
TXMLTrkptType TXMLTrksegType::Add() { return TXMLTrkptType(FNode.append_child("trkpt")); }
TXMLTrkptType TXMLTrksegType::Insert(int index)
{
    // An index equal to Count appends, since NthChild would raise for it. Any other index past the
    // end raises through NthChild.
    if (index == Count())
        return Add();
    return TXMLTrkptType(FNode.insert_child_before("trkpt", NthChild(FNode, "trkpt", index)));
}

void TXMLTrkType::SetName(const char *value) { SetChildText(FNode, "name", value); }
// A missing or non-numeric "number" child reads as 0.
int TXMLTrkType::Number() const { return FNode.child("number").text().as_int(); }
void TXMLTrkType::SetNumber(int value)
{
    SetChildText(FNode, "number", QByteArray::number(value).constData());
}
int TXMLTrkType::TrksegCount() const { return CountChildren(FNode, "trkseg"); }
TXMLTrksegType TXMLTrkType::Trksegs(int index) const
{
    return TXMLTrksegType(NthChild(FNode, "trkseg", index));
}

void TXMLGpxType::SetVersion(const char *value) { SetAttribute(FNode, "version", value); }
int TXMLGpxType::TrkCount() const { return CountChildren(FNode, "trk"); }
TXMLTrkType TXMLGpxType::Trks(int index) const { return TXMLTrkType(NthChild(FNode, "trk", index)); }

TXMLGpxType GetGpx(const pugi::xml_document &document)
{
    const pugi::xml_node root = document.document_element();
    // The name is compared as written, so a root with a namespace prefix is refused.
    if (!root || std::strcmp(root.name(), "gpx") != 0)
        throw ENuvikError(QCoreApplication::translate("TGpxFile", "GPX 文書ではありません"));
    return TXMLGpxType(root);
}

// ---------------------------------------------------------------------------------------------

namespace {
// The name after any namespace prefix ("gpxtpx:hr", "ns3:hr" and "hr" are one element).
const char *GpxLocalName(pugi::xml_node node)
{
    // Uses the last colon, so only the text after it counts.
    const char *name = node.name();
    const char *colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// An empty or white-space-only element is no value, and the point's field stays as it was.
bool GpxNumber(pugi::xml_node node, double &value)
{
    const std::string text = ElementText(node);
    const char *b = text.data();
    const char *e = b + text.size();
    while (b < e && IsXmlSpace(*b))
        ++b;
    while (e > b && IsXmlSpace(e[-1]))
        --e;
    Extended number = 0;
    if (b == e || !TryGpsFloat(b, e, number))
        return false;
    value = static_cast<double>(number);
    return true;
}

// The sensor values of Garmin's TrackPointExtension (v1 and v2: "hr", "cad", "atemp") and the
// power that bike computers write beside or inside it ("power", "PowerInWatts").
void ReadGpxSensorNode(pugi::xml_node parent, TGpsData &point, int depth)
{
    // Text, comments and other non-element children are passed over.
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const char *name = GpxLocalName(child);
        double value = 0;
        // When the same sensor appears twice, the later value replaces the earlier one.
        if (std::strcmp(name, "hr") == 0) {
            if (GpxNumber(child, value))
                point.SetHeartRate(value);
        } else if (std::strcmp(name, "cad") == 0) {
            if (GpxNumber(child, value))
                point.SetCadence(value);
        } else if (std::strcmp(name, "atemp") == 0) {
            if (GpxNumber(child, value))
                point.SetTemperature(value);
        } else if (std::strcmp(name, "power") == 0 || std::strcmp(name, "PowerInWatts") == 0) {
            if (GpxNumber(child, value))
                point.SetPower(value);
        } else if (depth == 0 && child.first_child()) {
            ReadGpxSensorNode(child, point, depth + 1);
        }
    }
}
}

void ReadGpxSensors(pugi::xml_node extensions, TGpsData &point)
{
    ReadGpxSensorNode(extensions, point, 0);
}

void TGpxFile::RaiseNotFound() const
{
    // The file name and the two translated lines are joined with CRLF.
    throw ENuvikError(FileName() + QStringLiteral("\r\n") + QCoreApplication::translate("TGpxFile", "が見つかりません") + QStringLiteral("\r\n") +
                      QCoreApplication::translate("TGpxFile", "ファイル名を確認してください"));
}

void TGpxFile::Load()
{
    BeginLoad();
    QByteArray data;
    try {
        // Only ENuvikError from reading is turned into the not-found message; other exceptions
        // pass through.
        data = ReadFileData();
    } catch (const ENuvikError &) {
        RaiseNotFound();
    }
    // Read takes the buffer by value because in-place parsing writes into it; moving hands the
    // buffer over.
    Read(std::move(data));
}

void TGpxFile::LoadFromData(const QByteArray &data)
{
    BeginLoad();
    Read(data);
}

void TGpxFile::Read(QByteArray text)
{
    // Parsed in place: a long track is not copied once more.
    pugi::xml_document doc;
    // The parsed document points into text, and both are locals of Read, so they end together. A
    // parse failure is reported like a missing file.
    if (!doc.load_buffer_inplace(text.data(), static_cast<size_t>(text.size()), XmlParseOptions))
        RaiseNotFound();
    pugi::xml_node gpx;
    try {
        gpx = GetGpx(doc).Node();
    } catch (const ENuvikError &) {
        // A document whose root is not "gpx" gets the same not-found message.
        RaiseNotFound();
    }

    // Many exports begin with an empty track, so the first track that has points is read,
    // with all its segments: receivers start a new segment at every loss of signal.
    pugi::xml_node trk = gpx.child("trk");
    while (trk && !HasPoints(trk))
        trk = trk.next_sibling("trk");
    // Without any track that has points, the list stays empty and no error is raised.
    if (!trk)
        return;

    std::string timeStorage, eleStorage;
    for (pugi::xml_node seg = trk.child("trkseg"); seg; seg = seg.next_sibling("trkseg")) {
        for (pugi::xml_node node = seg.child("trkpt"); node; node = node.next_sibling("trkpt")) {
            // The first "time", "ele" and "extensions" child, found in one pass over the children.
            pugi::xml_node timeNode, eleNode, extensionsNode;
            // The scan stops once all three are found; names are matched as written, without
            // stripping a prefix.
            for (pugi::xml_node child = node.first_child(); child && (!timeNode || !eleNode || !extensionsNode);
                 child = child.next_sibling()) {
                const char *name = child.name();
                if (!timeNode && std::strcmp(name, "time") == 0)
                    timeNode = child;
                else if (!eleNode && std::strcmp(name, "ele") == 0)
                    eleNode = child;
                else if (!extensionsNode && std::strcmp(name, "extensions") == 0)
                    extensionsNode = child;
            }
            TDateTime time = 0;
            const std::string_view timeText = ElementTextView(timeNode, timeStorage);
            // readZone is set but readFraction is not, so fractions of a second are dropped and
            // the UTC time is turned local. A missing or unreadable time becomes 0.
            if (TryGpsDateTime(timeText.data(), timeText.data() + timeText.size(), true, time))
                time = ToLocal(time);
            else
                time = 0;
            // The range is checked before any coordinate is parsed, so points outside it cost no
            // number conversion.
            if (!IsInRange(time))
                continue;

            const TXMLTrkptType pt(node);
            Extended latitude = 0, longitude = 0, altitude = 0;
            // A missing attribute reads as an empty string, which TryGpsFloat refuses, so the
            // point is dropped.
            const char *lat = pt.Lat();
            const char *lon = pt.Lon();
            if (!TryGpsFloat(lat, lat + std::strlen(lat), latitude)
                || !TryGpsFloat(lon, lon + std::strlen(lon), longitude))
                continue;
            // A point without elevation (routes drawn on a map, many phone exports) has no
            // altitude; only an elevation that is no number drops it.
            const std::string_view eleText = ElementTextView(eleNode, eleStorage);
            const char *ele = eleText.data();
            const char *eleEnd = ele + eleText.size();
            const char *p = ele;
            // An "ele" holding only these white-space characters counts as absent.
            while (p < eleEnd && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
                ++p;
            // The untrimmed range is passed on, because TryGpsFloat trims it itself.
            if (p < eleEnd && !TryGpsFloat(ele, eleEnd, altitude))
                continue;

            // The point is built only after every check has passed, so a rejected trkpt leaves
            // nothing behind.
            auto *point = new TGpsData;
            point->SetRecordTime(time);
            point->SetLatitude(latitude);
            point->SetLongitude(longitude);
            if (p < eleEnd)
                point->SetAltitude(altitude);
            // Sensor values attach only to a point that has already been accepted.
            if (extensionsNode)
                ReadGpxSensors(extensionsNode, *point);
            GpsList.Add(point);
        }
    }
}
