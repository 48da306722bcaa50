#include "jpeg_exif.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QStringDecoder>
#include <cmath>

#include "media/heif_exif.h"

namespace {
// IFD tags that the diary reads.
enum : quint16 {
    tagGpsLatitudeRef = 1,
    tagGpsLatitude = 2,
    tagGpsLongitudeRef = 3,
    tagGpsLongitude = 4,
    tagGpsAltitudeRef = 5,
    tagGpsAltitude = 6,
    tagGpsImgDirectionRef = 16,
    tagGpsImgDirection = 17,
    tagImageDescription = 270,
    tagMake = 271,
    tagModel = 272,
    tagOrientation = 274,
    tagSoftware = 305,
    tagDateTime = 306,
    tagCopyright = 33432,
    tagExifIfd = 34665,
    tagGpsIfd = 34853,
    tagDateTimeOriginal = 36867,
    tagPixelXDimension = 40962,
    tagPixelYDimension = 40963,
};

enum : quint16 {
    typeByte = 1,
    typeAscii = 2,
    typeShort = 3,
    typeLong = 4,
    typeRational = 5,
    typeSRational = 10,
};

enum class TIfdKind { Ifd0, Exif, Gps };

constexpr int EntrySize = 12;

// Reads exactly count bytes; fewer means the file ended inside a segment header.
QByteArray ReadExactly(QIODevice &device, qint64 count)
{
    const QByteArray bytes = device.read(count);
    if (bytes.size() != count)
        throw EJpegExifError();
    return bytes;
}

quint8 Byte(const QByteArray &bytes, int index)
{
    return static_cast<quint8>(bytes[index]);
}

// Exif texts are meant to be ASCII, but cameras and editors write UTF-8 or a Latin code page;
// the text ends at its first zero byte.
QString DecodeExifText(QByteArray bytes)
{
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

// One part of an Exif date text ("yyyy:mm:dd hh:nn:ss"), position counted from 1.
int DatePart(const QString &text, int position, int length)
{
    bool ok = false;
    const int value = text.mid(position - 1, length).toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return value;
}

TDateTime ParseExifDateTime(const QString &text)
{
    const int year = DatePart(text, 1, 4);
    const int month = DatePart(text, 6, 2);
    const int day = DatePart(text, 9, 2);
    const int hour = DatePart(text, 12, 2);
    const int minute = DatePart(text, 15, 2);
    const int second = DatePart(text, 18, 2);
    if (!QDate::isValid(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59
        || second < 0 || second > 59)
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second);
}

int OrientationToAngle(quint32 value)
{
    switch (value) {
    case 3: return 180;
    case 6: return 90;
    case 8: return 270;
    default: return 0; // upright, mirrored or unknown
    }
}

bool IsReference(const QString &ref, char letter)
{
    return ref.trimmed().compare(QString(QLatin1Char(letter)), Qt::CaseInsensitive) == 0;
}
}

// Reads the TIFF structure of the Exif block. Every offset and count is checked against the
// block before it is used, so a damaged or hostile file ends the load with an error.
class TJpegExif::TReader
{
public:
    TReader(TJpegExif &exif, QByteArray tiff) : FExif(exif), FData(std::move(tiff)) {}

    void Read()
    {
        Need(0, 8);
        FMotorola = Byte(FData, 0) == 0x4D && Byte(FData, 1) == 0x4D && Byte(FData, 2) == 0x00
                    && Byte(FData, 3) == 0x2A;
        ReadIfd(U32(4), TIfdKind::Ifd0);
    }

private:
    // Raises unless count bytes from offset lie inside the block.
    void Need(qint64 offset, qint64 count) const
    {
        if (offset < 0 || count < 0 || offset + count > FData.size())
            throw EJpegExifError();
    }

    quint16 U16(qint64 offset) const
    {
        Need(offset, 2);
        const quint16 b0 = Byte(FData, offset), b1 = Byte(FData, offset + 1);
        return FMotorola ? quint16(b0 << 8 | b1) : quint16(b1 << 8 | b0);
    }

