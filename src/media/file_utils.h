#pragma once
// File helpers: which kind a file is (by its extension, ignoring case).
#include <QString>

bool IsJpegFile(const QString &fileName);
bool IsImageFile(const QString &fileName);
bool IsNmeaFile(const QString &fileName);
bool IsKmlFile(const QString &fileName);
bool IsGpxFile(const QString &fileName);
bool IsGpsFile(const QString &fileName);
