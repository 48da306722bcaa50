// The Exif reader on any bytes: a clear ENuvikError or the facts it found, never a read past
// the data.
#include <cmath>

#include "media/jpeg_exif.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TJpegExif exif;
    try {
        exif.LoadFromData(FuzzBytes(data, size));
    } catch (const ENuvikError &) {
        // Not a JPEG, no Exif, a damaged block or a date that is no date.
    }
    const int angle = exif.Orientation();
    FUZZ_CHECK(angle == 0 || angle == 90 || angle == 180 || angle == 270);
    // A shooting date, when there is one, is a real date-time.
    FUZZ_CHECK(std::isfinite(exif.DateTimeOriginal()));
    return 0;
}
