#pragma once
// File links made from files on disk: what a new link learns from its file (a photo's
// orientation), and sorting links by the photos' taking times.
#include <QString>

class TFileLink;
class TLinkDataList;

// A new file link with a fresh code for fileName: a picture link (turned as its Exif
// orientation says) for a picture, a GPS link for a track log, else a plain file link.
TFileLink *CreateFileLink(const QString &fileName);

// JPEG picture links with a shooting date in order of that date, earliest first; every other
// link keeps its place. Each picture's date is read once per sort.
void JpegDateTimeSort(TLinkDataList &list);
