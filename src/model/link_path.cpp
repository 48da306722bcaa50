#include "model/link_path.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {
QMutex BaseFolderMutex;
QString BaseFolder;
QString OwnViewFileFolder;

// The folder as a comparable text: absolute and cleaned, and canonical where it exists (a
// folder reached through a link of its own is the same folder).
QString ComparableFolder(const QString &folder)
{
    const QFileInfo info(QDir::cleanPath(QDir(folder).absolutePath()));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}
}

void SetLinkBaseFolder(const QString &folder)
{
    const QMutexLocker lock(&BaseFolderMutex);
    BaseFolder = folder;
}

QString LinkBaseFolder()
{
    const QMutexLocker lock(&BaseFolderMutex);
    return BaseFolder;
}

QString LinkFilePath(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isRelative())
        return fileName;
    const QString base = LinkBaseFolder();
    if (base.isEmpty())
        return fileName;
    return QDir::cleanPath(QDir(base).filePath(fileName));
}

void SetViewFileFolder(const QString &folder)
{
    const QMutexLocker lock(&BaseFolderMutex);
    OwnViewFileFolder = folder;
}

QString ViewFileFolder()
{
    const QMutexLocker lock(&BaseFolderMutex);
    return OwnViewFileFolder;
}

bool IsOwnViewFile(const QString &name)
{
    const QString folder = ViewFileFolder();
    if (name.isEmpty() || folder.isEmpty())
        return false;
    const QFileInfo info(name);
    if (info.isRelative())
        return false;
    static const QRegularExpression MakersName(QStringLiteral("^[0-9A-F]{32}\\.(jpg|gps)$"));
    if (!MakersName.match(info.fileName()).hasMatch())
        return false;
    if (ComparableFolder(info.absolutePath()) != ComparableFolder(folder))
        return false;
    // The makers write plain files; a link under such a name was put there by someone else.
    return !info.isSymLink();
}
