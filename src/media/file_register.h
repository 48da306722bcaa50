#pragma once
// Registering files as actions: each file becomes a file link (picture, GPS track or plain
// file) on an action of the chosen category, on the day the file belongs to: its change date,
// the shooting date of a photo, the first point of a track, today or a chosen date. The drop
// dialog, the find dialog and the command line all register through this one unit; they only
// ask the user (or read the arguments) and show the outcome.
//
// A run: make a TFileRegister for the diary and the options, hand it the files one by one
// (RegisterDroppedFile or RegisterFoundFile), then call Finish, which puts the days, the
// actions of the touched days and, with one action per day, their links in order. Actions a
// registration creates carry the mark TempData = 1; with one action per day a later file of the
// same day joins the first marked action of that day, also in a later run on the same loaded
// diary.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "model/date_time.h"

class Diary;
class TActData;
class TDayData;
class TFileLink;
class TLinkData;

// Where the files go.
enum TRegisterDestination {
    rdFileDate = 0,   // the file's last change (or the photo's or track's own time, see below)
    rdToday = 1,      // today, at 00:00
    rdSelectDate = 2  // SelectDate, with its time of day
};

struct TFileRegisterOptions
{
    TRegisterDestination Destination = rdFileDate;
    // With rdFileDate: JPEG and HEIC photos go by their Exif shooting date-time.
    bool IsJpegDate = false;
    // With rdFileDate: GPS tracks go by the date-time of their first point.
    bool IsGpsDate = false;
    // The date-time of rdSelectDate.
    TDateTime SelectDate = 0;
    // The category text as the category box shows it; its kind is GetCategoryType of it, and
    // any text that names no kind is the user category.
    QString CategoryText;
    // The user category given to new actions of kind 0.
    QString UserCategory;
    // One action per day for all files of that day.
    bool IsOneAct = false;
};

// Longest path registered, in UTF-16 code units.
constexpr int MaxRegisterPathLength = 1024;

enum TRegisterStatus {
    rsRegistered,      // linked to a new action or joined the day's marked action
    rsSkippedMissing,  // no such file or folder
    rsSkippedLongPath, // longer than MaxRegisterPathLength
    rsSkippedLinked    // the diary already links this file
};

// What the date decision learnt about one file.
struct TRegisterFileInfo
{
    TDateTime Date = 0;           // the date-time the file is registered under
    bool IsJpeg = false;          // a photo with Exif: JPEG or HEIC
    bool IsGps = false;
    // The photo's Exif block was read (only with rdFileDate and IsJpegDate).
    bool IsExifRead = false;
    double Latitude = 0;
    double Longitude = 0;
    // The track was read and has at least one point, or it is an indoor workout (a FIT file
    // with records or a session but no position).
    bool HasTrack = false;
    bool IsIndoor = false;
    TDateTime TrackStartDateTime = 0;
    TDateTime TrackEndDateTime = 0;
    // Seconds an indoor workout lasted: its action ends that long after the date it goes to.
    double IndoorSeconds = 0;
    // Kilocalories of an indoor workout's session; 0 when it gives none.
    int Calories = 0;
    Extended TrackDistance = 0;   // kilometres, rounded to 0.1
    // Why the file's own date did not serve (unreadable Exif or track); empty when all went well.
    QString Note;
};

struct TRegisterResult
{
    QString FileName;
    TRegisterStatus Status = rsRegistered;
    TDateTime Date = 0;
    TDayData *Day = nullptr;        // the day the file went to
    TActData *Act = nullptr;        // the action that holds its link
    TFileLink *Link = nullptr;      // the new link (owned by the diary's file list)
    bool IsNewDay = false;
    bool IsNewAct = false;
    // A reason for a skip, or what fell back (for example a photo without a shooting date).
    QString Note;

    bool IsRegistered() const { return Status == rsRegistered; }
};

// Told the number of files done, the number of all files and the file about to be handled;
// returns false to stop before it.
using TRegisterProgress = std::function<bool(int position, int max, const QString &fileName)>;

// The outcome of a whole run.
struct TRegisterSummary
{
    QList<TRegisterResult> Results;
    int Registered = 0;
    int Skipped = 0;
    bool Stopped = false;
    // The date of the last file handled (0 when none): the day a window selects afterwards.
    TDateTime LastDate = 0;
    // The links made, and the actions that received a file, each once, in order.
    QList<TLinkData *> NewLinks;
    QList<TActData *> ChangedActions;

