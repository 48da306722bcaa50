/*
 * Keeps one session's recovery copy, with its description and lock, in a folder, and finds the
 * copies other sessions left there. Every write first goes through Prepare, which makes the folder
 * and takes this session's lock; WriteFiles then writes the "<id>.txt" description before the copy
 * itself, either by saving a Diary or by writing bytes already printed. Write and Remove run on
 * the caller's thread after dropping any background job still waiting and waiting for one under
 * way. WriteInBackground hands jobs to one worker thread; TWriter's mutex guards the waiting job,
 * Busy, Stop and the error handler. LeftBehind locks the copies of other ids it lists so that no
 * other program offers them, and Discard deletes those files and lets the lock go.
 */
#include "file/diary_recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QUuid>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "file/diary_xml.h"

namespace {

// A lock counts as held only while the process that took it runs, however old it is: a
// session may run for days.
std::unique_ptr<QLockFile> MakeRecoveryLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // A stale time of zero turns off QLockFile's age test, so a lock can be taken over only when
    // the process that holds it is gone.
    lock->setStaleLockTime(0);
    return lock;
}

// What "<id>.txt" says: the diary's path and the stamp of its file as that session read it.
QByteArray RecoveryAboutText(const QString &diaryPath, const TDiaryFileStamp &stamp)
{
    QJsonObject about;
    about.insert(QStringLiteral("diary"), diaryPath);
    // Size and hash are written only for a valid stamp; ReadRecoveryAbout needs both of them, or
    // the stamp stays invalid.
    if (stamp.IsValid) {
        // Kept as text, which holds a 64-bit size exactly where a JSON number, a double, might
        // not.
        about.insert(QStringLiteral("size"), QString::number(stamp.Size));
        about.insert(QStringLiteral("hash"), QString::fromLatin1(stamp.Hash.toHex()));
    }
    // Compact keeps the whole description on one line.
    return QJsonDocument(about).toJson(QJsonDocument::Compact);
}

// Reads "<id>.txt"; older versions wrote the path alone.
void ReadRecoveryAbout(const QString &path, QString &diaryPath, TDiaryFileStamp &stamp)
{
    QFile file(path);
    // A missing or unreadable file leaves diaryPath and stamp as the caller passed them.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.readAll();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Text that is not a JSON object is taken whole as the diary's path, as in a file holding only
    // "/home/u/a.nvk".
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        diaryPath = QString::fromUtf8(text);
        return;
    }
    const QJsonObject about = document.object();
    diaryPath = about.value(QStringLiteral("diary")).toString();
    bool sized = false;
    // A missing "size" reads as an empty string, toLongLong fails and sized stays false, so the
    // stamp is left untouched.
    const qint64 size = about.value(QStringLiteral("size")).toString().toLongLong(&sized);
    const QByteArray hash = QByteArray::fromHex(about.value(QStringLiteral("hash")).toString().toLatin1());
    if (sized && !hash.isEmpty())
        stamp = TDiaryFileStamp::OfBytes(size, hash);
}

} // namespace

// The thread that writes copies in the background, with at most one write waiting: a newer
// copy makes an older one not yet begun pointless.
struct TDiaryRecovery::TWriter
{
    // One pending write: the bytes of the copy and the description that goes with them.
    struct TJob
    {
        QByteArray Content;
        QByteArray About;
    };

    std::mutex Mutex;
    std::condition_variable Changed;
    // Holds at most one job; a newer one replaces it before the thread takes it.
    std::optional<TJob> Waiting;
    // True while the thread writes with the mutex released; the waits in DropWaitingAndWait and
    // WaitForWrites test it.
    bool Busy = false;
    bool Stop = false;
    std::function<void(const QString &)> OnError;
    std::thread Thread;

    // When this returns, nothing is waiting and no write is under way, so the caller's own files
    // cannot be overwritten by an older background write.
    void DropWaitingAndWait()
    {
        std::unique_lock<std::mutex> lock(Mutex);
        Waiting.reset();
        Changed.wait(lock, [this] { return !Busy; });
    }
};

// A fresh UUID without braces names this object's three files; the writer thread is started only
// by the first background write.
TDiaryRecovery::TDiaryRecovery(const QString &folder)
    : FFolder(folder), FId(QUuid::createUuid().toString(QUuid::WithoutBraces)), FWriter(std::make_unique<TWriter>())
{
}

TDiaryRecovery::~TDiaryRecovery()
{
    StopWriter();
}

