/*
 * Prints a failed check and aborts so libFuzzer keeps the input, and pins the GPS time zone to
 * UTC+9.
 */
#include "fuzz_check.h"

#include <QTimeZone>
#include <cstdio>
#include <cstdlib>

#include "media/gps_file.h"

void FuzzFailure(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

void FuzzFixEnvironment()
{
    TGpsFile::SetTimeZone(QTimeZone(9 * 3600));
}
