#include "day_data_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <future>

#include "file/diary_reader.h"
#include "file/diary_writer.h"
#include "file/file_sync.h"
#include <QCoreApplication>

namespace {

// Collects the output of pugixml into a device, remembering the first write failure. With a
// hash it also takes the bytes' hash on the way.
class TDeviceWriter : public pugi::xml_writer
{
public:
    explicit TDeviceWriter(QIODevice &device, QCryptographicHash *hash = nullptr) : FDevice(device), FHash(hash) {}
    void write(const void *data, size_t size) override
    {
        if (FFailed)
            return;
        const char *p = static_cast<const char *>(data);
        if (FHash)
            FHash->addData(QByteArrayView(p, static_cast<qsizetype>(size)));
        FSize += static_cast<qint64>(size);
        while (size > 0) {
            const qint64 n = FDevice.write(p, static_cast<qint64>(size));
            if (n <= 0) {
                FFailed = true;
                return;
            }
            p += n;
            size -= static_cast<size_t>(n);
        }
    }
    bool Failed() const { return FFailed; }
    qint64 Size() const { return FSize; }

private:
    QIODevice &FDevice;
    QCryptographicHash *FHash;
    qint64 FSize = 0;
    bool FFailed = false;
};

// The whole content of a file, or raises naming it.
QByteArray ReadWholeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDiaryFileError(QCoreApplication::translate("TDayDataFile", "%1 を開けません: %2").arg(fileName, file.errorString()), fileName);
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EDiaryFileError(QCoreApplication::translate("TDayDataFile", "%1 を読めません: %2").arg(fileName, file.errorString()), fileName);
    return data;
}

} // namespace

TDayDataFile::TDayDataFile() = default;

void TDayDataFile::Save(QIODevice &device)
{
    FStamp = TDiaryFileStamp();
    SaveTo(device, nullptr);
}

qint64 TDayDataFile::SaveTo(QIODevice &device, QCryptographicHash *hash)
{
    TDeviceWriter out(device, hash);
    WriteDiary(*this, out);
    if (out.Failed())
        throw EDiaryFileError(QCoreApplication::translate("TDayDataFile", "%1 に書き込めません: %2").arg(FFileName, device.errorString()), FFileName);
    return out.Size();
}

QByteArray TDayDataFile::SaveToBytes()
{
    FStamp = TDiaryFileStamp();
    struct : pugi::xml_writer
    {
        QByteArray bytes;
        void write(const void *data, size_t size) override
        {
            bytes.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
        }
    } out;
    WriteDiary(*this, out);
    return out.bytes;
}

void TDayDataFile::Save()
{
    const auto fail = [this](const QString &reason) {
        throw EDiaryFileError(QCoreApplication::translate("TDayDataFile", "%1 に保存できません: %2").arg(FFileName, reason), FFileName);
    };
    if (FFileName.isEmpty())
        fail(QCoreApplication::translate("TDayDataFile", "ファイル名がありません"));
    // The file is replaced by renaming, which a read-only file would not stop; it is refused
    // here so that a file the user protected is never overwritten.
    // A file without any write permission counts as read-only for the superuser too.
    const QFileInfo info(FFileName);
    const QFileDevice::Permissions anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && info.isFile() &&
        (!(info.permissions() & QFileDevice::WriteUser) || !(info.permissions() & anyWrite)))
        fail(QCoreApplication::translate("TDayDataFile", "ファイルは読み取り専用です"));
    FStamp = TDiaryFileStamp();
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    QCryptographicHash hash(TDiaryFileStamp::HashAlgorithm);
    qint64 size = 0;
    try {
        size = SaveTo(file, FIsStamped ? &hash : nullptr);
    } catch (const EDiaryFileError &) {
        file.cancelWriting();
        fail(file.errorString());
    }
    // commit flushes the new file's data to the disk before it renames it over the old one.
    if (!file.commit())
        fail(file.errorString());
    SyncFolderOf(FFileName);
    if (FIsStamped)
        FStamp = TDiaryFileStamp::OfBytes(size, hash.result());
}

void TDayDataFile::LoadBuffer(QByteArray &data, TDiaryXmlReader &reader)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer_inplace(data.data(), static_cast<size_t>(data.size()),
                                                                  pugi::parse_default, pugi::encoding_auto);
    if (!result)
        reader.ParseFailed(result);
    ReadDiary(*this, doc.document_element(), reader);
}

void TDayDataFile::Load()
{
    FLoadedLists = 0;
    const QString fileName = FFileName;
    // The parser works in place, so the line of an error is counted in a fresh copy.
    TDiaryXmlReader reader(fileName, [fileName] {
        try {
            return ReadWholeFile(fileName);
        } catch (const EDiaryFileError &) {
            return QByteArray();
        }
    });
    FStamp = TDiaryFileStamp();
    QByteArray data = ReadWholeFile(fileName);
    // The parser works in place: the stamp is taken of the bytes as read. Their hash is
    // taken on another thread while the parser reads a copy of its own (the copy is made
    // when the parser first writes to it); a long diary opens sooner that way.
    TDiaryFileStamp stamp;
    std::future<QByteArray> hash;
    if (FIsStamped) {
        stamp = TDiaryFileStamp::OfBytes(data.size(), QByteArray());
        hash = std::async(std::launch::async, [bytes = data] { return TDiaryFileStamp::HashOf(bytes); });
    }
    // On an error the future's destructor waits for the hash before the bytes go.
    LoadBuffer(data, reader);
    if (hash.valid())
        stamp.Hash = hash.get();
    FStamp = stamp;
}

void TDayDataFile::Load(const QByteArray &data)
{
    FLoadedLists = 0;
    FStamp = TDiaryFileStamp();
    TDiaryXmlReader reader(FFileName, [data] { return data; });
    QByteArray copy = data;
    copy.detach();
    LoadBuffer(copy, reader);
}
