#pragma once
// Backups of a diary: before a save replaces a diary file, the file as it was is copied into a
// backup folder, and only the newest copies are kept.
//
// The backups of "<folder>/<name>.nvk" sit in "<folder>/NuvikBackup" and are named
// "<name>_yyyy-MM-dd_hh-mm-ss.nvk" after the local time the backup was made (when a save replaced
// that version), so that the names sort by age and pruning always keeps the newest. A diary whose folder cannot
// take the backup folder keeps its backups below a fallback folder instead (the settings
// folder), in a folder named after the diary and a short hash of its path, so that two diaries
// of the same name never share backups.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "file/diary_io.h"

// How many backups a diary keeps and where they go when its own folder cannot take them.
struct TBackupSettings
{
    static constexpr int DefaultCount = 10;
    int Count = DefaultCount;  // 0 or less: no backups are made (old ones are left alone)
    QString FallbackFolder;    // empty: there is no such place
};

// One backup of a diary.
struct TBackupEntry
{
    QString FileName;  // full path
    QDateTime Time;    // when it was made, that is when a save replaced it (local time, from its name)
    qint64 Size = 0;
};

class TDiaryBackup
{
public:
    TDiaryBackup(const QString &diaryFileName, const TBackupSettings &settings);

    static QString FolderName() { return QStringLiteral("NuvikBackup"); }

    const QString &DiaryFileName() const { return FDiaryFileName; }
    // The backup folder beside the diary, and the one below the fallback folder (empty when
    // there is no fallback folder).
    QString BesideFolder() const;
    QString FallbackFolder() const;

    // Copies the diary file as it is on disk now into a backup folder, then removes the oldest
    // backups beyond the count. Nothing is made when there is no such file, when backups are
    // off, or when the newest backup already holds the same bytes (saving an unchanged diary
    // again must not push older versions out). Returns the new backup's path, or an empty text
    // when none was made. Raises EDiaryFileError when neither folder could take the copy.
    QString Make();

    // Every backup of this diary in both folders, newest first.
    QList<TBackupEntry> List() const;

    // The clock that names new backups (the local time by default); tests set their own.
    void SetClock(std::function<QDateTime()> clock) { FClock = std::move(clock); }

private:
    // "<name>" of the backup names: the file's base name, or its whole name when its extension
    // is not ".nvk", so that "a.nvk" and "a.xml" keep apart.
    QString BaseName() const;
    struct TSortedEntry;
    QList<TSortedEntry> ListFolder(const QString &folder) const;
    // Copies the diary into folder under the name for time; an empty text when it could not.
    QString CopyInto(const QString &folder, const QDateTime &time, QString &error) const;
    void RemoveBeyondCount();

    QString FDiaryFileName;
    TBackupSettings FSettings;
    std::function<QDateTime()> FClock;
};

// Saves like SaveDiary after keeping the file it replaces as a backup. A backup that cannot be
// made does not stop the save (the diary itself matters more than its history): the reason
// comes back as the result, which is empty when all went well. Save errors raise as in
// SaveDiary.
QString SaveDiaryWithBackup(const Diary &diary, const QString &fileName, const TBackupSettings &backup,
                            const TDiaryFileValues *values = nullptr,
                            const TChildWindowInfo *childWindowInfo = nullptr, TDiaryFileStamp *stamp = nullptr);
