#pragma once
// GPX tracks: the points of the first track that has any, over all of its segments.
#include <QString>
#include <pugixml.hpp>
#include <string>

#include "gps_file.h"
#include "xml_text.h"

// A typed view of the GPX elements the reader uses. Each wrapper refers to a node of a
// document that must outlive it. A missing child reads as an empty text; a child's text is
// all of it, also when a comment or CDATA section splits it.
class TXMLTrkptType
{
public:
    explicit TXMLTrkptType(pugi::xml_node node) : FNode(node) {}
    const char *Lat() const { return FNode.attribute("lat").value(); }
    void SetLat(const char *value);
    const char *Lon() const { return FNode.attribute("lon").value(); }
    void SetLon(const char *value);
    std::string Ele() const { return ElementText(FNode.child("ele")); }
    void SetEle(const char *value);
    std::string Time() const { return ElementText(FNode.child("time")); }
    void SetTime(const char *value);
    pugi::xml_node Node() const { return FNode; }

private:
    pugi::xml_node FNode;
};

// "trkseg": a collection of "trkpt".
class TXMLTrksegType
{
public:
    explicit TXMLTrksegType(pugi::xml_node node) : FNode(node) {}
    int Count() const;
    // Raises EListError for an index outside the segment.
    TXMLTrkptType Items(int index) const;
    TXMLTrkptType Add();
    TXMLTrkptType Insert(int index);
    pugi::xml_node Node() const { return FNode; }

private:
    pugi::xml_node FNode;
};

class TXMLTrkType
{
public:
    explicit TXMLTrkType(pugi::xml_node node) : FNode(node) {}
    std::string Name() const { return ElementText(FNode.child("name")); }
    void SetName(const char *value);
    int Number() const;
    void SetNumber(int value);
    // The first segment, and all of them in document order.
    TXMLTrksegType Trkseg() const { return TXMLTrksegType(FNode.child("trkseg")); }
    int TrksegCount() const;
    TXMLTrksegType Trksegs(int index) const;
    pugi::xml_node Node() const { return FNode; }

private:
    pugi::xml_node FNode;
};

class TXMLGpxType
{
public:
    explicit TXMLGpxType(pugi::xml_node node) : FNode(node) {}
    const char *Version() const { return FNode.attribute("version").value(); }
    void SetVersion(const char *value);
    // The first track, and all of them in document order.
    TXMLTrkType Trk() const { return TXMLTrkType(FNode.child("trk")); }
    int TrkCount() const;
    TXMLTrkType Trks(int index) const;
    pugi::xml_node Node() const { return FNode; }

private:
    pugi::xml_node FNode;
};

// Binds the document element "gpx"; raises ENuvikError when the document has none.
TXMLGpxType GetGpx(const pugi::xml_document &document);

// Reads heart rate, cadence, temperature and power from a point's "extensions" element.
void ReadGpxSensors(pugi::xml_node extensions, TGpsData &point);

class TGpxFile : public TGpsFile
{
public:
    void LoadFromData(const QByteArray &data) override;

protected:
    void Load() override;

private:
    void Read(QByteArray data);
    [[noreturn]] void RaiseNotFound() const;
};
