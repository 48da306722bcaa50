/*
 * Test helpers for fixture paths, whole-file reads and writes, dates, pending events, category
 * settings, and a scoped view-file folder that the destructor restores.
 */
#include "support/test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <stdexcept>

#include "model/category.h"
#include "model/link_path.h"
#include "model/category_info.h"

QString TestDataPath(const QString &name)
{
    return QStringLiteral(NUVIK_TEST_DATA_DIR) + QLatin1Char('/') + name;
}

void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file gives the same empty array as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes, const QDateTime &time)
{
    QFile file(path);
    // A short write also throws, so a partial fixture never goes unnoticed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file " + path.toStdString());
    // Written out first: a write after setting the time would set it again.
    file.flush();
    // An invalid time keeps the modification time the write left.
    if (time.isValid())
        file.setFileTime(time, QFileDevice::FileModificationTime);
}

TDateTime At(int year, int month, int day, int hour, int minute, int second)
{
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second);
}

void Drain()
{
    // Several rounds, so that events posted by earlier handlers run too.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

std::unique_ptr<TCategoryInfo> MakeInfo(int code)
{
    std::unique_ptr<TCategoryInfo> info(CreateCategoryInfo(code));
    // The code is cast straight to the enum, so it must be a valid TCategoryType value.
    info->SetCategory(static_cast<TCategoryType>(code));
    return info;
}

TViewFileFolderScope::TViewFileFolderScope(const QString &folder) : FOld(ViewFileFolder())
{
    SetViewFileFolder(folder);
}

TViewFileFolderScope::~TViewFileFolderScope()
{
    SetViewFileFolder(FOld);
}