    // "登録 n件、スキップ m件" with the reasons of the skips, one file a line.
    QString Text() const;
};

class TFileRegister
{
public:
    TFileRegister(Diary &diary, const TFileRegisterOptions &options);
    TFileRegister(const TFileRegister &) = delete;
    TFileRegister &operator=(const TFileRegister &) = delete;

    const TFileRegisterOptions &Options() const { return FOptions; }
    // The kind of new actions.
    int Category() const { return FCategory; }

    // The date-time a dropped file is registered under and what was read to decide it. Reads
    // the file (Exif, track) but changes nothing.
    TRegisterFileInfo GetRegisterInfo(const QString &fileName) const;
    // Registers a dropped file on the day GetRegisterInfo gives: its link takes that date as its
    // file date, a photo gives a new action its position, a track gives a timed action its end
    // time and distance.
    TRegisterResult RegisterDroppedFile(const QString &fileName);
    // Registers a file found by a folder scan on the day of fileDate (its last change): link and
    // action only, no position, track or file date.
    TRegisterResult RegisterFoundFile(const QString &fileName, TDateTime fileDate);
    // Puts the days in date order and, on every day a file went to, the actions in time order
    // and (with one action per day) the links in order of their file dates.
    void Finish();

    // The links made in this run, in order.
    const QList<TLinkData *> &NewLinks() const { return FNewLinks; }
    // The actions that received a file in this run, each once, in order.
    const QList<TActData *> &ChangedActions() const { return FChangedActions; }

    // The first action of the day with the registration mark, or nullptr.
    static TActData *FindMarkedAction(const TDayData *day);

private:
    TRegisterResult Register(const QString &fileName, TDateTime date, const TRegisterFileInfo *info);
    // A reason to skip the file, or rsRegistered.
    TRegisterStatus Check(const QString &fileName, QString &note) const;

    Diary &FDiary;
    TFileRegisterOptions FOptions;
    int FCategory = 0;
    QSet<QString> FLinkedFiles;
    QList<TDateTime> FDates;
    QList<TLinkData *> FNewLinks;
    QList<TActData *> FChangedActions;
};

// Registers dropped files (or files named on the command line) one after the other, in order,
// then runs Finish. A stop keeps what was registered so far and still puts the days in order.
TRegisterSummary RegisterDroppedFiles(Diary &diary, const QStringList &fileNames,
                                      const TFileRegisterOptions &options,
                                      const TRegisterProgress &progress = {});

// Shell file-name pattern match: "*" any run of characters, "?" one character, letter case
// ignored; the whole name must match.
bool MatchesFilePattern(const QString &fileName, const QString &pattern);

// A file found by a folder scan, with its last change.
struct TFoundFile
{
    QString FileName;
    TDateTime FileDate = 0;
};

// Told the folder being scanned; returns false to stop.
using TScanProgress = std::function<bool(const QString &folder)>;

// The files of the folders (and with withSubFolders of every folder below them, depth first)
// whose last change falls on a day from startDate to endDate (whole days, both included) and
// whose name matches one of the patterns (every file when there are none). They come day by
// day, and within a day folder by folder in list order and in each folder by name. A file that
// several patterns match, or that lies in two listed folders, comes once. Folders that are
// missing or cannot be read are passed over. stopped tells whether progress asked to stop.
QList<TFoundFile> FindUpdatedFiles(const QStringList &folders, bool withSubFolders, const QStringList &patterns,
                                   TDateTime startDate, TDateTime endDate, const TScanProgress &progress = {},
                                   bool *stopped = nullptr);

// Registers found files on the days of their last change, in order, then runs Finish.
TRegisterSummary RegisterFoundFiles(Diary &diary, const QList<TFoundFile> &files,
                                    const TFileRegisterOptions &options,
                                    const TRegisterProgress &progress = {});

// Makes the view files of the links a run registered (and of any other link of the actions it
// changed that has none yet), as automatic thumbnails do, into folder. Returns how many were
// made; a stop keeps what was made.
int MakeRegisteredViewFiles(const TRegisterSummary &summary, int maxWidth, int maxHeight, const QString &folder,
                            const std::function<bool(int done, int total)> &progress = {});
