#pragma once
// Numbers and times as GPS files write them: "." decimals and fixed date-time forms, read
// the same whatever the regional settings.
#include "model/date_time.h"

// A decimal number with surrounding white space; false for anything else, and for infinite
// or NaN values, which no position or altitude can be.
bool TryGpsFloat(const char *begin, const char *end, Extended &value);
// Exactly count ASCII digits at text.
bool TryGpsDigits(const char *text, int count, int &value);
// The date-time of the given parts; false when that date or time does not exist.
bool TryGpsEncode(int year, int month, int day, int hour, int minute, int second, TDateTime &value);
// "yyyy-mm-ddThh:mm:ss" (also with "/" in the date) at the start of the text: the date in
// characters 1-10 and the time in characters 12-19. When readZone is set, what follows is
// read too: a fraction of a second is dropped (added when readFraction is set), and a zone
// offset "+hh:mm" or "-hh:mm" is taken off, so the result is UTC; anything else after the
// seconds counts as UTC.
bool TryGpsDateTime(const char *begin, const char *end, bool readZone, TDateTime &value,
                    bool readFraction = false);
