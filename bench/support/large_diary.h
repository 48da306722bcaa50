#pragma once
// A large realistic diary for the benchmarks: twenty years of daily entries with actions of
// every kind, memos, places, file links (pictures, GPS tracks, other files), things and
// persons. The same options always give the same diary.
#include <QString>

class Diary;

struct TLargeDiaryOptions
{
    // 2004/01/01 onwards, one day after another.
    int Days = 7300;
    // About 5.5 actions a day on average, so about 40,000 in all.
    double ActionsPerDay = 5.46;
    int FileLinks = 5000;
    int Things = 200;
    int Persons = 200;
    unsigned Seed = 20040101;
};

// Fills an empty diary. Actions are added through the diary so that their records carry the
// category's units; the days are in date order.
void FillLargeDiary(Diary &diary, const TLargeDiaryOptions &options = TLargeDiaryOptions());

// The path of the default large diary saved as a file. It is written once per process into a
// temporary folder that is removed at exit.
QString LargeDiaryFile();