void TDiaryRecovery::StopWriter()
{
    // No background write was ever asked for, so there is no thread to stop.
    if (!FWriter->Thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(FWriter->Mutex);
        // The thread returns only when no job waits, so a job still waiting here is written before
        // the thread ends.
        FWriter->Stop = true;
    }
    FWriter->Changed.notify_all();
    FWriter->Thread.join();
}

QString TDiaryRecovery::PathOf(const QString &id, const char *extension) const
{
    // For example folder "/r", id "abc" and ".lock" give "/r/abc.lock".
    return FFolder + QLatin1Char('/') + id + QLatin1String(extension);
}

QString TDiaryRecovery::CopyFileName() const
{
    return PathOf(FId, ".nvk");
}

bool TDiaryRecovery::HasCopy() const
{
    return QFileInfo::exists(CopyFileName());
}

void TDiaryRecovery::Fail(const QString &reason) const
{
    // The copy's name goes into the message with native separators and also into the error itself;
    // being [[noreturn]], Fail never returns to its caller.
    throw EDiaryFileError(QCoreApplication::translate("TDiaryRecovery", "復元用のコピー %1 を保存できません: %2")
                              .arg(QDir::toNativeSeparators(CopyFileName()), reason),
                          CopyFileName());
}

void TDiaryRecovery::Prepare()
{
    // An empty folder is refused before mkpath is tried.
    if (FFolder.isEmpty())
        Fail(QCoreApplication::translate("TDiaryRecovery", "保存先のフォルダがありません"));
    if (!QDir().mkpath(FFolder))
        Fail(QCoreApplication::translate("TDiaryRecovery", "フォルダ %1 を作成できません").arg(QDir::toNativeSeparators(FFolder)));
    // The lock is taken once and kept until Remove; tryLock(0) gives up at once instead of
    // waiting.
    if (!FLock) {
        auto lock = MakeRecoveryLock(PathOf(FId, ".lock"));
        if (!lock->tryLock(0))
            Fail(QCoreApplication::translate("TDiaryRecovery", "ロックファイルを作成できません"));
        FLock = std::move(lock);
    }
}

void TDiaryRecovery::WriteFiles(const QByteArray *content, const Diary *diary, const QByteArray &about,
                                const TDiaryFileValues *values, const TChildWindowInfo *childWindowInfo)
{
    // Which diary first: a copy without it would be taken for a diary never saved.
    QSaveFile name(PathOf(FId, ".txt"));
    // QSaveFile writes the description to a temporary file and puts it in place only on commit.
    if (!name.open(QIODevice::WriteOnly) || name.write(about) < 0 || !name.commit())
        Fail(name.errorString());
    // A Diary is saved straight into the copy's name by SaveDiary; only Write takes this path.
    if (diary) {
        SaveDiary(*diary, CopyFileName(), values, childWindowInfo);
        return;
    }
    QSaveFile copy(CopyFileName());
    // A short write counts as a failure, the same as an open or commit that fails.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(*content) != content->size() || !copy.commit())
        Fail(copy.errorString());
}

static QString RecoveryDiaryPath(const QString &diaryFileName)
{
    // An absolute path keeps the description valid whatever the current directory is when it is
    // read; an empty name stays empty.
    return diaryFileName.isEmpty() ? QString() : QFileInfo(diaryFileName).absoluteFilePath();
}

void TDiaryRecovery::Write(const Diary &diary, const QString &diaryFileName, const TDiaryFileValues *values,
                           const TChildWindowInfo *childWindowInfo, const TDiaryFileStamp &diaryStamp)
{
    // This write is newer than any job still waiting, so that job is dropped; a write under way is
    // waited for so that its older bytes cannot land after this copy.
    FWriter->DropWaitingAndWait();
    Prepare();
    WriteFiles(nullptr, &diary, RecoveryAboutText(RecoveryDiaryPath(diaryFileName), diaryStamp), values, childWindowInfo);
}

