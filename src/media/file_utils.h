#pragma once
// File helpers shared by the program: which kind a file is (by its extension, ignoring case),
// loading and turning pictures, fresh file names for generated files, splitting text lines,
// and the few Exif facts of a JPEG photo that the diary uses.
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

#include "model/date_time.h"
#include "model/file_kind.h"
#include "model/errors.h"


// Whether a file is a picture the program shows: a picture extension and content that the
// reader of that kind recognises. A file named like a picture that holds anything else is not.
bool IsShownPictureFile(const QString &fileName);

// A picture file that exists but cannot be decoded.
class EGraphicError : public ENuvikError
{
public:
    using ENuvikError::ENuvikError;
};

// Loads a picture (JPEG, HEIC/HEIF, PNG, WebP, TIFF, GIF, BMP, ICO) chosen by its extension.
// Gives a null image for any other extension and for a file that cannot be opened; raises
// EGraphicError for a file that opens but cannot be decoded. JPEG and the other kinds come as
// the file stores them (the link's angle turns them); a HEIC photo comes with the turn and
// mirroring its file declares already applied, as every HEIC viewer shows it.
QImage LoadGraphicFile(const QString &fileName);

// The size of the picture LoadGraphicFile gives, read from the file's header alone; invalid
// when the file is of no picture kind, cannot be opened or its header cannot be read.
QSize ReadPictureSize(const QString &fileName);

// Puts the picture of a file, turned clockwise by angle degrees, into picture (what a picture
// control shows). A file that gives no picture clears it; an angle other than 0, 90, 180 and
// 270 leaves it as it was. Returns whether picture was changed. Raises like LoadGraphicFile.
bool LoadPictureFile(QImage &picture, const QString &fileName, int angle);

// The source pixel that a destination pixel (x, y) takes.
using TBitmapMapping = std::function<void(int x, int y, int &sx, int &sy)>;

// A new picture of the given size with the source's pixel format and colour table; every
// pixel takes the source pixel the mapping names, or the fill colour when that lies outside the
// source: 24-bit pixels take it as a colour with red in the lowest byte, all others take its low
// bits as they stand.
QImage TransformBitmap(const QImage &source, int width, int height, const TBitmapMapping &mapping,
                       quint32 fillColor);

// Turns a picture clockwise: turn 0 by 90 degrees, 1 by 180, 2 by 270. Other turns give a
// null image.
QImage RotateBitmap(const QImage &bitmap, int turn);
// The turn for RotateBitmap that shows a picture turned clockwise by angle degrees, or -1.
int AngleToTurn(int angle);

// A free name in folder ("." when empty): 32 upper-case hexadecimal digits of a new GUID and
// extension (with its dot). The file is not created.
QString MakeUniqueFileName(const QString &folder, const QString &extension);

// Cuts text at every delimiter into fields (replacing their contents) and returns their number,
// one more than the number of delimiters; empty pieces count. Lines of any length are kept whole.
int SplitText(const QString &text, QChar delimiter, QStringList &fields);

// Shooting date-time of a JPEG (the file date-time when it has no original date), 0 on any error.
TDateTime GetJpegDateTime(const QString &fileName);
// Clockwise turn in degrees that shows a JPEG upright, 0 on any error.
int GetJpegOrientation(const QString &fileName);
// True when the photo has a position; writes each non-zero coordinate, leaves the outputs
// untouched on an error.
bool GetJpegLatLong(const QString &fileName, double &latitude, double &longitude);
