#pragma once
// Helpers shared by the tests: fixture paths, files, dates and readable QString output.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <ostream>

#include "model/date_time.h"

class TCategoryInfo;

// Absolute path of a file below tests/data.
QString TestDataPath(const QString &name);

// Lets GoogleTest print QString values as text in failure messages.
void PrintTo(const QString &value, std::ostream *os);

// The whole file; empty when it cannot be read.
QByteArray ReadBytes(const QString &path);
// Writes a file anew (throws when it cannot) and, when time is valid, gives it that
// modification time.
void WriteBytes(const QString &path, const QByteArray &bytes, const QDateTime &time = QDateTime());

// A date, or a date with a time of day.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Lets the events posted so far (and those they post in turn) run.
void Drain();

// The category settings of a kind, with their kind set.
std::unique_ptr<TCategoryInfo> MakeInfo(int code);

// Makes a folder the view-file folder (the thumbnail folder, the only place view files are ever
// deleted from) while it lives, and puts the one before back.
class TViewFileFolderScope
{
public:
    explicit TViewFileFolderScope(const QString &folder);
    ~TViewFileFolderScope();
    TViewFileFolderScope(const TViewFileFolderScope &) = delete;
    TViewFileFolderScope &operator=(const TViewFileFolderScope &) = delete;

private:
    QString FOld;
};
