#pragma once
// A yearbook: the days of a period gathered for printing, for a PDF file or for an HTML folder.
// Each day with its date, weather and memo and its actions in readable form, the action's
// photos as small pictures turned upright, a sketch of each track drawn from its points with
// the track's distance and time, and the totals of each month. Building it reads the photos
// and tracks once, so that the page layout and the writers only look at what it holds.
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "model/date_time.h"
#include "model/errors.h"

class Diary;
class TActData;
class TCategoryInfo;

// The yearbook could not be made: no day in the period, a file that cannot be written.
class EYearbookError : public ENuvikError
{
public:
    using ENuvikError::ENuvikError;
};

// Told the steps done and the steps in all; returns false to stop.
using TYearbookProgress = std::function<bool(int done, int total)>;

struct TYearbookPhoto
{
    QString Name;       // the file name, without its folder
    QString FileName;   // the path it was read from
    // Upright, at most PhotoSize pixels on its longer side; null when the file is missing or
    // gives no picture (Missing says why in words).
    QImage Picture;
    bool Missing = false;
};

struct TYearbookTrack
{
    QString Name;
    bool Missing = false;
    // Longitude east (x) and latitude north (y) of the points, thinned to what a sketch can show.
    std::vector<QPointF> Points;
    Extended DistanceKm = 0;
    TDateTime Start = 0;
    TDateTime End = 0;
    // "12.3 km · 1:05 · 11.4 km/h" in the program's language; empty when the track has no points.
    QString Summary;
};

struct TYearbookAction
{
    QString Time;       // "07:15" or "07:15–08:00"; empty when no time was entered
    QString Kind;       // as shown
    QString Title;
    QString Place;
    QString Records;    // the record's values in one line (YearbookRecordText)
    QStringList Memo;
    QStringList Others; // things, persons and other files, by name
    QList<TYearbookPhoto> Photos;
    QList<TYearbookTrack> Tracks;
};

struct TYearbookDay
{
    TDateTime Date = 0;
    QString Weather;
    QStringList Memo;
    QList<TYearbookAction> Actions;
};

// One kind's total in a month: "ジョギング  5 回  合計 42.2 km".
struct TYearbookTotal
{
    QString Kind;
    int Count = 0;
    QString Value; // "合計 42.2 km" or "平均 66.8 kg"; empty when the kind has no value to add
};

struct TYearbookMonth
{
    int Year = 0;
    int Month = 0;
    QList<TYearbookDay> Days;
    QList<TYearbookTotal> Totals;
};

// The record of an action in one readable line: each value the category shows, with its
// caption and unit ("距離 5 km · 速度 10 km/h"), in the program's language.
QString YearbookRecordText(const TActData &act, const TCategoryInfo *info);

class TYearbook
{
public:
    // Pictures are read at most this many pixels on their longer side (never enlarged): sharp
    // at the size a page prints them (about 32 mm high), small enough for a year of photos in
    // memory.
    static constexpr int PhotoSize = 400;

    // Gathers the days from `from` to `to` (both included) of the diary. Linked files are
    // read through the link base folder and the view files (model/link_path.h). Returns false
    // when progress asked to stop. Raises EYearbookError when the period holds no day.
    bool Build(const Diary &diary, TDateTime from, TDateTime to, const TYearbookProgress &progress = {});

    TDateTime From() const { return FFrom; }
    TDateTime To() const { return FTo; }
    // "2024/03/01 – 2024/05/31"
    QString PeriodText() const;
    const QList<TYearbookMonth> &Months() const { return FMonths; }
    int DayCount() const;
    int PhotoCount() const;
    int TrackCount() const;

private:
    TDateTime FFrom = 0;
    TDateTime FTo = 0;
    QList<TYearbookMonth> FMonths;
};

// The text shown for a photo or track whose file cannot be read: "name (見つかりません)".
QString YearbookMissingText(const QString &name);
// The month's heading, "2024年3月" in Japanese, "March 2024" in English.
QString YearbookMonthTitle(int year, int month);
// A day's heading: "2024/03/01 (金)" with the weekday in the program's language.
QString YearbookDayTitle(TDateTime date);
