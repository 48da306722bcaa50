/*
 * Takes, releases and probes a diary's lock file through QLockFile, and matches file names by
 * their canonical path. A lock taken by Lock stays in FLock until Unlock or destruction.
 * MakeDiaryLockFile turns off age-based staleness, so a lock counts as stale only when its process
 * is gone. IsHeldByOther takes the lock for a moment to test it, which also clears a stale lock.
 * IsLockOf compares names with IsSameFile, so a lock held under one spelling of a path still
 * matches another spelling of the same file.
 */
#include "diary_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {
std::unique_ptr<QLockFile> MakeDiaryLockFile(const QString &diaryFileName)
{
    auto lock = std::make_unique<QLockFile>(TDiaryLock::LockFileName(diaryFileName));
    // Stale only when its process is gone, never by age: a diary may stay open for days.
    lock->setStaleLockTime(0);
    return lock;
}

}

bool IsSameFile(const QString &A, const QString &B)
{
    if (A.isEmpty() || B.isEmpty())
        return false;
    const auto key = [](const QString &Name) {
        const QFileInfo info(Name);
        // The canonical path resolves links but is empty for a file that does not exist; then the
        // cleaned absolute path is used, so from one working directory "a/../b.nvk" and "b.nvk"
        // still give the same key.
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    return key(A) == key(B);
}

TDiaryLock::TDiaryLock() = default;

TDiaryLock::~TDiaryLock()
{
    Unlock();
}

QString TDiaryLock::LockFileName(const QString &diaryFileName)
{
    const QFileInfo info(diaryFileName);
    return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".lock"));
}

bool TDiaryLock::IsHeldByOther(const QString &diaryFileName, TDiaryLockOwner *owner)
{
    if (diaryFileName.isEmpty())
        return false;
    std::unique_ptr<QLockFile> probe = MakeDiaryLockFile(diaryFileName);
    // Taking the lock for a moment tells whether anyone holds it, and clears a stale one.
    if (probe->tryLock(0)) {
        probe->unlock();
        return false;
    }
    // Other errors (no permission to the folder, an unknown error) are not reported as held,
    // because no owner can be read.
    if (probe->error() != QLockFile::LockFailedError)
        return false;
    if (owner) {
        qint64 pid = 0;
        QString host, program;
        probe->getLockInfo(&pid, &host, &program);
        *owner = {pid, host, program};
    }
    return true;
}

bool TDiaryLock::Lock(const QString &diaryFileName)
{
    // Releases first, so a failed Lock leaves the object unlocked rather than still holding the
    // previous diary.
    Unlock();
    if (diaryFileName.isEmpty())
        return false;
    std::unique_ptr<QLockFile> lock = MakeDiaryLockFile(diaryFileName);
    if (!lock->tryLock(0))
        return false;
    // Stored only after tryLock succeeds, so IsLocked and DiaryFileName stay empty after a
    // failure.
    FLock = std::move(lock);
    FDiaryFileName = diaryFileName;
    return true;
}

void TDiaryLock::Unlock()
{
    if (FLock)
        FLock->unlock();
    FLock.reset();
    FDiaryFileName.clear();
}

bool TDiaryLock::IsLockOf(const QString &diaryFileName) const
{
    return FLock && IsSameFile(diaryFileName, FDiaryFileName);
}
