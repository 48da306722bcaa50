// The TCX reader on any bytes: a clear ENuvikError or a track, which then goes through
// everything the windows do with a track.
#include "media/tcx_file.h"
#include "support/fuzz_check.h"
#include "support/track_checks.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzFixEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CheckReader<TTcxFile>(FuzzBytes(data, size));
    return 0;
}
