// The FIT reader on any bytes: a clear ENuvikError or a track, which then goes through
// everything the windows do with a track. The message walk itself is checked on its own too:
// it never reports more records than the data can hold.
#include "media/fit_file.h"
#include "support/fuzz_check.h"
#include "support/track_checks.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzFixEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    int records = 0;
    try {
        const TFitReadResult result = ReadFitRecords(bytes, [&records](const TFitRecord &) { ++records; });
        // Every record takes at least its header byte; a stop lies within the data.
        FUZZ_CHECK(result.Records == records);
        FUZZ_CHECK(records <= bytes.size());
        FUZZ_CHECK(result.StopOffset >= 0 && result.StopOffset <= bytes.size());
    } catch (const ENuvikError &) {
        FUZZ_CHECK(records == 0);
    }
    CheckReader<TFitFile>(bytes);
    return 0;
}
