#pragma once
// Recovery copies: while a diary has unsaved changes, the program keeps a copy of it in the
// recovery folder, written a few seconds after the changes, so that a crash or a power cut
// costs next to nothing. A clean close removes the copy; a copy that a session left behind is
// offered at the next start, and stays until the user opens or discards it.
//
// A session keeps three files named by an id of its own: "<id>.nvk", the copy, written through
// the same atomic save as a diary; "<id>.txt", which diary it belongs to (its path, empty for
// a diary never saved, and the stamp of that diary's file as it was read); and "<id>.lock",
// held while the session runs, so that a second program running at the same time never takes
// the first one's copy for one left behind.
//
// Copies can be written on a thread of this object's own (WriteInBackground), so that the
// window thread never waits for the disk; every other call waits for such a write first, so
// the files always change in the order the calls came.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "file/diary_file_stamp.h"
#include "file/diary_io.h"

class QLockFile;

// A copy left behind by a session that did not close cleanly.
struct TRecoveryCopy
{
    QString Id;
    QString CopyFileName;   // the copy itself, a diary file
    QString DiaryFileName;  // the diary it belongs to; empty for a diary never saved
    QDateTime Time;         // when the copy was written
    // The diary's file as it was read (or last saved) in that session; not valid when unknown
    // (a copy of a diary never saved, or one written by an older version).
    TDiaryFileStamp DiaryStamp;
    // The diary's file as it is now: its time, invalid when there is no such file.
    QDateTime DiaryTime;
    // The diary's file changed since that session read or saved it (someone saved it after
    // the copy was made): opening the copy and saving it would replace those changes.
    bool IsDiaryChanged = false;
};

class TDiaryRecovery
{
public:
    // Copies go into folder, which is made when the first copy is written.
    explicit TDiaryRecovery(const QString &folder);
    // Waits for a write under way; leaves the copy where it is: only Remove takes it away.
    ~TDiaryRecovery();
    TDiaryRecovery(const TDiaryRecovery &) = delete;
    TDiaryRecovery &operator=(const TDiaryRecovery &) = delete;

    const QString &Folder() const { return FFolder; }
    // This session's copy (it need not exist yet).
    QString CopyFileName() const;
    bool HasCopy() const;

    // Writes the diary as it is now, as the copy of diaryFileName (empty: a diary never saved)
    // whose file was diaryStamp when read. Raises EDiaryFileError when the folder or the copy
    // cannot be written.
    void Write(const Diary &diary, const QString &diaryFileName, const TDiaryFileValues *values = nullptr,
               const TChildWindowInfo *childWindowInfo = nullptr,
               const TDiaryFileStamp &diaryStamp = TDiaryFileStamp());
    // Writes content (the bytes of a diary file, see TDiaryBytesPrinter) as the copy on this
    // object's own thread and returns at once. A write that has not begun when the next call
    // comes is dropped for it. The lock is taken here; a failure is told to the error handler,
    // on the writing thread. Raises EDiaryFileError when the folder or the lock cannot be made.
    void WriteInBackground(const QByteArray &content, const QString &diaryFileName,
                           const TDiaryFileStamp &diaryStamp = TDiaryFileStamp());
    // Waits until no background write is under way or waiting.
    void WaitForWrites();
    // Told the reason when a background write fails; called on the writing thread.
    void SetErrorHandler(std::function<void(const QString &)> handler);
    // Removes this session's copy: the diary was saved, or closed without changes to keep.
    void Remove();

    // Copies left behind by sessions that ended without a clean close, newest first. Copies of
    // sessions still running are not among them. Every copy is listed, also one whose diary
    // was saved since (IsDiaryChanged): only the user decides what goes. The copies listed
    // stay reserved for this session (no other program offers them) until discarded or until
    // this object goes.
    QList<TRecoveryCopy> LeftBehind();
    // Removes a copy left behind: it was opened and this session's own copy took its place, or
    // the user let it go.
    void Discard(const TRecoveryCopy &copy);

private:
    QString PathOf(const QString &id, const char *extension) const;
    [[noreturn]] void Fail(const QString &reason) const;
    void Prepare();
    // Writes both files of this session's copy; throws EDiaryFileError.
    void WriteFiles(const QByteArray *content, const Diary *diary, const QByteArray &about,
                    const TDiaryFileValues *values, const TChildWindowInfo *childWindowInfo);
    void StopWriter();

    QString FFolder;
    QString FId;
    std::unique_ptr<QLockFile> FLock;
    // Locks of the copies left behind that this session reserved.
    std::map<QString, std::unique_ptr<QLockFile>> FReserved;
    struct TWriter;
    std::unique_ptr<TWriter> FWriter;
};
