// The track summary (".gps" view file) on any bytes: data that ends early is an EReadError,
// a damaged count never reserves memory, and whatever was read goes through everything the
// windows do with a track, cut to a part as a link's range cuts it.
#include <QBuffer>

#include "media/gps_data.h"
#include "support/fuzz_check.h"
#include "support/track_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TGpsFile track;
    try {
        track.GpsList.LoadFromStream(buffer);
    } catch (const EReadError &) {
        // The points read before the end stay, as the windows would get them.
    }
    CheckTrack(track);
    if (track.GpsList.Count() > 1) {
        track.GpsList.SetTerm(track.GpsList.Items(1)->RecordTime(), track.EndDateTime());
        CheckTrack(track);
    }
    return 0;
}
