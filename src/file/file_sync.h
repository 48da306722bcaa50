#pragma once
// Making a replaced file survive a power loss.
#include <QString>

// Flushes the folder that holds fileName to the disk. A file written aside, flushed and
// renamed over the old one (QSaveFile flushes the data before it renames) is safe from a
// crash at once, but the rename itself sits in the folder, which the disk may still lack
// after a power loss: the old name could then come back with nothing behind it. Returns
// false when the folder cannot be flushed (a file system that keeps no such order needs it
// not; the file is in place either way).
bool SyncFolderOf(const QString &fileName);
