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

// The folder the program makes its view files in (the thumbnail folder of the settings); empty
// until the program sets it. Safe to call from any thread.
void SetViewFileFolder(const QString &folder);
QString ViewFileFolder();

// Whether a view file name a link holds names a file the program made and may therefore delete:
// a file right in the view-file folder (absolute name), named as the makers name their files
// (32 upper-case hexadecimal digits and ".jpg" or ".gps"), and not a symbolic link. A diary
// written elsewhere or edited by hand may name any file at all as a view file; such a name is
// only ever forgotten, never deleted.
bool IsOwnViewFile(const QString &name);
