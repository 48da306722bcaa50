#pragma once
// The lock of an open diary: a small file beside the diary, ".<file name>.lock" (for
// "my-diary.nvk" the file ".my-diary.nvk.lock"), holding the host name and the process id of
// the program that has the diary open. A second program that opens the diary sees it and can
// tell the user. A lock whose process no longer runs on this host (the program crashed) is
// stale and is taken over without a word. The lock is removed when the diary is closed.
#include <QString>
#include <memory>

class QLockFile;

// Who holds a diary's lock.
struct TDiaryLockOwner
{
    qint64 Pid = 0;
    QString Host;
    QString Program;
};

// Whether two names (a link, a relative path) name the same file; never for an empty name.
bool IsSameFile(const QString &A, const QString &B);

class TDiaryLock
{
public:
    TDiaryLock();
    ~TDiaryLock();
    TDiaryLock(const TDiaryLock &) = delete;
    TDiaryLock &operator=(const TDiaryLock &) = delete;

    static QString LockFileName(const QString &diaryFileName);
    // Whether another running program (or another lock object of this one) holds the diary's
    // lock; owner then tells which. A stale lock does not count. A lock on another host counts
    // while its file is there: whether that program still runs cannot be told from here.
    static bool IsHeldByOther(const QString &diaryFileName, TDiaryLockOwner *owner = nullptr);

    // Takes the diary's lock, letting go of any lock held before. False when another running
    // program holds it, or when no lock can be written beside the diary (a folder that cannot
    // be written, where no other program can lock it either).
    bool Lock(const QString &diaryFileName);
    // Lets go of the lock and removes its file.
    void Unlock();
    bool IsLocked() const { return FLock != nullptr; }
    // The diary whose lock is held; empty when none.
    const QString &DiaryFileName() const { return FDiaryFileName; }
    // Whether the lock held is that of the diary (the same file, however named).
    bool IsLockOf(const QString &diaryFileName) const;

private:
    std::unique_ptr<QLockFile> FLock;
    QString FDiaryFileName;
};
