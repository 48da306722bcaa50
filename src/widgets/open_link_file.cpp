/*
 * Resolves a stored link name to a path and hands it to the desktop, checking first that the file
 * exists and, for photos, that it is a shown picture; each failure shows a warning and returns
 * false.
 */
#include "widgets/open_link_file.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "media/file_utils.h"
#include "model/link_path.h"

namespace {
void ReportOpenProblem(QWidget *parent, const QString &text)
{
    QMessageBox::warning(parent, QCoreApplication::translate("OpenLinkFile", "リンク"), text);
}

bool OpenPath(QWidget *parent, const QString &path, bool pictureOnly)
{
    const QString shown = QDir::toNativeSeparators(path);
    // An empty path is reported as missing too; the message shows the path with the platform's
    // separators.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        ReportOpenProblem(parent, QCoreApplication::translate("OpenLinkFile", "ファイルが見つかりません\n%1").arg(shown));
        return false;
    }
    if (pictureOnly && !IsShownPictureFile(path)) {
        ReportOpenProblem(parent, QCoreApplication::translate("OpenLinkFile", "ファイル[%1]は画像ではないため開けません").arg(shown));
        return false;
    }
    // A file URL: the name is handed over as a file, never read as a command.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())))
        return true;
    // Reached when openUrl reports failure.
    ReportOpenProblem(parent, QCoreApplication::translate("OpenLinkFile", "ファイルを開けません\n%1").arg(shown));
    return false;
}
}

bool OpenLinkFile(QWidget *parent, const QString &fileName)
{
    return OpenPath(parent, LinkFilePath(fileName), false);
}

bool OpenPictureFile(QWidget *parent, const QString &fileName)
{
    return OpenPath(parent, LinkFilePath(fileName), true);
}
