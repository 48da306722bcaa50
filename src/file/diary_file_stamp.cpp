#include "diary_file_stamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {
bool HashFile(const QString &fileName, QByteArray &hash, qint64 &size)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hasher(TDiaryFileStamp::HashAlgorithm);
    if (!hasher.addData(&file))
        return false;
    hash = hasher.result();
    size = file.size();
    return true;
}
}

TDiaryFileStamp TDiaryFileStamp::OfBytes(qint64 size, const QByteArray &hash)
{
    TDiaryFileStamp stamp;
    stamp.IsValid = true;
    stamp.Size = size;
    stamp.Hash = hash;
    return stamp;
}

QByteArray TDiaryFileStamp::HashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, HashAlgorithm);
}

TDiaryFileStamp TDiaryFileStamp::OfFile(const QString &fileName)
{
    TDiaryFileStamp stamp;
    stamp.IsValid = HashFile(fileName, stamp.Hash, stamp.Size);
    return stamp;
}

bool TDiaryFileStamp::IsChangedOnDisk(const QString &fileName) const
{
    if (!IsValid)
        return false;
    const QFileInfo info(fileName);
    if (!info.exists())
        return false;
    if (info.size() != Size)
        return true;
    // The same size: the bytes decide, whatever the time says (a time alone may stay the same
    // within its resolution, or change when a tool rewrites the same content).
    QByteArray hash;
    qint64 size = 0;
    if (!HashFile(fileName, hash, size))
        return false;
    return size != Size || hash != Hash;
}
