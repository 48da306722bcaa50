/*
 * Makes and prunes the backup copies of one diary file. Make checks the newest backup from List,
 * copies the file into the folder beside the diary or else into the fallback folder, then calls
 * RemoveBeyondCount, which calls List again and deletes everything past the count. List merges
 * what ListFolder finds in both folders and sorts it by the time and sequence parsed from each
 * file name, so file times on disk play no part. SaveDiaryWithBackup runs Make before SaveDiary,
 * so the copy holds the file as it was before the save.
 */
#include "file/diary_backup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "file/diary_xml.h"
#include <QCoreApplication>

namespace {

// CopyInto writes names with this format and ListFolder parses them back with it, so both sides
// must keep the same format.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
const QString Extension = QStringLiteral(".nvk");

// Whether two files hold the same bytes; read in pieces, since diaries of many years are large.
bool SameContent(const QString &a, const QString &b)
{
    // size() works on unopened files, so files of different lengths are told apart without reading
    // a byte.
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 piece = 1 << 20;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(piece);
        const QByteArray y = fb.read(piece);
        // An empty piece before the end means a read failed, which counts as different content.
        if (x.isEmpty() || x != y)
            return false;
    }
    return fb.atEnd();
}

} // namespace

// Carries the sequence only for sorting in List; callers get bare TBackupEntry values.
struct TDiaryBackup::TSortedEntry
{
    TBackupEntry Entry;
    int Sequence = 0;  // the "_2", "_3" of versions written within the same second
};

TDiaryBackup::TDiaryBackup(const QString &diaryFileName, const TBackupSettings &settings)
    : FDiaryFileName(QFileInfo(diaryFileName).absoluteFilePath()), FSettings(settings)
{
}

QString TDiaryBackup::BaseName() const
{
    const QFileInfo info(FDiaryFileName);
    // The suffix check ignores case and takes the last suffix only: "a.b.NVK" gives "a.b", while
    // "a.xml" stays "a.xml".
    if (info.suffix().compare(QStringLiteral("nvk"), Qt::CaseInsensitive) == 0)
        return info.completeBaseName();
    return info.fileName();
}

QString TDiaryBackup::BesideFolder() const
{
    return QFileInfo(FDiaryFileName).absolutePath() + QLatin1Char('/') + FolderName();
}

QString TDiaryBackup::FallbackFolder() const
{
    if (FSettings.FallbackFolder.isEmpty())
        return QString();
    const QByteArray hash = QCryptographicHash::hash(FDiaryFileName.toUtf8(), QCryptographicHash::Sha1).toHex();
    QString folder = FSettings.FallbackFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Only the first 8 hex digits of the path's SHA-1 go into the name.
    return folder + BaseName() + QLatin1Char('-') + QString::fromLatin1(hash.left(8));
}

QList<TDiaryBackup::TSortedEntry> TDiaryBackup::ListFolder(const QString &folder) const
{
    QList<TSortedEntry> entries;
    if (folder.isEmpty())
        return entries;
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(BaseName()) +
                                     QStringLiteral("_(\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d)(?:_(\\d+))?") +
                                     QRegularExpression::escape(Extension) + QStringLiteral("$"));
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*") + Extension}, QDir::Files);
    for (const QFileInfo &file : files) {
        const QRegularExpressionMatch match = pattern.match(file.fileName());
        if (!match.hasMatch())
            continue;
        const QDateTime time = QDateTime::fromString(match.captured(1), TimeFormat);
        if (!time.isValid())
            continue;
        // A name without a "_n" suffix captures nothing, so its sequence is 0 and it sorts after
        // its "_2" and "_3" of the same second.
        entries.append({{file.absoluteFilePath(), time, file.size()}, match.captured(2).toInt()});
    }
    return entries;
}

