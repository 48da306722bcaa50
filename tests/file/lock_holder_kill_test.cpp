// Locks held by another program for a long while: the lock of an open diary and that of a
// session's recovery copy stay refused to a second program however old they are, and are
// taken over only once their holder is killed. The holder is a real second process; its lock
// is made to look days old, which a stale rule that counted age would take over.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "file/diary_lock.h"
#include "file/diary_recovery.h"
#include "model/diary.h"
#include "support/test_support.h"

namespace {

// A child process that takes a lock with Take, says so and then holds it until killed.
class TLockHolder
{
public:
    explicit TLockHolder(const std::function<bool()> &take)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        FPid = fork();
        if (FPid == 0) {
            close(ready[0]);
            const bool taken = take();
            if (write(ready[1], taken ? "y" : "n", 1) != 1)
                _exit(1);
            // Held until the end comes from outside.
            for (;;)
                pause();
        }
        close(ready[1]);
        char answer = 0;
        FTaken = FPid > 0 && read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~TLockHolder() { Kill(); }
    bool IsHolding() const { return FTaken; }
    // Kills the holder and waits until it is gone.
    void Kill()
    {
        if (FPid <= 0)
            return;
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
        FPid = -1;
    }

private:
    pid_t FPid = -1;
    bool FTaken = false;
};

// Makes the file look as if it was written three days ago.
void MakeOld(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
}

} // namespace

TEST(LockHolderKillTest, ADiaryLockHeldForDaysIsRefusedUntilItsHolderIsKilled)
{
    QTemporaryDir dir;
    const QString diary = dir.filePath(QStringLiteral("diary.nvk"));
    WriteBytes(diary, "<nuvik/>");
    TLockHolder holder([&diary] {
        static TDiaryLock lock;
        return lock.Lock(diary);
    });
    ASSERT_TRUE(holder.IsHolding());
    MakeOld(TDiaryLock::LockFileName(diary));

    TDiaryLockOwner owner;
    EXPECT_TRUE(TDiaryLock::IsHeldByOther(diary, &owner));
    EXPECT_NE(owner.Pid, static_cast<qint64>(getpid()));
    TDiaryLock second;
    EXPECT_FALSE(second.Lock(diary));
    // Asking does not wear it down.
    EXPECT_TRUE(TDiaryLock::IsHeldByOther(diary));

    // Killed: the lock is stale now and taken over without a word.
    holder.Kill();
    EXPECT_FALSE(TDiaryLock::IsHeldByOther(diary));
    EXPECT_TRUE(second.Lock(diary));
}

TEST(LockHolderKillTest, ARecoveryCopyOfASessionRunningForDaysIsNotOfferedUntilItIsKilled)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Recovery"));
    QString copyName;
    {
        // The copy's name is made in the child; the parent finds it in the folder.
        TLockHolder holder([&folder] {
            static TDiaryRecovery session(folder);
            Diary diary;
            session.Write(diary, QString());
            return session.HasCopy();
        });
        ASSERT_TRUE(holder.IsHolding());
        const QFileInfoList locks = QDir(folder).entryInfoList({QStringLiteral("*.lock")}, QDir::Files);
        ASSERT_EQ(locks.size(), 1);
        MakeOld(locks.first().absoluteFilePath());

        TDiaryRecovery next(folder);
        EXPECT_TRUE(next.LeftBehind().isEmpty()) << "the session still runs";
        holder.Kill();
        const QList<TRecoveryCopy> copies = next.LeftBehind();
        ASSERT_EQ(copies.size(), 1);
        EXPECT_TRUE(copies.first().DiaryFileName.isEmpty());
    }
}
