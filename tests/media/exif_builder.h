#pragma once
// Builds small JPEG files with an Exif block made from a table of tags, in either byte order,
// so that each rule of the Exif reader is checked with a file made for it.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "support/test_support.h"

struct TExifEntry
{
    quint16 Tag = 0;
    quint16 Type = 0;
    quint32 Count = 0;
    // Values: numbers are stored in the file's byte order when the block is built.
    QList<quint32> Numbers;   // SHORT, LONG, BYTE
    QList<QPair<qint64, qint64>> Rationals;
    QByteArray Bytes;         // ASCII and raw values
    int SubIfd = -1;          // index of the IFD this entry points at
    qint64 RawField = -1;     // when set: written as the value field as it stands

    static TExifEntry Ascii(quint16 tag, const QByteArray &text);
    static TExifEntry Short(quint16 tag, quint32 value);
    static TExifEntry Long(quint16 tag, quint32 value);
    static TExifEntry Byte(quint16 tag, quint8 value);
    static TExifEntry Rational(quint16 tag, QList<QPair<qint64, qint64>> values, quint16 type = 5);
    static TExifEntry Pointer(quint16 tag, int subIfd, quint16 type = 4);
};

using TExifIfd = QList<TExifEntry>;

// The TIFF structure: IFD0 first, then the other IFDs, then the value data.
QByteArray BuildTiff(const QList<TExifIfd> &ifds, bool motorola);
// A small valid JPEG whose segments after the start marker are: before, an APP1 "Exif" block
// holding tiff (none when tiff is empty), then the picture itself.
QByteArray BuildJpeg(const QByteArray &tiff, const QByteArray &before = QByteArray());
// One marker segment with its length.
QByteArray Segment(quint8 marker, const QByteArray &payload);
