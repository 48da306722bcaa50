#pragma once
// File → Import files...: files or a folder (with its subfolders) chosen in a file dialog,
// shown before anything happens, then registered like files dropped on the window (the drop
// dialog's choices, progress, one undo step).
#include <QStringList>

class QWidget;

// The files a list of chosen paths stands for: files as they are, folders with every file in
// them and their subfolders, in name order; hidden files are left out.
QStringList ImportFileList(const QStringList &Paths);

// Asks for files (Folder false) or a folder, shows what would be registered, and returns the
// files to register; empty when the person gave up.
QStringList ChooseFilesToImport(QWidget *Parent, bool Folder);
