#pragma once
// Where the file of a link lies. Links normally hold full paths, but a diary may name its files
// relative to itself (a diary kept in one folder with its photos and logs, moved as a whole):
// such a name is looked up in the folder of the open diary. The stored name is never changed.
#include <QString>

// The folder relative link names are found in: the open diary's folder, or empty when the
// diary has no file yet (relative names then stay relative to the working folder).
void SetLinkBaseFolder(const QString &folder);
QString LinkBaseFolder();

// The path to open for a stored link file name: an empty or absolute name as it stands, a
// relative one below the link base folder. Safe to call from any thread.
QString LinkFilePath(const QString &fileName);
