#pragma once
// Which kind a file is, by its extension (ignoring case) alone: nothing is read.
#include <QString>

#include <initializer_list>

// Whether the name ends in one of the extensions (with the dot), ignoring case.
bool HasFileExtension(const QString &fileName, std::initializer_list<const char *> extensions);

bool IsJpegFile(const QString &fileName);
// HEIC/HEIF photos of phones (".heic", ".heif", ".hif").
bool IsHeifFile(const QString &fileName);
// Photos whose Exif block Nuvik reads: JPEG and HEIC/HEIF.
bool IsExifFile(const QString &fileName);
// Pictures: JPEG, HEIC/HEIF, PNG, WebP, TIFF, GIF, BMP and ICO.
bool IsImageFile(const QString &fileName);
bool IsNmeaFile(const QString &fileName);
bool IsKmlFile(const QString &fileName);
bool IsGpxFile(const QString &fileName);
// FIT files of watches and bike computers.
bool IsFitFile(const QString &fileName);
// Training Center XML files.
bool IsTcxFile(const QString &fileName);
// Every track kind: GPX, KML, NMEA, FIT and TCX.
bool IsGpsFile(const QString &fileName);
