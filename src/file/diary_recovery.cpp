#include "file/diary_recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QUuid>
#include <algorithm>

#include "file/diary_xml.h"
#include <QCoreApplication>

namespace {

// A lock counts as held only while the process that took it runs, however old it is: a copy
// is written once in minutes, so age says nothing.
std::unique_ptr<QLockFile> MakeLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

QString ReadDiaryName(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

TDiaryRecovery::TDiaryRecovery(const QString &folder)
    : FFolder(folder), FId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

TDiaryRecovery::~TDiaryRecovery() = default;

QString TDiaryRecovery::PathOf(const QString &id, const char *extension) const
{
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

void TDiaryRecovery::Write(const Diary &diary, const QString &diaryFileName, const TDiaryFileValues *values,
                           const TChildWindowInfo *childWindowInfo)
{
    const auto fail = [this](const QString &reason) {
        throw EDiaryFileError(QCoreApplication::translate("TDiaryRecovery", "復元用のコピー %1 を保存できません: %2")
                                  .arg(QDir::toNativeSeparators(CopyFileName()), reason),
                              CopyFileName());
    };
    if (FFolder.isEmpty())
        fail(QCoreApplication::translate("TDiaryRecovery", "保存先のフォルダがありません"));
    if (!QDir().mkpath(FFolder))
        fail(QCoreApplication::translate("TDiaryRecovery", "フォルダ %1 を作成できません").arg(QDir::toNativeSeparators(FFolder)));
    if (!FLock) {
        auto lock = MakeLock(PathOf(FId, ".lock"));
        if (!lock->tryLock(0))
            fail(QCoreApplication::translate("TDiaryRecovery", "ロックファイルを作成できません"));
        FLock = std::move(lock);
    }
    // The diary's name first: a copy without it would be taken for a diary never saved.
    const QString diaryPath = diaryFileName.isEmpty() ? QString() : QFileInfo(diaryFileName).absoluteFilePath();
    QSaveFile name(PathOf(FId, ".txt"));
    if (!name.open(QIODevice::WriteOnly) || name.write(diaryPath.toUtf8()) < 0 || !name.commit())
        fail(name.errorString());
    SaveDiary(diary, CopyFileName(), values, childWindowInfo);
}

void TDiaryRecovery::Remove()
{
    QFile::remove(CopyFileName());
    QFile::remove(PathOf(FId, ".txt"));
    FLock.reset();
}

QList<TRecoveryCopy> TDiaryRecovery::LeftBehind()
{
    QList<TRecoveryCopy> copies;
    if (FFolder.isEmpty())
        return copies;
    const QFileInfoList files = QDir(FFolder).entryInfoList({QStringLiteral("*.nvk")}, QDir::Files);
    for (const QFileInfo &file : files) {
        const QString id = file.completeBaseName();
        if (id == FId)
            continue;
        if (FReserved.count(id) == 0) {
            auto lock = MakeLock(PathOf(id, ".lock"));
            // Held by a running program: its copy is still in use.
            if (!lock->tryLock(0))
                continue;
            FReserved[id] = std::move(lock);
        }
        TRecoveryCopy copy{id, file.absoluteFilePath(), ReadDiaryName(PathOf(id, ".txt")), file.lastModified()};
        if (!copy.DiaryFileName.isEmpty()) {
            const QFileInfo diary(copy.DiaryFileName);
            if (diary.exists() && diary.lastModified() > copy.Time) {
                Discard(copy);
                continue;
            }
        }
        copies.append(copy);
    }
    std::sort(copies.begin(), copies.end(),
              [](const TRecoveryCopy &a, const TRecoveryCopy &b) { return a.Time > b.Time; });
    return copies;
}

void TDiaryRecovery::Discard(const TRecoveryCopy &copy)
{
    QFile::remove(PathOf(copy.Id, ".nvk"));
    QFile::remove(PathOf(copy.Id, ".txt"));
    // Unlocking removes the lock file.
    FReserved.erase(copy.Id);
}
