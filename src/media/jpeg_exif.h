#pragma once
// The few Exif facts of a JPEG or HEIC photo that the diary uses: shooting date and time, the
// turn that shows the picture upright, and the GPS position.
#include <QByteArray>
#include <QString>

#include "model/date_time.h"
#include "model/errors.h"

class QIODevice;

// The file does not start with the JPEG start-of-image marker.
class ENotJpegFileError : public ENuvikError
{
public:
    ENotJpegFileError() : ENuvikError(QStringLiteral("Not Jpeg")) {}
};

// The photo has no Exif block, or one that cannot be read.
class EJpegExifError : public ENuvikError
{
public:
    EJpegExifError() : ENuvikError(QStringLiteral("Not Exif")) {}
};

// A JPEG file that cannot be opened.
class EJpegOpenError : public ENuvikError
{
public:
    using ENuvikError::ENuvikError;
};

class TJpegExif
{
public:
    TJpegExif() = default;

    // Stores the name and reads the file at once. Raises EJpegOpenError, ENotJpegFileError,
    // EJpegExifError or EConvertError (a shooting date that is no date); the fields read before
    // the error keep their values.
    void SetFileName(const QString &fileName);
    const QString &FileName() const { return FFileName; }
    // The same reading from a device or from memory (the file name stays as it is).
    void LoadFromDevice(QIODevice &device);
    void LoadFromData(const QByteArray &data);

    const QString &ImageDescription() const { return FImageDescription; }
    const QString &Make() const { return FMake; }
    // The camera model.
    const QString &Modal() const { return FModal; }
    // Clockwise turn in degrees that shows the picture upright: 0, 90, 180 or 270.
    int Orientation() const { return FOrientation; }
    const QString &Software() const { return FSoftware; }
    TDateTime DateTime() const { return FDateTime; }
    const QString &Copyright() const { return FCopyright; }
    // The shooting date-time; DateTime when the file has none.
    TDateTime DateTimeOriginal() const { return FDateTimeOriginal != 0 ? FDateTimeOriginal : FDateTime; }
    int PixelXDimension() const { return FPixelXDimension; }
    int PixelYDimension() const { return FPixelYDimension; }
    const QString &GpsLatitudeRef() const { return FGpsLatitudeRef; }
    // Signed degrees: south of the equator negative.
    double GpsLatitude() const { return FGpsLatitude; }
    const QString &GpsLongitudeRef() const { return FGpsLongitudeRef; }
    // Signed degrees: west of Greenwich negative.
    double GpsLongitude() const { return FGpsLongitude; }
    quint8 GpsAltitudeRef() const { return FGpsAltitudeRef; }
    // Metres; below sea level negative.
    double GpsAltitude() const { return FGpsAltitude; }
    const QString &GpsImgDirectionRef() const { return FGpsImgDirectionRef; }
    double GpsImgDirection() const { return FGpsImgDirection; }

private:
    class TReader;
    friend class TReader;

    void Clear();

    QString FFileName;
    QString FImageDescription;
    QString FMake;
    QString FModal;
    int FOrientation = 0;
    QString FSoftware;
    TDateTime FDateTime = 0;
    QString FCopyright;
    TDateTime FDateTimeOriginal = 0;
    int FPixelXDimension = 0;
    int FPixelYDimension = 0;
    QString FGpsLatitudeRef;
    double FGpsLatitude = 0;
    QString FGpsLongitudeRef;
    double FGpsLongitude = 0;
    quint8 FGpsAltitudeRef = 0;
    double FGpsAltitude = 0;
    QString FGpsImgDirectionRef;
    double FGpsImgDirection = 0;
};