QList<TBackupEntry> TDiaryBackup::List() const
{
    QList<TSortedEntry> sorted;
    QStringList folders{BesideFolder()};
    const QString fallback = FallbackFolder();
    // Skipped when both paths are equal, so the same folder is never listed twice.
    if (!fallback.isEmpty() && fallback != folders.first())
        folders.append(fallback);
    for (const QString &folder : folders)
        sorted.append(ListFolder(folder));
    // Newest time first; within one second the higher sequence counts as newer.
    std::sort(sorted.begin(), sorted.end(), [](const TSortedEntry &a, const TSortedEntry &b) {
        if (a.Entry.Time != b.Entry.Time)
            return a.Entry.Time > b.Entry.Time;
        return a.Sequence > b.Sequence;
    });
    QList<TBackupEntry> entries;
    for (const TSortedEntry &s : sorted)
        entries.append(s.Entry);
    return entries;
}

QString TDiaryBackup::CopyInto(const QString &folder, const QDateTime &time, QString &error) const
{
    if (folder.isEmpty())
        return QString();
    // mkpath also succeeds when the folder already exists, so the writable check is what rejects a
    // read-only folder.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
        error = QCoreApplication::translate("TDiaryBackup", "%1 に書き込めません").arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    const QString stem = folder + QLatin1Char('/') + BaseName() + QLatin1Char('_') + time.toString(TimeFormat);
    QString target = stem + Extension;
    // The first name taken in a second gets no suffix, the next gets "_2", and so on, so no backup
    // overwrites another.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('_') + QString::number(n) + Extension;
    QFile source(FDiaryFileName);
    // QFile::copy writes a temporary file and renames it: a backup is either whole or absent.
    if (!source.copy(target)) {
        error = QCoreApplication::translate("TDiaryBackup", "%1 を %2 にコピーできません: %3")
                    .arg(QDir::toNativeSeparators(FDiaryFileName), QDir::toNativeSeparators(folder), source.errorString());
        return QString();
    }
    return target;
}

QString TDiaryBackup::Make()
{
    const QFileInfo diary(FDiaryFileName);
    if (FSettings.Count <= 0 || !diary.isFile())
        return QString();
    const QList<TBackupEntry> existing = List();
    // Only the newest backup is compared, so content equal to an older backup still gets a new
    // copy.
    if (!existing.isEmpty() && SameContent(existing.first().FileName, FDiaryFileName))
        return QString();
    // Named by the time it is made, not by the time the file says it was written: a file that
    // carries an old time (copied, restored, from a camera's clock) would otherwise sort among
    // the oldest backups and be pruned at once.
    const QDateTime time = FClock ? FClock() : QDateTime::currentDateTime();
    QString error;
    QString made = CopyInto(BesideFolder(), time, error);
    if (made.isEmpty()) {
        QString fallbackError;
        made = CopyInto(FallbackFolder(), time, fallbackError);
        if (made.isEmpty()) {
            // CopyInto leaves the error empty when there is no fallback folder, so only the beside
            // folder's reason is reported then.
            if (!fallbackError.isEmpty())
                error += QLatin1Char('\n') + fallbackError;
            throw EDiaryFileError(QCoreApplication::translate("TDiaryBackup", "バックアップを作成できません: %1").arg(error), FDiaryFileName);
        }
    }
    RemoveBeyondCount();
    return made;
}

void TDiaryBackup::RemoveBeyondCount()
{
    const QList<TBackupEntry> entries = List();
    // Counts across both folders together: with Count 10 and 12 backups, entries 10 and 11 (the
    // two oldest) go.
    for (qsizetype i = FSettings.Count; i < entries.size(); ++i)
        QFile::remove(entries[i].FileName);
}

QString SaveDiaryWithBackup(const Diary &diary, const QString &fileName, const TBackupSettings &backup,
                            const TDiaryFileValues *values, const TChildWindowInfo *childWindowInfo,
                            TDiaryFileStamp *stamp)
{
    QString warning;
    if (!fileName.isEmpty()) {
        try {
            // Skipped for an empty file name. Any ENuvikError from the backup becomes the warning,
            // and the save goes ahead.
            TDiaryBackup(fileName, backup).Make();
        } catch (const ENuvikError &e) {
            warning = e.Message();
        }
    }
    SaveDiary(diary, fileName, values, childWindowInfo, stamp);
    return warning;
}
