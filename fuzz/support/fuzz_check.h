#pragma once
// Shared pieces of the fuzz targets.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

// A promise of a reader that an input broke (a round trip that changes the bytes, a result
// that cannot be): it stops the run like a crash, so libFuzzer keeps the input and the replay
// test fails on it.
[[noreturn]] void FuzzFailure(const char *condition, const char *file, int line);
#define FUZZ_CHECK(condition) ((condition) ? static_cast<void>(0) : FuzzFailure(#condition, __FILE__, __LINE__))

// The input as a byte array of its own (a deep copy: readers may keep or change it).
inline QByteArray FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Makes the results that depend on the machine (time zone) the same everywhere.
void FuzzFixEnvironment();

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
