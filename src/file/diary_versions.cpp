/*
 * Names each diary version by a code taken from its hash, keeps copies of versions in a folder
 * capped at a number of files, and finds the common base of two lines of descent among the copies
 * kept. FindConflictCopies looks beside a diary for files a sync tool left after a conflict.
 */
#include "diary_versions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "file/diary_file_stamp.h"

QString DiaryVersionCode(const TDiaryFileStamp &stamp)
{
    // An invalid stamp or an empty hash gives an empty code, which Keep and Find both refuse.
    if (!stamp.IsValid || stamp.Hash.isEmpty())
        return QString();
    // Half the hash is plenty to tell versions of one diary apart and keeps the list short.
    return QString::fromLatin1(stamp.Hash.left(16).toHex().toUpper());
}

QStringList NextDiaryAncestors(const QString &code, const QStringList &ancestors)
{
    QStringList next;
    // An empty code is not listed. For example code "C" with ancestors "B", "C", "A" gives "C",
    // "B", "A": duplicates are dropped and at most MaxAncestors are kept.
    if (!code.isEmpty())
        next.append(code);
    for (const QString &a : ancestors)
        if (next.size() < TDiaryVersions::MaxAncestors && !next.contains(a))
            next.append(a);
    return next;
}

TDiaryVersions::TDiaryVersions(const QString &folder, int keep) : FFolder(folder), FKeep(keep) {}

bool TDiaryVersions::Keep(const QString &fileName, const QString &code)
{
    if (code.isEmpty() || FFolder.isEmpty())
        return false;
    if (!QDir().mkpath(FFolder))
        return false;
    const QString target = QDir(FFolder).filePath(code + QStringLiteral(".nvk"));
    // A copy that is already there is not copied again; it is only touched, so that the trim below
    // sorts it as new.
    if (QFileInfo::exists(target)) {
        // Used again: it counts as new, so that it is not the next to go.
        QFile touched(target);
        if (touched.open(QIODevice::ReadWrite))
            touched.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
        return true;
    }
    // Copied under a ".part" name and then renamed, so the version's own name never points at a
    // half-written file; a leftover ".part" is removed first.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(fileName, part) || !QFile::rename(part, target)) {
        QFile::remove(part);
        return false;
    }
    QFile copy(target);
    if (copy.open(QIODevice::ReadWrite))
        copy.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    // QDir::Time lists the newest first, and everything from index FKeep on is removed: with a
    // keep of 8 and 10 copies, the two oldest go. ".part" files do not match the filter.
    const QFileInfoList kept =
        QDir(FFolder).entryInfoList({QStringLiteral("*.nvk")}, QDir::Files, QDir::Time);
    for (qsizetype i = FKeep; i < kept.size(); ++i)
        QFile::remove(kept[i].absoluteFilePath());
    return true;
}

QString TDiaryVersions::Find(const QString &code) const
{
    if (code.isEmpty() || FFolder.isEmpty())
        return QString();
    const QString path = QDir(FFolder).filePath(code + QStringLiteral(".nvk"));
    return QFileInfo::exists(path) ? path : QString();
}

QString TDiaryVersions::CommonBase(const QStringList &mine, const QStringList &theirs) const
{
    // The order of theirs decides which shared code wins; a shared code counts only when its copy
    // is kept.
    for (const QString &code : theirs)
        if (mine.contains(code) && !Find(code).isEmpty())
            return code;
    return QString();
}

QStringList FindConflictCopies(const QString &diaryFileName)
{
    const QFileInfo diary(diaryFileName);
    const QString base = diary.completeBaseName();
    QStringList copies;
    if (base.isEmpty())
        return copies;
    const QFileInfoList entries = diary.absoluteDir().entryInfoList({QStringLiteral("*.nvk")}, QDir::Files, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.completeBaseName();
        // Skips the diary itself and any name not starting with its base name.
        if (entry.fileName() == diary.fileName() || !name.startsWith(base))
            continue;
        // The word "conflict" is looked for, in any case, only after the base name.
        if (name.mid(base.size()).contains(QLatin1String("conflict"), Qt::CaseInsensitive))
            copies.append(entry.absoluteFilePath());
    }
    return copies;
}
