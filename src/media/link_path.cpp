/*
 * Keeps one link base folder behind a mutex, so any thread can set or read it. Relative link names
 * are resolved against that folder. Empty names, absolute names, and names seen while no base is
 * set come back unchanged.
 */
#include "link_path.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex BaseFolderMutex;
QString BaseFolder;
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
