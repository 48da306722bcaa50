#pragma once
// HEIC/HEIF photos through libheif: the primary image, decoded with the turn and mirroring the
// file itself declares applied once (as every HEIC viewer shows it), or one of its thumbnails
// where a small picture is wanted. The Exif block inside is read by Nuvik's own Exif reader
// (jpeg_exif.h), not here.
#include <QImage>
#include <QSize>
#include <QString>

// Decodes the primary image. With a box, a thumbnail the file carries is decoded instead when
// it is at least as large as the primary image fitted into the box. A null image when the file
// cannot be opened; raises EGraphicError naming the file and what is wrong when it cannot be
// decoded, or when its picture is larger than a picture may be (QImageReader's allocation
// limit). Safe to call from any thread.
QImage LoadHeifPicture(const QString &fileName, QSize box = QSize());

// The same from bytes in memory; fileName only names them in error messages.
QImage LoadHeifPictureData(const QByteArray &data, const QString &fileName, QSize box = QSize());

// The size of the primary image as shown (turn applied), from the file's boxes alone; invalid
// when the file cannot be opened or read.
QSize ReadHeifPictureSize(const QString &fileName);

// Whether libheif could be loaded (with the first HEIC photo); if not, Problem says why.
bool HeifAvailable(QString *Problem = nullptr);
