#pragma once
// Opening and saving a whole diary document.
//
// LoadDiary reads into a fresh document and puts it in place of the open one only when the
// whole file was read: a broken file never leaves the open diary half overwritten. Sections
// the file lacks keep what the open diary had (the category and graph settings, and the lists
// the file does not hold). SaveDiary writes through a temporary file that replaces the old one
// only when complete.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <memory>

#include "file/day_data_file.h"
#include "model/child_window_info.h"

class Diary;

// The values the diary file holds besides the document: the main window's category and graph
// selections and its bounds.
struct TDiaryFileValues
{
    QString ComboCategory;
    QString DayGraphCategory;
    QString MonthGraphCategory;
    QString YearGraphCategory;
    QString MultiDayGraphCategory;
    QString MultiDayGraphCategory2;
    int MultiDayGraphRecordKind = 0;
    int MultiDayGraphRecordKind2 = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // The versions a save names as those the diary descends from, newest first (see
    // diary_versions.h). A load gives the file's own version followed by those it names, so
    // that a diary read and saved again descends from the file it was read from.
    QStringList Ancestors;
};

// Reads fileName into diary. values and childWindowInfo, when given, go in with the current
// values (kept where the file has none) and come back with the file's. On any error
// (EDiaryFileError) diary, values and childWindowInfo are left exactly as they were.
// stamp, when given, receives what the file was when read (see diary_file_stamp.h).
void LoadDiary(Diary &diary, const QString &fileName, TDiaryFileValues *values = nullptr,
               TChildWindowInfo *childWindowInfo = nullptr, TDiaryFileStamp *stamp = nullptr);

// Writes diary to fileName. Missing values or child-window layout are written as defaults.
// On error (EDiaryFileError naming the file) the old file is left as it was.
// stamp, when given, receives what the file is once written.
void SaveDiary(const Diary &diary, const QString &fileName, const TDiaryFileValues *values = nullptr,
               const TChildWindowInfo *childWindowInfo = nullptr, TDiaryFileStamp *stamp = nullptr);

// Reads fileName into diary (a new, empty one) to check it: the load goes on past every problem
// and tells each to problem (see TDayDataFile::SetProblemHandler); diary then holds what could
// be read. A file that cannot be read, is no XML or is no diary still raises EDiaryFileError.
void CheckDiary(Diary &diary, const QString &fileName, const TDiaryProblemHandler &problem);

// Prints a diary into the bytes of its file a part at a time (see TDiaryPartWriter in
// diary_writer.h): the recovery copy is printed on the window thread in parts short enough
// not to be felt, and written to disk on another thread. The diary must outlive the printer.
// A day's content changed between parts is printed as it is when its day comes; when days or
// links were added or removed meanwhile, the printer starts over by itself.
class TDiaryBytesPrinter
{
public:
    TDiaryBytesPrinter(const Diary &diary, const TDiaryFileValues &values, const TChildWindowInfo &childWindowInfo);
    ~TDiaryBytesPrinter();
    TDiaryBytesPrinter(const TDiaryBytesPrinter &) = delete;
    TDiaryBytesPrinter &operator=(const TDiaryBytesPrinter &) = delete;

    // Prints on until the deadline has passed or the document is complete; true once it is.
    bool PrintSome(const QDeadlineTimer &deadline);
    // The document printed so far (all of it once PrintSome said so); the printer is spent.
    QByteArray TakeBytes();

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