    quint32 U32(qint64 offset) const
    {
        Need(offset, 4);
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const quint32 b = Byte(FData, offset + (FMotorola ? i : 3 - i));
            value = value << 8 | b;
        }
        return value;
    }

    // An entry: tag at +0, type at +2, count at +4, value or offset at +8.
    quint16 Type(qint64 entry) const { return U16(entry + 2); }
    quint32 Count(qint64 entry) const { return U32(entry + 4); }

    QString Ascii(qint64 entry) const
    {
        if (Type(entry) != typeAscii)
            return QString();
        const quint32 count = Count(entry);
        const qint64 at = count <= 4 ? entry + 8 : qint64(U32(entry + 8));
        Need(at, count);
        return DecodeExifText(FData.mid(at, count));
    }

    quint32 ShortOrLong(qint64 entry) const
    {
        switch (Type(entry)) {
        case typeShort: return U16(entry + 8);
        case typeLong: return U32(entry + 8);
        default: return 0;
        }
    }

    quint8 ByteValue(qint64 entry) const
    {
        if (Type(entry) != typeByte)
            return 0;
        Need(entry + 8, 1);
        return Byte(FData, entry + 8);
    }

    // Numerator and denominator at offset; false when the denominator is 0.
    bool RationalAt(qint64 offset, bool isSigned, double &value) const
    {
        const quint32 num = U32(offset), den = U32(offset + 4);
        if (den == 0)
            return false;
        value = isSigned ? double(qint32(num)) / double(qint32(den)) : double(num) / double(den);
        return true;
    }

    double Rational(qint64 entry) const
    {
        if (Type(entry) != typeRational)
            return 0;
        double value = 0;
        RationalAt(U32(entry + 8), false, value);
        return value;
    }

    // Degrees, minutes and seconds as three rationals; a part with denominator 0 is left out.
    double LatLong(qint64 entry) const
    {
        const quint16 type = Type(entry);
        if (type != typeRational && type != typeSRational)
            return 0;
        const qint64 at = U32(entry + 8);
        Need(at, 24);
        double result = 0, part = 0;
        const double scale[3] = {1, 60, 3600};
        for (int i = 0; i < 3; ++i)
            if (RationalAt(at + 8 * i, type == typeSRational, part))
                result += part / scale[i];
        return result;
    }

    void ReadIfd(qint64 offset, TIfdKind kind)
    {
        const quint16 count = U16(offset);
        Need(offset + 2, qint64(count) * EntrySize);
        for (int i = 0; i < count; ++i) {
            const qint64 entry = offset + 2 + qint64(i) * EntrySize;
            const quint16 tag = U16(entry);
            switch (kind) {
            case TIfdKind::Ifd0: ReadIfd0Entry(tag, entry); break;
            case TIfdKind::Exif: ReadExifEntry(tag, entry); break;
            case TIfdKind::Gps: ReadGpsEntry(tag, entry); break;
            }
        }
    }

    void ReadIfd0Entry(quint16 tag, qint64 entry)
    {
        switch (tag) {
        case tagImageDescription: FExif.FImageDescription = Ascii(entry); break;
        case tagMake: FExif.FMake = Ascii(entry); break;
        case tagModel: FExif.FModal = Ascii(entry); break;
        case tagOrientation: FExif.FOrientation = OrientationToAngle(ShortOrLong(entry)); break;
        case tagSoftware: FExif.FSoftware = Ascii(entry); break;
        case tagDateTime: FExif.FDateTime = ParseExifDateTime(Ascii(entry)); break;
        case tagCopyright: FExif.FCopyright = Ascii(entry); break;
        case tagExifIfd:
            if (Type(entry) == typeLong)
                ReadIfd(U32(entry + 8), TIfdKind::Exif);
            break;
        case tagGpsIfd:
            ReadIfd(U32(entry + 8), TIfdKind::Gps);
            ApplyGpsReferences();
            break;
        default: break;
        }
    }

