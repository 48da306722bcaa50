/*
 * Resolves a stored link name to a path and hands it to the desktop as a file URL, warning in a
 * box when the file is missing or cannot be opened.
 */
#include "links/open_link_file.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "media/link_path.h"

bool OpenLinkFile(QWidget *parent, const QString &fileName)
{
    const QString path = LinkFilePath(fileName);
    const QString shown = QDir::toNativeSeparators(path);
    // An empty resolved path counts as a missing file.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        QMessageBox::warning(parent, QCoreApplication::translate("OpenLinkFile", "リンク"),
                             QCoreApplication::translate("OpenLinkFile", "ファイルが見つかりません\n%1").arg(shown));
        return false;
    }
    // A file URL: the name is handed over as a file, never read as a command.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())))
        return true;
    QMessageBox::warning(parent, QCoreApplication::translate("OpenLinkFile", "リンク"),
                         QCoreApplication::translate("OpenLinkFile", "ファイルを開けません\n%1").arg(shown));
    return false;
}
