#pragma once
// The Exif block of a HEIC/HEIF photo, found by walking the file's boxes (ISO base media file
// format): the item of type "Exif" listed in "meta/iinf", whose bytes "meta/iloc" places in
// the file or in "meta/idat". Only the boxes on the way are read, never the picture data.
#include <QByteArray>

class QIODevice;

// True when the bytes begin like a HEIF file (a "ftyp" box).
bool IsHeifHeader(const QByteArray &head);

// The TIFF structure of the Exif item (from its byte-order mark on). Raises EJpegExifError
// when the file holds no Exif item or its boxes are damaged; reads nothing past the data.
QByteArray ReadHeifExifBlock(QIODevice &device);