void TDiaryRecovery::WriteInBackground(const QByteArray &content, const QString &diaryFileName,
                                       const TDiaryFileStamp &diaryStamp)
{
    // Runs on the caller's thread, so a folder or lock failure is raised here rather than reported
    // to the error handler.
    Prepare();
    TWriter &w = *FWriter;
    {
        std::lock_guard<std::mutex> lock(w.Mutex);
        // Replaces any job the thread has not yet taken; that job is never written.
        w.Waiting = TWriter::TJob{content, RecoveryAboutText(RecoveryDiaryPath(diaryFileName), diaryStamp)};
    }
    // The thread is started on the first call only; it uses this and w until StopWriter joins it
    // in the destructor.
    if (!w.Thread.joinable())
        w.Thread = std::thread([this, &w] {
            std::unique_lock<std::mutex> lock(w.Mutex);
            for (;;) {
                // Wakes for a job or for a stop; because a waiting job is taken even when Stop is
                // set, the thread returns only when nothing waits.
                w.Changed.wait(lock, [&w] { return w.Stop || w.Waiting.has_value(); });
                if (!w.Waiting)
                    return;
                TWriter::TJob job = std::move(*w.Waiting);
                w.Waiting.reset();
                w.Busy = true;
                // The mutex is released during the write, so callers can queue a newer job
                // meanwhile.
                lock.unlock();
                QString error;
                try {
                    WriteFiles(&job.Content, nullptr, job.About, nullptr, nullptr);
                } catch (const ENuvikError &e) {
                    error = e.Message();
                }
                lock.lock();
                w.Busy = false;
                // The handler runs with the mutex held, so it must not call methods of this object
                // that take that mutex.
                if (!error.isEmpty() && w.OnError)
                    w.OnError(error);
                // Wakes anyone waiting for Busy to clear, and the loop itself.
                w.Changed.notify_all();
            }
        });
    // Wakes the thread for the job just queued.
    w.Changed.notify_all();
}

void TDiaryRecovery::WaitForWrites()
{
    std::unique_lock<std::mutex> lock(FWriter->Mutex);
    // Returns at once when no thread was started, since Busy is then false and nothing waits.
    FWriter->Changed.wait(lock, [this] { return !FWriter->Busy && !FWriter->Waiting; });
}

void TDiaryRecovery::SetErrorHandler(std::function<void(const QString &)> handler)
{
    std::lock_guard<std::mutex> lock(FWriter->Mutex);
    FWriter->OnError = std::move(handler);
}

void TDiaryRecovery::Remove()
{
    // A write still waiting or under way would bring the copy back after it is gone.
    FWriter->DropWaitingAndWait();
    // The lock goes last; the next write takes it again through Prepare.
    QFile::remove(CopyFileName());
    QFile::remove(PathOf(FId, ".txt"));
    FLock.reset();
}

QList<TRecoveryCopy> TDiaryRecovery::LeftBehind()
{
    QList<TRecoveryCopy> copies;
    // Without a folder there is nothing to search.
    if (FFolder.isEmpty())
        return copies;
    const QFileInfoList files = QDir(FFolder).entryInfoList({QStringLiteral("*.nvk")}, QDir::Files);
    for (const QFileInfo &file : files) {
        const QString id = file.completeBaseName();
        // This session's own copy is never offered.
        if (id == FId)
            continue;
        // A copy reserved by an earlier call is listed again without being locked again.
        if (FReserved.count(id) == 0) {
            auto lock = MakeRecoveryLock(PathOf(id, ".lock"));
            // Held by a running program: its copy is still in use.
            if (!lock->tryLock(0))
                continue;
            // Keeping the lock reserves the copy until Discard or until this object goes.
            FReserved[id] = std::move(lock);
        }
        TRecoveryCopy copy;
        copy.Id = id;
        copy.CopyFileName = file.absoluteFilePath();
        copy.Time = file.lastModified();
        // A missing description leaves DiaryFileName empty, so the copy is listed like one of a
        // diary never saved.
        ReadRecoveryAbout(PathOf(id, ".txt"), copy.DiaryFileName, copy.DiaryStamp);
        if (!copy.DiaryFileName.isEmpty()) {
            const QFileInfo diary(copy.DiaryFileName);
            // When the diary's file is gone, DiaryTime stays invalid and IsDiaryChanged stays
            // false.
            if (diary.isFile()) {
                copy.DiaryTime = diary.lastModified();
                // Without a stamp of the diary (an older copy) the times tell what they can.
                copy.IsDiaryChanged = copy.DiaryStamp.IsValid ? copy.DiaryStamp.IsChangedOnDisk(copy.DiaryFileName)
                                                              : copy.DiaryTime > copy.Time;
            }
        }
        copies.append(copy);
    }
    // Sorted by the copy's modification time, newest first.
    std::sort(copies.begin(), copies.end(),
              [](const TRecoveryCopy &a, const TRecoveryCopy &b) { return a.Time > b.Time; });
    return copies;
}

void TDiaryRecovery::Discard(const TRecoveryCopy &copy)
{
    // The copies of an id this object never reserved lose their files too; erasing an absent id
    // from FReserved does nothing.
    QFile::remove(PathOf(copy.Id, ".nvk"));
    QFile::remove(PathOf(copy.Id, ".txt"));
    // Unlocking removes the lock file.
    FReserved.erase(copy.Id);
}
