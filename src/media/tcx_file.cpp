/*
 * Reads a TCX document into track points. Read parses the whole buffer with pugixml and checks the
 * root element. It then walks the tree without recursion and hands each "Track" element to
 * ReadTrack, which turns that track's direct "Trackpoint" children into TGpsData items appended to
 * GpsList and reports how many had a usable position. Element names are matched without their
 * namespace prefix, and each lookup takes the first matching child. A parse or root failure throws
 * ENuvikError; a file without positions only gets a warning.
 */
#include "tcx_file.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "media/gps_text.h"
#include "media/xml_text.h"

namespace {

// The texts are marked with QT_TRANSLATE_NOOP where they are written, so that the translation
// tools find them.
QString TcxText(const char *text)
{
    return QCoreApplication::translate("TTcxFile", text);
}

QString WithTcxName(const QString &fileName, const QString &what)
{
    // Without a file name the message stands alone; otherwise it becomes "name: message".
    return fileName.isEmpty() ? what : fileName + QStringLiteral(": ") + what;
}

// The name without a namespace prefix: exports write "Trackpoint" as often as "tcx:Trackpoint".
const char *LocalName(pugi::xml_node node)
{
    const char *name = node.name();
    // strrchr takes the last colon, so "ns3:TPX" gives "TPX", and a name without a colon is kept
    // whole.
    const char *colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool IsElement(pugi::xml_node node, const char *name)
{
    // Text, comment and other non-element nodes never match, even when their name is equal.
    return node.type() == pugi::node_element && std::strcmp(LocalName(node), name) == 0;
}

pugi::xml_node Child(pugi::xml_node node, const char *name)
{
    // Only direct children are searched and the first match wins; later siblings with the same
    // name are ignored.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (IsElement(c, name))
            return c;
    return pugi::xml_node();
}

bool ChildNumber(pugi::xml_node node, const char *name, Extended &value)
{
    const pugi::xml_node child = Child(node, name);
    // The result is false both for a missing child and for text that TryGpsFloat rejects.
    if (!child)
        return false;
    const std::string text = ElementText(child);
    return TryGpsFloat(text.data(), text.data() + text.size(), value);
}

// Heart rate ("HeartRateBpm/Value"), cadence ("Cadence", or the extension's "RunCadence") and
// power (the extension's "Watts"); values that are no number are none.
void ReadTcxSensors(pugi::xml_node point, TGpsData &data)
{
    Extended value = 0;
    if (const pugi::xml_node heart = Child(point, "HeartRateBpm"))
        if (ChildNumber(heart, "Value", value))
            data.SetHeartRate(static_cast<double>(value));
    // A direct "Cadence" set here keeps any "RunCadence" below from replacing it.
    if (ChildNumber(point, "Cadence", value))
        data.SetCadence(static_cast<double>(value));
    const pugi::xml_node extensions = Child(point, "Extensions");
    if (!extensions)
        return;
    // Every TPX element under Extensions is read, so a later one's Watts overwrites an earlier
    // one's.
    for (pugi::xml_node tpx = extensions.first_child(); tpx; tpx = tpx.next_sibling()) {
        if (!IsElement(tpx, "TPX"))
            continue;
        if (ChildNumber(tpx, "Watts", value))
            data.SetPower(static_cast<double>(value));
        if (!data.HasCadence() && ChildNumber(tpx, "RunCadence", value))
            data.SetCadence(static_cast<double>(value));
    }
}

int LineOfTcxOffset(const QByteArray &data, ptrdiff_t offset)
{
    // offset comes from pugixml's parse result, and an offset outside the buffer gives 0.
    // Otherwise the line is 1 plus the newlines before the offset: a position in the third line
    // gives 3.
    if (offset < 0 || offset > data.size())
        return 0;
    return 1 + static_cast<int>(std::count(data.constData(), data.constData() + offset, '\n'));
}

} // namespace

void TTcxFile::Load()
{
    BeginLoad();
    Read(ReadFileData());
}

void TTcxFile::LoadFromData(const QByteArray &data)
{
    BeginLoad();
    Read(data);
}

void TTcxFile::Read(QByteArray text)
{
    // Parsed in place: a long track is not copied once more.
    pugi::xml_document doc;
    // load_buffer_inplace writes into the buffer, and doc's names and texts point into it. The
    // by-value parameter outlives doc, and QByteArray::data() detaches, so the caller's array
    // stays unchanged.
    const pugi::xml_parse_result parsed =
        doc.load_buffer_inplace(text.data(), static_cast<size_t>(text.size()), XmlParseOptions);
    if (!parsed)
        throw ENuvikError(WithTcxName(FileName(), TcxText(QT_TRANSLATE_NOOP("TTcxFile", "TCX ファイルとして読めません（%1 行目: %2）"))
                                                   .arg(LineOfTcxOffset(text, parsed.offset))
                                                   .arg(QString::fromUtf8(parsed.description()))));
    const pugi::xml_node root = doc.document_element();
    // A document with no element gives a null root, which is reported with the "none" text instead
    // of a name.
    if (!IsElement(root, "TrainingCenterDatabase"))
        throw ENuvikError(WithTcxName(FileName(), TcxText(QT_TRANSLATE_NOOP("TTcxFile", "TCX ファイルではありません（ルート要素が %1 です）"))
                                                   .arg(root ? QString::fromUtf8(root.name()) : TcxText(QT_TRANSLATE_NOOP("TTcxFile", "ありません")))));

    // Every "Track" below the root, in document order, walked without recursion: nesting
    // depth is up to the file. A track's own points are read where the track is found.
    int positions = 0;
    // The walk is depth-first in document order. A Track's subtree is not descended into, so a
    // Track nested inside another is not visited on its own.
    pugi::xml_node node = root.first_child();
    while (node) {
        if (IsElement(node, "Track")) {
            positions += ReadTrack(node);
        } else if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // The walk climbs until it finds a node with a next sibling; reaching the root ends it.
        while (node && node != root && !node.next_sibling())
            node = node.parent();
        if (!node || node == root)
            break;
        node = node.next_sibling();
    }
    // An empty result warns rather than throws, so a file without positions still loads.
    if (positions == 0)
        SetWarning(TcxText(QT_TRANSLATE_NOOP("TTcxFile", "位置の記録がありません（屋内の運動など、トラックのないファイルです）")));
}

int TTcxFile::ReadTrack(pugi::xml_node track)
{
    int positions = 0;
    // Only direct children of the Track are read; any other element between the points is skipped.
    for (pugi::xml_node point = track.first_child(); point; point = point.next_sibling()) {
        if (!IsElement(point, "Trackpoint"))
            continue;
        const pugi::xml_node position = Child(point, "Position");
        Extended latitude = 0, longitude = 0;
        // A missing Position, unreadable degrees, a latitude beyond ±90 or a longitude beyond ±180
        // skip the point without counting it.
        if (!position || !ChildNumber(position, "LatitudeDegrees", latitude)
            || !ChildNumber(position, "LongitudeDegrees", longitude) || std::fabs(latitude) > 90
            || std::fabs(longitude) > 180)
            continue;
        // The count comes before the time and altitude checks, so a point those checks drop still
        // counts as a position for the warning in Read.
        ++positions;

        TDateTime time = 0;
        // A missing Time element, or one that TryGpsDateTime rejects, leaves time 0 for IsInRange
        // to judge.
        if (const pugi::xml_node timeNode = Child(point, "Time")) {
            const std::string timeText = ElementText(timeNode);
            if (TryGpsDateTime(timeText.data(), timeText.data() + timeText.size(), true, time, true))
                time = ToLocal(time);
            else
                time = 0;
        }
        if (!IsInRange(time))
            continue;
        // A point without altitude has none, as in GPX; one that is no number drops it.
        Extended altitude = 0;
        bool hasAltitude = false;
        if (const pugi::xml_node altitudeNode = Child(point, "AltitudeMeters")) {
            const std::string altitudeText = ElementText(altitudeNode);
            // Empty or whitespace-only text means no altitude, and the point is kept without one.
            const bool blank = std::all_of(altitudeText.begin(), altitudeText.end(), IsXmlSpace);
            if (!blank && !TryGpsFloat(altitudeText.data(), altitudeText.data() + altitudeText.size(), altitude))
                continue;
            hasAltitude = !blank;
        }

        auto *data = new TGpsData;
        data->SetRecordTime(time);
        data->SetLatitude(latitude);
        data->SetLongitude(longitude);
        if (hasAltitude)
            data->SetAltitude(altitude);
        ReadTcxSensors(point, *data);
        GpsList.Add(data);
    }
    return positions;
}
