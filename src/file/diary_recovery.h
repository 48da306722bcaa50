#pragma once
// Recovery copies: while a diary has unsaved changes, the program writes a copy of it every few
// minutes into the recovery folder, so that a crash or a power cut costs at most those minutes.
// A clean close removes the copy; a copy that a session left behind is offered at the next
// start.
//
// A session keeps three files named by an id of its own: "<id>.nvk", the copy, written through
// the same atomic save as a diary; "<id>.txt", the path of the diary it belongs to (empty for a
// diary never saved); and "<id>.lock", held while the session runs, so that a second program
// running at the same time never takes the first one's copy for one left behind.
#include <QDateTime>
#include <QList>
#include <QString>
#include <map>
#include <memory>

#include "file/diary_io.h"

class QLockFile;

// A copy left behind by a session that did not close cleanly.
struct TRecoveryCopy
{
    QString Id;
    QString CopyFileName;   // the copy itself, a diary file
    QString DiaryFileName;  // the diary it belongs to; empty for a diary never saved
    QDateTime Time;         // when the copy was written
};

class TDiaryRecovery
{
public:
    // Copies go into folder, which is made when the first copy is written.
    explicit TDiaryRecovery(const QString &folder);
    // Leaves the copy where it is: only Remove takes it away.
    ~TDiaryRecovery();
    TDiaryRecovery(const TDiaryRecovery &) = delete;
    TDiaryRecovery &operator=(const TDiaryRecovery &) = delete;

    const QString &Folder() const { return FFolder; }
    // This session's copy (it need not exist yet).
    QString CopyFileName() const;
    bool HasCopy() const;

    // Writes the diary as it is now, as the copy of diaryFileName (empty: a diary never saved).
    // Raises EDiaryFileError when the folder or the copy cannot be written.
    void Write(const Diary &diary, const QString &diaryFileName, const TDiaryFileValues *values = nullptr,
               const TChildWindowInfo *childWindowInfo = nullptr);
    // Removes this session's copy: the diary was saved, or closed without changes to keep.
    void Remove();

    // Copies left behind by sessions that ended without a clean close, newest first. Copies of
    // sessions still running are not among them. A copy older than its diary was overtaken by
    // a later save of that diary and is removed instead of being listed. The copies listed stay
    // reserved for this session (no other program offers them) until discarded or until this
    // object goes.
    QList<TRecoveryCopy> LeftBehind();
    // Removes a copy left behind: it was opened and this session's own copy took its place, or
    // the user let it go.
    void Discard(const TRecoveryCopy &copy);

private:
    QString PathOf(const QString &id, const char *extension) const;

    QString FFolder;
    QString FId;
    std::unique_ptr<QLockFile> FLock;
    // Locks of the copies left behind that this session reserved.
    std::map<QString, std::unique_ptr<QLockFile>> FReserved;
};