    void ReadExifEntry(quint16 tag, qint64 entry)
    {
        switch (tag) {
        case tagDateTimeOriginal: FExif.FDateTimeOriginal = ParseExifDateTime(Ascii(entry)); break;
        case tagPixelXDimension: FExif.FPixelXDimension = int(ShortOrLong(entry)); break;
        case tagPixelYDimension: FExif.FPixelYDimension = int(ShortOrLong(entry)); break;
        default: break;
        }
    }

    void ReadGpsEntry(quint16 tag, qint64 entry)
    {
        switch (tag) {
        case tagGpsLatitudeRef: FExif.FGpsLatitudeRef = Ascii(entry); break;
        case tagGpsLatitude: FExif.FGpsLatitude = LatLong(entry); break;
        case tagGpsLongitudeRef: FExif.FGpsLongitudeRef = Ascii(entry); break;
        case tagGpsLongitude: FExif.FGpsLongitude = LatLong(entry); break;
        case tagGpsAltitudeRef: FExif.FGpsAltitudeRef = ByteValue(entry); break;
        case tagGpsAltitude: FExif.FGpsAltitude = Rational(entry); break;
        case tagGpsImgDirectionRef: FExif.FGpsImgDirectionRef = Ascii(entry); break;
        case tagGpsImgDirection: FExif.FGpsImgDirection = Rational(entry); break;
        default: break;
        }
    }

    // The degrees in the file are unsigned; the references say on which side of the equator,
    // of Greenwich and of sea level the photo was taken.
    void ApplyGpsReferences()
    {
        if (IsReference(FExif.FGpsLatitudeRef, 'S'))
            FExif.FGpsLatitude = -std::fabs(FExif.FGpsLatitude);
        if (IsReference(FExif.FGpsLongitudeRef, 'W'))
            FExif.FGpsLongitude = -std::fabs(FExif.FGpsLongitude);
        if (FExif.FGpsAltitudeRef == 1)
            FExif.FGpsAltitude = -std::fabs(FExif.FGpsAltitude);
    }

    TJpegExif &FExif;
    const QByteArray FData;
    bool FMotorola = false;
};

void TJpegExif::Clear()
{
    const QString fileName = FFileName;
    *this = TJpegExif();
    FFileName = fileName;
}

void TJpegExif::SetFileName(const QString &fileName)
{
    FFileName = fileName;
    Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EJpegOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    LoadFromDevice(file);
}

void TJpegExif::LoadFromData(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    LoadFromDevice(buffer);
}

// Walks the marker segments from the start of the image to the first Exif APP1 segment.
// Editors often put a JFIF APP0, a comment, a colour profile or an XMP block first. A HEIC
// photo keeps its Exif block as an item of its own, found through the file's boxes.
void TJpegExif::LoadFromDevice(QIODevice &device)
{
    Clear();
    if (IsHeifHeader(device.peek(8))) {
        TReader(*this, ReadHeifExifBlock(device)).Read();
        return;
    }
    const QByteArray soi = device.read(2);
    if (soi.size() != 2 || Byte(soi, 0) != 0xFF || Byte(soi, 1) != 0xD8)
        throw ENotJpegFileError();

    static const QByteArray exifId("Exif\0\0", 6);
    for (;;) {
        if (Byte(ReadExactly(device, 1), 0) != 0xFF)
            throw EJpegExifError(); // lost between segments: no Exif can follow
        quint8 marker = 0xFF;
        while (marker == 0xFF) // fill bytes
            marker = Byte(ReadExactly(device, 1), 0);
        if (marker == 0xD9 || marker == 0xDA) // end of image, start of the picture data
            throw EJpegExifError();
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        const QByteArray lengthBytes = ReadExactly(device, 2);
        const int length = Byte(lengthBytes, 0) << 8 | Byte(lengthBytes, 1);
        if (length < 2)
            throw EJpegExifError();
        qint64 rest = length - 2;
        if (marker == 0xE1 && rest >= exifId.size()) {
            const QByteArray id = ReadExactly(device, exifId.size());
            rest -= id.size();
            if (id == exifId) {
                // A cut-off file keeps what it has; the reader checks every access against it.
                TReader(*this, device.read(rest)).Read();
                return;
            }
        }
        if (device.skip(rest) != rest)
            throw EJpegExifError();
    }
}
