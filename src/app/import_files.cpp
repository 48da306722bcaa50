/*
 * Turns what the user picks in a file dialog into a flat list of files to register, and asks for
 * confirmation before returning it. ImportFileList keeps chosen files as they are and expands each
 * chosen folder into its files. ChooseFilesToImport opens the dialog, expands the choice through
 * ImportFileList and shows a box with the count and every path as detailed text. An empty result
 * covers three cases: nothing was chosen, nothing was found, or the user cancelled.
 */
#include "app/import_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

// The result keeps the order of Paths, one block per path; only the files within one folder are
// sorted. Example: a folder B followed by a file a.txt gives B's files in name order, then a.txt.
QStringList ImportFileList(const QStringList &Paths)
{
    QStringList files;
    for (const QString &path : Paths) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            files << info.absoluteFilePath();
            continue;
        }
        QStringList found;
        QDirIterator it(info.absoluteFilePath(), QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            found << it.next();
        std::sort(found.begin(), found.end());
        files << found;
    }
    // A file reached twice, directly and through a folder or through two folders, stays once at
    // its first place. Paths are compared as strings, so two different spellings of one file both
    // remain.
    files.removeDuplicates();
    return files;
}

QStringList ChooseFilesToImport(QWidget *Parent, bool Folder)
{
    QStringList chosen;
    if (Folder) {
        const QString folder = QFileDialog::getExistingDirectory(Parent, QCoreApplication::translate("TImportFiles", "取り込むフォルダ"));
        if (!folder.isEmpty())
            chosen << folder;
    } else {
        chosen = QFileDialog::getOpenFileNames(Parent, QCoreApplication::translate("TImportFiles", "取り込むファイル"));
    }
    if (chosen.isEmpty())
        return {};
    const QStringList files = ImportFileList(chosen);
    if (files.isEmpty()) {
        QMessageBox::information(Parent, QCoreApplication::translate("TImportFiles", "ファイルの取り込み"),
                                 QCoreApplication::translate("TImportFiles", "取り込むファイルがありません"));
        return {};
    }
    // What is about to happen, before anything does: the files, one a line.
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("TImportFiles", "ファイルの取り込み"),
                    QCoreApplication::translate("TImportFiles", "%1 個のファイルを登録します。次に、登録するカテゴリと日付の決め方を選びます。")
                        .arg(files.size()),
                    QMessageBox::Ok | QMessageBox::Cancel, Parent);
    box.setObjectName(QStringLiteral("ImportPreviewBox"));
    QStringList lines;
    for (const QString &file : files)
        lines << QDir::toNativeSeparators(file);
    box.setDetailedText(lines.join(QLatin1Char('\n')));
    box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("TImportFiles", "続ける"));
    box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("TImportFiles", "キャンセル"));
    if (box.exec() != QMessageBox::Ok)
        return {};
    return files;
}
